#include "IniFile.h"

#include "AtomicFile.h"
#include "IniText.h"
#include "StrUtil.h"

#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

enum class TReadResult { Read, Missing, Failed };

TReadResult ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return errno == ENOENT ? TReadResult::Missing : TReadResult::Failed;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return TReadResult::Failed;
    bytes = buffer.str();
    return TReadResult::Read;
}

// A file that cannot be read reads as empty, like a missing one.
TIniText Load(const std::string& path) {
    std::string bytes;
    ReadAll(path, bytes);
    return TIniText(bytes);
}

} // namespace

TIniFile::TIniFile(std::string fileName) : Path(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    std::string value;
    return Load(Path).FindValue(section, key, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key,
                        bool defaultValue) const {
    std::int32_t number = 0;
    if (!TryStrToInt(ReadString(section, key, ""), number))
        return defaultValue;
    return number != 0;
}

std::vector<std::string> TIniFile::ReadSections() const {
    return Load(Path).SectionNames();
}

bool TIniFile::SectionExists(const std::string& section) const {
    return Load(Path).HasSection(section);
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    WriteStrings(section, {{key, value}});
}

void TIniFile::WriteStrings(const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& values) {
    auto text = LoadForChange();
    for (const auto& [key, value] : values)
        text.SetValue(section, key, value);
    Store(text);
}

void TIniFile::EraseSection(const std::string& section) {
    auto text = LoadForChange();
    if (text.EraseSection(section))
        Store(text);
}

// A file that exists but cannot be read must not be replaced by the one
// value being written.
TIniText TIniFile::LoadForChange() const {
    std::string bytes;
    if (ReadAll(Path, bytes) == TReadResult::Failed)
        throw TIniWriteError("Unable to write to " + Path);
    return TIniText(bytes);
}

void TIniFile::Store(const TIniText& text) const {
    try {
        TAtomicFile file(Path);
        file.Write(text.Bytes());
        file.Commit();
    } catch (const TAtomicFileError&) {
        throw TIniWriteError("Unable to write to " + Path);
    }
}
