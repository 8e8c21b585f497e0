// The comma-list readers on any text: no crash, no endless loop, and no
// plug list leaves the plugboard inconsistent.
#include "EnigmaKernel.h"
#include "KeySheet.h"
#include "MachineSettings.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

struct TTarget : TKeySheetTarget {
    TMachineSettings Settings;
    TPlugboard Board;
    void SetRotor(int place, std::int32_t n) override { Settings.ChooseRotor(place, n - 1); }
    void SetRing(int place, std::int32_t v) override { Settings.Ring.at(place) = v; }
    void SetNotch(int place, std::int32_t v) override { Settings.Notch.at(place) = v; }
    void SetPosition(int place, std::int32_t v) override { Settings.Position.at(place) = v; }
    void UnplugAll() override { Board.UnplugAll(); }
    void ClickSocket(int index) override { Board.Click(index); }
};

void CheckBoard(const TPlugboard& board) {
    for (const auto& s : board.Sockets) {
        const auto& other = board.Sockets[static_cast<std::size_t>(s.Partner - 1)];
        if (other.Partner != s.Number || s.Plugged != (s.Partner != s.Number))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string list = text;
    std::int32_t value = 0;
    while (TEnigmaKernel::TakeWiringNumber(list, value)) {
    }
    PlugPairsDisplay(text);
    AsClicked({text, text, text, text, text});

    TTarget target;
    ApplyRotorList(text, target);
    ApplyRingList(text, target);
    ApplyPositionList(text, target);
    const auto& r = target.Settings.Rotor;
    if (r[0] == r[1] || r[1] == r[2] || r[0] == r[2])
        std::abort();
    try {
        ApplyPlugList(text, target);
    } catch (const std::out_of_range&) {
    }
    CheckBoard(target.Board);
    return 0;
}
