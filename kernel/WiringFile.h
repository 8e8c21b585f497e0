#pragma once
// The wiring section [SCRAMBLER] of the settings file "ENIGMA.INI": the use
// switch and the base tables of the five rotors and the reflector, as six
// comma lists.

#include "EnigmaKernel.h"

#include <array>
#include <string>

struct TWiring {
    bool Use = false;
    std::array<TWiringTable, 5> Rotors{};
    TWiringTable Reflector{};
};

// Reads the section of the file at path, once. The switch is read in any
// case: a missing key or a value that is no integer reads as off. Returns
// true when the switch is on and the six lists hold a valid wiring, which is
// then in `wiring`; otherwise its tables are left as they were, and `problem`
// says why the file's wiring cannot act: the file exists but cannot be read,
// or the switch is on and a list fails. `problem` is empty when there is no
// file or the switch is off.
bool ReadWiring(const std::string& path, TWiring& wiring, std::string& problem);

// Writes the switch and the six lists, in this order; throws TIniWriteError.
void WriteWiring(const std::string& path, const TWiring& wiring);

// The six lists ("Rotator1" .. "Rotator5", "Reflector") as the file holds
// them, taken one number of each in turn. Empty when all six give 26 numbers
// and form five permutations and a paired reflector, which are then in
// `wiring`; otherwise why not, naming the list, and `wiring` is unchanged.
std::string ParseWiringLists(std::array<std::string, 6> lists, TWiring& wiring);
