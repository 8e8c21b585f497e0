// The wiring load on any settings file (kept in memory, /dev/shm): either the file's tables pass
// the check and the machine built on them is reciprocal and never lights the pressed letter, or the
// built-in wiring acts; a key press never throws.
#include "EnigmaKernel.h"
#include "IniFile.h"
#include "WiringFile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// mkdtemp replaces the X characters in place, so the pattern is taken by value to give it a
// writable buffer; the added slash lets callers append a file name directly.
std::string NewFolder(std::string pattern) {
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern + "/";
}

const std::string& Folder() {
    // The local static makes the folder once per process, so each input rewrites the same
    // ENIGMA.INI instead of leaving a new folder behind.
    static const std::string dir = NewFolder("/dev/shm/fuzz-wiring-XXXXXX");
    return dir;
}

const std::string& EmptyFolder() {
    // Nothing here writes into this folder, so a kernel started on it acts on the built-in tables
    // and serves as the reference for the comparison.
    static const std::string dir = NewFolder("/dev/shm/fuzz-wiring-empty-XXXXXX");
    return dir;
}

// The ring calls also rebuild the working rotors from the base tables. Until then even a kernel
// with loaded wiring turns on the built-in rotors, so without them the loaded rotors would go
// untested.
void Start(TEnigmaKernel& kernel, std::int32_t ring) {
    kernel.SetZahlenRingSlow(ring);
    kernel.SetZahlenRingMiddle(ring);
    kernel.SetZahlenRingFast(ring);
    kernel.PositionSlow = kernel.PositionMiddle = kernel.PositionFast = 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The inner block closes the stream, and so flushes it, before ReadWiring opens the same
        // file.
        std::ofstream file(Folder() + "ENIGMA.INI", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TWiring wiring;
    std::string problem;
    const bool loaded = ReadWiring(Folder() + "ENIGMA.INI", wiring, problem);
    if (loaded != (wiring.Use && problem.empty()))
        std::abort();

    TEnigmaKernel kernel(Folder());
    TEnigmaKernel builtIn(EmptyFolder());
    if (kernel.WiringProblem != problem)
        std::abort();
    // Always 1..26: a size of 30 gives ring 5.
    const std::int32_t ring = 1 + static_cast<std::int32_t>(size % 26);
    Start(kernel, ring);
    Start(builtIn, ring);
    std::int32_t lit[100];
    bool sameAsBuiltIn = true;
    for (std::int32_t i = 0; i < 100; ++i) {
        // 7 and 26 share no factor, so 26 presses in a row cover the whole alphabet.
        const std::int32_t letter = 1 + (i * 7 + static_cast<std::int32_t>(size)) % 26;
        lit[i] = kernel.Encipher(letter);
        if (lit[i] < 1 || lit[i] > 26 || lit[i] == letter)
            std::abort();
        sameAsBuiltIn = sameAsBuiltIn && lit[i] == builtIn.Encipher(letter);
    }
    if (!loaded && !sameAsBuiltIn)
        std::abort();
    // Back to the same start, because the lamps lead back to the keys only when each press meets
    // the same rotor positions.
    Start(kernel, ring);
    for (std::int32_t i = 0; i < 100; ++i) {
        const std::int32_t letter = 1 + (i * 7 + static_cast<std::int32_t>(size)) % 26;
        if (kernel.Encipher(lit[i]) != letter)
            std::abort();
    }
    return 0;
}
