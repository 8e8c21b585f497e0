/*
 * Holds the settings behind the machine window's controls and turns them into what a machine runs
 * on. A change passes a range check first, then writes the members, so a bad place, socket or
 * value throws with the old settings still there. Rotor numbers, rings, notches and positions are
 * kept 1-based; list indexes, sockets and the historical key are 0-based, and the shifts between
 * the two happen here. PushInto copies the settings to Divodo's own kernel, HistoricKey builds the
 * key of a historical model, and TakePositions brings the stepped positions back.
 */
#include "MachineSettings.h"

#include "Wirings.h"

#include <stdexcept>
#include <string>

namespace {

// Both bounds are allowed values. `what` opens the message, as in "setting 27 is outside 1..26".
void CheckRange(const char* what, int value, int low, int high) {
    if (value < low || value > high)
        throw std::out_of_range(std::string(what) + ' ' + std::to_string(value) + " is outside " +
                                std::to_string(low) + ".." + std::to_string(high));
}

void CheckPlace(int place) {
    CheckRange("place", place, PlaceSlow, PlaceFast);
}

// A place of the model: the Greek one only on the M4.
void CheckWheel(TMachineModel model, int place) {
    CheckRange("place", place, PlaceSlow, WheelCount(model) == 4 ? PlaceGreek : PlaceFast);
}

void CheckSocket(int index) {
    CheckRange("socket index", index, 0, SocketCount - 1);
}

void CheckSetting(std::int32_t value) {
    CheckRange("setting", value, 1, 26);
}

// The two places that a newly chosen rotor of `place` is checked against, in order.
constexpr std::array<std::array<int, 2>, PlaceCount> CheckOrder = {
    {{PlaceMiddle, PlaceFast}, {PlaceSlow, PlaceFast}, {PlaceSlow, PlaceMiddle}}};

// An empty `pending` equals no index, so Cancel needs a socket that really is pending. The pending
// socket itself is not yet marked plugged, which is why the plugged test can come first.
TSocketAction ActionOf(bool plugged, int index, std::optional<int> pending) {
    if (plugged)
        return pending ? TSocketAction::Ignore : TSocketAction::Unplug;
    if (index == pending)
        return TSocketAction::Cancel;
    return pending ? TSocketAction::Join : TSocketAction::Pend;
}

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

// Two numbers can block at most two of 1, 2 and 3, so the result is 0, 1 or 2 and fits the rotor
// list of every model. For a = 1 and b = 3 it is 1, which is rotor II.
int SpareRotorIndex(std::int32_t a, std::int32_t b) {
    for (int i = 0; i < RotorCount; ++i) {
        if (i + 1 != a && i + 1 != b)
            return i;
    }
    return RotorCount - 1; // unreachable: two numbers cannot cover five rotors
}

TMachineSettings::TMachineSettings() {
    UnplugAll();
}

// A socket without a cable gives its own number, and so does a pending one.
std::array<std::int32_t, SocketCount> TMachineSettings::Partners() const {
    std::array<std::int32_t, SocketCount> partners{};
    for (int i = 0; i < SocketCount; ++i)
        partners[At(i)] = Board[At(i)].Partner;
    return partners;
}

int TMachineSettings::RotorChoices() const {
    return ModelInfo(MachineModel).RotorChoices;
}

void TMachineSettings::SetModel(TMachineModel model) {
    CheckRange("machine model", static_cast<int>(model), 0, ModelCount - 1);
    // Set before the loop, because RotorChoices() reads the limit of the new model from it.
    MachineModel = model;
    for (int place = 0; place < PlaceCount; ++place) {
        if (RotorNumbers[At(place)] <= RotorChoices())
            continue;
        // Places are mended from slow to fast, each against the numbers the others hold by then.
        // Going from the M3 with 8, 7, 1 to the Enigma I, the slow place avoids 7 and 1 and gets
        // 2, then the middle one avoids 2 and 1 and gets 3: the result is 2, 3, 1.
        const auto [a, b] = CheckOrder[At(place)];
        RotorNumbers[At(place)] = SpareRotorIndex(RotorNumbers[At(a)], RotorNumbers[At(b)]) + 1;
    }
    if (!ModelHasReflector(model, ReflectorIndex))
        ReflectorIndex = ModelInfo(model).DefaultReflector;
}

void TMachineSettings::SetReflector(int reflector) {
    if (!ModelHasReflector(MachineModel, reflector))
        throw std::out_of_range("reflector " + std::to_string(reflector) + " is not one of " +
                                std::string(ModelInfo(MachineModel).Shown));
    ReflectorIndex = reflector;
}

// Keeps the three rotors different from each other. With 1, 2, 3 set, index 1 for the slow place
// gives 2, 2, 3; the middle place has lost its rotor and gets the lowest that is neither 2 nor 3,
// so the end is 2, 1, 3. The Greek wheel is a separate choice and cannot clash with them.
void TMachineSettings::ChooseRotor(int place, int index) {
    CheckWheel(MachineModel, place);
    if (place == PlaceGreek) {
        CheckRange("Greek wheel", index, 0, static_cast<int>(GreekKindCount) - 1);
        GreekIndex = index;
        return;
    }
    CheckRange("rotor index", index, 0, RotorChoices() - 1);
    RotorNumbers[At(place)] = index + 1;
    for (const int other : CheckOrder[At(place)]) {
        if (RotorNumbers[At(place)] != RotorNumbers[At(other)])
            continue;
        // The place whose rotor was taken gets the lowest rotor the other two lack.
        const auto [a, b] = CheckOrder[At(other)];
        // This call goes no deeper: the spare rotor differs from those of both other places, so
        // the inner loop finds no clash.
        ChooseRotor(other, SpareRotorIndex(RotorNumbers[At(a)], RotorNumbers[At(b)]));
    }
}

void TMachineSettings::SetRing(int place, std::int32_t ring) {
    CheckWheel(MachineModel, place);
    CheckSetting(ring);
    (place == PlaceGreek ? GreekRingSetting : RingSettings[At(place)]) = ring;
}

void TMachineSettings::SetNotch(int place, std::int32_t notch) {
    CheckPlace(place);
    CheckSetting(notch);
    NotchSettings[At(place)] = notch;
}

void TMachineSettings::SetPosition(int place, std::int32_t position) {
    CheckWheel(MachineModel, place);
    CheckSetting(position);
    (place == PlaceGreek ? GreekWindow : RotorPositions[At(place)]) = position;
}

void TMachineSettings::TurnRotor(int place, int step) {
    CheckWheel(MachineModel, place);
    const std::int32_t next =
        (place == PlaceGreek ? GreekWindow : RotorPositions[At(place)]) + step;
    // With steps of one, `next` lies in 0..27: 0 becomes 26 and 27 becomes 1.
    SetPosition(place, next < 1 ? 26 : next > 26 ? 1 : next);
}

void TMachineSettings::TakePositions(const TEnigmaKernel& kernel) {
    // Listed in the order of the place numbers, since the index becomes the place. The Greek
    // window keeps its value.
    const TTriple stepped{kernel.PositionSlow, kernel.PositionMiddle, kernel.PositionFast};
    for (int place = 0; place < PlaceCount; ++place)
        SetPosition(place, stepped[At(place)]);
}

void TMachineSettings::TakePositions(const TSteppingMachine::TPositions& stepped) {
    SetPosition(PlaceSlow, stepped.Slow);
    SetPosition(PlaceMiddle, stepped.Middle);
    SetPosition(PlaceFast, stepped.Fast);
}

TSocketAction TMachineSettings::ClickSocket(int index) {
    CheckSocket(index);
    const auto action = ActionOf(Board[At(index)].Plugged, index, Pending);
    switch (action) {
    case TSocketAction::Pend:
        Pending = index;
        break;
    case TSocketAction::Join:
        PlugPair(index);
        break;
    // One path serves both: a pending socket is its own partner, so Unplug meets the same socket
    // twice and only clears the pending mark.
    case TSocketAction::Cancel:
    case TSocketAction::Unplug:
        Unplug(index);
        break;
    case TSocketAction::Ignore:
        break;
    }
    return action;
}

// Needs a pending socket and a free `index` other than it, which ActionOf has made sure of for
// Join. Each end stores the other's number, so joining sockets 0 and 4 gives partners 5 and 1.
void TMachineSettings::PlugPair(int index) {
    auto& first = Board[At(*Pending)];
    auto& second = Board[At(index)];
    Pending.reset();
    auto& p = first.Number < second.Number ? first : second;
    auto& q = first.Number < second.Number ? second : first;
    p.Plugged = true;
    p.Partner = q.Number;
    q.Plugged = true;
    q.Partner = p.Number;
}

void TMachineSettings::Unplug(int index) {
    Pending.reset();
    auto& socket = Board[At(index)];
    // Partner is a letter number, hence the - 1. Both ends are freed together, so that no socket
    // names a partner that does not name it back.
    auto& other = Board[At(socket.Partner - 1)];
    for (auto* end : {&socket, &other}) {
        end->Plugged = false;
        end->Partner = end->Number;
    }
}

// Also gives the sockets their numbers, which start as 0; the constructor relies on this, as
// Unplug would otherwise index with Partner - 1 = -1.
void TMachineSettings::UnplugAll() {
    Pending.reset();
    for (int i = 0; i < SocketCount; ++i)
        Board[At(i)] = TSocketState{i + 1, i + 1, false};
}

void TMachineSettings::PushInto(TEnigmaKernel& kernel) const {
    kernel.RotatorSlow = RotorNumbers[PlaceSlow];
    kernel.RotatorMiddle = RotorNumbers[PlaceMiddle];
    kernel.RotatorFast = RotorNumbers[PlaceFast];
    kernel.PositionSlow = RotorPositions[PlaceSlow];
    kernel.PositionMiddle = RotorPositions[PlaceMiddle];
    kernel.PositionFast = RotorPositions[PlaceFast];
    kernel.SetZahlenRingSlow(RingSettings[PlaceSlow]);
    kernel.SetZahlenRingMiddle(RingSettings[PlaceMiddle]);
    kernel.SetZahlenRingFast(RingSettings[PlaceFast]);
    kernel.NotchSlow = NotchSettings[PlaceSlow];
    kernel.NotchMiddle = NotchSettings[PlaceMiddle];
    kernel.NotchFast = NotchSettings[PlaceFast];
    // A pending first end has no partner and counts as unplugged.
    for (const auto& socket : Board)
        kernel.SetPlug(socket.Number, socket.Partner);
}

// Shifts rotors, rings, positions and plugs from 1-based to 0-based. The notch settings are left
// out.
THistoricKey TMachineSettings::HistoricKey() const {
    if (MachineModel == TMachineModel::Divodo)
        throw std::logic_error("Divodo's own machine has no historical key");
    THistoricKey key;
    key.Model = MachineModel;
    key.Reflector = ReflectorIndex;
    // The M4's Greek wheel stands leftmost, before the three places.
    const std::size_t first = WheelCount(MachineModel) == 4 ? 1 : 0;
    if (first == 1) {
        // Greek wheels share one table with the rotors, so the index counts on from
        // FirstGreekKind.
        key.Rotors[0] = static_cast<int>(FirstGreekKind) + GreekIndex;
        key.Rings[0] = GreekRingSetting - 1;
        key.Positions[0] = GreekWindow - 1;
    }
    // On the M4 the slow, middle and fast places go to 1, 2 and 3 of the key, on the others to 0,
    // 1 and 2.
    for (std::size_t place = 0; place < PlaceCount; ++place) {
        key.Rotors[first + place] = RotorNumbers[place] - 1;
        key.Rings[first + place] = RingSettings[place] - 1;
        key.Positions[first + place] = RotorPositions[place] - 1;
    }
    for (std::size_t n = 0; n < SocketCount; ++n)
        key.Plugs[n] = static_cast<std::uint8_t>(Board[n].Partner - 1);
    return key;
}
