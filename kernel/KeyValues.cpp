/*
 * Reads decimal numbers, comma lists and plug pairs from text, giving an empty optional for
 * whatever does not fit instead of throwing. List numbers go through DecimalNumber and
 * DecimalDigits, as do socket numbers, so all follow one strict rule. A plug list is cut up by
 * PairTexts, each piece is read by ReadPlugPair or SelfPlugged, and TPlugPairs collects the joined
 * sockets.
 */
#include "KeyValues.h"

#include "StrUtil.h"

namespace {

constexpr int Sockets = 26;

// One end of a cable: a letter, or with numbers a socket number 1..26.
std::optional<int> PlugEnd(std::string_view text, bool numbers) {
    // A single letter counts with or without `numbers`: 'K' gives 11.
    if (text.size() == 1 && IsAsciiLetter(text[0]))
        return UpperAscii(text[0]) - 'A' + 1;
    if (!numbers)
        return std::nullopt;
    return DecimalNumber(TrimView(text), Sockets);
}

// Both ends of one pair's text, which may name one socket twice.
std::optional<std::pair<int, int>> PlugEnds(std::string_view pair, bool numbers) {
    const auto dash = pair.find('-');
    // Without a dash, two characters; the second one a letter, so that "11"
    // is no pair of sockets 1 and 1.
    const bool joined = dash == std::string_view::npos;
    if (joined && (pair.size() != 2 || !IsAsciiLetter(pair[1])))
        return std::nullopt;
    // Without a dash the split falls after the first character, so "1K" gives 1 and 11. Otherwise
    // the first dash separates, and a second one makes the pair unreadable.
    const auto a = PlugEnd(pair.substr(0, joined ? 1 : dash), numbers);
    const auto b = PlugEnd(pair.substr(joined ? 1 : dash + 1), numbers);
    if (!a || !b)
        return std::nullopt;
    return std::pair{*a, *b};
}

} // namespace

std::optional<std::int32_t> DecimalDigits(std::string_view text) {
    // Nine digits reach at most 999999999, which fits in 32 bits, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::int32_t> DecimalNumber(std::string_view text, std::int32_t high) {
    const auto value = DecimalDigits(text);
    if (!value || *value < 1 || *value > high)
        return std::nullopt;
    return value;
}

std::optional<std::vector<std::int32_t>> NumberList(std::string_view text, std::int32_t high) {
    text = TrimView(text);
    // Only one comma is taken off; "1,2,," leaves an empty last piece, and the whole list fails.
    // Empty text fails in the same way.
    if (text.ends_with(','))
        text.remove_suffix(1);
    std::vector<std::int32_t> numbers;
    for (;;) {
        const auto comma = text.find(',');
        const auto number = DecimalNumber(TrimView(text.substr(0, comma)), high);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string_view::npos)
            return numbers;
        text.remove_prefix(comma + 1);
    }
}

std::vector<std::string_view> PairTexts(std::string_view text) {
    constexpr std::string_view Separators = " \t,";
    std::vector<std::string_view> pairs;
    for (auto start = text.find_first_not_of(Separators); start != std::string_view::npos;
         start = text.find_first_not_of(Separators)) {
        text.remove_prefix(start);
        // The pieces are views into the caller's text, which must outlive them. Runs of separators
        // give no empty pieces.
        pairs.push_back(text.substr(0, text.find_first_of(Separators)));
        text.remove_prefix(pairs.back().size());
    }
    return pairs;
}

std::optional<std::pair<int, int>> ReadPlugPair(std::string_view pair, bool numbers) {
    const auto ends = PlugEnds(pair, numbers);
    // SelfPlugged accepts exactly what is refused here for equal ends, so a caller can tell "AA"
    // from unreadable text.
    if (!ends || ends->first == ends->second)
        return std::nullopt;
    return ends;
}

std::optional<int> SelfPlugged(std::string_view pair, bool numbers) {
    const auto ends = PlugEnds(pair, numbers);
    if (!ends || ends->first != ends->second)
        return std::nullopt;
    return ends->first;
}

TPlugPairs::TPlugPairs() {
    for (std::int32_t n = 1; n <= Sockets; ++n)
        Partner[static_cast<std::size_t>(n - 1)] = n;
}

std::optional<int> TPlugPairs::Join(int a, int b) {
    auto& toA = Partner.at(static_cast<std::size_t>(a - 1));
    auto& toB = Partner.at(static_cast<std::size_t>(b - 1));
    // Both ends are tested before either is written, so the table always points both ways. Sockets
    // outside 1 to 26 make at() throw.
    if (toA != a)
        return a;
    if (toB != b)
        return b;
    toA = b;
    toB = a;
    return std::nullopt;
}
