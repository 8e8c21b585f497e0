// Preloaded into a test process (LD_PRELOAD) to make the system calls of the
// file layer fail as a failing disk or an older file system would. Nothing
// changes unless the environment asks for it, so the test sets and clears the
// variables around the one operation it watches:
//   DIVODO_FAULT_PATH   a file: its reads stop at offset DIVODO_FAULT_AFTER,
//                       each read returning at most what is left before it
//   DIVODO_FAULT_KIND   at that offset: "eio" fails with EIO, "eof" reads as
//                       the end of the file; "trickle" instead hands out one
//                       byte per read all through the file
//   DIVODO_FAULT_NO_TMPFILE  set: opening an unnamed file fails with EOPNOTSUPP
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

// Lets a test see that the shim is in place.
int divodo_fault_shim_loaded(void) {
    return 1;
}

static int IsWatched(int fd) {
    const char* watched = getenv("DIVODO_FAULT_PATH");
    if (watched == NULL)
        return 0;
    char link[64];
    char path[PATH_MAX];
    char want[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0 || realpath(watched, want) == NULL)
        return 0;
    path[length] = '\0';
    return strcmp(path, want) == 0;
}

static ssize_t Faulty(int fd, void* buffer, size_t count, ssize_t (*real)(int, void*, size_t)) {
    if (count == 0 || !IsWatched(fd))
        return real(fd, buffer, count);
    const char* kind = getenv("DIVODO_FAULT_KIND");
    if (kind != NULL && strcmp(kind, "trickle") == 0)
        return real(fd, buffer, 1);
    const char* after = getenv("DIVODO_FAULT_AFTER");
    const off_t limit = after != NULL ? (off_t)atoll(after) : 0;
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    if (offset >= limit) {
        if (kind != NULL && strcmp(kind, "eof") == 0)
            return 0;
        errno = EIO;
        return -1;
    }
    if ((off_t)count > limit - offset)
        count = (size_t)(limit - offset);
    return real(fd, buffer, count);
}

ssize_t read(int fd, void* buffer, size_t count) {
    static ssize_t (*real)(int, void*, size_t);
    if (real == NULL)
        real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    return Faulty(fd, buffer, count, real);
}

ssize_t __read_chk(int fd, void* buffer, size_t count, size_t size) {
    (void)size;
    return read(fd, buffer, count);
}

static int Refused(int flags) {
#ifdef O_TMPFILE
    if ((flags & O_TMPFILE) == O_TMPFILE && getenv("DIVODO_FAULT_NO_TMPFILE") != NULL) {
        errno = EOPNOTSUPP;
        return 1;
    }
#endif
    (void)flags;
    return 0;
}

static mode_t ModeOf(int flags, va_list args) {
#ifdef O_TMPFILE
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
        return va_arg(args, mode_t);
#else
    if ((flags & O_CREAT) != 0)
        return va_arg(args, mode_t);
#endif
    return 0;
}

#define DIVODO_OPEN(name)                                                                          \
    int name(const char* path, int flags, ...) {                                                   \
        static int (*real)(const char*, int, ...);                                                 \
        if (real == NULL)                                                                          \
            real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #name);                        \
        va_list args;                                                                              \
        va_start(args, flags);                                                                     \
        const mode_t mode = ModeOf(flags, args);                                                   \
        va_end(args);                                                                              \
        return Refused(flags) ? -1 : real(path, flags, mode);                                      \
    }

#define DIVODO_OPENAT(name)                                                                        \
    int name(int dir, const char* path, int flags, ...) {                                          \
        static int (*real)(int, const char*, int, ...);                                            \
        if (real == NULL)                                                                          \
            real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, #name);                   \
        va_list args;                                                                              \
        va_start(args, flags);                                                                     \
        const mode_t mode = ModeOf(flags, args);                                                   \
        va_end(args);                                                                              \
        return Refused(flags) ? -1 : real(dir, path, flags, mode);                                 \
    }

DIVODO_OPEN(open)
DIVODO_OPEN(open64)
DIVODO_OPENAT(openat)
DIVODO_OPENAT(openat64)
