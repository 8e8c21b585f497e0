#pragma once
// File descriptors: one that closes itself, reads and writes that carry on
// after a signal interrupts them, and the three standard ones held open.

#include <array>
#include <cstddef>
#include <sys/types.h>

// Owns a descriptor and closes it on every way out; -1 owns none.
class TFd {
  public:
    TFd() = default;
    explicit TFd(int fd) : Fd(fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() { Reset(); }

    int Get() const { return Fd; }
    bool Valid() const { return Fd >= 0; }
    // Closes the one it owns and owns fd instead.
    void Reset(int fd = -1);
    // Hands the descriptor over without closing it.
    int Release();

  private:
    int Fd = -1;
};

// Writes every byte; a failure throws std::system_error with the error
// number (ENOSPC where the system writes nothing without saying why).
void WriteAll(int fd, const char* data, std::size_t size);

// One read (at the offset, for ReadAt): the bytes read, 0 at the end, -1 with
// errno set on a failure.
ssize_t ReadSome(int fd, char* data, std::size_t size);
ssize_t ReadAt(int fd, char* data, std::size_t size, off_t offset);

// The standard descriptors 0-2 the process was started without (entry n for
// descriptor n). /dev/null is opened onto each of them, so that no file the
// process opens later takes that number and receives what is meant for
// standard output or error. Throws std::system_error when /dev/null cannot be
// opened.
std::array<bool, 3> HoldStandardDescriptors();
