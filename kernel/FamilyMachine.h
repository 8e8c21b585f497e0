#pragma once
// Any machine of the family table (MachineTable.h) with its key: the entry
// wheel, the rotors with their rings and several turnovers, lever or gear
// stepping, a settable or moving reflector or the rewirable UKW-D, the
// plugboard or the Uhr, and the letter counter. Letters are 0..25 (A = 0)
// inside; keys and lamps are 'A'..'Z'.

#include "MachineTable.h"
#include "PressTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TLetterMap = std::array<std::uint8_t, 26>;

// The Uhr's switch, 0..39, and its ten pairs in the order plugged: the k-th
// pair's first letter holds plug ka, its second plug kb.
struct TUhrSetting {
    int Position = 0;
    std::array<std::pair<std::uint8_t, std::uint8_t>, 10> Pairs{};
};

struct TFamilyKey {
    std::size_t Kind = 0; // of MachineKinds()
    // Indices into the kind's rotors, leftmost first; rings and windows 0..25.
    std::array<int, 3> Rotors{0, 1, 2}, Rings{}, Positions{};
    // The M4's Greek wheel, an index of the kind's Greek wheels.
    int Greek = 0, GreekRing = 0, GreekPosition = 0;
    // An index of the kind's reflectors, unless the UKW-D is in.
    int Reflector = 0;
    int ReflectorPosition = 0;
    std::optional<TLetterMap> RewiredReflector;
    // Plugs[n] is the letter plugged to letter n, n itself when free.
    TLetterMap Plugs{};
    std::optional<TUhrSetting> Uhr;
};

// The identity: no cable plugged.
TLetterMap NoPlugs();
// The UKW-D's wiring from its 12 pairs in German notation, "AV BO CT ...":
// none when they are not twelve pairs of different letters without J and Y.
std::optional<TLetterMap> RewiredReflectorWiring(std::string_view pairs);
// The Uhr's substitution on the way in, keyboard side to entry wheel; the
// lamp side is its inverse.
TLetterMap UhrForward(const TUhrSetting& uhr);

class TFamilyMachine : public TSteppingMachine {
  public:
    // A key the kind can take: throws std::invalid_argument otherwise.
    explicit TFamilyMachine(const TFamilyKey& key);

    const TMachineKind& Kind() const { return *Machine; }
    // The windows of the three stepping rotors as 1..26 (A = 1).
    TPositions Positions() const override;
    // Throws std::out_of_range for a position outside 1..26.
    void SetPositions(const TPositions& positions) override;
    bool OnlyRotorsMove() const override;
    // The reflector's window 0..25, A = 0.
    int ReflectorPosition() const { return ReflectorAt; }
    // Key presses since the key was set, as the counter machines count them.
    std::uint64_t Count() const { return Presses; }

    char Press(char key) override;
    // Wheel 3 is the M4's Greek wheel; the stages are the values of Press
    // between them, as letters.
    TPressPath PressTraced(char key) override;
    // A settable reflector's window first, then the Greek wheel's and the
    // rotors', leftmost first, as letters: "AVJNA".
    std::string WindowText() const override;
    TWheelNames WheelNames() const override;

  private:
    struct TWheel {
        TLetterMap Forward{}, Backward{};
        int Ring = 0, Position = 0;
        std::uint32_t Turnovers = 0; // bit n: carries from window letter n

        int Pass(const TLetterMap& wiring, int letter) const;
        bool AtTurnover() const { return (Turnovers >> Position & 1U) != 0; }
        void Advance() { Position = Position == 25 ? 0 : Position + 1; }
    };

    template <typename TRecorder> void StepLever(TRecorder& record);
    template <typename TRecorder> void StepGear(TRecorder& record);
    template <typename TRecorder> char PressWith(char key, TRecorder& record);

    const TMachineKind* Machine;
    // Right to left: fast, middle, slow, then the Greek wheel.
    std::array<TWheel, 4> Wheels{};
    TWheelNames Names{};
    int WheelCount = 3;
    TLetterMap Reflector{};
    int ReflectorAt = 0;
    TLetterMap EntryIn{}, EntryOut{};
    TLetterMap PlugIn{}, PlugOut{};
    bool WithUhr = false;
    std::uint64_t Presses = 0;
};
