/*
 * Simulates a family of rotor machines that differ in wheels, stepping, reflector, entry wheel and
 * plugboard. The constructor checks a key against the chosen kind and turns it into lookup maps in
 * both directions, so a press needs no further checks of the key. Each press first steps the
 * wheels, by lever or by gear, and then passes a letter number 0..25 inward through the maps, over
 * the reflector and outward through the inverse maps. The same templated code serves plain and
 * traced presses, with a recorder that either ignores or keeps each stage.
 */
#include "FamilyMachine.h"

#include "PathRecorder.h"

#include <algorithm>
#include <string>

namespace {

constexpr int Letters = 26;
constexpr int UhrContacts = 40;

// The Uhr's disc: a-side contact i is wired to b-side contact W[i].
constexpr std::array<int, UhrContacts> UhrDisc = {
    6,  31, 4,  29, 18, 39, 16, 25, 30, 23, 28, 1, 38, 11, 36, 37, 26, 27, 24, 21,
    14, 3,  12, 17, 2,  7,  0,  33, 10, 35, 8,  5, 22, 19, 20, 13, 34, 15, 32, 9};
// b-side contacts 4j and 4j + 2 hold the pins of plug (UhrBPlugs[j])b.
constexpr std::array<int, 10> UhrBPlugs = {7, 1, 8, 6, 2, 9, 5, 3, 10, 4};

// The UKW-D's labels run against the usual lettering of its contacts; J and
// Y are missing, and the contacts they would name are joined for good.
constexpr std::string_view GermanLabelToContact = "AZYXWVUTS-RQPNMLKJIHGFED-C";

// The remainder of a negative number is negative in C++, so one size is added: Wrap(-3, 26) is 23.
int Wrap(int n, int size) {
    n %= size;
    return n < 0 ? n + size : n;
}

TLetterMap MapOf(std::string_view wiring) {
    TLetterMap map{};
    for (int n = 0; n < Letters; ++n)
        map[n] = static_cast<std::uint8_t>(wiring[static_cast<std::size_t>(n)] - 'A');
    return map;
}

// Needs a true permutation: if two letters led to the same contact, the later would win and
// another cell would stay 0.
TLetterMap Inverse(const TLetterMap& map) {
    TLetterMap inverse{};
    for (int n = 0; n < Letters; ++n)
        inverse[map[n]] = static_cast<std::uint8_t>(n);
    return inverse;
}

void Require(bool holds, const char* what) {
    if (!holds)
        throw std::invalid_argument(what);
}

bool InLetters(int n) {
    return n >= 0 && n < Letters;
}

} // namespace

// Each letter leads to itself. This is also the value the constructor compares with to find out
// whether a key has plugs.
TLetterMap NoPlugs() {
    TLetterMap plugs{};
    for (int n = 0; n < Letters; ++n)
        plugs[n] = static_cast<std::uint8_t>(n);
    return plugs;
}

std::optional<TLetterMap> RewiredReflectorWiring(std::string_view pairs) {
    TLetterMap wiring = NoPlugs();
    std::uint32_t used = 0;
    int count = 0;
    // Label B names contact Z, for example. Only for labels that passed the check below: J and Y
    // would give the '-' of the table, which is no contact.
    const auto contact = [](char label) { return GermanLabelToContact[label - 'A'] - 'A'; };
    for (std::size_t i = 0; i < pairs.size();) {
        if (pairs[i] == ' ' || pairs[i] == ',') {
            ++i;
            continue;
        }
        // A single letter left at the end has no partner.
        if (i + 1 >= pairs.size())
            return std::nullopt;
        // Clearing this bit turns a-z into A-Z. Other characters may change too, but none of them
        // becomes a letter, so the range check still rejects them.
        const char a = static_cast<char>(pairs[i] & ~0x20);
        const char b = static_cast<char>(pairs[i + 1] & ~0x20);
        i += 2;
        // Pairs have to be separated: "AZ,BX" is read, "AZBX" is refused.
        if (i < pairs.size() && pairs[i] != ' ' && pairs[i] != ',')
            return std::nullopt;
        // Bit n of used stands for label n. The two labels are marked one after the other, so "AA"
        // fails on its second letter.
        for (const char label : {a, b}) {
            if (label < 'A' || label > 'Z' || label == 'J' || label == 'Y' ||
                (used >> (label - 'A') & 1U) != 0)
                return std::nullopt;
            used |= 1U << (label - 'A');
        }
        wiring[contact(a)] = static_cast<std::uint8_t>(contact(b));
        wiring[contact(b)] = static_cast<std::uint8_t>(contact(a));
        ++count;
    }
    // Twelve pairs without repeats use up all 24 labels, so just the contacts B and O are left for
    // the fixed pair below.
    if (count != 12)
        return std::nullopt;
    wiring['B' - 'A'] = 'O' - 'A';
    wiring['O' - 'A'] = 'B' - 'A';
    return wiring;
}

TLetterMap UhrForward(const TUhrSetting& uhr) {
    // The disc read from the b side: back[UhrDisc[i]] is i.
    std::array<int, UhrContacts> back{};
    for (int i = 0; i < UhrContacts; ++i)
        back[static_cast<std::size_t>(UhrDisc[static_cast<std::size_t>(i)])] = i;
    const int p = uhr.Position;
    TLetterMap map = NoPlugs();
    // At position 0, plug 1a enters contact 0, leaves at 6, and 6 / 4 = 1 picks plug 1b, so the
    // pair acts like a plain cable. At position 1 it enters contact 1, leaves at 31 - 1 = 30, and
    // 30 / 4 = 7 picks plug 3b. All ten pairs must be present; letters outside them stay
    // themselves.
    for (int k = 0; k < 10; ++k) {
        // Into plug (k+1)a at its thick pin, out at the thin pin of a b plug.
        const int j =
            Wrap(UhrDisc[static_cast<std::size_t>(Wrap(4 * k + p, UhrContacts))] - p, UhrContacts);
        const int bPlug = UhrBPlugs[static_cast<std::size_t>(j / 4)] - 1;
        map[uhr.Pairs[static_cast<std::size_t>(k)].first] =
            uhr.Pairs[static_cast<std::size_t>(bPlug)].second;
    }
    // The b side is worked out on its own through the reversed disc, since the way back from a b
    // plug need not end at the a plug that led to it.
    for (int jj = 0; jj < 10; ++jj) {
        // Into plug (UhrBPlugs[jj])b at its thick pin, out at the thin pin of an a plug.
        const int bPlug = UhrBPlugs[static_cast<std::size_t>(jj)] - 1;
        const int i =
            Wrap(back[static_cast<std::size_t>(Wrap(4 * jj + p, UhrContacts))] - p, UhrContacts);
        map[uhr.Pairs[static_cast<std::size_t>(bPlug)].second] =
            uhr.Pairs[static_cast<std::size_t>(i / 4)].first;
    }
    return map;
}

// The shift is added on entry and taken off on exit, so the wheel turns while the letters outside
// stay put. With shift 3, letter 24 enters contact 27, wrapped to 1; if that is wired to 0, the
// letter leaves as -3, wrapped to 23.
int TFamilyMachine::TWheel::Pass(const TLetterMap& wiring, int letter) const {
    const int shift = Position - Ring;
    return Wrap(wiring[static_cast<std::size_t>(Wrap(letter + shift, Letters))] - shift, Letters);
}

TFamilyMachine::TFamilyMachine(const TFamilyKey& key) {
    const auto kinds = MachineKinds();
    Require(key.Kind < kinds.size(), "no such machine");
    // Only a pointer is kept, so the entries MachineKinds() refers to have to outlive this
    // machine.
    Machine = &kinds[key.Kind];
    const auto& kind = *Machine;
    WheelCount = kind.Greek.empty() ? 3 : 4;
    for (int place = 0; place < 3; ++place) {
        const auto k = static_cast<std::size_t>(place);
        Require(key.Rotors[k] >= 0 && static_cast<std::size_t>(key.Rotors[k]) < kind.Rotors.size(),
                "no such rotor");
        Require(std::count(key.Rotors.begin(), key.Rotors.end(), key.Rotors[k]) == 1,
                "a rotor used twice");
        Require(InLetters(key.Rings[k]) && InLetters(key.Positions[k]),
                "ring or window outside A-Z");
        const auto& rotor = kind.Rotors[static_cast<std::size_t>(key.Rotors[k])];
        // The key lists the wheels from left to right, while Wheels counts from the fast one on
        // the right: place 0 goes to index 2, place 2 to index 0.
        auto& wheel = Wheels[static_cast<std::size_t>(2 - place)];
        wheel.Forward = MapOf(rotor.Wiring);
        wheel.Backward = Inverse(wheel.Forward);
        Names[static_cast<std::size_t>(2 - place)] = rotor.Name;
        wheel.Ring = key.Rings[k];
        wheel.Position = key.Positions[k];
        // One bit per turnover letter, so a rotor can have several: M and Z set bits 12 and 25.
        for (const char turnover : rotor.Turnovers)
            wheel.Turnovers |= 1U << (turnover - 'A');
    }
    if (WheelCount == 4) {
        Require(key.Greek >= 0 && static_cast<std::size_t>(key.Greek) < kind.Greek.size(),
                "no such Greek wheel");
        Require(InLetters(key.GreekRing) && InLetters(key.GreekPosition),
                "ring or window outside A-Z");
        // The fourth wheel gets no turnovers, and neither stepping method advances it.
        auto& greek = Wheels[3];
        greek.Forward = MapOf(kind.Greek[static_cast<std::size_t>(key.Greek)].Wiring);
        Names[3] = kind.Greek[static_cast<std::size_t>(key.Greek)].Name;
        greek.Backward = Inverse(greek.Forward);
        greek.Ring = key.GreekRing;
        greek.Position = key.GreekPosition;
    }
    // With a rewired reflector the reflector number of the key is neither used nor checked.
    if (key.RewiredReflector) {
        Require(kind.RewirableReflector, "the machine took no UKW-D");
        Reflector = *key.RewiredReflector;
    } else {
        Require(key.Reflector >= 0 &&
                    static_cast<std::size_t>(key.Reflector) < kind.Reflectors.size(),
                "no such reflector");
        Reflector = MapOf(kind.Reflectors[static_cast<std::size_t>(key.Reflector)].Wiring);
    }
    Require(InLetters(key.ReflectorPosition), "reflector position outside A-Z");
    Require(key.ReflectorPosition == 0 || kind.ReflectorMotion != TReflectorMotion::Fixed,
            "the reflector has no position");
    ReflectorAt = key.ReflectorPosition;
    // Key n goes to the contact of its place in the entry wheel's order.
    EntryOut = MapOf(kind.EntryWheel);
    // If the entry order begins with Q, EntryOut[0] is 16 and EntryIn[16] is 0, so key Q enters at
    // the first contact.
    EntryIn = Inverse(EntryOut);
    Require(kind.Plugboard || key.Plugs == NoPlugs(), "the machine had no plugboard");
    Require(kind.Uhr || !key.Uhr, "the machine took no Uhr");
    WithUhr = key.Uhr.has_value();
    // With an Uhr its map takes the place of the key's plain plugs altogether.
    PlugIn = key.Uhr ? UhrForward(*key.Uhr) : key.Plugs;
    // Plain plugs are their own inverse, but the Uhr's map need not be. Leaving through the
    // inverse keeps the machine reciprocal in both cases.
    PlugOut = Inverse(PlugIn);
}

TFamilyMachine::TPositions TFamilyMachine::Positions() const {
    return {Wheels[2].Position + 1, Wheels[1].Position + 1, Wheels[0].Position + 1};
}

void TFamilyMachine::SetPositions(const TPositions& positions) {
    // All three are checked before any is stored, so a throw leaves the machine as it was.
    for (const auto p : {positions.Slow, positions.Middle, positions.Fast}) {
        if (p < 1 || p > Letters)
            throw std::out_of_range("rotor position " + std::to_string(p) + " outside 1..26");
    }
    Wheels[2].Position = positions.Slow - 1;
    Wheels[1].Position = positions.Middle - 1;
    Wheels[0].Position = positions.Fast - 1;
}

// Reads from left to right: the reflector if it has a position, the Greek wheel if there is one,
// then slow, middle and fast.
std::string TFamilyMachine::WindowText() const {
    std::string windows;
    if (Machine->ReflectorMotion != TReflectorMotion::Fixed)
        windows += static_cast<char>('A' + ReflectorAt);
    for (int k = WheelCount - 1; k >= 0; --k)
        windows += static_cast<char>('A' + Wheels[static_cast<std::size_t>(k)].Position);
    return windows;
}

TWheelNames TFamilyMachine::WheelNames() const {
    return Names;
}

// A reflector that can be set but does not turn by itself still counts as true here.
bool TFamilyMachine::OnlyRotorsMove() const {
    return Machine->ReflectorMotion != TReflectorMotion::Moving;
}

// The fast rotor steps at every press; a pawl that finds the notch of the
// rotor to its right turns that rotor's neighbour on, and the middle rotor's
// own notch makes it step together with the slow one.
template <typename TRecorder> inline void TFamilyMachine::StepLever(TRecorder& record) {
    // A structured binding has to name all four wheels, though the Greek one takes no part.
    auto& [fast, middle, slow, greek] = Wheels;
    // Both turnovers are judged before anything moves. With turnovers at E for the middle and Q
    // for the fast rotor, the windows A D Q go to A E R and then to B F S: the middle rotor moves
    // on two presses in a row. The else keeps it from moving twice in one press.
    if (middle.AtTurnover()) {
        slow.Advance();
        middle.Advance();
        record.Stepped(2);
        record.Stepped(1);
        record.DoubleStep();
    } else if (fast.AtTurnover()) {
        middle.Advance();
        record.Stepped(1);
    }
    fast.Advance();
    record.Stepped(0);
}

// An odometer: a rotor that steps from a turnover letter carries the next,
// and the left rotor carries the reflector.
template <typename TRecorder> inline void TFamilyMachine::StepGear(TRecorder& record) {
    for (int k = 0; k < 3; ++k) {
        auto& wheel = Wheels[static_cast<std::size_t>(k)];
        // Read before the step, because the letter the wheel leaves decides the carry.
        const bool carries = wheel.AtTurnover();
        wheel.Advance();
        record.Stepped(k);
        if (!carries)
            return;
    }
    // Reached only when all three rotors carried in this press; the reflector then moves one
    // place, from 25 back to 0.
    if (Machine->ReflectorMotion == TReflectorMotion::Moving)
        ReflectorAt = ReflectorAt == 25 ? 0 : ReflectorAt + 1;
}

// The key has to be a capital letter A-Z, because its distance from 'A' is used as an index
// without a check.
template <typename TRecorder> inline char TFamilyMachine::PressWith(char key, TRecorder& record) {
    if (Machine->Stepping == TStepping::Gear)
        StepGear(record);
    else
        StepLever(record);
    ++Presses;
    int letter = record.PlugIn(PlugIn[static_cast<std::size_t>(record.Key(key - 'A'))]);
    letter = record.EntryIn(EntryIn[static_cast<std::size_t>(letter)]);
    for (int k = 0; k < WheelCount; ++k) {
        const auto& wheel = Wheels[static_cast<std::size_t>(k)];
        letter = record.Forward(k, wheel.Pass(wheel.Forward, letter));
    }
    // The reflector turns like a wheel: at position 2, letter 25 meets contact 1, and the 2 is
    // taken off again on the way out.
    const auto turned = static_cast<std::size_t>(Wrap(letter + ReflectorAt, Letters));
    letter = record.Reflected(Wrap(Reflector[turned] - ReflectorAt, Letters));
    for (int k = WheelCount - 1; k >= 0; --k) {
        const auto& wheel = Wheels[static_cast<std::size_t>(k)];
        letter = record.Backward(k, wheel.Pass(wheel.Backward, letter));
    }
    letter = record.EntryOut(EntryOut[static_cast<std::size_t>(letter)]);
    return static_cast<char>('A' + record.Lamp(PlugOut[static_cast<std::size_t>(letter)]));
}

char TFamilyMachine::Press(char key) {
    TNoPath none;
    return PressWith(key, none);
}

// Moves the wheels and counts the press just as Press does; only the path is returned in place of
// the lamp.
TPressPath TFamilyMachine::PressTraced(char key) {
    TPressPath path;
    path.PlainEntry = Machine->EntryWheel == PlainEntry;
    path.Plugboard = Machine->Plugboard;
    path.Uhr = WithUhr;
    // Letters count from 0 here, unlike in TEnigmaKernel, whose recorder is given 1.
    TPathRecorder<0> record(path, WheelCount);
    PressWith(key, record);
    return path;
}
