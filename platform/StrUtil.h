#pragma once
// Small text helpers shared by the cipher core, the file formats and the windows.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

// A blank: a byte with a code 0..32.
inline bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// An ASCII letter, a-z or A-Z.
inline bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Removes the characters with codes 0..32 from both ends.
std::string Trim(std::string_view text);
// The same without a copy: a view into the text.
std::string_view TrimView(std::string_view text);

// ASCII a-z to A-Z; every other byte stays as it is.
constexpr char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string UpperAscii(std::string_view text);
