#include "MachineSettings.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int SocketCount = 26;
constexpr int RotorCount = 5;

void CheckSocket(int index) {
    if (index < 0 || index >= SocketCount)
        throw std::out_of_range("socket index " + std::to_string(index) + " is outside 0..25");
}

void CheckPlace(int place) {
    if (place < PlaceSlow || place > PlaceFast)
        throw std::out_of_range("place " + std::to_string(place) + " is outside 0..2");
}

} // namespace

int SpareRotorIndex(std::int32_t a, std::int32_t b) {
    for (int i = 0; i < RotorCount; ++i) {
        if (i + 1 != a && i + 1 != b)
            return i;
    }
    return RotorCount - 1; // unreachable: two numbers cannot cover five rotors
}

std::array<int, 2> RotorCheckOrder(int place) {
    CheckPlace(place);
    static constexpr std::array<std::array<int, 2>, 3> Order = {
        {{PlaceMiddle, PlaceFast}, {PlaceSlow, PlaceFast}, {PlaceSlow, PlaceMiddle}}};
    return Order[static_cast<std::size_t>(place)];
}

TSocketAction SocketClickAction(bool plugged, int index, int pendingSocket) {
    if (plugged)
        return pendingSocket == -1 ? TSocketAction::Unplug : TSocketAction::Ignore;
    if (index == pendingSocket)
        return TSocketAction::Cancel;
    return pendingSocket == -1 ? TSocketAction::Pend : TSocketAction::Join;
}

TPlugboard::TPlugboard() {
    UnplugAll();
}

void TPlugboard::Click(int index) {
    CheckSocket(index);
    auto& socket = Sockets[static_cast<std::size_t>(index)];
    switch (SocketClickAction(socket.Plugged, index, PendingSocket)) {
    case TSocketAction::Pend:
        PendingSocket = index;
        break;
    case TSocketAction::Join:
        PlugPair(index);
        break;
    case TSocketAction::Cancel:
    case TSocketAction::Unplug:
        Unplug(index);
        break;
    case TSocketAction::Ignore:
        break;
    }
}

void TPlugboard::PlugPair(int index) {
    CheckSocket(index);
    CheckSocket(PendingSocket);
    auto& first = Sockets[static_cast<std::size_t>(PendingSocket)];
    auto& second = Sockets[static_cast<std::size_t>(index)];
    PendingSocket = -1;
    auto& p = first.Number < second.Number ? first : second;
    auto& q = first.Number < second.Number ? second : first;
    p.Plugged = true;
    p.Partner = q.Number;
    q.Plugged = true;
    q.Partner = p.Number;
}

void TPlugboard::Unplug(int index) {
    CheckSocket(index);
    PendingSocket = -1;
    auto& socket = Sockets[static_cast<std::size_t>(index)];
    const auto partner = socket.Partner;
    socket.Plugged = false;
    socket.Partner = socket.Number;
    if (partner < 1 || partner > SocketCount)
        return;
    auto& other = Sockets[static_cast<std::size_t>(partner - 1)];
    other.Plugged = false;
    other.Partner = other.Number;
}

void TPlugboard::UnplugAll() {
    PendingSocket = -1;
    for (int i = 0; i < SocketCount; ++i)
        Sockets[static_cast<std::size_t>(i)] = TSocketState{i + 1, i + 1, false};
}

void TMachineSettings::ChooseRotor(int place, int index) {
    CheckPlace(place);
    if (index < 0 || index >= RotorCount)
        throw std::out_of_range("rotor index " + std::to_string(index) + " is outside 0..4");
    Rotor[static_cast<std::size_t>(place)] = index + 1;
    for (const int other : RotorCheckOrder(place)) {
        if (Rotor[static_cast<std::size_t>(place)] != Rotor[static_cast<std::size_t>(other)])
            continue;
        // The place whose rotor was taken gets the lowest rotor the other two lack.
        const auto [a, b] = RotorCheckOrder(other);
        ChooseRotor(other, SpareRotorIndex(Rotor[static_cast<std::size_t>(a)],
                                           Rotor[static_cast<std::size_t>(b)]));
    }
}

void TMachineSettings::PushInto(TEnigmaKernel& kernel) const {
    kernel.RotatorSlow = Rotor[PlaceSlow];
    kernel.RotatorMiddle = Rotor[PlaceMiddle];
    kernel.RotatorFast = Rotor[PlaceFast];
    kernel.PositionSlow = Position[PlaceSlow];
    kernel.PositionMiddle = Position[PlaceMiddle];
    kernel.PositionFast = Position[PlaceFast];
    kernel.SetZahlenRingSlow(Ring[PlaceSlow]);
    kernel.SetZahlenRingMiddle(Ring[PlaceMiddle]);
    kernel.SetZahlenRingFast(Ring[PlaceFast]);
    kernel.NotchSlow = Notch[PlaceSlow];
    kernel.NotchMiddle = Notch[PlaceMiddle];
    kernel.NotchFast = Notch[PlaceFast];
}

void PushPlugs(TEnigmaKernel& kernel, const std::array<TSocketState, 26>& sockets) {
    for (const auto& socket : sockets)
        PushPlug(kernel, socket.Number, socket.Partner);
}

void PushPlug(TEnigmaKernel& kernel, std::int32_t number, std::int32_t partner) {
    const auto inRange = [](std::int32_t n) { return n >= 1 && n <= SocketCount; };
    if (inRange(number) && inRange(partner))
        kernel.SetPlug(number, partner);
}
