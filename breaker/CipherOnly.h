#pragma once
// The ciphertext-only attack after Gillogly (1995), with the plugboard found
// by hill-climbing after Weierud and Sullivan (2005) and Ostwald and Weierud
// (2017). Every wheel order and start offset is deciphered with the rings
// fixed and no plugs, and ranked by its index of coincidence, which rises
// towards German's as more of the key is right. The best offsets of each
// wheel order and left offset go on: the fast and middle rings are tried
// with the positions moved to keep the offsets (which moves only where the
// turnovers fall), then the plugboard is climbed by coincidence and by
// trigrams, then the rings once more by trigrams.

#include "GermanStats.h"
#include "Scrambler.h"
#include "Search.h"

#include <optional>

struct TCipherOnlyAttack {
    std::vector<std::uint8_t> Ciphertext;
    std::vector<TWheelOrder> Orders;
    // Known rings of the stepping rotors, left to right (else all A and
    // searched), and known plugs (else climbed).
    std::optional<std::array<int, 3>> Rings;
    std::optional<TPerm> Plugs;
    std::size_t KeepPerUnit = 4; // offsets of a unit climbed
    // Plugs set greedily before a position's coincidence is taken, when
    // the plugboard is not known: 0 ranks by the plain coincidence, as
    // Gillogly did, which suits a few plugs only; 3 finds the position
    // under ten plugs, at some hundred times the cost, when the rings are
    // known (with the rings searched as well, it does not: the ring phases
    // blur the ranking too much).
    int ScreenPlugs = 0;
    int MaxPairs = 13;
    const TGermanStats* Stats = nullptr;
};

// Units: wheel orders x left offsets.
std::uint64_t CipherOnlyUnits(const TCipherOnlyAttack& attack);
TSearchResult RunCipherOnlyAttack(const TCipherOnlyAttack& attack, const TSearchControl& control);

// The plugboard alone: wheels, rings and positions known. Climbs from
// random plugboards in rounds of restarts until one plugboard that reads as
// German has been reached from several starts, or MaxRestarts.
struct TPlugsAttack {
    std::vector<std::uint8_t> Ciphertext;
    THistoricKey Key; // its plugs are ignored
    int MaxPairs = 13;
    int MaxRestarts = 512;
    int Agreeing = 2; // starts that must reach the best plugboard
    const TGermanStats* Stats = nullptr;
};

TSearchResult RunPlugsAttack(const TPlugsAttack& attack, const TSearchControl& control);
