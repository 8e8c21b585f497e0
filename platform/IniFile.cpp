#include "IniFile.h"

#include "AtomicFile.h"
#include "FileIo.h"
#include "StrUtil.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

enum class TReadResult { Read, Missing, Failed };

std::string TooLarge() {
    return "larger than " + std::to_string(TIniFile::MaxFileSize >> 20) + " MB";
}

// Reads the whole file or fails with the cause: a file that is not regular,
// too large, gives a read error or ends before the size it reported.
TReadResult ReadAll(const std::string& path, std::string& bytes, std::string& cause) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const TFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) {
        cause = std::strerror(errno);
        return errno == ENOENT ? TReadResult::Missing : TReadResult::Failed;
    }
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0) {
        cause = std::strerror(errno);
        return TReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        cause = "not a regular file";
        return TReadResult::Failed;
    }
    if (static_cast<std::size_t>(st.st_size) > TIniFile::MaxFileSize) {
        cause = TooLarge();
        return TReadResult::Failed;
    }
    const auto expected = static_cast<std::size_t>(st.st_size);
    bytes.assign(expected + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, TIniFile::MaxFileSize + 1));
        const ssize_t n = ReadSome(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            cause = std::strerror(errno);
            return TReadResult::Failed;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got > TIniFile::MaxFileSize) {
            cause = TooLarge();
            return TReadResult::Failed;
        }
    }
    // Less than the size the file reported: a short read, or the file shrank
    // while it was read. Either way the text at hand is not the file.
    if (got < expected) {
        cause = "the file ended early while it was read";
        return TReadResult::Failed;
    }
    bytes.resize(got);
    return TReadResult::Read;
}

// Serialises the read-change-replace of the INI files of one folder between
// processes: without it, two copies of the program writing at the same time
// would each replace the file with their own change and drop the other's.
// The folder is locked, since the file is replaced, not changed in place: the
// folder in which the replacement happens, that of a link's target. Nothing
// is written without the lock: a lock another writer holds for longer than
// TIniFile::LockWait (a copy stopped in a debugger) fails the write.
class TFolderLock {
  public:
    TFolderLock(const std::string& target, const std::string& shownPath) {
        Fd.Reset(open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!Fd.Valid())
            Fail(shownPath, std::strerror(errno));
        const auto deadline = std::chrono::steady_clock::now() + TIniFile::LockWait;
        while (flock(Fd.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                Fail(shownPath, std::strerror(errno));
            if (std::chrono::steady_clock::now() >= deadline)
                Fail(shownPath, "another program is writing to its folder");
            // Short naps: a writer busy with one write after another frees
            // the lock only for moments.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

  private:
    [[noreturn]] void Fail(const std::string& shownPath, const std::string& cause) {
        Fd.Reset();
        throw TIniWriteError(shownPath, cause);
    }

    TFd Fd; // closing it releases the lock
};

} // namespace

TIniFile::TIniFile(std::string fileName) : Path(std::move(fileName)) {}

TIniText TIniFile::Load() const {
    std::string bytes;
    std::string cause;
    if (ReadAll(Path, bytes, cause) == TReadResult::Failed)
        throw TIniReadError("cannot read " + Path + ": " + cause);
    return TIniText(bytes);
}

TIniText TIniFile::LoadOrEmpty() const {
    try {
        return Load();
    } catch (const TIniReadError&) {
        return TIniText();
    }
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    return LoadOrEmpty().ReadString(section, key, defaultValue);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key,
                        bool defaultValue) const {
    return LoadOrEmpty().ReadBool(section, key, defaultValue);
}

std::vector<std::string> TIniFile::ReadSections() const {
    return LoadOrEmpty().SectionNames();
}

bool TIniFile::SectionExists(const std::string& section) const {
    return LoadOrEmpty().HasSection(section);
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    WriteStrings(section, {{key, value}});
}

std::optional<std::string>
TIniFile::WriteStrings(const std::string& section,
                       const std::vector<std::pair<std::string, std::string>>& values,
                       const std::vector<std::string>& dropped,
                       const std::vector<std::pair<std::string, std::string>>& refreshed) {
    std::optional<std::string> before;
    Change([&](TIniText& text) {
        std::string spelled;
        if (text.FindSectionName(section, spelled))
            before = spelled;
        for (const auto& [key, value] : values)
            text.SetValue(section, key, value);
        std::string held;
        for (const auto& [key, value] : refreshed) {
            if (text.FindValue(section, key, held))
                text.SetValue(section, key, value);
        }
        for (const auto& key : dropped)
            text.EraseKey(section, key);
        return true;
    });
    return before;
}

void TIniFile::EraseSection(const std::string& section) {
    Change([&](TIniText& text) { return text.EraseSection(section); });
}

// A file that exists but cannot be read must not be replaced by the one
// value being written.
void TIniFile::Change(const std::function<bool(TIniText&)>& change) {
    const auto target = ReplacedPath(Path);
    const TFolderLock lock(target, Path);
    std::string bytes;
    std::string cause;
    if (ReadAll(target, bytes, cause) == TReadResult::Failed)
        throw TIniWriteError(Path, cause);
    TIniText text(bytes);
    if (change(text))
        Store(target, text);
}

void TIniFile::Store(const std::string& target, const TIniText& text) const {
    const auto bytes = text.Bytes();
    // The reader refuses a larger file: no write may make one.
    if (bytes.size() > MaxFileSize)
        throw TIniWriteError(Path, "the file would be " + TooLarge());
    try {
        TAtomicFile file(target);
        file.Write(bytes);
        file.Commit();
    } catch (const TAtomicFileError& e) {
        throw TIniWriteError(Path, e.what());
    }
}
