#pragma once
// The test side of the fault shim (FaultShim.c), and what the file system
// under a test offers.

#include <QByteArray>
#include <QList>
#include <QString>

#include <dlfcn.h>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>
#include <utility>

// ctest preloads the shim into the tests that need it.
inline bool ShimLoaded() {
    return dlsym(RTLD_DEFAULT, "divodo_fault_shim_loaded") != nullptr;
}

// Sets the shim's variables while it lives.
class TFault {
  public:
    TFault(std::initializer_list<std::pair<const char*, QByteArray>> settings) {
        for (const auto& [name, value] : settings) {
            qputenv(name, value);
            Names << name;
        }
    }
    TFault(const TFault&) = delete;
    TFault& operator=(const TFault&) = delete;
    ~TFault() {
        for (const char* name : Names)
            qunsetenv(name);
    }

  private:
    QList<const char*> Names;
};

// Whether a file in `folder` can be written without a name and named later.
inline bool HasUnnamedFiles(const QString& folder) {
    const int fd = open(folder.toLocal8Bit().constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd >= 0)
        close(fd);
    return fd >= 0 && access("/proc/self/fd", X_OK) == 0;
}
