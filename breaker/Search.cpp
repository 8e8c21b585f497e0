/*
 * Spreads numbered units of work over threads and keeps the best-scoring keys. Each worker draws
 * the next free unit from a shared counter and fills a list of its own; when all have ended,
 * RunUnits merges the lists. Ties in score are settled by the options text, so in a search run to
 * its end the order in which threads finish does not matter. KeyOptions writes a key as command
 * options.
 */
#include "Search.h"

#include "Wirings.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

bool Better(const TCandidate& a, const TCandidate& b) {
    if (a.Score != b.Score)
        return a.Score > b.Score;
    return a.Options < b.Options;
}

void TTopList::Offer(TCandidate candidate) {
    // Without room the list counts as full while empty, and Items.back() below would have no
    // element to read.
    if (Capacity == 0)
        return;
    if (Full() && !Better(candidate, Items.back()))
        return;
    // `at` is the first entry not better than the candidate, so a key offered again with the same
    // score is met right there.
    const auto at = std::lower_bound(Items.begin(), Items.end(), candidate, Better);
    if (at != Items.end() && at->Options == candidate.Options)
        return;
    Items.insert(at, std::move(candidate));
    if (Items.size() > Capacity)
        Items.pop_back();
}

void TTopList::Merge(const TTopList& other) {
    for (const auto& candidate : other.Items)
        Offer(candidate);
}

namespace {

using TClock = std::chrono::steady_clock;

struct TShared {
    std::atomic<std::uint64_t> Next{0}, Done{0}, Keys{0};
    std::mutex Lock;
    std::condition_variable Finished;
    unsigned Running = 0;
};

void Worker(std::uint64_t first, std::uint64_t last, const TSearchControl& control,
            const TUnitWork& work, TShared& shared, TTopList& found) {
    for (;;) {
        if (control.Cancelled())
            break;
        // Each number is handed out once, and a thread that draws one past the shard's end stops.
        const auto unit = first + shared.Next.fetch_add(1);
        if (unit >= last)
            break;
        std::uint64_t keys = 0;
        work(unit, found, keys);
        shared.Keys += keys;
        // A unit cut short by the cancel flag is not done.
        if (!control.Cancelled())
            ++shared.Done;
    }
    // Running changes under the lock so that RunUnits cannot miss the wake-up between testing it
    // and going to sleep.
    std::lock_guard lock(shared.Lock);
    --shared.Running;
    shared.Finished.notify_all();
}

} // namespace

TSearchResult RunUnits(std::uint64_t units, const TSearchControl& control, const TUnitWork& work) {
    const auto count = std::max(1U, control.Shard.Count);
    // Neighbouring shards share a bound, so no unit is lost or done twice: 10 units in 3 shards
    // give 0..2, 3..5 and 6..9. Index must be below Count, and units times Count must fit in 64
    // bits.
    const auto first = units * control.Shard.Index / count;
    const auto last = units * (control.Shard.Index + 1) / count;
    const unsigned threads =
        control.Threads > 0 ? control.Threads : std::max(1U, std::thread::hardware_concurrency());
    TShared shared;
    shared.Running = threads;
    // The lists all exist before the first thread starts and the vector does not grow, so each
    // worker's reference stays valid and needs no lock.
    std::vector<TTopList> found(threads, TTopList(control.Keep));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(Worker, first, last, std::cref(control), std::cref(work),
                          std::ref(shared), std::ref(found[t]));
    const auto start = TClock::now();
    const auto report = [&] {
        if (!control.Progress)
            return;
        const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
        TProgress progress{shared.Done.load(), last - first, shared.Keys.load(), 0};
        progress.KeysPerSecond = seconds > 0 ? static_cast<double>(progress.Keys) / seconds : 0.0;
        control.Progress(progress);
    };
    {
        std::unique_lock lock(shared.Lock);
        while (!shared.Finished.wait_for(lock, std::chrono::milliseconds(200),
                                         [&] { return shared.Running == 0; })) {
            // Progress is called without the lock, so a slow callback does not hold up workers
            // that are finishing.
            lock.unlock();
            report();
            lock.lock();
        }
    }
    for (auto& thread : pool)
        thread.join();
    report();
    // A key among the best overall is also among the best of its own thread, so merging the short
    // lists loses none.
    TTopList all(control.Keep);
    for (const auto& list : found)
        all.Merge(list);
    return {all.Best(), shared.Done.load() == last - first};
}

namespace {

std::string Letters(const std::array<int, 4>& values, int count) {
    std::string text;
    for (int k = 0; k < count; ++k)
        text += static_cast<char>('A' + values[static_cast<std::size_t>(k)]);
    return text;
}

} // namespace

std::string KeyOptions(const THistoricKey& key) {
    const int count = WheelCount(key.Model);
    std::string rotors;
    for (int k = 0; k < count; ++k) {
        rotors += k == 0 ? "" : ",";
        rotors +=
            RotorKinds.at(static_cast<std::size_t>(key.Rotors[static_cast<std::size_t>(k)])).Name;
    }
    std::string plugs;
    for (std::size_t n = 0; n < key.Plugs.size(); ++n) {
        // Passes over unplugged letters and the second end of a cable: with A and V joined, n = 0
        // writes AV and n = 21 is skipped, as its partner 0 is lower.
        if (key.Plugs[n] <= n)
            continue;
        plugs += plugs.empty() ? "" : " ";
        plugs += static_cast<char>('A' + n);
        plugs += static_cast<char>('A' + key.Plugs[n]);
    }
    std::string options = "--machine " + std::string(ModelInfo(key.Model).BatchName) +
                          " --reflector " + BatchReflectorName(key.Reflector) + " --rotors " +
                          rotors + " --rings " + Letters(key.Rings, count) + " --positions " +
                          Letters(key.Positions, count);
    if (!plugs.empty())
        options += " --plugboard \"" + plugs + "\"";
    return options;
}
