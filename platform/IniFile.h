#pragma once
// INI-file access. Every call reads the file as it is on disk at that moment,
// so edits made by another program between two calls survive. Writes replace
// the file atomically and keep every other byte of it as it was. Only a
// regular file of at most MaxFileSize bytes is read, and no write makes a
// larger one; a read that fails or ends early fails the whole operation.

#include "IniText.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A failed write: the message is "Unable to write to <path>", with ": <cause>"
// when the cause is known. The windows word it in the interface's language
// from its parts.
class TIniWriteError : public std::runtime_error {
  public:
    explicit TIniWriteError(const std::string& path, const std::string& cause = {})
        : std::runtime_error("Unable to write to " + path + (cause.empty() ? "" : ": " + cause)),
          FPath(path), FCause(cause) {}

    const std::string& Path() const { return FPath; }
    const std::string& Cause() const { return FCause; }

  private:
    std::string FPath;
    std::string FCause;
};

// A file that exists but cannot be read: "cannot read <path>: <cause>".
class TIniReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TIniFile {
  public:
    // Far beyond any wiring file and some 26,000 ordinary key sheets, and small
    // enough to read at once for every operation.
    static constexpr std::size_t MaxFileSize = std::size_t{4} << 20;
    // How long a write waits for another writer to finish with the folder.
    static constexpr std::chrono::milliseconds LockWait{1000};

    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return Path; }

    // The file read once, for several lookups; a missing file gives an empty
    // text. Throws TIniReadError.
    TIniText Load() const;
    // The same, but a file that cannot be read gives an empty text too.
    TIniText LoadOrEmpty() const;

    // Single lookups; a file that cannot be read reads as missing. Section
    // and key names match without regard to letter case; a missing file,
    // section or key gives the default. Texts are UTF-8.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // The value read as an integer; any nonzero integer is true, a value that is
    // no integer gives the default.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
    // Section names in file order; none when the file is missing.
    std::vector<std::string> ReadSections() const;
    bool SectionExists(const std::string& section) const;

    // Creates file, section and key as needed; throws TIniWriteError, also
    // when the file cannot be read as a whole first, when another writer
    // holds the folder longer than LockWait, or when the file would grow past
    // MaxFileSize; the file then stays as it was. A text that the format
    // cannot hold (a line break, "]" in a section name, "=" in a key) throws
    // std::invalid_argument and writes nothing. A file read as Windows-1252
    // stays so, unless the value needs a character that code page lacks: then
    // the whole file is rewritten as UTF-8.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Writes "1" or "0".
    void WriteBool(const std::string& section, const std::string& key, bool value);
    // Writes several keys of one section, in order, with one replacement of
    // the file: all of them land or none, the `refreshed` keys only where
    // the section holds them already, and the `dropped` keys of the section
    // go. Returns the section's name as the file spelled it before, none for
    // a new section.
    std::optional<std::string>
    WriteStrings(const std::string& section,
                 const std::vector<std::pair<std::string, std::string>>& values,
                 const std::vector<std::string>& dropped = {},
                 const std::vector<std::pair<std::string, std::string>>& refreshed = {});
    // Removes the section line and all its keys; throws TIniWriteError.
    void EraseSection(const std::string& section);

  private:
    // Reads, changes and, if `change` says so, replaces the file, under the
    // lock of the folder in which it is replaced.
    void Change(const std::function<bool(TIniText&)>& change);
    void Store(const std::string& target, const TIniText& text) const;

    std::string Path;
};
