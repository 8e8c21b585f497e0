/*
 * Turns each laid crib into a graph of letters, then searches the rotor offsets for plugboard
 * guesses that the graph cannot refute. RunCribAttack builds one menu per crib offset and splits
 * the search into numbered units, each fixing a menu, a wheel order and a left offset. Within a
 * unit TBombe::Run thins out the guesses with the menu's closed walks and passes the survivors to
 * Consistent, which fills in the stops. CheckStop then works back from a stop to full keys and
 * keeps the best one. A TBombe reads the finished menu and a scrambler table built for the same
 * wheel order.
 */
#include "Bombe.h"

#include "PlugClimb.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <numeric>

namespace {

// Crib places are stored in 8 bits, in TEdge::Letter and in the walks, and Run keeps its
// permutation pointers in an array of this size. A limit above 256 would need wider types too.
constexpr std::size_t MaxCrib = 255;
// Start positions kept when stepping back from the crib is ambiguous.
constexpr std::size_t MaxStarts = 4;
// Keys of a stop completed by hill-climbing, best first by partial score.
constexpr std::size_t ClimbedKeys = 2;

// In C++ the remainder of a negative number is not positive, so Letters is added before the second
// remainder. With 26 letters, -1 stays -1, becomes 25 and remains 25.
int Wrap(int letter) {
    return ((letter % Letters) + Letters) % Letters;
}

// The parts of the menu: the component of each letter, -1 where no edge is.
std::array<int, Letters> Components(const TMenu& menu) {
    std::array<int, Letters> part;
    part.fill(-1);
    int parts = 0;
    for (int start = 0; start < Letters; ++start) {
        if (part[static_cast<std::size_t>(start)] >= 0 ||
            menu.Adjacent[static_cast<std::size_t>(start)].empty())
            continue;
        std::vector<int> todo{start};
        // A letter gets its part number when it is pushed, not when it is popped, so it enters the
        // list once even if several edges lead to it.
        part[static_cast<std::size_t>(start)] = parts;
        while (!todo.empty()) {
            const int a = todo.back();
            todo.pop_back();
            for (const auto& edge : menu.Adjacent[static_cast<std::size_t>(a)]) {
                if (part[edge.Other] < 0) {
                    part[edge.Other] = parts;
                    todo.push_back(edge.Other);
                }
            }
        }
        ++parts;
    }
    return part;
}

// The test letter: in the part with the most loops, the letter with the most edges.
void ChooseTestLetter(TMenu& menu) {
    const auto part = Components(menu);
    std::array<int, Letters> edges{}, letters{};
    for (int a = 0; a < Letters; ++a) {
        const auto p = part[static_cast<std::size_t>(a)];
        if (p < 0)
            continue;
        letters[static_cast<std::size_t>(p)] += 1;
        edges[static_cast<std::size_t>(p)] +=
            static_cast<int>(menu.Adjacent[static_cast<std::size_t>(a)].size());
    }
    int best = -1, bestLoops = -1, bestDegree = -1;
    for (int a = 0; a < Letters; ++a) {
        const auto p = part[static_cast<std::size_t>(a)];
        if (p < 0)
            continue;
        // Independent loops are edges - letters + 1, and each edge was counted at both its ends,
        // hence the halving. A part of 5 letters with 6 edges has a degree sum of 12 and gives 12
        // / 2 - 5 + 1 = 2.
        const int loops =
            edges[static_cast<std::size_t>(p)] / 2 - letters[static_cast<std::size_t>(p)] + 1;
        const int degree = static_cast<int>(menu.Adjacent[static_cast<std::size_t>(a)].size());
        // Strict comparisons leave a full tie with the lowest letter. Make has entered at least
        // one edge by now, so best does not stay -1.
        if (loops > bestLoops || (loops == bestLoops && degree > bestDegree)) {
            best = a;
            bestLoops = loops;
            bestDegree = degree;
        }
    }
    menu.TestLetter = best;
    menu.Loops = bestLoops;
}

// A spanning tree from the test letter; each edge outside it closes a walk.
void FindWalks(TMenu& menu) {
    std::array<std::vector<std::uint8_t>, Letters> path; // crib letters from the test letter
    std::array<bool, Letters> seen{};
    std::vector<bool> treeEdge(static_cast<std::size_t>(menu.Length), false);
    std::vector<int> order{menu.TestLetter};
    seen[static_cast<std::size_t>(menu.TestLetter)] = true;
    // Breadth first: order grows while it is read, so it is indexed and the letter copied out, as
    // push_back may move the elements. Letters outside the test letter's part are not reached and
    // add no walks.
    for (std::size_t at = 0; at < order.size(); ++at) {
        const int a = order[at];
        for (const auto& edge : menu.Adjacent[static_cast<std::size_t>(a)]) {
            if (seen[edge.Other])
                continue;
            seen[edge.Other] = true;
            // Tree edges are marked by crib letter, not by their two ends. A second edge between
            // the same letters therefore stays outside the tree and closes a walk of its own.
            treeEdge[edge.Letter] = true;
            path[edge.Other] = path[static_cast<std::size_t>(a)];
            path[edge.Other].push_back(edge.Letter);
            order.push_back(edge.Other);
        }
    }
    for (const int a : order) {
        for (const auto& edge : menu.Adjacent[static_cast<std::size_t>(a)]) {
            // Each edge outside the tree once, from its lower end.
            if (treeEdge[edge.Letter] || edge.Other < a)
                continue;
            // Out to one end, across the edge, and back from the other end in reverse. If the test
            // letter reaches A by crib letter 0 and B by 1, and crib letter 2 joins A and B, the
            // walk is 0, 2, 1.
            auto walk = path[static_cast<std::size_t>(a)];
            walk.push_back(edge.Letter);
            const auto& back = path[edge.Other];
            walk.insert(walk.end(), back.rbegin(), back.rend());
            menu.Walks.push_back(std::move(walk));
        }
    }
    // Short walks cost the fewest lookups, so Run can drop guesses on them before it follows the
    // long ones.
    std::stable_sort(menu.Walks.begin(), menu.Walks.end(),
                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

// The steps over the crib when the fast rotor's window shows `window` at its
// first letter and the middle rotor stands on its turnover letter after its
// `onNotch`-th step since then (0: at the first letter already; -1: never),
// or none when the fast rotor gives it fewer steps.
std::optional<TStepPattern> StepsOver(int window, std::uint32_t notches, int length, int onNotch) {
    const auto size = static_cast<std::size_t>(length);
    TStepPattern steps{std::vector<std::uint8_t>(size, 0), std::vector<std::uint8_t>(size, 0)};
    // Example: window 0, a notch at 2, length 6 and onNotch 1. The carry comes at j = 3 and the
    // double step at j = 4, so Middle is 0 0 0 1 2 2 and Left is 0 0 0 0 1 1.
    int middle = 0, left = 0, carried = 0;
    bool atNotch = onNotch == 0;
    for (std::size_t j = 1; j < size; ++j) {
        // The double step is tested first because the middle rotor moves once per letter, even
        // when the fast rotor would carry it at the same moment.
        if (atNotch) {
            ++middle;
            ++left;
            atNotch = false;
        } else if ((notches >> Wrap(window + static_cast<int>(j) - 1) & 1U) != 0) {
            ++middle;
            atNotch = ++carried == onNotch;
        }
        steps.Middle[j] = static_cast<std::uint8_t>(middle);
        steps.Left[j] = static_cast<std::uint8_t>(left);
    }
    // The assumed carry did not happen within the crib, so the double step it should lead to
    // cannot be placed.
    if (onNotch > 0 && carried < onNotch)
        return std::nullopt;
    return steps;
}

} // namespace

std::optional<TMenu> TMenu::Make(const std::vector<std::uint8_t>& ciphertext,
                                 const std::vector<std::uint8_t>& crib, int offset) {
    // The sign of offset is tested before the cast, which would turn a negative number into a huge
    // one.
    if (crib.empty() || crib.size() > MaxCrib || offset < 0 ||
        static_cast<std::size_t>(offset) + crib.size() > ciphertext.size())
        return std::nullopt;
    TMenu menu;
    menu.Offset = offset;
    menu.Length = static_cast<int>(crib.size());
    for (std::size_t j = 0; j < crib.size(); ++j) {
        const auto a = crib[j];
        const auto b = ciphertext[static_cast<std::size_t>(offset) + j];
        if (a == b)
            return std::nullopt;
        const auto letter = static_cast<std::uint8_t>(j);
        // The edge is entered at both ends so that it can be followed either way. The letters
        // index Adjacent directly, so both messages must hold values from 0 to Letters - 1.
        menu.Adjacent[a].push_back({b, letter});
        menu.Adjacent[b].push_back({a, letter});
    }
    // FindWalks starts from the test letter, so the letter has to be chosen first.
    ChooseTestLetter(menu);
    FindWalks(menu);
    return menu;
}

std::vector<int> CribOffsets(const std::vector<std::uint8_t>& ciphertext,
                             const std::vector<std::uint8_t>& crib) {
    std::vector<int> offsets;
    // Written as a sum because the sizes are unsigned: subtracting a crib longer than the message
    // would wrap round instead of ending the loop.
    for (std::size_t at = 0; at + crib.size() <= ciphertext.size(); ++at) {
        bool crash = false;
        for (std::size_t j = 0; j < crib.size() && !crash; ++j)
            crash = crib[j] == ciphertext[at + j];
        if (!crash && !crib.empty())
            offsets.push_back(static_cast<int>(at));
    }
    return offsets;
}

// The menu and the table are held by reference and must outlive the TBombe.
TBombe::TBombe(const TMenu& menu, const TScramblerTable& table) : Menu(menu), Table(table) {
    const auto notches = NotchMask(table.Order().Rotors[2]);
    const auto none = std::vector<std::uint8_t>(static_cast<std::size_t>(menu.Length), 0);
    // The pattern without steps must stay first: RunCribAttack asks for one pattern when turnovers
    // are off.
    StepPatterns.push_back({none, none});
    // Many windows give equal patterns, and duplicates would repeat the same stops. With onNotch
    // -1, one notch and a crib of 10 letters, 9 of the 26 windows carry the middle rotor, each at
    // a different letter; the other 17 repeat the pattern without steps.
    for (int onNotch = -1; onNotch <= 2; ++onNotch) {
        for (int window = 0; window < Letters; ++window) {
            auto pattern = StepsOver(window, notches, menu.Length, onNotch);
            if (pattern &&
                std::find(StepPatterns.begin(), StepPatterns.end(), *pattern) == StepPatterns.end())
                StepPatterns.push_back(std::move(*pattern));
        }
    }
}

bool TBombe::Consistent(const std::uint8_t* const* perms, int x, TStop& stop) const {
    std::array<std::uint32_t, Letters> rows{};
    std::array<std::uint8_t, 2 * Letters * Letters> stack;
    std::size_t top = 0;
    // Adds "a is plugged to b"; false when a has another partner already.
    const auto add = [&](int a, int b) {
        auto& row = rows[static_cast<std::size_t>(a)];
        if ((row >> b & 1U) != 0)
            return true;
        if (row != 0)
            return false;
        // A row is filled at most once, so a letter is pushed at most once. That bounds the stack
        // and makes the closure end.
        row = 1U << b;
        stack[top++] = static_cast<std::uint8_t>(a);
        stack[top++] = static_cast<std::uint8_t>(b);
        return true;
    };
    if (!add(Menu.TestLetter, x))
        return false;
    while (top > 0) {
        const int b = stack[--top];
        const int a = stack[--top];
        // If a is plugged to b, the scrambler at this edge turns b into the partner of the letter
        // at the other end.
        for (const auto& edge : Menu.Adjacent[static_cast<std::size_t>(a)]) {
            if (!add(edge.Other, perms[edge.Letter][b]))
                return false;
        }
        if (!add(b, a))
            return false;
    }
    stop.Plugs = {};
    stop.Known = 0;
    // A letter the closure did not reach is set to itself with its Known bit clear. A letter
    // implied to be unplugged also maps to itself, but has the bit set.
    for (int a = 0; a < Letters; ++a) {
        const auto row = rows[static_cast<std::size_t>(a)];
        stop.Plugs[static_cast<std::size_t>(a)] =
            static_cast<std::uint8_t>(row != 0 ? std::countr_zero(row) : a);
        stop.Known |= row != 0 ? 1U << a : 0U;
    }
    return true;
}

std::uint64_t TBombe::Run(int left, int middle, std::size_t patterns, std::vector<TStop>& stops,
                          const std::atomic<bool>* cancel) const {
    const auto length = static_cast<std::size_t>(Menu.Length);
    std::array<const std::uint8_t*, MaxCrib> perms{};
    std::uint64_t tested = 0;
    patterns = std::min(patterns, StepPatterns.size());
    for (int fast = 0; fast < Letters; ++fast) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            break;
        for (std::size_t p = 0; p < patterns; ++p) {
            const auto& steps = StepPatterns[p];
            // Only the fast rotor advances with each crib letter; the other two follow the assumed
            // pattern.
            for (std::size_t j = 0; j < length; ++j)
                perms[j] = Table.At(Wrap(left + steps.Left[j]), Wrap(middle + steps.Middle[j]),
                                    Wrap(fast + static_cast<int>(j)));
            ++tested;
            // Bit x stands for the guess that the test letter is plugged to x. A menu without
            // walks leaves all the bits set, and Consistent alone decides.
            std::uint32_t alive = (1U << Letters) - 1;
            for (const auto& walk : Menu.Walks) {
                // The loop runs over a copy of the set, so bits can be cleared in alive meanwhile;
                // rest & (rest - 1) drops the lowest bit.
                for (std::uint32_t rest = alive; rest != 0; rest &= rest - 1) {
                    const int x = std::countr_zero(rest);
                    int y = x;
                    for (const auto j : walk)
                        y = perms[j][y];
                    if (y != x)
                        alive &= ~(1U << x);
                }
                if (alive == 0)
                    break;
            }
            for (; alive != 0; alive &= alive - 1) {
                TStop stop;
                if (!Consistent(perms.data(), std::countr_zero(alive), stop))
                    continue;
                stop.Offsets = {left, middle, fast};
                stop.Steps = steps;
                stops.push_back(std::move(stop));
            }
        }
    }
    return tested;
}

namespace {

struct TWindows {
    int Left, Middle, Right;
};

struct TStepRule {
    std::uint32_t MiddleNotches, RightNotches;

    bool AtMiddle(int w) const { return (MiddleNotches >> Wrap(w) & 1U) != 0; }
    bool AtRight(int w) const { return (RightNotches >> Wrap(w) & 1U) != 0; }

    TWindows Forward(TWindows s) const {
        // A middle rotor on its notch moves itself and the left rotor, whatever the fast rotor
        // shows.
        if (AtMiddle(s.Middle)) {
            s.Left = Wrap(s.Left + 1);
            s.Middle = Wrap(s.Middle + 1);
        } else if (AtRight(s.Right)) {
            s.Middle = Wrap(s.Middle + 1);
        }
        s.Right = Wrap(s.Right + 1);
        return s;
    }

    // The windows before `steps` steps that lead to `s`, at most MaxStarts.
    void Back(TWindows s, int steps, std::vector<TWindows>& starts) const {
        if (starts.size() >= MaxStarts)
            return;
        if (steps == 0) {
            starts.push_back(s);
            return;
        }
        // Undoes Forward by trying its three cases. With a middle notch at 4, a middle window of 5
        // and no carry from the right, the previous middle window may be 5 or, by a double step,
        // 4. Windows that Forward cannot produce match no case and add nothing.
        const int right = Wrap(s.Right - 1);
        const int middle = Wrap(s.Middle - 1);
        if (!AtMiddle(s.Middle) && !AtRight(right))
            Back({s.Left, s.Middle, right}, steps - 1, starts);
        if (!AtMiddle(middle) && AtRight(right))
            Back({s.Left, middle, right}, steps - 1, starts);
        if (AtMiddle(middle))
            Back({Wrap(s.Left - 1), middle, right}, steps - 1, starts);
    }
};

// The offsets over the crib from the windows at its first letter match the stop's.
bool FitsCrib(const TStepRule& rule, TWindows s, const TStop& stop, int middleRing, int rightRing) {
    const auto& steps = stop.Steps;
    for (std::size_t j = 1; j < steps.Middle.size(); ++j) {
        s = rule.Forward(s);
        const auto& o = stop.Offsets;
        // An offset is window minus ring. The left window is compared directly because StopKeys
        // sets the left ring to 0.
        if (s.Left != Wrap(o.Left + steps.Left[j]) ||
            Wrap(s.Middle - middleRing) != Wrap(o.Middle + steps.Middle[j]) ||
            Wrap(s.Right - rightRing) != Wrap(o.Right + static_cast<int>(j)))
            return false;
    }
    return true;
}

struct TKeyTried {
    std::int64_t Score;
    THistoricKey Key;
    std::vector<TPerm> Scramblers;
};

// Every key of the stop whose stepping differs over the message, scored with
// the stop's plugs alone.
std::vector<TKeyTried> StopKeys(const TCribAttack& attack, const TMenu& menu,
                                const TScramblerTable& table, const TStop& stop) {
    const auto& order = table.Order();
    const TStepRule rule{NotchMask(order.Rotors[1]), NotchMask(order.Rotors[2])};
    const auto size = attack.Ciphertext.size();
    std::vector<std::vector<TOffsets>> seen;
    std::vector<TKeyTried> keys;
    // Only the middle and right rings are tried. The left rotor's notches move nothing, so its
    // ring and window matter only by their difference, which the stop fixes.
    for (int rightRing = 0; rightRing < Letters; ++rightRing) {
        const int window = Wrap(stop.Offsets.Right + rightRing);
        for (int middleRing = 0; middleRing < Letters; ++middleRing) {
            const TWindows atCrib{stop.Offsets.Left, Wrap(stop.Offsets.Middle + middleRing),
                                  window};
            if (!FitsCrib(rule, atCrib, stop, middleRing, rightRing))
                continue;
            std::vector<TWindows> starts;
            // The rotors step before each letter, so a crib at message letter 0 is already one
            // step from the start.
            rule.Back(atCrib, menu.Offset + 1, starts);
            for (const auto& start : starts) {
                auto key = KeyOf(order, {0, middleRing, rightRing},
                                 {start.Left, start.Middle, start.Right}, stop.Plugs);
                // Ring settings that give the same offsets over the whole message decipher it
                // alike, so only the first is kept.
                auto offsets = OffsetSequence(key, size);
                if (std::find(seen.begin(), seen.end(), offsets) != seen.end())
                    continue;
                // The scramblers are built before offsets is moved into seen, which leaves it
                // unspecified.
                auto scramblers = ScramblerSequence(table, offsets);
                seen.push_back(std::move(offsets));
                const auto plain = Decipher(scramblers, stop.Plugs, attack.Ciphertext);
                keys.push_back({attack.Stats->TrigramScore(plain), key, std::move(scramblers)});
            }
        }
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.Score > b.Score; });
    return keys;
}

} // namespace

std::optional<TCandidate> CheckStop(const TCribAttack& attack, const TMenu& menu,
                                    const TScramblerTable& table, const TStop& stop) {
    auto keys = StopKeys(attack, menu, table, stop);
    std::optional<TCandidate> best;
    for (std::size_t k = 0; k < keys.size() && k < ClimbedKeys; ++k) {
        // The problem points into keys, which must stay unchanged while the climb runs.
        TPlugProblem problem{&keys[k].Scramblers, &attack.Ciphertext, attack.Stats, stop.Known, 13};
        TPerm plugs = stop.Plugs;
        TCandidate candidate;
        // The climb works on a copy of the stop's plugs and changes it in place, so the key takes
        // its plugboard only afterwards.
        candidate.Score = ClimbPlugs(problem, plugs, TFitness::Trigram);
        candidate.Key = keys[k].Key;
        std::copy(plugs.begin(), plugs.end(), candidate.Key.Plugs.begin());
        candidate.Options = KeyOptions(candidate.Key);
        if (!best || Better(candidate, *best))
            best = std::move(candidate);
    }
    return best;
}

std::uint64_t CribUnits(const TCribAttack& attack) {
    return attack.Offsets.size() * attack.Orders.size() * Letters;
}

TSearchResult RunCribAttack(const TCribAttack& attack, const TSearchControl& control) {
    // Offsets without a valid menu keep an empty entry, so that menus and attack.Offsets share
    // their indices.
    std::vector<std::optional<TMenu>> menus;
    for (const int offset : attack.Offsets)
        menus.push_back(TMenu::Make(attack.Ciphertext, attack.Crib, offset));
    const auto work = [&](std::uint64_t unit, TTopList& found, std::uint64_t& keys) {
        // Each thread keeps its table from unit to unit and rebuilds it only for another wheel
        // order. It can outlast one attack, hence the comparison of orders.
        thread_local std::unique_ptr<TScramblerTable> table;
        // The left offset varies fastest, then the wheel order, then the menu. With 60 orders,
        // unit 1600 gives left 14 and rest 61, so order 1 and menu 1.
        const int left = static_cast<int>(unit % Letters);
        const auto rest = unit / Letters;
        const auto& order = attack.Orders[rest % attack.Orders.size()];
        const auto& menu = menus[rest / attack.Orders.size()];
        if (!menu)
            return;
        if (!table || !(table->Order() == order))
            table = std::make_unique<TScramblerTable>(order);
        const TBombe bombe(*menu, *table);
        const auto patterns = attack.Turnovers ? bombe.Patterns().size() : 1;
        std::vector<TStop> stops;
        for (int middle = 0; middle < Letters && !control.Cancelled(); ++middle)
            keys += bombe.Run(left, middle, patterns, stops, control.Cancel);
        for (const auto& stop : stops) {
            if (control.Cancelled())
                break;
            if (auto candidate = CheckStop(attack, *menu, *table, stop))
                found.Offer(std::move(*candidate));
        }
    };
    return RunUnits(CribUnits(attack), control, work);
}
