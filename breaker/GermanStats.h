#pragma once
// German letter statistics as wartime messages wrote German (upper case,
// umlauts written out, CH as Q, X between words): the tables that
// tools/german_ngrams.py made from a German corpus, built into the program.
// Log-probabilities are whole numbers (100 ln p), so that a text's score is
// exact and two runs rank their keys the same.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class TGermanStats {
  public:
    // The built-in tables, read once.
    static const TGermanStats& Builtin();
    // Tables in the text form of the asset; throws std::runtime_error when
    // it does not read.
    explicit TGermanStats(std::string_view text);

    std::int64_t TrigramScore(const std::uint8_t* text, std::size_t size) const;
    std::int64_t BigramScore(const std::uint8_t* text, std::size_t size) const;
    std::int64_t TrigramScore(const std::vector<std::uint8_t>& text) const {
        return TrigramScore(text.data(), text.size());
    }
    // The expected index of coincidence of German (sum of p^2).
    double Coincidence() const { return GermanCoincidence; }
    // A score per trigram between random letters' (0) and German's (1),
    // the expected values of the tables.
    std::int64_t Floor(double towardsGerman) const;

  private:
    std::array<std::int32_t, 26 * 26 * 26> Tri{};
    std::array<std::int32_t, 26 * 26> Bi{};
    double GermanCoincidence = 0;
    double ExpectedTrigram = 0, UniformTrigram = 0;
};

// Sum over letters of n(n-1), the numerator of the index of coincidence;
// comparing two texts of one length needs no division.
std::int64_t CoincidenceCount(const std::uint8_t* text, std::size_t size);
double IndexOfCoincidence(const std::vector<std::uint8_t>& text);
