#include "IniText.h"

#include "StrUtil.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <unordered_set>

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Windows-1252 0x80..0x9F; the five unassigned bytes stand for the C1 control
// of the same number, so that every byte decodes and encodes back unchanged.
constexpr std::array<char32_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Cp1252ToUtf8(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char c : raw) {
        const auto b = static_cast<unsigned char>(c);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char32_t{b});
    }
    return out;
}

// False when a character has no Windows-1252 byte.
bool Utf8ToCp1252(std::string_view utf8, std::string& out) {
    out.clear();
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < utf8.size()) {
        if (!NextCodePoint(utf8, pos, cp))
            return false;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        const auto* hit = std::find(Cp1252High.begin(), Cp1252High.end(), cp);
        if (hit == Cp1252High.end())
            return false;
        out += static_cast<char>(0x80 + (hit - Cp1252High.begin()));
    }
    return true;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsBlankText(std::string_view text) {
    return Trim(text).empty();
}

void Require(bool condition, const char* what) {
    if (!condition)
        throw std::invalid_argument(what);
}

} // namespace

TIniText::TIniText(const std::string& bytes) {
    std::string_view rest = bytes;
    ByteOrderMark = rest.starts_with(Bom);
    if (ByteOrderMark)
        rest.remove_prefix(Bom.size());
    bool styleSeen = false;
    bool invalidLine = false;
    bool utf8Line = false;
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        TLine line;
        if (nl == std::string_view::npos) {
            line.Text = rest;
            rest = {};
        } else {
            const bool crlf = nl > 0 && rest[nl - 1] == '\r';
            line.Text = rest.substr(0, nl - (crlf ? 1 : 0));
            line.End = crlf ? "\r\n" : "\n";
            rest.remove_prefix(nl + 1);
            if (!styleSeen)
                Eol = line.End;
            styleSeen = true;
        }
        line.Utf8 = IsValidUtf8(line.Text);
        invalidLine = invalidLine || !line.Utf8;
        utf8Line = utf8Line || (line.Utf8 && !IsAscii(line.Text));
        Lines.push_back(std::move(line));
    }
    Cp1252 = !ByteOrderMark && invalidLine && !utf8Line;
}

std::string TIniText::Bytes() const {
    std::string out(ByteOrderMark ? Bom : std::string_view());
    for (const auto& line : Lines)
        out += line.Text + line.End;
    return out;
}

std::string TIniText::Decode(const TLine& line, std::string_view raw) const {
    return Cp1252 || !line.Utf8 ? Cp1252ToUtf8(raw) : std::string(raw);
}

std::string TIniText::Encode(const std::string& utf8) {
    Require(IsValidUtf8(utf8), "INI text is not valid UTF-8");
    std::string raw;
    if (!Cp1252 || Utf8ToCp1252(utf8, raw))
        return Cp1252 ? raw : utf8;
    // A character the file's code page lacks would be lost: the file becomes
    // UTF-8 as a whole, keeping every character it held.
    for (auto& line : Lines) {
        line.Text = Cp1252ToUtf8(line.Text);
        line.Utf8 = true;
    }
    Cp1252 = false;
    return utf8;
}

TIniText::TParsed TIniText::Parse(std::size_t index) const {
    const TLine& line = Lines[index];
    const std::string_view text = line.Text;
    const std::string_view trimmed = TrimView(text);
    TParsed parsed;
    if (trimmed.starts_with('[')) {
        parsed.Kind = TKind::Section;
        parsed.Name = TrimName(Decode(line, trimmed.substr(1, trimmed.find(']') - 1)));
        return parsed;
    }
    const auto eq = text.find('=');
    if (trimmed.starts_with(';') || eq == std::string_view::npos)
        return parsed;
    parsed.Name = TrimName(Decode(line, text.substr(0, eq)));
    if (!parsed.Name.empty()) {
        parsed.Kind = TKind::Key;
        parsed.ValueStart = eq + 1;
    }
    return parsed;
}

std::size_t TIniText::FindSection(const std::string& key) const {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const auto parsed = Parse(i);
        if (parsed.Kind == TKind::Section && NameKey(parsed.Name) == key)
            return i;
    }
    return std::string::npos;
}

std::size_t TIniText::SectionEnd(std::size_t header) const {
    for (std::size_t i = header + 1; i < Lines.size(); ++i) {
        if (Parse(i).Kind == TKind::Section)
            return i;
    }
    return Lines.size();
}

bool TIniText::FindValue(const std::string& section, const std::string& key,
                         std::string& value) const {
    const auto header = FindSection(NameKey(section));
    if (header == std::string::npos)
        return false;
    const auto wanted = NameKey(key);
    const auto end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto parsed = Parse(i);
        if (parsed.Kind == TKind::Key && NameKey(parsed.Name) == wanted) {
            const std::string_view text = Lines[i].Text;
            value = Decode(Lines[i], TrimView(text.substr(parsed.ValueStart)));
            return true;
        }
    }
    return false;
}

std::size_t TIniText::KeyCount(const std::string& section, const std::string& key) const {
    const auto header = FindSection(NameKey(section));
    if (header == std::string::npos)
        return 0;
    const auto wanted = NameKey(key);
    std::size_t count = 0;
    for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
        const auto parsed = Parse(i);
        count += parsed.Kind == TKind::Key && NameKey(parsed.Name) == wanted ? 1 : 0;
    }
    return count;
}

std::string TIniText::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    std::string value;
    return FindValue(section, key, value) ? value : defaultValue;
}

bool TIniText::ReadBool(const std::string& section, const std::string& key,
                        bool defaultValue) const {
    std::int32_t number = 0;
    if (!TryStrToInt(ReadString(section, key, ""), number))
        return defaultValue;
    return number != 0;
}

std::vector<std::string> TIniText::SectionNames() const {
    std::vector<std::string> names;
    std::unordered_set<std::string> keys;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        auto parsed = Parse(i);
        // A repeated section cannot be reached by its name; list it once.
        if (parsed.Kind == TKind::Section && keys.insert(NameKey(parsed.Name)).second)
            names.push_back(std::move(parsed.Name));
    }
    return names;
}

bool TIniText::FindSectionName(const std::string& section, std::string& spelled) const {
    const auto header = FindSection(NameKey(section));
    if (header == std::string::npos)
        return false;
    spelled = Parse(header).Name;
    return true;
}

bool TIniText::HasSection(const std::string& section) const {
    return FindSection(NameKey(section)) != std::string::npos;
}

void TIniText::Insert(std::size_t at, std::string text) {
    if (at > 0 && Lines[at - 1].End.empty())
        Lines[at - 1].End = Eol;
    const bool utf8 = IsValidUtf8(text);
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(at),
                 TLine{std::move(text), Eol, utf8});
}

void TIniText::ReplaceValue(std::size_t index, std::size_t valueStart,
                            const std::string& rawValue) {
    TLine& line = Lines[index];
    std::string head = line.Text.substr(0, valueStart);
    // A stray Windows-1252 line of a UTF-8 file becomes UTF-8 once it is rewritten.
    if (!Cp1252 && !line.Utf8)
        head = Cp1252ToUtf8(head);
    line.Text = head + rawValue;
    line.Utf8 = IsValidUtf8(line.Text);
}

void TIniText::SetValue(const std::string& section, const std::string& key,
                        const std::string& value) {
    const auto breaks = [](const std::string& s) { return s.find_first_of("\r\n") != s.npos; };
    Require(!breaks(section) && !breaks(key) && !breaks(value), "INI text holds a line break");
    Require(section.find(']') == std::string::npos, "INI section name holds ']'");
    const auto keyName = std::string(TrimName(key));
    Require(!keyName.empty() && keyName.find('=') == std::string::npos &&
                !keyName.starts_with(';') && !keyName.starts_with('['),
            "INI key name is not usable");
    // Names are written as they are matched, or every write would add a twin.
    const auto sectionName = std::string(TrimName(section));
    // Encode all three first: one of them may turn the whole file into UTF-8.
    Encode(sectionName);
    Encode(keyName);
    Encode(value);
    const auto rawSection = Encode(sectionName);
    const auto rawKey = Encode(keyName);
    const auto rawValue = Encode(value);

    const auto header = FindSection(NameKey(sectionName));
    if (header == std::string::npos) {
        if (!Lines.empty() && !IsBlankText(Lines.back().Text))
            Insert(Lines.size(), "");
        Insert(Lines.size(), "[" + rawSection + "]");
        Insert(Lines.size(), rawKey + "=" + rawValue);
        return;
    }
    const auto wanted = NameKey(keyName);
    const auto end = SectionEnd(header);
    std::size_t lastFilled = header;
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto parsed = Parse(i);
        if (parsed.Kind == TKind::Key && NameKey(parsed.Name) == wanted) {
            ReplaceValue(i, parsed.ValueStart, rawValue);
            return;
        }
        if (!IsBlankText(Lines[i].Text))
            lastFilled = i;
    }
    Insert(lastFilled + 1, rawKey + "=" + rawValue);
}

bool TIniText::EraseKey(const std::string& section, const std::string& key) {
    const auto header = FindSection(NameKey(section));
    if (header == std::string::npos)
        return false;
    const auto wanted = NameKey(key);
    bool erased = false;
    for (auto i = SectionEnd(header); i > header + 1; --i) {
        const auto parsed = Parse(i - 1);
        if (parsed.Kind != TKind::Key || NameKey(parsed.Name) != wanted)
            continue;
        Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(i - 1));
        erased = true;
    }
    return erased;
}

bool TIniText::EraseSection(const std::string& section) {
    const auto key = NameKey(section);
    std::vector<TLine> kept;
    kept.reserve(Lines.size());
    bool erasing = false;
    bool erased = false;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const auto parsed = Parse(i);
        if (parsed.Kind == TKind::Section) {
            erasing = NameKey(parsed.Name) == key;
            erased = erased || erasing;
        }
        if (!erasing)
            kept.push_back(std::move(Lines[i]));
    }
    Lines = std::move(kept);
    return erased;
}
