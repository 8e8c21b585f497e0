// Timings of the breaker's attacks on generated messages with known keys:
// a full Bombe run, a crib break end to end, the ciphertext-only attack, the
// plugboard alone, and two threads against one. A timing main of its own,
// not Google Benchmark: each case is one long run whose success counts as
// much as its time. Usage: bench_breaker [bombe|crib|cipher|cipher6|rings|plugs|threads]...
#include "Bombe.h"
#include "BreakerCases.h"
#include "CipherOnly.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point since) {
    return std::chrono::duration<double>(TClock::now() - since).count();
}

// Gives the 5 x 4 x 3 = 60 ordered choices of three different rotors, all with the one reflector.
// The left rotor changes slowest, so the first 12 entries all have rotor 0 on the left; Threads
// cuts the list there.
std::vector<TWheelOrder> EnigmaIOrders(int reflector) {
    std::vector<TWheelOrder> orders;
    for (int l = 0; l < 5; ++l)
        for (int m = 0; m < 5; ++m)
            for (int r = 0; r < 5; ++r) {
                if (l == m || m == r || l == r)
                    continue;
                TWheelOrder order;
                order.Reflector = reflector;
                order.Rotors = {l, m, r};
                orders.push_back(order);
            }
    return orders;
}

// Cuts a piece out of the joined messages, reading on from the beginning when the end is reached.
// With "ABCDE" joined, from 7 starts at 7 % 5 = 2, and size 4 gives "CDEA". There must be at least
// one message, or the remainder divides by zero, and a size beyond the joined text may give a
// shorter piece.
std::string Text(std::size_t size, std::size_t from = 0) {
    std::string text;
    for (const auto& message : GermanMessages())
        text += message + "X";
    text = text.substr(from % text.size()) + text;
    return text.substr(0, size);
}

// Compares the deciphered text and not the key, so a different key that deciphers this message to
// the same letters counts as a success. A single wrong letter counts as a miss.
bool SamePlain(const TCandidate& found, const std::vector<std::uint8_t>& cipher,
               const std::string& plain) {
    return LetterText(Decipher(found.Key, cipher)) == plain;
}

// Takes a copy, so sorting leaves the caller's order alone. For an even count it returns the upper
// of the two middle values: of 8 times, the fifth smallest. Without values it is 0.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A crib of 25 letters whose menu has at least two loops.
std::optional<TMenu> LoopedMenu(const std::vector<std::uint8_t>& cipher,
                                const std::vector<std::uint8_t>& plain, int at) {
    // The plain text must reach at least 25 letters past `at`. Loops is read only after the test
    // that a menu was made at all.
    const std::vector<std::uint8_t> crib(plain.begin() + at, plain.begin() + at + 25);
    auto menu = TMenu::Make(cipher, crib, at);
    return menu && menu->Loops >= 2 ? menu : std::nullopt;
}

// Times three things on one message: the bare Bombe on the calling thread, the crib attack without
// turnovers, and the same attack with them. Keys and texts are drawn until a menu has enough
// loops; the seed is fixed, so that timings from different runs can be compared.
void BombeRun(unsigned threads) {
    std::mt19937 random(11);
    for (int attempt = 0;; ++attempt) {
        const auto key = RandomKey(random, TMachineModel::EnigmaI, 10);
        const auto plain = Text(150, static_cast<std::size_t>(attempt) * 37);
        const auto cipher = LetterCodes(Encipher(key, plain));
        const auto codes = LetterCodes(plain);
        const auto menu = LoopedMenu(cipher, codes, 0);
        if (!menu)
            continue;
        // The crib is the plain text's first 25 letters, placed at 0 where it truly stands. The
        // orders carry the key's own reflector, so the reflector counts as known.
        TCribAttack attack{cipher, {codes.begin(), codes.begin() + 25},
                           {0},    EnigmaIOrders(key.Reflector),
                           false,  &TGermanStats::Builtin()};
        TSearchControl control;
        control.Threads = threads;
        std::uint64_t stops = 0;
        const auto start = TClock::now();
        // Building the table and the Bombe for each wheel order lies inside the measured time. The
        // list of stops starts empty for each order, so adding up the sizes counts no stop twice.
        for (const auto& order : attack.Orders) {
            const TScramblerTable table(order);
            const TBombe bombe(*menu, table);
            std::vector<TStop> found;
            for (int l = 0; l < Letters; ++l)
                for (int m = 0; m < Letters; ++m)
                    bombe.Run(l, m, 1, found, nullptr);
            stops += found.size();
        }
        const double bombeOnly = Seconds(start);
        const auto checked = TClock::now();
        // Only the time of this run is kept; whether the message counts as broken is decided by
        // the next one, with turnovers.
        RunCribAttack(attack, control);
        const double classic = Seconds(checked);
        attack.Turnovers = true;
        const auto turnovers = TClock::now();
        const auto result = RunCribAttack(attack, control);
        std::printf("bombe: 60 wheel orders x 17576 positions, 25-letter menu, %d loops: %.2f s "
                    "one thread (%llu stops); with the stops checked, %u threads: %.2f s; with "
                    "every turnover place in the crib too: %.2f s (%s)\n",
                    menu->Loops, bombeOnly, static_cast<unsigned long long>(stops), threads,
                    classic, Seconds(turnovers),
                    !result.Best.empty() && SamePlain(result.Best.front(), cipher, plain)
                        ? "broken"
                        : "missed");
        return;
    }
}

// Unlike BombeRun this asks for no loops in the menu, only that one can be made, and it measures
// the whole attack with turnovers on.
void CribBreak(unsigned threads, int messages) {
    std::mt19937 random(12);
    std::vector<double> times;
    int found = 0;
    for (int n = 0; n < messages; ++n) {
        const auto key = RandomKey(random, TMachineModel::EnigmaI, 10);
        const auto plain = Text(150, static_cast<std::size_t>(n) * 53);
        const auto cipher = LetterCodes(Encipher(key, plain));
        const auto codes = LetterCodes(plain);
        TCribAttack attack{cipher, {codes.begin(), codes.begin() + 25},
                           {0},    EnigmaIOrders(key.Reflector),
                           true,   &TGermanStats::Builtin()};
        // A draw without a menu is not counted: --n cancels the loop's ++n, so the same text is
        // tried again with the next key and the loop still measures `messages` attacks.
        if (!TMenu::Make(cipher, attack.Crib, 0)) {
            --n;
            continue;
        }
        TSearchControl control;
        control.Threads = threads;
        const auto start = TClock::now();
        const auto result = RunCribAttack(attack, control);
        times.push_back(Seconds(start));
        // The test for an empty list comes first, since front() needs an element. Only the best
        // candidate counts; a right key further down the list is a miss.
        const bool ok = !result.Best.empty() && SamePlain(result.Best.front(), cipher, plain);
        found += ok ? 1 : 0;
        std::printf("  crib message %d: %s in %.1f s\n", n, ok ? "broken" : "missed", times.back());
    }
    std::printf("crib: 150 letters, 25-letter crib at 0, 60 wheel orders, every turnover: "
                "%d of %d broken, median %.1f s\n",
                found, messages, Median(times));
}

// Calls that differ only in `pairs` start from the same seed and use the same texts. No crib is
// given, and Rings stays at its default, unlike in CipherRingsKnown.
void CipherOnly(unsigned threads, int messages, int pairs) {
    std::mt19937 random(13);
    std::vector<double> times;
    int found = 0;
    for (int n = 0; n < messages; ++n) {
        const auto key = RandomKey(random, TMachineModel::EnigmaI, pairs);
        const auto plain = Text(250, static_cast<std::size_t>(n) * 71);
        const auto cipher = LetterCodes(Encipher(key, plain));
        TCipherOnlyAttack attack;
        attack.Ciphertext = cipher;
        attack.Orders = EnigmaIOrders(key.Reflector);
        attack.Stats = &TGermanStats::Builtin();
        TSearchControl control;
        control.Threads = threads;
        const auto start = TClock::now();
        const auto result = RunCipherOnlyAttack(attack, control);
        times.push_back(Seconds(start));
        const bool ok = !result.Best.empty() && SamePlain(result.Best.front(), cipher, plain);
        found += ok ? 1 : 0;
        std::printf("  ciphertext-only message %d: %s in %.1f s\n", n, ok ? "broken" : "missed",
                    times.back());
    }
    std::printf("ciphertext only: 250 letters, %d plugs, 60 wheel orders (reflector known): "
                "%d of %d broken, median %.1f s\n",
                pairs, found, messages, Median(times));
}

// Ten plugs, the wheel order and rings known: the positions ranked after
// greedy plugs.
void CipherRingsKnown(unsigned threads, int messages) {
    // The texts are those CipherOnly uses for the same n, but the seed and so the keys are its
    // own.
    std::mt19937 random(16);
    std::vector<double> times;
    int found = 0;
    for (int n = 0; n < messages; ++n) {
        const auto key = RandomKey(random, TMachineModel::EnigmaI, 10);
        const auto plain = Text(250, static_cast<std::size_t>(n) * 71);
        const auto cipher = LetterCodes(Encipher(key, plain));
        TCipherOnlyAttack attack;
        attack.Ciphertext = cipher;
        // One wheel order in place of the 60, and below it the key's own rings, leave the search
        // far less to try than in CipherOnly.
        attack.Orders = {WheelOrderOf(key)};
        attack.Rings = std::array<int, 3>{key.Rings[0], key.Rings[1], key.Rings[2]};
        attack.ScreenPlugs = 3;
        attack.KeepPerUnit = 8;
        attack.Stats = &TGermanStats::Builtin();
        TSearchControl control;
        control.Threads = threads;
        const auto start = TClock::now();
        const auto result = RunCipherOnlyAttack(attack, control);
        times.push_back(Seconds(start));
        found += !result.Best.empty() && SamePlain(result.Best.front(), cipher, plain) ? 1 : 0;
    }
    std::printf("ciphertext only, rings and wheel order known: 250 letters, 10 plugs: %d of %d "
                "broken, median %.1f s\n",
                found, messages, Median(times));
}

// Short messages of 80 letters, and many of them, so only the summary is printed and not a line
// for each.
void PlugsOnly(unsigned threads, int messages) {
    std::mt19937 random(14);
    std::vector<double> times;
    int found = 0;
    for (int n = 0; n < messages; ++n) {
        const auto key = RandomKey(random, TMachineModel::EnigmaI, 10);
        const auto plain = Text(80, static_cast<std::size_t>(n) * 29);
        const auto cipher = LetterCodes(Encipher(key, plain));
        TPlugsAttack attack{cipher, key, 13, 512, 3, &TGermanStats::Builtin()};
        TSearchControl control;
        control.Threads = threads;
        const auto start = TClock::now();
        const auto result = RunPlugsAttack(attack, control);
        times.push_back(Seconds(start));
        found += !result.Best.empty() && SamePlain(result.Best.front(), cipher, plain) ? 1 : 0;
    }
    // Sorted for the percentile below; Median sorts its own copy. With 50 times the index is 50 *
    // 9 / 10 = 45, the 46th smallest. `messages` must be at least 1, or there is no element to
    // read.
    std::sort(times.begin(), times.end());
    std::printf("plugs only: 80 letters, 10 plugs: %d of %d broken, median %.2f s, 90th "
                "percentile %.2f s\n",
                found, messages, Median(times), times[times.size() * 9 / 10]);
}

void Threads() {
    std::mt19937 random(15);
    const auto key = RandomKey(random, TMachineModel::EnigmaI, 10);
    const auto plain = Text(150);
    const auto cipher = LetterCodes(Encipher(key, plain));
    const auto codes = LetterCodes(plain);
    TCribAttack attack{cipher, {codes.begin(), codes.begin() + 25},
                       {0},    EnigmaIOrders(key.Reflector),
                       true,   &TGermanStats::Builtin()};
    // Keeps the 12 orders with rotor 0 on the left to shorten the run. The key's own order may be
    // cut away, so the attack's result is ignored and only its time counts.
    attack.Orders.resize(12);
    double one = 0;
    // One thread must come first: its time is the base of the speed-up printed in the second pass.
    // For example, 10 s and then 5 s give 2.00.
    for (const unsigned threads : {1U, 2U}) {
        TSearchControl control;
        control.Threads = threads;
        const auto start = TClock::now();
        RunCribAttack(attack, control);
        const double seconds = Seconds(start);
        if (threads == 1)
            one = seconds;
        std::printf("threads: crib attack on 12 wheel orders, %u thread(s): %.2f s", threads,
                    seconds);
        // In the first pass the format has no place for the quotient; printf evaluates the extra
        // argument and ignores it.
        std::printf(threads == 1 ? "\n" : " (speed-up %.2f)\n", one / seconds);
    }
}

} // namespace

// Runs the named cases in the order given, a repeated name again, and without names all seven. An
// unknown name is reported on stderr and the rest still run; the exit status stays 0.
int main(int argc, char** argv) {
    std::vector<std::string> cases(argv + 1, argv + argc);
    if (cases.empty())
        cases = {"bombe", "plugs", "threads", "crib", "rings", "cipher6", "cipher"};
    for (const auto& name : cases) {
        if (name == "bombe")
            BombeRun(2);
        else if (name == "crib")
            CribBreak(2, 5);
        else if (name == "cipher")
            CipherOnly(2, 8, 10);
        else if (name == "cipher6")
            CipherOnly(2, 8, 6);
        else if (name == "rings")
            CipherRingsKnown(2, 6);
        else if (name == "plugs")
            PlugsOnly(2, 50);
        else if (name == "threads")
            Threads();
        else
            std::fprintf(stderr, "unknown case %s\n", name.c_str());
        // A case can run long, so its lines are pushed out before the next begins, even when the
        // output goes to a file or a pipe.
        std::fflush(stdout);
    }
}
