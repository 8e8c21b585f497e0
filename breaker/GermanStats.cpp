#include "GermanStats.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

extern const std::string_view GermanNGramText;

namespace {

template <std::size_t N>
void ReadValues(std::istringstream& in, std::array<std::int32_t, N>& values, const char* section) {
    std::string word;
    while (in >> word && word != section) {
    }
    for (auto& value : values) {
        if (!(in >> value))
            throw std::runtime_error(std::string("German statistics: short section ") + section);
    }
}

} // namespace

const TGermanStats& TGermanStats::Builtin() {
    static const TGermanStats stats(GermanNGramText);
    return stats;
}

TGermanStats::TGermanStats(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::array<std::int32_t, 26> uni{};
    ReadValues(in, uni, "uni");
    ReadValues(in, Bi, "bi");
    ReadValues(in, Tri, "tri");
    double total = 0;
    for (const auto n : uni)
        total += n;
    if (total <= 0)
        throw std::runtime_error("German statistics: no letters counted");
    for (const auto v : Tri) {
        ExpectedTrigram += std::exp(v / 100.0) * v;
        UniformTrigram += v;
    }
    UniformTrigram /= static_cast<double>(Tri.size());
    for (const auto n : uni)
        GermanCoincidence += (n / total) * (n / total);
}

std::int64_t TGermanStats::Floor(double towardsGerman) const {
    return std::llround(towardsGerman * ExpectedTrigram + (1 - towardsGerman) * UniformTrigram);
}

std::int64_t TGermanStats::TrigramScore(const std::uint8_t* text, std::size_t size) const {
    std::int64_t score = 0;
    for (std::size_t i = 2; i < size; ++i)
        score += Tri[static_cast<std::size_t>((text[i - 2] * 26 + text[i - 1]) * 26 + text[i])];
    return score;
}

std::int64_t TGermanStats::BigramScore(const std::uint8_t* text, std::size_t size) const {
    std::int64_t score = 0;
    for (std::size_t i = 1; i < size; ++i)
        score += Bi[static_cast<std::size_t>(text[i - 1] * 26 + text[i])];
    return score;
}

std::int64_t CoincidenceCount(const std::uint8_t* text, std::size_t size) {
    std::array<std::int32_t, 26> counts{};
    for (std::size_t i = 0; i < size; ++i)
        ++counts[text[i]];
    std::int64_t sum = 0;
    for (const auto n : counts)
        sum += static_cast<std::int64_t>(n) * (n - 1);
    return sum;
}

double IndexOfCoincidence(const std::vector<std::uint8_t>& text) {
    if (text.size() < 2)
        return 0;
    const auto n = static_cast<double>(text.size());
    return static_cast<double>(CoincidenceCount(text.data(), text.size())) / (n * (n - 1));
}
