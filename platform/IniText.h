#pragma once
// The text of an INI file held line by line with every byte as it was read,
// so that a change touches only the lines it has to. Names and values are
// handed in and out as UTF-8 whatever the file's own encoding is.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TIniText {
  public:
    // Splits the bytes of a file. A UTF-8 byte-order mark makes the file
    // UTF-8, and so does any line that is valid UTF-8 beyond ASCII; a file
    // whose other lines are all invalid UTF-8 is Windows-1252. In a UTF-8 file
    // a line that is not valid UTF-8 is read as Windows-1252 on its own, so a
    // stray byte changes nothing for the other lines. The line-end style is the
    // first one met, CRLF for none.
    explicit TIniText(const std::string& bytes = {});

    std::string Bytes() const;

    // Section and key names match by their NameKey: trimmed of blanks and
    // control characters and without regard to letter case, in any script.
    bool FindValue(const std::string& section, const std::string& key, std::string& value) const;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // How many lines of the first section of that name give the key; a
    // value is read from the first of them.
    std::size_t KeyCount(const std::string& section, const std::string& key) const;
    // The value read as an integer; any nonzero integer is true, a value that
    // is no integer gives the default.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
    std::vector<std::string> SectionNames() const;
    bool HasSection(const std::string& section) const;
    // The name of that section as the file spells it; false if there is none.
    bool FindSectionName(const std::string& section, std::string& spelled) const;

    // The arguments must hold no line break; the section name no "]", the
    // key no "=" (throws std::invalid_argument). Names are written trimmed.
    void SetValue(const std::string& section, const std::string& key, const std::string& value);
    // Removes every line of that key in the first section of that name; false
    // if there was none.
    bool EraseKey(const std::string& section, const std::string& key);
    // Removes every section of that name with its lines; false if there was none.
    bool EraseSection(const std::string& section);

    bool IsWindows1252() const { return Cp1252; }
    const std::string& LineEnd() const { return Eol; }

  private:
    struct TLine {
        std::string Text; // without the line end
        std::string End;  // "\r\n", "\n" or "" for a last line without one
        bool Utf8 = true; // the text is valid UTF-8
    };
    enum class TKind { Other, Section, Key };
    struct TParsed {
        TKind Kind = TKind::Other;
        std::string Name; // UTF-8, trimmed by TrimName
        std::size_t ValueStart = 0;
    };

    TParsed Parse(std::size_t index) const;
    std::string Decode(const TLine& line, std::string_view raw) const;
    std::string Encode(const std::string& utf8);
    std::size_t FindSection(const std::string& key) const;
    std::size_t SectionEnd(std::size_t header) const;
    void Insert(std::size_t at, std::string text);
    void ReplaceValue(std::size_t index, std::size_t valueStart, const std::string& rawValue);

    std::vector<TLine> Lines;
    bool ByteOrderMark = false;
    bool Cp1252 = false;
    std::string Eol = "\r\n";
};
