// Program entry. "divodo encipher ..." and "divodo break ..." run right here, without
// loading the windowing libraries, so that it starts fast and its memory stays
// small; anything else goes to the launcher, which answers --help and
// --version itself and otherwise starts the window program.

#include "BatchBreak.h"
#include "BatchEncipher.h"
#include "Launcher.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "encipher")
        return RunBatchEncipher(std::vector<std::string>(argv + 2, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "break")
        return RunBatchBreak(std::vector<std::string>(argv + 2, argv + argc));
    return RunLauncher(std::vector<std::string>(argv + 1, argv + argc));
}
