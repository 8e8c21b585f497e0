#include "FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

void TFd::Reset(int fd) {
    if (Fd >= 0)
        close(Fd);
    Fd = fd;
}

int TFd::Release() {
    const int fd = Fd;
    Fd = -1;
    return fd;
}

void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw std::system_error(written < 0 ? errno : ENOSPC, std::generic_category());
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

ssize_t ReadSome(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, data, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

ssize_t ReadAt(int fd, char* data, std::size_t size, off_t offset) {
    for (;;) {
        const ssize_t got = ::pread(fd, data, size, offset);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

std::array<bool, 3> HoldStandardDescriptors() {
    std::array<bool, 3> closed{};
    for (int fd = 0; fd < static_cast<int>(closed.size()); ++fd) {
        closed[fd] = fcntl(fd, F_GETFD) < 0 && errno == EBADF;
        // A new descriptor takes the lowest free number: this one, as those
        // below it are open by now. It stays open across exec, as a standard
        // descriptor does.
        if (closed[fd] && open("/dev/null", O_RDWR) < 0)
            throw std::system_error(errno, std::generic_category(), "cannot open /dev/null");
    }
    return closed;
}
