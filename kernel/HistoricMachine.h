#pragma once
// The keys of the historical service machines beside Divodo's own: the
// three-rotor Enigma I, the naval three-rotor M3 and the naval four-rotor
// M4, as they are written and as the machines take them, with rotors I-VIII,
// Beta and Gamma, reflectors A, B, C, thin B and thin C, ring settings and a
// plugboard of up to 13 pairs.

#include "FamilyMachine.h"
#include "MachineModel.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The parts of a key, for saying which one is at fault.
enum class THistoricPart {
    Machine,
    Rotors,
    Reflector,
    Rings,
    Positions,
    Plugboard,
    ReflectorPosition,
    RewiredReflector,
    Uhr
};

// A key part that does not read, or names what the chosen machine did not have.
class THistoricKeyError : public std::invalid_argument {
  public:
    THistoricKeyError(THistoricPart part, const std::string& why)
        : std::invalid_argument(why), Part(part) {}

    THistoricPart Part;
};

// A key as it is written down, letter case free:
// - Machine: a machine of the family table by its name, "enigma-i", "m3",
//   "m4", "enigma-d" ...;
// - Rotors: names separated by commas, leftmost first: "II,IV,V", or on the
//   M4 "beta,II,IV,I";
// - Reflector: "A", "B", "C", "b-thin" or "c-thin" (any name the program
//   shows or writes), or "UKW" on a machine with one reflector;
// - Rings, Positions: one letter or number 1-26 per rotor, leftmost first:
//   "BUL", "2,21,12", "A-A-A-V"; empty means A for every rotor;
// - in these three lists one comma (or, in rings and positions, one dash)
//   or blanks stand between two values, and a comma may follow the last;
// - Plugboard: letter pairs separated by blanks or commas: "AV BS CG".
struct THistoricKeyText {
    std::string Machine, Rotors, Reflector, Rings, Positions, Plugboard;
    // A settable reflector's window, one letter or number 1-26; the UKW-D's
    // twelve pairs in German notation; the Uhr's switch 00-39, which takes
    // exactly ten plugboard pairs, plugged in the order given.
    std::string ReflectorPosition{}, RewiredReflector{}, Uhr{};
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

// The key the text gives, for any machine of the family table; the
// reflector may be left out where the machine had one, or the UKW-D is in.
// Throws THistoricKeyError for the first part at fault.
TFamilyKey ReadFamilyKey(const THistoricKeyText& text);
// The same for the Enigma I, M3 and M4 as the settings hold them; another
// machine is refused as an unknown one.
THistoricKey ReadHistoricKey(const THistoricKeyText& text);
// The reflector's name on the command line: "b-thin" for "B thin".
std::string BatchReflectorName(int reflector);

// The Enigma I, M3 or M4 of a key: the row of that model in the family
// table, built with the key.
class THistoricMachine final : public TFamilyMachine {
  public:
    // Throws THistoricKeyError for the first part at fault.
    explicit THistoricMachine(const THistoricKeyText& key);
    // A key that the model can hold: throws std::invalid_argument otherwise.
    explicit THistoricMachine(const THistoricKey& key);
};
