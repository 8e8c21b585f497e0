// Writes the settings file and the codebook of a folder in a loop, as the
// machine and the codebook do: "ini_writer DIR NAME COUNT" (COUNT 0: until
// killed). Round n sets the twelve keys of section "Writer NAME" to n in
// ENIGMA.INI, then stores the key sheet "NAME n" in EnigmaKeys.txt with every
// list "n,n,n,". It goes on from the round the settings file shows.
#include "IniFile.h"
#include "KeySheet.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::string dir = argv[1];
    const std::string name = argv[2];
    const long count = std::strtol(argv[3], nullptr, 10);
    TIniFile settings(dir + "/ENIGMA.INI");
    TIniFile codebook(dir + "/EnigmaKeys.txt");
    const std::string section = "Writer " + name;
    // The round the settings file shows is done again: a writer killed
    // between the two files has not stored its sheet yet.
    const long reached = std::strtol(settings.ReadString(section, "K1", "0").c_str(), nullptr, 10);
    for (long n = std::max(reached, 1L); count == 0 || n <= count; ++n) {
        const auto value = std::to_string(n);
        std::vector<std::pair<std::string, std::string>> keys;
        for (int k = 1; k <= 12; ++k)
            keys.emplace_back("K" + std::to_string(k), value);
        settings.WriteStrings(section, keys);
        const auto list = value + "," + value + "," + value + ",";
        WriteKeySheet(codebook, name + " " + value, {list, list, list, list, list});
    }
    return 0;
}
