#pragma once
// Replaces a file as a whole or not at all: the new content goes into a
// temporary file in the same folder, which is flushed and renamed over the old
// one only when it is complete. A crash or a full disk leaves the old file.

#include <cstddef>
#include <stdexcept>
#include <string>

// The message names the cause, e.g. "Permission denied".
class TAtomicFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TAtomicFile {
  public:
    // Refuses a target that exists without any write permission bit (also
    // when running as root) or that is not a regular file; throws TAtomicFileError.
    explicit TAtomicFile(const std::string& path);
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;
    // Removes the temporary file unless Commit() succeeded.
    ~TAtomicFile();

    void Write(const char* data, std::size_t size); // throws TAtomicFileError
    void Write(const std::string& data) { Write(data.data(), data.size()); }
    // Flushes the temporary file and renames it over the target; the target
    // keeps its permission bits and, where allowed, its owner.
    void Commit();

  private:
    [[noreturn]] void Fail(const std::string& what);

    std::string Target;
    std::string TempPath;
    int Fd = -1;
    bool Committed = false;
};
