/*
 * Turns an Enigma key into one letter permutation per message letter and runs text through them. A
 * scrambler is built from the inside out: the reflector, then the left, middle and right rotor,
 * each wrapped around what lies to its left. TStepper yields the rotor offsets, which either pick
 * permutations from a TScramblerTable or have them built one by one. A permutation depends on
 * window minus ring, but turnovers go by the window alone, so TStepper keeps both.
 */
#include "Scrambler.h"

#include "Wirings.h"

namespace {

// In C++ the remainder of a negative number is not positive, so 26 is added before the second one:
// -3 becomes 23.
int Wrap(int letter) {
    return ((letter % Letters) + Letters) % Letters;
}

// The wiring must hold at least 26 capital letters; entry n is the contact that contact n leads
// to.
TPerm WiringOf(std::string_view wiring) {
    TPerm letters{};
    for (int n = 0; n < Letters; ++n)
        letters[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(wiring[n] - 'A');
    return letters;
}

// Each value 0..25 must occur once in `perm`, or some entries would stay 0.
TPerm Inverse(const TPerm& perm) {
    TPerm inverse{};
    for (int n = 0; n < Letters; ++n)
        inverse[perm[static_cast<std::size_t>(n)]] = static_cast<std::uint8_t>(n);
    return inverse;
}

// A rotor at an offset in both directions, as two permutations.
struct TRotorAt {
    TPerm Forward{}, Backward{};

    // A turned rotor shifts a letter on its way in and shifts it back on its way out. With offset
    // 1 and a wiring that leads B to K, letter A enters at B and leaves as J, so Forward[0] is 9.
    TRotorAt(int kind, int offset) {
        const auto wiring = WiringOf(RotorKinds.at(static_cast<std::size_t>(kind)).Wiring);
        for (int c = 0; c < Letters; ++c)
            Forward[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(
                Wrap(wiring[static_cast<std::size_t>(Wrap(c + offset))] - offset));
        Backward = Inverse(Forward);
    }
};

// What lies left of a rotor, seen from its right: the rotor, then `inner`,
// then the rotor back.
TPerm Around(const TRotorAt& rotor, const TPerm& inner) {
    TPerm outer{};
    // The way back undoes the way in, so an `inner` that swaps letters in pairs gives an `outer`
    // that does too.
    for (std::size_t c = 0; c < Letters; ++c)
        outer[c] = rotor.Backward[inner[rotor.Forward[c]]];
    return outer;
}

// The fixed reflector, with the M4's Greek wheel around it.
TPerm ReflectorOf(const TWheelOrder& order) {
    const auto reflector =
        WiringOf(ReflectorKinds.at(static_cast<std::size_t>(order.Reflector)).Wiring);
    if (order.Greek < 0)
        return reflector;
    return Around(TRotorAt(order.Greek, order.GreekOffset), reflector);
}

} // namespace

TWheelOrder WheelOrderOf(const THistoricKey& key) {
    TWheelOrder order;
    order.Model = key.Model;
    order.Reflector = key.Reflector;
    // With four wheels, entry 0 of the key's arrays is the Greek wheel and the stepping rotors
    // start at 1.
    const std::size_t first = WheelCount(key.Model) == 4 ? 1 : 0;
    if (first == 1) {
        order.Greek = key.Rotors[0];
        order.GreekOffset = Wrap(key.Positions[0] - key.Rings[0]);
    }
    for (std::size_t place = 0; place < 3; ++place)
        order.Rotors[place] = key.Rotors[first + place];
    return order;
}

THistoricKey KeyOf(const TWheelOrder& order, const std::array<int, 3>& rings,
                   const std::array<int, 3>& windows, const TPerm& plugs) {
    THistoricKey key;
    key.Model = order.Model;
    key.Reflector = order.Reflector;
    std::size_t place = 0;
    // The Greek window carries the whole offset and the ring keeps the key's default, since only
    // their difference matters.
    if (order.Greek >= 0) {
        key.Rotors[0] = order.Greek;
        key.Positions[0] = order.GreekOffset;
        place = 1;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        key.Rotors[place + k] = order.Rotors[k];
        key.Rings[place + k] = rings[k];
        key.Positions[place + k] = windows[k];
    }
    std::copy(plugs.begin(), plugs.end(), key.Plugs.begin());
    return key;
}

TOffsets StartOffsets(const THistoricKey& key) {
    const std::size_t first = WheelCount(key.Model) == 4 ? 1 : 0;
    const auto offset = [&](std::size_t place) {
        return Wrap(key.Positions[first + place] - key.Rings[first + place]);
    };
    return {offset(0), offset(1), offset(2)};
}

std::uint32_t NotchMask(int rotorKind) {
    std::uint32_t mask = 0;
    for (const char letter : RotorKinds.at(static_cast<std::size_t>(rotorKind)).Turnovers)
        mask |= 1U << (letter - 'A');
    return mask;
}

TScramblerTable::TScramblerTable(const TWheelOrder& order)
    : Wheels(order), Cells(static_cast<std::size_t>(OffsetCount) * Letters) {
    const TPerm reflector = ReflectorOf(order);
    // Each loop reuses what the outer ones built: the left rotor is wrapped 26 times and the
    // middle one 676 times, not once per cell.
    for (int l = 0; l < Letters; ++l) {
        const TPerm left = Around(TRotorAt(order.Rotors[0], l), reflector);
        for (int m = 0; m < Letters; ++m) {
            const TPerm middle = Around(TRotorAt(order.Rotors[1], m), left);
            for (int r = 0; r < Letters; ++r) {
                const TPerm all = Around(TRotorAt(order.Rotors[2], r), middle);
                // Offsets 0, 1, 2 have index 28, so their 26 bytes start at byte 728, where At
                // looks for them.
                auto* cell =
                    Cells.data() + static_cast<std::size_t>(TOffsets{l, m, r}.Index()) * Letters;
                std::copy(all.begin(), all.end(), cell);
            }
        }
    }
}

TStepper::TStepper(const THistoricKey& key) {
    const std::size_t first = WheelCount(key.Model) == 4 ? 1 : 0;
    for (std::size_t place = 0; place < 3; ++place) {
        Windows[place] = key.Positions[first + place];
        Rings[place] = key.Rings[first + place];
    }
    MiddleNotches = NotchMask(key.Rotors[first + 1]);
    RightNotches = NotchMask(key.Rotors[first + 2]);
}

// The middle rotor's notch is tested first, on the windows before they move. With notches at E
// (middle) and Q (right), ADQ becomes AER and then BFS: the middle rotor moves twice running and
// takes the left one along. Windows must start within 0..25, because advance wraps only at 25.
void TStepper::Step() {
    const auto advance = [](int& window) { window = window == Letters - 1 ? 0 : window + 1; };
    if ((MiddleNotches >> Windows[1] & 1U) != 0) {
        advance(Windows[0]);
        advance(Windows[1]);
    } else if ((RightNotches >> Windows[2] & 1U) != 0) {
        advance(Windows[1]);
    }
    advance(Windows[2]);
}

TOffsets TStepper::Offsets() const {
    return {Wrap(Windows[0] - Rings[0]), Wrap(Windows[1] - Rings[1]), Wrap(Windows[2] - Rings[2])};
}

std::vector<TOffsets> OffsetSequence(const THistoricKey& key, std::size_t length) {
    std::vector<TOffsets> offsets;
    offsets.reserve(length);
    TStepper stepper(key);
    // The rotors move before a letter is enciphered, so entry 0 is already one step past
    // StartOffsets.
    for (std::size_t i = 0; i < length; ++i) {
        stepper.Step();
        offsets.push_back(stepper.Offsets());
    }
    return offsets;
}

// `table` must belong to the wheel order of the key that gave the offsets; nothing here checks it.
std::vector<TPerm> ScramblerSequence(const TScramblerTable& table,
                                     const std::vector<TOffsets>& offsets) {
    std::vector<TPerm> perms(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const auto* cell = table.At(offsets[i]);
        std::copy(cell, cell + Letters, perms[i].begin());
    }
    return perms;
}

std::vector<TPerm> ScramblerSequence(const THistoricKey& key, std::size_t length) {
    // Only the offsets the message reaches, without the whole table.
    const auto order = WheelOrderOf(key);
    const TPerm reflector = ReflectorOf(order);
    std::vector<TPerm> perms;
    perms.reserve(length);
    for (const auto& o : OffsetSequence(key, length)) {
        const TPerm left = Around(TRotorAt(order.Rotors[0], o.Left), reflector);
        const TPerm middle = Around(TRotorAt(order.Rotors[1], o.Middle), left);
        perms.push_back(Around(TRotorAt(order.Rotors[2], o.Right), middle));
    }
    return perms;
}

// Other characters are dropped, so the result can be shorter than the text: "Ab 1c" gives 0, 1, 2.
std::vector<std::uint8_t> LetterCodes(std::string_view text) {
    std::vector<std::uint8_t> codes;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            codes.push_back(static_cast<std::uint8_t>(c - 'A'));
        else if (c >= 'a' && c <= 'z')
            codes.push_back(static_cast<std::uint8_t>(c - 'a'));
    }
    return codes;
}

std::string LetterText(const std::vector<std::uint8_t>& codes) {
    std::string text;
    text.reserve(codes.size());
    for (const auto c : codes)
        text += static_cast<char>('A' + c);
    return text;
}

std::vector<std::uint8_t> Decipher(const std::vector<TPerm>& scramblers, const TPerm& plugs,
                                   const std::vector<std::uint8_t>& text) {
    // `scramblers` needs an entry for each letter of the text. Cables swap letters in pairs, so
    // the same plugs serve on the way in and out; the scrambler is its own inverse too, so the
    // same call also enciphers.
    std::vector<std::uint8_t> out(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = plugs[scramblers[i][plugs[text[i]]]];
    return out;
}

std::vector<std::uint8_t> Decipher(const THistoricKey& key, const std::vector<std::uint8_t>& text) {
    TPerm plugs{};
    std::copy(key.Plugs.begin(), key.Plugs.end(), plugs.begin());
    return Decipher(ScramblerSequence(key, text.size()), plugs, text);
}
