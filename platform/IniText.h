#pragma once
// The text of an INI file held line by line with every byte as it was read,
// so that a change touches only the lines it has to. Names and values are
// handed in and out as UTF-8 whatever the file's own encoding is.

#include <cstddef>
#include <string>
#include <vector>

class TIniText {
  public:
    // Splits the bytes of a file; a file that is not valid UTF-8 is taken as
    // Windows-1252. The line-end style is the first one met, CRLF for none.
    explicit TIniText(const std::string& bytes = {});

    std::string Bytes() const;

    bool FindValue(const std::string& section, const std::string& key, std::string& value) const;
    std::vector<std::string> SectionNames() const;
    bool HasSection(const std::string& section) const;

    // The arguments must hold no line break; the section name no "]", the
    // key no "=" (throws std::invalid_argument).
    void SetValue(const std::string& section, const std::string& key, const std::string& value);
    // Removes every section of that name with its lines; false if there was none.
    bool EraseSection(const std::string& section);

    bool IsWindows1252() const { return Cp1252; }
    const std::string& LineEnd() const { return Eol; }

    // Folds the letter case of ASCII and Latin-1 letters for name matching.
    static std::string FoldCase(const std::string& utf8);

  private:
    struct TLine {
        std::string Text; // without the line end
        std::string End;  // "\r\n", "\n" or "" for a last line without one
    };
    enum class TKind { Other, Section, Key };
    struct TParsed {
        TKind Kind = TKind::Other;
        std::string Name; // UTF-8, trimmed
        std::size_t ValueStart = 0;
    };

    TParsed Parse(std::size_t index) const;
    std::string Decode(const std::string& raw) const;
    std::string Encode(const std::string& utf8);
    std::size_t FindSection(const std::string& folded) const;
    std::size_t SectionEnd(std::size_t header) const;
    void Insert(std::size_t at, std::string text);

    std::vector<TLine> Lines;
    bool Cp1252 = false;
    std::string Eol = "\r\n";
};
