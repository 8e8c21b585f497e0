#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Cause(int error) {
    return std::strerror(error);
}

// A symbolic link is followed, so that the file it names is replaced and the
// link itself stays.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t DefaultMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

TAtomicFile::TAtomicFile(const std::string& path) : Target(ResolveTarget(path)) {
    struct stat st {};
    const bool exists = stat(Target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        throw TAtomicFileError("Not a regular file");
    // Root passes every access() test, so the permission bits decide as well.
    if (exists && ((st.st_mode & 0222) == 0 || access(Target.c_str(), W_OK) != 0))
        throw TAtomicFileError(Cause(EACCES));

    std::string pattern = Target + ".tmpXXXXXX";
    Fd = mkstemp(pattern.data());
    if (Fd < 0)
        throw TAtomicFileError(Cause(errno));
    TempPath = pattern;
    const mode_t mode = exists ? (st.st_mode & 07777) : DefaultMode();
    if (fchmod(Fd, mode) != 0)
        Fail(Cause(errno));
    // Only root may hand the file back to its old owner; the content matters more.
    if (exists && fchown(Fd, st.st_uid, st.st_gid) != 0)
        errno = 0;
}

TAtomicFile::~TAtomicFile() {
    if (Fd >= 0)
        close(Fd);
    if (!Committed && !TempPath.empty())
        unlink(TempPath.c_str());
}

void TAtomicFile::Fail(const std::string& what) {
    if (Fd >= 0)
        close(Fd);
    Fd = -1;
    unlink(TempPath.c_str());
    TempPath.clear();
    throw TAtomicFileError(what);
}

void TAtomicFile::Write(const char* data, std::size_t size) {
    if (Fd < 0)
        throw TAtomicFileError("File is closed");
    while (size > 0) {
        const ssize_t written = ::write(Fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            Fail(Cause(written < 0 ? errno : ENOSPC));
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void TAtomicFile::Commit() {
    if (Fd < 0)
        throw TAtomicFileError("File is closed");
    if (fsync(Fd) != 0)
        Fail(Cause(errno));
    const int fd = Fd;
    Fd = -1;
    if (close(fd) != 0) {
        const int error = errno;
        unlink(TempPath.c_str());
        TempPath.clear();
        throw TAtomicFileError(Cause(error));
    }
    if (rename(TempPath.c_str(), Target.c_str()) != 0) {
        const int error = errno;
        unlink(TempPath.c_str());
        TempPath.clear();
        throw TAtomicFileError(Cause(error));
    }
    Committed = true;
    SyncFolder(FolderOf(Target));
}
