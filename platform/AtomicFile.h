#pragma once
// Replaces a file as a whole or not at all: the new content goes into a
// temporary file in the same folder, which is flushed and renamed over the old
// one only when it is complete. A crash or a full disk leaves the old file.
// Where the system allows it the temporary file has no name until it is
// complete, so that even a killed process leaves nothing behind; elsewhere it
// is a named file, which RemoveTempFilesOn() clears when a signal ends the
// process.

#include "FileIo.h"

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

// The message names the cause, e.g. "Permission denied".
class TAtomicFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// No temporary file can be made in the target's folder: the folder is at
// fault, not the file.
class TAtomicFolderError : public TAtomicFileError {
  public:
    TAtomicFolderError(std::string folder, const std::string& cause)
        : TAtomicFileError(cause), Folder(std::move(folder)) {}

    std::string Folder;
};

class TAtomicFile {
  public:
    // Refuses a target that exists without any write permission bit (also
    // when running as root) or that is not a regular file; throws TAtomicFileError,
    // TAtomicFolderError when its folder takes no new file.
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

    // Makes the given signals remove every named temporary file of the process
    // before they end it as they would have. A signal that is ignored stays so.
    static void RemoveTempFilesOn(std::initializer_list<int> signals);

  private:
    void OpenNamed();
    void NameUnnamed();
    void Discard();
    [[noreturn]] void Fail(const std::string& what);

    std::string Target;
    std::string TempPath;
    TFd Fd;
    int Slot = -1; // where a signal finds TempPath
    bool Committed = false;
};

// The file that replacing `path` replaces: a symbolic link is followed, so
// that the file it names is replaced, or made when it does not exist yet,
// and the link itself stays.
std::string ReplacedPath(const std::string& path);
// The folder part of a path: "." for a bare name.
std::string FolderOf(const std::string& path);

// A file for scratch data in `folder`, open for reading and writing, that has
// no name (or loses it at once): it vanishes with the descriptor or the
// process. Throws TAtomicFileError.
int OpenScratchFile(const std::string& folder);
