#pragma once
// The values of a key as people write them, read alike wherever a key is
// given: decimal numbers, comma lists of numbers, and plug pairs.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// One to nine decimal digits and nothing else, so that "$1A" or "+3" do not
// pass for 26 or 3.
std::optional<std::int32_t> DecimalDigits(std::string_view text);
// The same, 1..high.
std::optional<std::int32_t> DecimalNumber(std::string_view text, std::int32_t high);
// Numbers 1..high between commas, blanks around each, one comma after the
// last allowed; none when any of them does not read.
std::optional<std::vector<std::int32_t>> NumberList(std::string_view text, std::int32_t high);

// The pairs' texts of a plug list: the pieces between blanks, tabs and commas.
std::vector<std::string_view> PairTexts(std::string_view text);
// The two different sockets (1..26, A = 1) of one pair: "AK" or "A-K", letter
// case free; with numbers a socket's number may stand for its letter too:
// "1-11", "1K". None when the text is no such pair.
std::optional<std::pair<int, int>> ReadPlugPair(std::string_view pair, bool numbers);
// The socket such a text names at both ends ("AA", "1-A"), which no cable
// joins to itself; none for any other text.
std::optional<int> SelfPlugged(std::string_view pair, bool numbers);

// The cables of a plugboard as its pairs are read, one after the other.
class TPlugPairs {
  public:
    TPlugPairs();
    // Joins sockets a and b; when either is joined already, joins nothing
    // and gives that one, a before b.
    std::optional<int> Join(int a, int b);
    // Entry n - 1 is the socket joined to socket n, n itself when free.
    const std::array<std::int32_t, 26>& Partners() const { return Partner; }

  private:
    std::array<std::int32_t, 26> Partner{};
};
