#pragma once
// The historical service machines beside Divodo's own: the three-rotor
// Enigma I, the naval three-rotor M3 and the naval four-rotor M4, with the
// published wirings and turnover letters of rotors I-VIII, Beta and Gamma and
// of reflectors A, B, C, thin B and thin C; ring settings; the stepping of
// the machines, middle rotor's double step included; and a plugboard of up
// to 13 pairs. The leftmost rotor of the M4 (Beta or Gamma) never steps, so
// the machine's state is still the positions of its three stepping rotors.

#include "MachineModel.h"
#include "PressTable.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The parts of a key, for saying which one is at fault.
enum class THistoricPart { Machine, Rotors, Reflector, Rings, Positions, Plugboard };

// A key part that does not read, or names what the chosen machine did not have.
class THistoricKeyError : public std::invalid_argument {
  public:
    THistoricKeyError(THistoricPart part, const std::string& why)
        : std::invalid_argument(why), Part(part) {}

    THistoricPart Part;
};

// A key as it is written down, letter case free:
// - Machine: "enigma-i", "m3" or "m4";
// - Rotors: names separated by commas, leftmost first: "II,IV,V", or on the
//   M4 "beta,II,IV,I";
// - Reflector: "A", "B", "C", "b-thin" or "c-thin";
// - Rings, Positions: one letter or number 1-26 per rotor, leftmost first:
//   "BUL", "2,21,12", "A-A-A-V"; empty means A for every rotor;
// - in these three lists one comma (or, in rings and positions, one dash)
//   or blanks stand between two values, and a comma may follow the last;
// - Plugboard: letter pairs separated by blanks or commas: "AV BS CG".
struct THistoricKeyText {
    std::string Machine, Rotors, Reflector, Rings, Positions, Plugboard;
};

// A key as the machine takes it. Rotors are kinds of RotorKinds (Wirings.h),
// leftmost first, the M4's Greek wheel first; rings and positions 0..25 (A =
// 0); plugs[n] is the letter plugged to letter n, n itself when free.
struct THistoricKey {
    TMachineModel Model = TMachineModel::EnigmaI;
    std::array<int, 4> Rotors{}, Rings{}, Positions{};
    int Reflector = 0;
    std::array<std::uint8_t, 26> Plugs{};
};

// The key the text gives. Throws THistoricKeyError for the first part at fault.
THistoricKey ReadHistoricKey(const THistoricKeyText& text);
// The reflector's name on the command line: "b-thin" for "B thin".
std::string BatchReflectorName(int reflector);

class THistoricMachine final : public TSteppingMachine {
  public:
    // Throws THistoricKeyError for the first part at fault.
    explicit THistoricMachine(const THistoricKeyText& key);
    // A key that the model can hold: throws std::invalid_argument otherwise.
    explicit THistoricMachine(const THistoricKey& key);

    // The window letters of the three stepping rotors as 1..26 (A = 1).
    TPositions Positions() const override;
    // Throws std::out_of_range for a position outside 1..26.
    void SetPositions(const TPositions& positions) override;
    char Press(char key) override;

  private:
    using TLetters = std::array<std::uint8_t, 26>;

    // One rotor in its place: its wiring in both directions, ring setting,
    // window letter and turnover letters (all 0..25).
    struct TWheel {
        TLetters Forward{}, Backward{};
        int Ring = 0;
        int Position = 0;
        std::uint32_t Turnovers = 0; // bit n: turns the next rotor over from letter n

        int Pass(const TLetters& wiring, int letter) const;
        bool AtTurnover() const { return (Turnovers >> Position & 1U) != 0; }
        void Advance() { Position = Position == 25 ? 0 : Position + 1; }
    };

    void Step();

    // Right to left: fast, middle, slow, then the M4's fixed leftmost rotor.
    std::array<TWheel, 4> Wheels{};
    int WheelCount = 3;
    TLetters Reflector{};
    TLetters Plugs{};
};
