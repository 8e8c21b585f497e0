#pragma once
// The machine settings and the rules by which the controls change them. This
// is the one holder of the settings: the machine window draws what it holds,
// the key sheets and the batch mode act on it, and the kernel receives a copy.
// Places are 0 slow, 1 middle, 2 fast, and 3 the M4's Greek wheel left of
// them; sockets are 0..25 and stand for the letter numbers 1..26.
//
// The machine is Divodo's own or a historical model. Rotor numbers 1..8
// stand for rotors I..VIII; Divodo's own machine and the Enigma I take I..V.
// The notch settings belong to Divodo's own machine: a historical rotor
// brings its own turnovers.

#include "EnigmaKernel.h"
#include "HistoricMachine.h"
#include "MachineModel.h"

#include <array>
#include <cstdint>
#include <optional>

enum TPlace : int { PlaceSlow = 0, PlaceMiddle = 1, PlaceFast = 2, PlaceGreek = 3 };

constexpr int PlaceCount = 3;
constexpr int RotorCount = 5;
constexpr int SocketCount = 26;

using TTriple = std::array<std::int32_t, PlaceCount>;

struct TSocketState {
    std::int32_t Number = 0;  // 1..26, the letter number of the socket
    std::int32_t Partner = 0; // the other end's number; Number when there is no cable
    bool Plugged = false;
};

using TSockets = std::array<TSocketState, SocketCount>;

// What a click on a socket does, told by whether it is plugged and which
// socket is pending as the first end of a new cable.
enum class TSocketAction {
    Pend,   // free, none pending: becomes the pending first end
    Join,   // free, another pending: the two are joined
    Cancel, // it is the pending socket: free again
    Unplug, // plugged, none pending: the cable goes
    Ignore  // plugged while another is pending: nothing
};

class TMachineSettings {
  public:
    // Rotors I, II, III; rings, notches and positions 1; no cables.
    TMachineSettings();

    const TTriple& Rotors() const { return RotorNumbers; }
    const TTriple& Rings() const { return RingSettings; }
    const TTriple& Notches() const { return NotchSettings; }
    const TTriple& Positions() const { return RotorPositions; }
    const TSockets& Sockets() const { return Board; }
    TMachineModel Model() const { return MachineModel; }
    // The reflector, an index of ReflectorKinds (Wirings.h); B for Divodo's own.
    int Reflector() const { return ReflectorIndex; }
    // The M4's Greek wheel: 0 Beta, 1 Gamma; its ring and position 1..26.
    int Greek() const { return GreekIndex; }
    std::int32_t GreekRing() const { return GreekRingSetting; }
    std::int32_t GreekPosition() const { return GreekWindow; }
    // How many rotors the rotor lists offer: 5 (I..V) or 8 (I..VIII).
    int RotorChoices() const;
    // The socket that holds a cable's first plug, waiting for its second.
    std::optional<int> PendingSocket() const { return Pending; }
    // Socket n's partner at place n - 1: the plug list of a key sheet.
    std::array<std::int32_t, SocketCount> Partners() const;

    // Every operation checks its place, socket and value and throws
    // std::out_of_range before it changes anything.

    // A model keeps rings, positions and plugs. Rotors it did not have give
    // way to the lowest rotors the other places lack, a reflector it did not
    // have to its usual one.
    void SetModel(TMachineModel model);
    // A reflector the model had.
    void SetReflector(int reflector);
    // The rotor list of `place` gets item `index` (0..RotorChoices() - 1); a
    // place whose rotor was taken receives the lowest rotor the other two
    // lack. The Greek place takes 0 Beta or 1 Gamma.
    void ChooseRotor(int place, int index);
    void SetRing(int place, std::int32_t ring);         // 1..26
    void SetNotch(int place, std::int32_t notch);       // 1..26, not the Greek place
    void SetPosition(int place, std::int32_t position); // 1..26
    // One step of a rotor's edge, +1 or -1; 26 and 1 wrap round.
    void TurnRotor(int place, int step);
    // The positions the kernel has stepped to.
    void TakePositions(const TEnigmaKernel& kernel);
    // The positions a historical machine has stepped to.
    void TakePositions(const TSteppingMachine::TPositions& stepped);

    TSocketAction ClickSocket(int index);
    void UnplugAll(); // no pending end, every socket free

    // Rotor numbers, positions, ring settings slow to fast, notches, then
    // every socket's plugboard cell: the order the kernel's results depend on.
    void PushInto(TEnigmaKernel& kernel) const;
    // The key of the historical model; throws std::logic_error for Divodo's own.
    THistoricKey HistoricKey() const;

  private:
    void PlugPair(int index);
    void Unplug(int index);

    TTriple RotorNumbers{1, 2, 3};
    TTriple RingSettings{1, 1, 1};
    TTriple NotchSettings{1, 1, 1};
    TTriple RotorPositions{1, 1, 1};
    TSockets Board;
    std::optional<int> Pending;
    TMachineModel MachineModel = TMachineModel::Divodo;
    int ReflectorIndex = 1;
    int GreekIndex = 0;
    std::int32_t GreekRingSetting = 1;
    std::int32_t GreekWindow = 1;
};

// The 0-based list index of the lowest rotor number equal to neither a nor b.
int SpareRotorIndex(std::int32_t a, std::int32_t b);
