#pragma once
// What every attack shares: the key found with its score, the best keys kept
// in a total order, and the work spread over threads. Work comes as numbered
// units; each unit's result depends on the unit alone, so the best keys do
// not depend on the number of threads, and a search split into shards by
// unit number, its candidates merged, gives the unsplit search's result.

#include "HistoricMachine.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TCandidate {
    std::int64_t Score = 0; // higher is better
    THistoricKey Key;
    std::string Options; // the key as "divodo encipher" options
};

// Best first: higher score, then the options in byte order.
bool Better(const TCandidate& a, const TCandidate& b);

// The best keys seen, at most Capacity of them, each key once.
class TTopList {
  public:
    explicit TTopList(std::size_t capacity) : Capacity(capacity) {}

    void Offer(TCandidate candidate);
    void Merge(const TTopList& other);
    const std::vector<TCandidate>& Best() const { return Items; }
    bool Full() const { return Items.size() >= Capacity; }

  private:
    std::size_t Capacity;
    std::vector<TCandidate> Items; // sorted, best first
};

struct TProgress {
    std::uint64_t Done = 0, Total = 0; // units
    std::uint64_t Keys = 0;            // keys tried so far
    double KeysPerSecond = 0;
};

struct TShard {
    unsigned Index = 0, Count = 1; // the Index-th of Count equal parts
};

struct TSearchControl {
    unsigned Threads = 0; // 0: one per core
    std::uint64_t Seed = 1;
    TShard Shard;
    std::size_t Keep = 10; // best keys kept
    // Set from anywhere to stop at once; the keys found so far are kept.
    const std::atomic<bool>* Cancel = nullptr;
    // Called from the searching thread about five times a second and once at the end.
    std::function<void(const TProgress&)> Progress;

    bool Cancelled() const { return Cancel != nullptr && Cancel->load(std::memory_order_relaxed); }
};

// What a worker does with one unit: offers its keys and counts the keys it
// tried in `keys`.
using TUnitWork = std::function<void(std::uint64_t unit, TTopList& found, std::uint64_t& keys)>;

struct TSearchResult {
    std::vector<TCandidate> Best;
    bool Complete = false; // every unit of the shard was searched
};

// Runs the shard's units of [0, units) on the threads, best keys first.
TSearchResult RunUnits(std::uint64_t units, const TSearchControl& control, const TUnitWork& work);

// The key as options that "divodo encipher" takes as they stand:
// --machine enigma-i --reflector B --rotors II,IV,V --rings BUL --positions BLA
// --plugboard "AV BS".
std::string KeyOptions(const THistoricKey& key);
