#pragma once
// The plugboard by hill-climbing (after Weierud and Sullivan, 2005, and
// Ostwald and Weierud, 2017): with the scramblers of every letter known,
// try each pair of letters plugged together, unplugged or swapped with their
// partners, keep the change when the deciphered text scores better, and go
// on until no change helps.

#include "FamilyMachine.h"
#include "GermanStats.h"
#include "Scrambler.h"

#include <cstdint>
#include <vector>

enum class TFitness { Coincidence, Bigram, Trigram };

struct TPlugProblem {
    const std::vector<TPerm>* Scramblers = nullptr;
    const std::vector<std::uint8_t>* Ciphertext = nullptr;
    const TGermanStats* Stats = nullptr;
    std::uint32_t Locked = 0; // bit n: letter n keeps its plug (or none)
    int MaxPairs = 13;
};

// The plugboard as an involution: plugs[n] is n's partner, n when free;
// NoPlugs() (FamilyMachine.h) is the board without cables.
int PairCount(const TPerm& plugs);

// The text deciphered with the plugs, scored.
std::int64_t Fitness(const TPlugProblem& problem, const TPerm& plugs, TFitness fitness);

// Climbs from `plugs` to a plugboard no single change improves; returns its score.
std::int64_t ClimbPlugs(const TPlugProblem& problem, TPerm& plugs, TFitness fitness);
