#pragma once
// The machine settings and the rules by which the controls change them, kept
// free of any window so that the machine window and the batch mode act alike.
// Places are 0 slow, 1 middle, 2 fast; rotor list indexes are 0..4 (I..V).

#include "EnigmaKernel.h"

#include <array>
#include <cstdint>

enum TPlace : int { PlaceSlow = 0, PlaceMiddle = 1, PlaceFast = 2 };

// The 0-based list index of the lowest rotor number equal to neither a nor b.
int SpareRotorIndex(std::int32_t a, std::int32_t b);

// The two places that a newly chosen rotor of `place` is checked against, in order.
std::array<int, 2> RotorCheckOrder(int place);

// What a click on a socket does, given whether it is plugged and which socket
// (0-based, -1 none) is pending as the first end of a new cable.
enum class TSocketAction {
    Pend,   // free, none pending: becomes the pending first end
    Join,   // free, another pending: the two are joined
    Cancel, // it is the pending socket: free again
    Unplug, // plugged, none pending: the cable goes
    Ignore  // plugged while another is pending: nothing
};
TSocketAction SocketClickAction(bool plugged, int index, int pendingSocket);

struct TSocketState {
    std::int32_t Number = 0;  // 1..26, the letter number of the socket
    std::int32_t Partner = 0; // the other end's number; Number when there is no cable
    bool Plugged = false;
};

// The plugboard without pictures, as the batch mode keeps it.
class TPlugboard {
  public:
    TPlugboard();
    std::array<TSocketState, 26> Sockets;
    int PendingSocket = -1;

    void Click(int index); // 0-based; throws std::out_of_range outside 0..25
    // Joins the socket at index with the pending one; the lower number keeps the cable.
    void PlugPair(int index);
    void Unplug(int index); // removes the cable at index, or cancels a pending end
    void UnplugAll();       // no pending end, every socket free
};

struct TMachineSettings {
    std::array<std::int32_t, 3> Rotor{1, 2, 3};
    std::array<std::int32_t, 3> Ring{1, 1, 1};
    std::array<std::int32_t, 3> Notch{1, 1, 1};
    std::array<std::int32_t, 3> Position{1, 1, 1};

    // The rotor list of `place` gets item `index`; a place whose rotor was
    // taken receives the spare one, as the rotor lists do it.
    void ChooseRotor(int place, int index);

    // Rotor numbers, positions, ring settings slow to fast, then notches:
    // the order the kernel's results depend on. Plugs are pushed separately.
    void PushInto(TEnigmaKernel& kernel) const;
};

// Writes every socket's cell of the kernel's plugboard table, for sockets whose
// number and partner both lie in 1..26.
void PushPlugs(TEnigmaKernel& kernel, const std::array<TSocketState, 26>& sockets);
// The same for one socket.
void PushPlug(TEnigmaKernel& kernel, std::int32_t number, std::int32_t partner);
