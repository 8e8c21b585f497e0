/*
 * Turns the written parts of a key into the numeric TFamilyKey that TFamilyMachine is built from,
 * and converts between that key and THistoricKey. ReadFamilyKey looks up the machine first,
 * because its row in the family table decides how many rotors, which reflectors and which extras
 * the other parts may name. The helpers keep no state between calls; a part that fails throws
 * THistoricKeyError tagged with that part, so the order of the calls decides which fault is
 * reported. ReadHistoricKey narrows the result to the models THistoricKey can hold, and
 * FamilyKeyOf goes the other way for the second constructor.
 */
#include "HistoricMachine.h"

#include "KeyValues.h"
#include "PathRecorder.h"
#include "StrUtil.h"
#include "Wirings.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int Letters = 26;
// Thirteen pairs use up all 26 letters, so a longer list is bound to repeat one.
constexpr std::size_t MaxPairs = 13;

// Upper case only: LettersOf can rely on it because ListValues has already upper-cased its values.
bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

bool SameName(std::string_view a, std::string_view b) {
    return UpperAscii(a) == UpperAscii(b);
}

// The values of a list of rotors, rings or positions, upper-cased. Between
// two values stand blanks, or one separator other than a blank with blanks
// around it; a comma may follow the last value, as in Divodo's own lists.
// None when a separator stands where no value is: "-1" is no number 1, and
// ",,", a lone comma or a dash at the end hold no value.
std::optional<std::vector<std::string>> ListValues(std::string_view text,
                                                   std::string_view separators) {
    // When nothing but blanks is left, find_first_not_of gives npos; the min turns that into the
    // whole length, since remove_prefix must not go past the end.
    const auto skipBlanks = [&text] {
        text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    };
    std::vector<std::string> values;
    skipBlanks();
    while (!text.empty()) {
        // The value runs to the next separator or to the end of the text. It is empty when the
        // text starts with a separator here: "II,,IV" comes round the second time as ",IV" and is
        // refused.
        const auto value = text.substr(0, text.find_first_of(separators));
        if (value.empty())
            return std::nullopt;
        values.push_back(UpperAscii(value));
        text.remove_prefix(value.size());
        skipBlanks();
        // The blanks are already gone, so a separator found here is a comma or a dash. Anything
        // else is the start of the next value, divided from the last by blanks alone, as in "II
        // IV".
        if (text.empty() || separators.find(text[0]) == std::string_view::npos)
            continue;
        const char separator = text[0];
        text.remove_prefix(1);
        skipBlanks();
        if (text.empty() && separator != ',')
            return std::nullopt;
    }
    return values;
}

// "the Enigma I", for messages.
std::string Shown(const TMachineKind& kind) {
    return "the " + std::string(kind.Name);
}

// The index into MachineKinds(). An unknown name is answered with the batch names of the whole
// table, joined as "x, y or z": no mark before the first, " or " before the last, commas between.
std::size_t KindNamed(std::string_view name) {
    if (const auto kind = MachineKindNamed(name))
        return *kind;
    std::string names;
    const auto kinds = MachineKinds();
    for (std::size_t k = 0; k < kinds.size(); ++k)
        names += (k == 0                  ? ""
                  : k + 1 == kinds.size() ? " or "
                                          : ", ") +
                 std::string(kinds[k].BatchName);
    throw THistoricKeyError(THistoricPart::Machine, "expected " + names);
}

// Fit for counts of 3 and 4 only; BadLetters words the single letter of a reflector window by
// itself.
std::string CountWord(std::size_t count) {
    return count == 4 ? "four" : "three";
}

// Being noreturn, it lets RotorAt end on a call of it and lets callers use an optional or iterator
// straight after the check that calls it.
[[noreturn]] void BadRotors(const std::string& why) {
    throw THistoricKeyError(THistoricPart::Rotors, why);
}

// The place of the named wheel among these, letter case free.
std::optional<std::size_t> WheelNamed(std::span<const TWheelKind> wheels, std::string_view name) {
    for (std::size_t k = 0; k < wheels.size(); ++k) {
        if (SameName(name, wheels[k].Name))
            return k;
    }
    return std::nullopt;
}

// What the command line says of a machine's rotors: "three of I-V", "Beta or
// Gamma, then three of I-VIII".
std::string RotorRule(const TMachineKind& kind) {
    std::string rule;
    for (std::size_t k = 0; k < kind.Greek.size(); ++k)
        rule += std::string(k == 0 ? "" : " or ") + std::string(kind.Greek[k].Name);
    // RotorAt cuts this text at its first comma to get the Greek names alone, so the comma has to
    // stay directly behind them.
    if (!rule.empty())
        rule += ", then ";
    return rule + "three of " + std::string(kind.Rotors.front().Name) + "-" +
           std::string(kind.Rotors.back().Name);
}

constexpr const char* UnknownRotor =
    "expected rotor names I-VIII, Beta or Gamma separated by commas";

// One rotor of the list: a Greek wheel in the leftmost place of a machine
// that had one, else one of its rotors; as its place in those.
int RotorAt(const TMachineKind& kind, const std::string& name, bool greekPlace) {
    // The name is looked up in both lists whatever the place, so that a known wheel in the wrong
    // place gets a message of its own instead of passing for an unknown name.
    const auto rotor = WheelNamed(kind.Rotors, name);
    const auto greek = WheelNamed(kind.Greek, name);
    if (greekPlace && !greek)
        BadRotors(Shown(kind) + " takes " + RotorRule(kind).substr(0, RotorRule(kind).find(',')) +
                  " in the leftmost place");
    if (greekPlace)
        return static_cast<int>(*greek);
    if (rotor)
        return static_cast<int>(*rotor);
    if (greek)
        BadRotors(std::string(kind.Greek[*greek].Name) + " fits only the leftmost place of " +
                  Shown(kind));
    // The name is none of this machine's wheels. RotorKinds tells a real rotor that this machine
    // lacked from a name that is no rotor at all.
    const auto known = std::find_if(RotorKinds.begin(), RotorKinds.end(),
                                    [&](const TRotorKind& r) { return SameName(name, r.Name); });
    if (known == RotorKinds.end())
        BadRotors(UnknownRotor);
    BadRotors(Shown(kind) + " had no rotor " + std::string(known->Name));
}

// The rotors leftmost first, the Greek wheel first where the machine had one,
// as places in the machine's rotors and Greek wheels.
std::vector<int> RotorsOf(const TMachineKind& kind, std::string_view text) {
    const auto count = kind.Greek.empty() ? std::size_t{3} : std::size_t{4};
    const auto values = ListValues(text, " \t,");
    if (!values)
        BadRotors(UnknownRotor);
    const auto& names = *values;
    if (names.size() != count)
        BadRotors(Shown(kind) + " takes " + CountWord(count) +
                  " rotors, leftmost first: " + RotorRule(kind));
    std::vector<int> rotors;
    for (std::size_t place = 0; place < names.size(); ++place) {
        // Four wheels are expected just when the machine has Greek wheels, and the first of them
        // must then be Greek.
        const bool greekPlace = count == 4 && place == 0;
        const int rotor = RotorAt(kind, names[place], greekPlace);
        const auto twice = std::find(rotors.begin() + (greekPlace ? 0 : count - 3), rotors.end(),
                                     rotor) != rotors.end();
        if (twice && !greekPlace)
            BadRotors("rotor " + names[place] + " is used twice");
        rotors.push_back(rotor);
    }
    return rotors;
}

[[noreturn]] void BadReflector(const std::string& why) {
    throw THistoricKeyError(THistoricPart::Reflector, why);
}

// The reflector as its place among the machine's: any name the program shows
// or writes for a service reflector, "UKW" for a machine's only one, or
// nothing there.
int ReflectorOf(const TMachineKind& kind, std::string_view text) {
    const auto name = TrimView(text);
    // A machine with a single reflector accepts a blank or "UKW" and refuses other text, even a
    // valid reflector name.
    if (kind.Reflectors.size() == 1 && (name.empty() || SameName(name, "UKW")))
        return 0;
    if (kind.Reflectors.size() == 1)
        BadReflector(Shown(kind) + " had one reflector: leave it out");
    const auto k = ReflectorNamed(name);
    if (!k)
        BadReflector("expected A, B, C, b-thin or c-thin");
    // ReflectorNamed gives a place in ReflectorKinds, while the family key wants the place in this
    // machine's own row; the name links the two.
    const auto place =
        WheelNamed(kind.Reflectors, ReflectorKinds[static_cast<std::size_t>(*k)].Name);
    if (place)
        return static_cast<int>(*place);
    if (!kind.Greek.empty())
        BadReflector("the M4 takes a thin reflector: b-thin or c-thin");
    BadReflector(Shown(kind) + " had no reflector " + BatchReflectorName(*k));
}

[[noreturn]] void BadLetters(THistoricPart part, std::size_t count) {
    if (count == 1)
        throw THistoricKeyError(part, "expected one letter or number 1-26");
    throw THistoricKeyError(part, "expected " + CountWord(count) +
                                      " letters or numbers 1-26, leftmost first");
}

// One letter or number 1-26 per rotor, leftmost first, as 0..25; all 0 when empty.
std::vector<int> LettersOf(THistoricPart part, std::size_t count, std::string_view text) {
    auto listed = ListValues(text, " \t,-");
    if (!listed)
        BadLetters(part, count);
    auto& tokens = *listed;
    // An empty list stands for A throughout. It is told apart from a list that does not read,
    // which ListValues reports as none.
    if (tokens.empty())
        return std::vector<int>(count, 0);
    // A single run of letters is one letter per rotor: "BUL" becomes B, U, L and then 1, 20, 11.
    // The run is copied first because clearing the tokens would destroy it.
    if (tokens.size() == 1 && std::all_of(tokens[0].begin(), tokens[0].end(), IsLetter)) {
        const auto run = tokens[0];
        tokens.clear();
        for (const char c : run)
            tokens.emplace_back(1, c);
    }
    std::vector<int> values;
    for (const auto& token : tokens) {
        // The length limit refuses numbers padded to three digits or more. Numbers count from 1
        // and values from 0, so "2,21,12" gives 1, 20, 11.
        const auto number = token.size() <= 2 ? DecimalNumber(token, Letters) : std::nullopt;
        if (token.size() == 1 && IsLetter(token[0]))
            values.push_back(token[0] - 'A');
        else if (number)
            values.push_back(*number - 1);
        else
            values.clear();
        // Values are empty here only after a bad token, which cleared them. Stopping at once keeps
        // later good tokens from filling the list again; the size check below then reports the
        // fault.
        if (values.empty())
            break;
    }
    if (values.size() != count)
        BadLetters(part, count);
    return values;
}

// Socket n's letter.
std::string LetterOf(int socket) {
    return std::string(1, static_cast<char>('A' + socket - 1));
}

// The pairs as letters, every one read before they are counted, so that a
// list of numbers reads as no pairs rather than as too many; in the order given.
std::vector<std::pair<int, int>> PlugPairsOfText(std::string_view text) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto pair : PairTexts(text)) {
        // Sockets are numbered from 1 here; PlugsOf and UhrOf take 1 off to get 0..25. SelfPlugged
        // is asked only about a pair that did not read, to give the more exact message.
        const auto ends = ReadPlugPair(pair, false);
        if (const auto self = ends ? std::nullopt : SelfPlugged(pair, false))
            throw THistoricKeyError(THistoricPart::Plugboard,
                                    LetterOf(*self) + " cannot be plugged to itself");
        if (!ends)
            throw THistoricKeyError(THistoricPart::Plugboard,
                                    "expected pairs of two letters such as 'AV BS'");
        pairs.push_back(*ends);
    }
    // Counted before the search for repeats: more than 13 pairs always repeat a letter, so the
    // other order would hide this message.
    if (pairs.size() > MaxPairs)
        throw THistoricKeyError(THistoricPart::Plugboard, "more than 13 pairs");
    TPlugPairs board;
    for (const auto& [a, b] : pairs) {
        if (const auto twice = board.Join(a, b))
            throw THistoricKeyError(THistoricPart::Plugboard,
                                    LetterOf(*twice) + " is plugged twice");
    }
    return pairs;
}

// Each pair is entered both ways, so the map is its own inverse: A and V, sockets 1 and 22, give
// plugs[0] = 21 and plugs[21] = 0. This needs pairs without shared letters, which PlugPairsOfText
// ensures.
TLetterMap PlugsOf(const std::vector<std::pair<int, int>>& pairs) {
    auto plugs = NoPlugs();
    for (const auto& [a, b] : pairs) {
        plugs[static_cast<std::size_t>(a - 1)] = static_cast<std::uint8_t>(b - 1);
        plugs[static_cast<std::size_t>(b - 1)] = static_cast<std::uint8_t>(a - 1);
    }
    return plugs;
}

// The Uhr's switch and its ten pairs in the order plugged.
TUhrSetting UhrOf(std::string_view text, const std::vector<std::pair<int, int>>& pairs) {
    const auto position = DecimalDigits(TrimView(text));
    // The length is checked beside the value, since "007" is within range as a number but is not a
    // switch position of at most two digits.
    if (!position || *position > 39 || TrimView(text).size() > 2)
        throw THistoricKeyError(THistoricPart::Uhr, "expected a switch position 00-39");
    // The exact count also keeps the loop below inside the ten places of TUhrSetting::Pairs.
    if (pairs.size() != 10)
        throw THistoricKeyError(THistoricPart::Uhr, "the Uhr takes exactly ten plugboard pairs");
    TUhrSetting uhr;
    uhr.Position = *position;
    for (std::size_t k = 0; k < pairs.size(); ++k)
        uhr.Pairs[k] = {static_cast<std::uint8_t>(pairs[k].first - 1),
                        static_cast<std::uint8_t>(pairs[k].second - 1)};
    return uhr;
}

// The reflector of the key: the UKW-D where its pairs are given, else one of
// the machine's, with its window where it can be set.
void ReadReflector(const TMachineKind& kind, const THistoricKeyText& text, TFamilyKey& key) {
    // With the UKW-D in, a named reflector is a contradiction and is refused; key.Reflector then
    // keeps its default 0 and RewiredReflector holds the wiring.
    if (!TrimView(text.RewiredReflector).empty()) {
        if (!kind.RewirableReflector)
            throw THistoricKeyError(THistoricPart::RewiredReflector,
                                    Shown(kind) + " took no UKW-D");
        if (!TrimView(text.Reflector).empty())
            BadReflector("the UKW-D is the reflector: leave it out");
        key.RewiredReflector = RewiredReflectorWiring(UpperAscii(TrimView(text.RewiredReflector)));
        if (!key.RewiredReflector)
            throw THistoricKeyError(THistoricPart::RewiredReflector,
                                    "expected 12 pairs in German notation without J and Y, "
                                    "each letter once: \"AV BO CT DM EZ FN GX HQ IS KR LU PW\"");
    } else {
        key.Reflector = ReflectorOf(kind, text.Reflector);
    }
    // Without a window the position stays 0, the letter A, so a machine with a fixed reflector
    // passes as long as this part is left blank.
    if (TrimView(text.ReflectorPosition).empty())
        return;
    if (kind.ReflectorMotion == TReflectorMotion::Fixed)
        throw THistoricKeyError(THistoricPart::ReflectorPosition,
                                Shown(kind) + " had a reflector that could not be set");
    key.ReflectorPosition =
        LettersOf(THistoricPart::ReflectorPosition, 1, text.ReflectorPosition)[0];
}

} // namespace

// Takes a place in ReflectorKinds, not in a machine's row; at() throws std::out_of_range for a bad
// one. One-letter names stay as they are; in longer ones the first letter is lowered and the
// second character becomes a dash: "B thin" gives "b-thin".
std::string BatchReflectorName(int reflector) {
    std::string name(ReflectorKinds.at(static_cast<std::size_t>(reflector)).Name);
    if (name.size() == 1)
        return name;
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    name[1] = '-';
    return name;
}

TFamilyKey ReadFamilyKey(const THistoricKeyText& text) {
    TFamilyKey key;
    key.Kind = KindNamed(text.Machine);
    const auto& kind = MachineKinds()[key.Kind];
    const auto rotors = RotorsOf(kind, text.Rotors);
    ReadReflector(kind, text, key);
    // The rotor count, 3 or 4, sets how many rings and positions are expected, so the rotors must
    // be read before them.
    const auto rings = LettersOf(THistoricPart::Rings, rotors.size(), text.Rings);
    const auto positions = LettersOf(THistoricPart::Positions, rotors.size(), text.Positions);
    // Read even for a machine without a plugboard, so a malformed pair is reported as such before
    // the plugboard itself is refused.
    const auto pairs = PlugPairsOfText(text.Plugboard);
    if (!kind.Plugboard && !pairs.empty())
        throw THistoricKeyError(THistoricPart::Plugboard, Shown(kind) + " had no plugboard");
    const bool uhr = !TrimView(text.Uhr).empty();
    if (uhr && !kind.Uhr)
        throw THistoricKeyError(THistoricPart::Uhr, Shown(kind) + " took no Uhr");
    if (uhr)
        key.Uhr = UhrOf(text.Uhr, pairs);
    // The plain plug map is filled in with the Uhr too; the Uhr's own setting additionally keeps
    // the order of the pairs, which the map loses.
    key.Plugs = PlugsOf(pairs);
    // 1 with a Greek wheel, else 0: the offset that skips it in the three lists. On a four-wheel
    // machine rotors[1..3] go to key.Rotors[0..2].
    const std::size_t greek = rotors.size() - 3;
    if (greek != 0) {
        key.Greek = rotors[0];
        key.GreekRing = rings[0];
        key.GreekPosition = positions[0];
    }
    for (std::size_t place = 0; place < 3; ++place) {
        key.Rotors[place] = rotors[place + greek];
        key.Rings[place] = rings[place + greek];
        key.Positions[place] = positions[place + greek];
    }
    return key;
}

THistoricKey ReadHistoricKey(const THistoricKeyText& text) {
    const auto family = ReadFamilyKey(text);
    const auto& kind = MachineKinds()[family.Kind];
    const auto model = HistoricModelNamed(kind.BatchName);
    // THistoricKey has no field for the UKW-D or the Uhr, so a key with either is refused here
    // rather than converted with a part lost.
    if (!model || family.RewiredReflector || family.Uhr)
        throw THistoricKeyError(THistoricPart::Machine, "expected enigma-i, m3 or m4");
    THistoricKey key;
    key.Model = *model;
    const std::size_t greek = kind.Greek.empty() ? 0 : 1;
    if (greek != 0) {
        // The family key counts Greek wheels from 0, while THistoricKey numbers them among
        // RotorKinds from FirstGreekKind on.
        key.Rotors[0] = static_cast<int>(FirstGreekKind) + family.Greek;
        key.Rings[0] = family.GreekRing;
        key.Positions[0] = family.GreekPosition;
    }
    for (std::size_t place = 0; place < 3; ++place) {
        // The rotor numbers are copied unchanged, here and in FamilyKeyOf, so the rotors in these
        // models' rows must stand in the same order as in RotorKinds. With three rotors the fourth
        // entry stays 0.
        key.Rotors[place + greek] = family.Rotors[place];
        key.Rings[place + greek] = family.Rings[place];
        key.Positions[place + greek] = family.Positions[place];
    }
    // Unlike rotors, reflectors are translated by name, since a place in the machine's row need
    // not be the place in ReflectorKinds.
    const auto name = kind.Reflectors[static_cast<std::size_t>(family.Reflector)].Name;
    for (std::size_t k = 0; k < ReflectorKinds.size(); ++k) {
        if (ReflectorKinds[k].Name == name)
            key.Reflector = static_cast<int>(k);
    }
    key.Plugs = family.Plugs;
    return key;
}

namespace {

// The family's key of a historical key: the model's row, its rotors and
// reflector by their places in that row.
TFamilyKey FamilyKeyOf(const THistoricKey& key) {
    // The reflector is checked before key.Reflector serves as an index below. Rotors, rings and
    // positions are not checked here; that is left to the constructor of TFamilyMachine.
    if (key.Model == TMachineModel::Divodo || !ModelHasReflector(key.Model, key.Reflector))
        throw std::invalid_argument("no historical machine with that reflector");
    TFamilyKey family;
    // value() throws std::bad_optional_access if the family table has no row under the model's
    // batch name, so the two tables must agree on these names.
    family.Kind = MachineKindNamed(ModelInfo(key.Model).BatchName).value();
    const auto& kind = MachineKinds()[family.Kind];
    const std::size_t greek = ModelInfo(key.Model).Greek ? 1 : 0;
    if (greek != 0) {
        family.Greek = key.Rotors[0] - static_cast<int>(FirstGreekKind);
        family.GreekRing = key.Rings[0];
        family.GreekPosition = key.Positions[0];
    }
    for (std::size_t place = 0; place < 3; ++place) {
        family.Rotors[place] = key.Rotors[place + greek];
        family.Rings[place] = key.Rings[place + greek];
        family.Positions[place] = key.Positions[place + greek];
    }
    const auto name = ReflectorKinds[static_cast<std::size_t>(key.Reflector)].Name;
    const auto reflector = std::find_if(kind.Reflectors.begin(), kind.Reflectors.end(),
                                        [&](const TWheelKind& r) { return r.Name == name; });
    // The distance from the start of the row is the place wanted. A reflector missing from the row
    // would give the row's size, one past its last place.
    family.Reflector = static_cast<int>(reflector - kind.Reflectors.begin());
    family.Plugs = key.Plugs;
    return family;
}

} // namespace

// The text is read while the base class's argument is being made, so a key that does not read
// throws before any part of the machine is built.
THistoricMachine::THistoricMachine(const THistoricKeyText& key)
    : TFamilyMachine(ReadFamilyKey(key)) {}

THistoricMachine::THistoricMachine(const THistoricKey& key) : TFamilyMachine(FamilyKeyOf(key)) {}
