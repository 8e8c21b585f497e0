#include "StrUtil.h"

#include <limits>

namespace {

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

// One rule for text of bytes and of UTF-16 units; a byte's code is unsigned.
template <typename TChar> char32_t CodeOf(TChar c) {
    return static_cast<std::make_unsigned_t<TChar>>(c);
}

template <typename TChar>
std::basic_string_view<TChar> TrimCodes(std::basic_string_view<TChar> text) {
    while (!text.empty() && IsBlankCode(CodeOf(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankCode(CodeOf(text.back())))
        text.remove_suffix(1);
    return text;
}

template <typename TChar> std::basic_string<TChar> UpperCodes(std::basic_string_view<TChar> text) {
    std::basic_string<TChar> result(text);
    for (TChar& c : result)
        c = UpperAscii(c);
    return result;
}

} // namespace

bool TryStrToInt(std::string_view text, std::int32_t& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    // One more than INT32_MAX is allowed so that the lowest value can be negated.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return false;
    }
    if (!negative && magnitude == limit)
        return false;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::int32_t StrToInt(std::string_view text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw TConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string_view TrimView(std::string_view text) {
    return TrimCodes(text);
}

std::u16string_view TrimView(std::u16string_view text) {
    return TrimCodes(text);
}

std::string UpperAscii(std::string_view text) {
    return UpperCodes(text);
}

std::u16string UpperAscii(std::u16string_view text) {
    return UpperCodes(text);
}
