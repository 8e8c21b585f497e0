// The comma-list readers on any text: no crash, no endless loop, and no
// plug list leaves the plugboard inconsistent.
#include "EnigmaKernel.h"
#include "KeySheet.h"
#include "MachineSettings.h"
#include "WiringFile.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

void CheckBoard(const TMachineSettings& machine) {
    for (const auto& s : machine.Sockets()) {
        const auto& other = machine.Sockets()[static_cast<std::size_t>(s.Partner - 1)];
        if (other.Partner != s.Number || s.Plugged != (s.Partner != s.Number))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TWiring wiring;
    ParseWiringLists({text, text, text, text, text, text}, wiring);
    PlugPairsDisplay(text);
    AsClicked({text, text, text, text, text});

    TMachineSettings machine;
    ApplyRotorList(text, machine);
    ApplyRingList(text, machine);
    ApplyPositionList(text, machine);
    const auto& r = machine.Rotors();
    if (r[0] == r[1] || r[1] == r[2] || r[0] == r[2])
        std::abort();
    try {
        ApplyPlugList(text, machine);
    } catch (const std::out_of_range&) {
    }
    CheckBoard(machine);
    return 0;
}
