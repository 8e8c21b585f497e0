#include "PlugClimb.h"

#include <algorithm>

namespace {

void Unplug(TPerm& plugs, int letter) {
    const auto partner = plugs[static_cast<std::size_t>(letter)];
    plugs[partner] = partner;
    plugs[static_cast<std::size_t>(letter)] = static_cast<std::uint8_t>(letter);
}

void Plug(TPerm& plugs, int a, int b) {
    Unplug(plugs, a);
    Unplug(plugs, b);
    plugs[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(b);
    plugs[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(a);
}

bool Free(std::uint32_t locked, int letter) {
    return (locked >> letter & 1U) == 0;
}

// The changes tried for the pair a, b: unplugged when together; else joined,
// their old partners left free or joined to each other.
int Changes(const TPerm& plugs, int a, int b, std::array<TPerm, 2>& out) {
    const int pa = plugs[static_cast<std::size_t>(a)];
    const int pb = plugs[static_cast<std::size_t>(b)];
    if (pa == b) {
        out[0] = plugs;
        Unplug(out[0], a);
        return 1;
    }
    out[0] = plugs;
    Plug(out[0], a, b);
    if (pa == a || pb == b)
        return 1;
    out[1] = out[0];
    Plug(out[1], pa, pb);
    return 2;
}

} // namespace

int PairCount(const TPerm& plugs) {
    int pairs = 0;
    for (std::size_t n = 0; n < plugs.size(); ++n)
        pairs += plugs[n] > n ? 1 : 0;
    return pairs;
}

std::int64_t Fitness(const TPlugProblem& problem, const TPerm& plugs, TFitness fitness) {
    const auto& cipher = *problem.Ciphertext;
    const auto& scramblers = *problem.Scramblers;
    const std::size_t size = cipher.size();
    std::uint8_t plain[4096];
    std::vector<std::uint8_t> heap;
    std::uint8_t* text = plain;
    if (size > sizeof plain) {
        heap.resize(size);
        text = heap.data();
    }
    for (std::size_t i = 0; i < size; ++i)
        text[i] = plugs[scramblers[i][plugs[cipher[i]]]];
    switch (fitness) {
    case TFitness::Coincidence:
        return CoincidenceCount(text, size);
    case TFitness::Bigram:
        return problem.Stats->BigramScore(text, size);
    case TFitness::Trigram:
        break;
    }
    return problem.Stats->TrigramScore(text, size);
}

std::int64_t ClimbPlugs(const TPlugProblem& problem, TPerm& plugs, TFitness fitness) {
    std::int64_t best = Fitness(problem, plugs, fitness);
    std::array<TPerm, 2> changes;
    for (bool improved = true; improved;) {
        improved = false;
        for (int a = 0; a < Letters; ++a) {
            if (!Free(problem.Locked, a))
                continue;
            for (int b = a + 1; b < Letters; ++b) {
                if (!Free(problem.Locked, b))
                    continue;
                const int count = Changes(plugs, a, b, changes);
                for (int k = 0; k < count; ++k) {
                    const auto& change = changes[static_cast<std::size_t>(k)];
                    if (!Free(problem.Locked, change[static_cast<std::size_t>(a)]) ||
                        !Free(problem.Locked, change[static_cast<std::size_t>(b)]) ||
                        PairCount(change) > problem.MaxPairs)
                        continue;
                    const auto score = Fitness(problem, change, fitness);
                    if (score <= best)
                        continue;
                    best = score;
                    plugs = change;
                    improved = true;
                }
            }
        }
    }
    return best;
}
