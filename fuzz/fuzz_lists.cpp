// The comma-list readers on any text: no crash, no endless loop, each number
// read moves on through the list, rotor numerals come back as the numbers they
// show, and no plug list leaves the plugboard inconsistent.
#include "EnigmaKernel.h"
#include "KeySheet.h"
#include "MachineSettings.h"
#include "WiringFile.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

void CheckBoard(const TMachineSettings& machine) {
    for (const auto& s : machine.Sockets()) {
        const auto& other = machine.Sockets()[static_cast<std::size_t>(s.Partner - 1)];
        if (other.Partner != s.Number || s.Plugged != (s.Partner != s.Number))
            std::abort();
    }
}

void CheckListReading(std::string_view list) {
    std::int32_t value = 0;
    while (!list.empty()) {
        const auto before = list.size();
        if (!NextListNumber(list, value, 1))
            return;
        if (list.size() >= before)
            std::abort();
    }
}

// Numbers 1..5 in stored form show as numerals that read back as the numbers.
void CheckNumerals(const std::string& text) {
    std::string stored;
    for (const char c : text.substr(0, 8))
        stored += std::to_string(1 + static_cast<unsigned char>(c) % 5) + ",";
    if (RotorNumbersFromDisplay(RotorDisplayForm(stored)) != WithoutFinalComma(stored))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TWiring wiring;
    ParseWiringLists({text, text, text, text, text, text}, wiring);
    CheckListReading(text);
    CheckNumerals(text);
    RotorNumbersFromDisplay(text);
    RotorDisplayForm(text);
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
    } catch (const TKeySheetError&) {
    }
    CheckBoard(machine);
    return 0;
}
