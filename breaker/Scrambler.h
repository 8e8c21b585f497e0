#pragma once
// The fast cipher path of the breaker: the scrambler (rotors and reflector,
// without the plugboard) as one permutation of the 26 letters for each rotor
// offset, precomputed per wheel order, and the permutation at each letter of
// a message, which a key's stepping picks from that table.

#include "HistoricMachine.h"
#include "Wirings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int Letters = 26;
inline constexpr int OffsetCount = Letters * Letters * Letters;

using TPerm = std::array<std::uint8_t, Letters>;

// The wheels of a machine without their settings. For the M4 the Greek
// wheel never moves, so together with the thin reflector it acts as one
// fixed reflector, and its offset (window minus ring) belongs here too.
struct TWheelOrder {
    TMachineModel Model = TMachineModel::EnigmaI;
    int Reflector = ReflectorB;
    int Greek = -1; // the M4's Greek wheel, an index of RotorKinds
    int GreekOffset = 0;
    std::array<int, 3> Rotors{}; // left, middle, right, indices of RotorKinds

    bool operator==(const TWheelOrder&) const = default;
};

// The offsets (window minus ring, 0..25) of the three stepping rotors.
struct TOffsets {
    int Left = 0, Middle = 0, Right = 0;

    int Index() const { return (Left * Letters + Middle) * Letters + Right; }
    bool operator==(const TOffsets&) const = default;
};

TWheelOrder WheelOrderOf(const THistoricKey& key);
// The key of a wheel order with the rings and windows of its stepping
// rotors, left to right, and the plugs; the M4's Greek wheel at ring A
// shows its offset.
THistoricKey KeyOf(const TWheelOrder& order, const std::array<int, 3>& rings,
                   const std::array<int, 3>& windows, const TPerm& plugs);
// The offsets of the key's stepping rotors before the first letter's step.
TOffsets StartOffsets(const THistoricKey& key);
// Bit n set: the rotor kind turns its neighbour over when it leaves letter n.
std::uint32_t NotchMask(int rotorKind);

// The scrambler of one wheel order at every offset: 17,576 involutions.
class TScramblerTable {
  public:
    explicit TScramblerTable(const TWheelOrder& order);

    const std::uint8_t* At(int left, int middle, int right) const {
        return Cells.data() +
               static_cast<std::size_t>((left * Letters + middle) * Letters + right) * Letters;
    }
    const std::uint8_t* At(const TOffsets& o) const { return At(o.Left, o.Middle, o.Right); }
    const TWheelOrder& Order() const { return Wheels; }

  private:
    TWheelOrder Wheels;
    std::vector<std::uint8_t> Cells;
};

// The windows of the three stepping rotors, stepped as the machine steps
// them before each letter: the middle rotor's double step included.
class TStepper {
  public:
    explicit TStepper(const THistoricKey& key);

    void Step();
    TOffsets Offsets() const;

  private:
    std::array<int, 3> Windows{}, Rings{};
    std::uint32_t MiddleNotches = 0, RightNotches = 0;
};

// The offsets at each of the first `length` letters of a message.
std::vector<TOffsets> OffsetSequence(const THistoricKey& key, std::size_t length);
// The scrambler at each of the first `length` letters.
std::vector<TPerm> ScramblerSequence(const THistoricKey& key, std::size_t length);
std::vector<TPerm> ScramblerSequence(const TScramblerTable& table,
                                     const std::vector<TOffsets>& offsets);

// Letters A-Z as 0..25, and back.
std::vector<std::uint8_t> LetterCodes(std::string_view text);
std::string LetterText(const std::vector<std::uint8_t>& codes);

// The text through the scramblers with the plugboard: p = S(P_i(S(c))).
std::vector<std::uint8_t> Decipher(const std::vector<TPerm>& scramblers, const TPerm& plugs,
                                   const std::vector<std::uint8_t>& text);
// The whole machine on a text of letters 0..25, from the key's start.
std::vector<std::uint8_t> Decipher(const THistoricKey& key, const std::vector<std::uint8_t>& text);
