// Program entry. "divodo encipher ..." runs the batch mode right here, without
// loading the windowing libraries, so that it starts fast and its memory stays
// small; anything else starts the window program that lies beside this one.

#include "BatchEncipher.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string BesideThisProgram(const std::string& name) {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return name;
    const std::string path(self, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + name;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "encipher")
        return RunBatchEncipher(std::vector<std::string>(argv + 2, argv + argc));
    const std::string windows = BesideThisProgram("divodo-window");
    execv(windows.c_str(), argv);
    std::perror(windows.c_str());
    return 127;
}
