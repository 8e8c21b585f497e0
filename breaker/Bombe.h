#pragma once
// The crib attack: a Bombe after Turing and Welchman. A crib, plaintext
// guessed for part of the message, laid under the ciphertext makes a menu: a
// graph on the letters with an edge for each crib letter, labelled with its
// place in the message. For every wheel order and rotor offset the test
// asks which plugboard hypotheses "t is plugged to x" survive: the closure of
// one hypothesis over the menu's edges and the diagonal board (a plugged to
// b means b plugged to a) is the set of hypotheses it implies; a closure that
// gives some letter two partners is false, and every hypothesis in it with
// it. A consistent closure is a stop. A stop is then checked as the Bombe's
// operators did: the ring settings and start positions that give its rotor
// offsets are derived, the rest of the plugboard is completed by
// hill-climbing, the message is deciphered and scored as German.
//
// The closed walks of the menu through the test letter come first: a true
// hypothesis x must be a fixed point of each walk's permutation, which
// discards almost every position before any closure is built.
//
// The middle rotor may step inside the crib, and step again with the left
// rotor (its double step): each way the rotors can move over the crib (from
// the fast rotor's turnover letters, and where the middle rotor may reach
// its own) is a hypothesis of its own, so the offsets of a position are
// tried once per such step pattern.

#include "GermanStats.h"
#include "Scrambler.h"
#include "Search.h"

#include <cstdint>
#include <optional>
#include <vector>

class TMenu {
  public:
    struct TEdge {
        std::uint8_t Other;  // the letter at the edge's other end
        std::uint8_t Letter; // the crib letter it comes from, 0-based
    };

    // The menu of the crib laid at `offset`; none when it does not fit or
    // some crib letter would encipher to itself.
    static std::optional<TMenu> Make(const std::vector<std::uint8_t>& ciphertext,
                                     const std::vector<std::uint8_t>& crib, int offset);

    int Offset = 0; // the message letter under the crib's first letter
    int Length = 0;
    int TestLetter = 0;
    int Loops = 0; // independent closed walks in the test letter's part of the menu
    std::array<std::vector<TEdge>, Letters> Adjacent;
    // Closed walks from the test letter: the crib letters along each.
    std::vector<std::vector<std::uint8_t>> Walks;
};

// The offsets where the crib fits under the ciphertext with no letter on itself.
std::vector<int> CribOffsets(const std::vector<std::uint8_t>& ciphertext,
                             const std::vector<std::uint8_t>& crib);

// How often the middle and left rotors have stepped since the crib's first
// letter, at each crib letter.
struct TStepPattern {
    std::vector<std::uint8_t> Middle, Left;

    bool operator==(const TStepPattern&) const = default;
};

// A consistent closure: the plugs it implies.
struct TStop {
    TOffsets Offsets; // at the crib's first letter
    TStepPattern Steps;
    TPerm Plugs{};           // the implied partners; others free
    std::uint32_t Known = 0; // bit n: letter n's partner is implied
};

// The Bombe on one wheel order.
class TBombe {
  public:
    TBombe(const TMenu& menu, const TScramblerTable& table);

    // The step patterns over the crib that the machine can make: no step
    // first, then each turnover place, with and without a double step.
    const std::vector<TStepPattern>& Patterns() const { return StepPatterns; }
    // Adds the stops of the left and middle offsets at the crib's first
    // letter, every fast offset and the chosen patterns; returns the
    // positions tested.
    std::uint64_t Run(int left, int middle, std::size_t patterns, std::vector<TStop>& stops,
                      const std::atomic<bool>* cancel) const;

  private:
    bool Consistent(const std::uint8_t* const* perms, int x, TStop& stop) const;

    const TMenu& Menu;
    const TScramblerTable& Table;
    std::vector<TStepPattern> StepPatterns;
};

struct TCribAttack {
    std::vector<std::uint8_t> Ciphertext, Crib;
    std::vector<int> Offsets; // where the crib is laid
    std::vector<TWheelOrder> Orders;
    bool Turnovers = true; // the middle rotor may step inside the crib
    const TGermanStats* Stats = nullptr;
};

// The keys that the stop's offsets, step pattern and plugs allow, checked
// against the whole message; the best one, plugboard completed.
std::optional<TCandidate> CheckStop(const TCribAttack& attack, const TMenu& menu,
                                    const TScramblerTable& table, const TStop& stop);

// Units: crib offsets x wheel orders x left offsets.
std::uint64_t CribUnits(const TCribAttack& attack);
TSearchResult RunCribAttack(const TCribAttack& attack, const TSearchControl& control);
