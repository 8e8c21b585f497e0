#pragma once
// Small text helpers shared by the cipher core, the file formats and the windows.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// The integer reading of the platform: optional sign, then decimal digits,
// or hexadecimal digits after "$" or "0x". Anything else (blanks included) fails.
bool TryStrToInt(std::string_view text, std::int32_t& value);

// As TryStrToInt, but a failure throws TConvertError with the message
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

class TConvertError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// A blank: a character with a code 0..32. The code may be a UTF-16 unit: a
// wider character is no blank, whatever its low byte.
constexpr bool IsBlankCode(char32_t code) {
    return code <= 32;
}
inline bool IsBlank(char c) {
    return IsBlankCode(static_cast<unsigned char>(c));
}

// An ASCII letter, a-z or A-Z.
inline bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Removes the characters with codes 0..32 from both ends.
std::string Trim(std::string_view text);
// The same without a copy: a view into the text; also for UTF-16 text.
std::string_view TrimView(std::string_view text);
std::u16string_view TrimView(std::u16string_view text);

// ASCII a-z to A-Z; every other byte (or UTF-16 unit) stays as it is.
template <typename TChar>
requires std::is_integral_v<TChar>
constexpr TChar UpperAscii(TChar c) {
    return c >= TChar{'a'} && c <= TChar{'z'} ? static_cast<TChar>(c - TChar{'a'} + TChar{'A'}) : c;
}
std::string UpperAscii(std::string_view text);
std::u16string UpperAscii(std::u16string_view text);
