#include "IniFile.h"

#include "AtomicFile.h"
#include "StrUtil.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

enum class TReadResult { Read, Missing, Failed };

// Closes the descriptor on every way out.
class TFd {
  public:
    explicit TFd(int fd) : Fd(fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        if (Fd >= 0)
            close(Fd);
    }
    int Get() const { return Fd; }

  private:
    int Fd;
};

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
    const auto tooLarge = "larger than " + std::to_string(TIniFile::MaxFileSize >> 20) + " MB";
    if (static_cast<std::size_t>(st.st_size) > TIniFile::MaxFileSize) {
        cause = tooLarge;
        return TReadResult::Failed;
    }
    const auto expected = static_cast<std::size_t>(st.st_size);
    bytes.assign(expected + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, TIniFile::MaxFileSize + 1));
        const ssize_t n = read(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            cause = std::strerror(errno);
            return TReadResult::Failed;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got > TIniFile::MaxFileSize) {
            cause = tooLarge;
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
// The folder itself is locked, since the file is replaced, not changed in
// place. A lock that cannot be had within a few seconds (a copy stopped in
// a debugger) is not waited for any longer: the write goes ahead.
class TFolderLock {
  public:
    explicit TFolderLock(const std::string& path) {
        const auto slash = path.rfind('/');
        const auto folder = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : path.substr(0, slash);
        Fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (Fd < 0)
            return;
        using namespace std::chrono_literals;
        for (int tries = 0; tries < 5000; ++tries) {
            if (flock(Fd, LOCK_EX | LOCK_NB) == 0)
                return;
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            std::this_thread::sleep_for(1ms);
        }
        close(Fd);
        Fd = -1;
    }
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;
    ~TFolderLock() {
        if (Fd >= 0)
            close(Fd); // releases the lock
    }

  private:
    int Fd = -1;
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

void TIniFile::WriteStrings(const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& values) {
    const TFolderLock lock(Path);
    auto text = LoadForChange();
    for (const auto& [key, value] : values)
        text.SetValue(section, key, value);
    Store(text);
}

void TIniFile::EraseSection(const std::string& section) {
    const TFolderLock lock(Path);
    auto text = LoadForChange();
    if (text.EraseSection(section))
        Store(text);
}

// A file that exists but cannot be read must not be replaced by the one
// value being written.
TIniText TIniFile::LoadForChange() const {
    try {
        return Load();
    } catch (const TIniReadError&) {
        throw TIniWriteError("Unable to write to " + Path);
    }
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
