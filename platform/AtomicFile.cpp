#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string Cause(int error) {
    return std::strerror(error);
}

mode_t DefaultMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void SyncFolder(const std::string& folder) {
    const TFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        fsync(fd.Get());
}

// Named temporary files begin so; the rest of the name is short, so that a
// file whose name is as long as the system allows has one beside it.
constexpr std::string_view TempPrefix = "divodo.tmp";

// `name` in `folder`, one slash between them.
std::string InFolder(const std::string& folder, std::string_view name) {
    return folder + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

// A new file in `folder` with a fresh temporary name, which `path` receives;
// -1 with errno set on a failure.
int MakeTempFile(const std::string& folder, std::string& path) {
    std::string pattern = InFolder(folder, std::string(TempPrefix) + "XXXXXX");
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        path = pattern;
    return fd;
}

// What a symbolic link names, a relative name taken from the link's folder.
std::string LinkTarget(const std::string& link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t size = readlink(link.c_str(), text.data(), text.size());
    if (size < 0)
        return link;
    text.resize(static_cast<std::size_t>(size));
    return text.starts_with('/') ? text : InFolder(FolderOf(link), text);
}

// An unnamed file in `folder`; -1 where the file system or kernel has none.
int OpenUnnamed(const std::string& folder, int access) {
#ifdef O_TMPFILE
    return open(folder.c_str(), O_TMPFILE | access | O_CLOEXEC, 0600);
#else
    (void)folder;
    (void)access;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// An unnamed file gets its name through its entry in /proc.
bool CanNameUnnamed() {
    return access("/proc/self/fd", X_OK) == 0;
}

// Holds every signal back while a temporary name is made and recorded, so
// that no handler sees a name that is not recorded yet.
class TSignalsHeld {
  public:
    TSignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &Old);
    }
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;
    ~TSignalsHeld() { pthread_sigmask(SIG_SETMASK, &Old, nullptr); }

  private:
    sigset_t Old{};
};

// The named temporary files of the process, where a signal handler can read
// them: a slot is free (0), being filled (1) or holds a name (2).
struct TNameSlot {
    std::atomic<int> State{0};
    char Path[PATH_MAX]{};
};
TNameSlot NameSlots[8];

int RememberName(const std::string& path) {
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < static_cast<int>(std::size(NameSlots)); ++i) {
        int expected = 0;
        if (!NameSlots[i].State.compare_exchange_strong(expected, 1))
            continue;
        std::memcpy(NameSlots[i].Path, path.c_str(), path.size() + 1);
        NameSlots[i].State.store(2);
        return i;
    }
    return -1;
}

void ForgetName(int& slot) {
    if (slot >= 0)
        NameSlots[slot].State.store(0);
    slot = -1;
}

// The handler runs once (SA_RESETHAND); raising the signal again ends the
// process by the signal's own default once the handler returns.
void RemoveNamesAndRaise(int signal) {
    for (auto& slot : NameSlots) {
        if (slot.State.load() == 2)
            unlink(slot.Path);
    }
    raise(signal);
}

} // namespace

// The links are followed one by one, whether or not the last one names a
// file that exists: the link stays and the file it names is made. After as
// many links as the system follows in one name, the name is left as it is,
// and opening it fails.
std::string ReplacedPath(const std::string& path) {
    constexpr int MaxLinks = 40;
    std::string current = path;
    for (int link = 0; link < MaxLinks; ++link) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        current = LinkTarget(current);
    }
    return current;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

TAtomicFile::TAtomicFile(const std::string& path) : Target(ReplacedPath(path)) {
    struct stat st {};
    const bool exists = stat(Target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        throw TAtomicFileError(Cause(errno));
    if (exists && !S_ISREG(st.st_mode))
        throw TAtomicFileError("Not a regular file");
    // Root passes every access() test, so the permission bits decide as well.
    if (exists && ((st.st_mode & 0222) == 0 || access(Target.c_str(), W_OK) != 0))
        throw TAtomicFileError(Cause(EACCES));

    Fd.Reset(CanNameUnnamed() ? OpenUnnamed(FolderOf(Target), O_WRONLY) : -1);
    if (!Fd.Valid())
        OpenNamed();
    const mode_t mode = exists ? (st.st_mode & 07777) : DefaultMode();
    if (fchmod(Fd.Get(), mode) != 0)
        Fail(Cause(errno));
    // Only root may hand the file back to its old owner; the content matters more.
    if (exists && fchown(Fd.Get(), st.st_uid, st.st_gid) != 0)
        errno = 0;
}

TAtomicFile::~TAtomicFile() {
    Fd.Reset();
    if (!Committed)
        Discard();
}

void TAtomicFile::OpenNamed() {
    const TSignalsHeld held;
    Fd.Reset(MakeTempFile(FolderOf(Target), TempPath));
    if (!Fd.Valid())
        throw TAtomicFolderError(FolderOf(Target), Cause(errno));
    Slot = RememberName(TempPath);
}

// Links the complete unnamed file into the folder under a fresh name, from
// which it is renamed over the target.
void TAtomicFile::NameUnnamed() {
    const std::string source = "/proc/self/fd/" + std::to_string(Fd.Get());
    const std::string stem =
        InFolder(FolderOf(Target), std::string(TempPrefix) + std::to_string(getpid()) + '.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + std::to_string(attempt);
        const TSignalsHeld held;
        if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            TempPath = name;
            Slot = RememberName(TempPath);
            return;
        }
        if (errno != EEXIST)
            Fail(Cause(errno));
    }
    Fail(Cause(EEXIST));
}

void TAtomicFile::Discard() {
    if (!TempPath.empty())
        unlink(TempPath.c_str());
    TempPath.clear();
    ForgetName(Slot);
}

void TAtomicFile::Fail(const std::string& what) {
    Fd.Reset();
    Discard();
    throw TAtomicFileError(what);
}

void TAtomicFile::Write(const char* data, std::size_t size) {
    if (!Fd.Valid())
        throw TAtomicFileError("File is closed");
    try {
        WriteAll(Fd.Get(), data, size);
    } catch (const std::system_error& e) {
        Fail(Cause(e.code().value()));
    }
}

void TAtomicFile::Commit() {
    if (!Fd.Valid())
        throw TAtomicFileError("File is closed");
    if (fsync(Fd.Get()) != 0)
        Fail(Cause(errno));
    if (TempPath.empty())
        NameUnnamed();
    if (close(Fd.Release()) != 0 || rename(TempPath.c_str(), Target.c_str()) != 0) {
        const int error = errno;
        Discard();
        throw TAtomicFileError(Cause(error));
    }
    TempPath.clear();
    ForgetName(Slot);
    Committed = true;
    SyncFolder(FolderOf(Target));
}

void TAtomicFile::RemoveTempFilesOn(std::initializer_list<int> signals) {
    for (const int signal : signals) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveNamesAndRaise;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

int OpenScratchFile(const std::string& folder) {
    const int fd = OpenUnnamed(folder, O_RDWR);
    if (fd >= 0)
        return fd;
    std::string path;
    const TSignalsHeld held;
    const int named = MakeTempFile(folder, path);
    if (named < 0)
        throw TAtomicFileError(Cause(errno));
    unlink(path.c_str());
    return named;
}
