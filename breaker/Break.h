#pragma once
// Breaking a message: what is known of the key chooses the attack. A crib
// runs the Bombe; rotors, rings and positions known leave the plugboard
// alone to find; anything else runs the ciphertext-only search.

#include "Bombe.h"
#include "CipherOnly.h"

#include <optional>
#include <stdexcept>
#include <string_view>

// The parts of the key given; what is not given is searched.
struct TKnowns {
    TMachineModel Model = TMachineModel::EnigmaI;
    std::optional<int> Reflector;
    // Leftmost first, the M4's Greek wheel first, as in THistoricKey.
    std::optional<std::array<int, 4>> Rotors, Rings, Positions;
    std::optional<TPerm> Plugs;
};

// A combination of knowns that no attack takes.
class TBreakError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

struct TBreakRequest {
    TKnowns Known;
    std::vector<std::uint8_t> Ciphertext;
    std::vector<std::uint8_t> Crib;
    std::optional<int> CribAt; // else every offset where the crib fits
};

enum class TAttackKind { Crib, CipherOnly, Plugs };

// Throws TBreakError for knowns the chosen attack cannot use.
TAttackKind AttackFor(const TBreakRequest& request);
// The wheel orders the knowns allow, in a fixed order.
std::vector<TWheelOrder> WheelOrders(const TKnowns& known);
// Throws TBreakError as AttackFor does, and when the crib fits nowhere.
TSearchResult Break(const TBreakRequest& request, const TSearchControl& control);

// How near to German a text must score to count as read (GermanStats.h):
// a key from a crib is borne out by the crib, and its text may be poorly
// spelt German; a plugboard climbed freely fits noise better, more so on
// short texts, and must score higher; an agreed plugboard reads plainly.
enum class TGermanLevel { Crib, Climbed, Plain };

bool ReadsAsGerman(const TCandidate& found, std::size_t letters, TGermanLevel level,
                   const TGermanStats& stats = TGermanStats::Builtin());
// The level that the attack's keys must reach.
TGermanLevel LevelOf(TAttackKind attack);

// The key that KeyOptions wrote; none for any other text.
std::optional<THistoricKey> KeyFromOptions(std::string_view options);
