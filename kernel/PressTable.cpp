#include "PressTable.h"

#include "PathTrace.h"

#include "StrUtil.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t Letters = 26;
constexpr std::size_t StateCount = Letters * Letters * Letters;
constexpr std::uint16_t Unseen = 0xFFFF;

// A-Z for a-z, every other byte itself.
constexpr std::array<std::uint8_t, 256> UpperCase = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = static_cast<std::uint8_t>(UpperAscii(static_cast<char>(c)));
    return table;
}();

using TPositions = TSteppingMachine::TPositions;

std::size_t StateOf(const TPositions& p) {
    return static_cast<std::size_t>(((p.Slow - 1) * Letters + p.Middle - 1) * Letters + p.Fast - 1);
}

bool InRange(std::int32_t position) {
    return position >= 1 && position <= Letters;
}

} // namespace

TKernelPresses::TPositions TKernelPresses::Positions() const {
    return {Kernel.PositionSlow, Kernel.PositionMiddle, Kernel.PositionFast};
}

void TKernelPresses::SetPositions(const TPositions& positions) {
    Kernel.PositionSlow = positions.Slow;
    Kernel.PositionMiddle = positions.Middle;
    Kernel.PositionFast = positions.Fast;
}

char TKernelPresses::Press(char key) {
    return static_cast<char>('A' + Kernel.Encipher(key - 'A' + 1) - 1);
}

std::string TKernelPresses::WindowText() const {
    return TraceWindows(TMachineModel::Divodo, Positions());
}

TWheelNames TKernelPresses::WheelNames() const {
    return TraceNames(Kernel);
}

TPressPath TKernelPresses::PressTraced(char key) {
    return Kernel.EncipherTraced(key - 'A' + 1);
}

void EncipherBytes(TSteppingMachine& machine, char* text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<char>(UpperCase[static_cast<unsigned char>(text[i])]);
        text[i] = c >= 'A' && c <= 'Z' ? machine.Press(c) : c;
    }
}

bool TPressTable::Fits(const TSteppingMachine& machine) {
    const auto p = machine.Positions();
    return machine.OnlyRotorsMove() && InRange(p.Slow) && InRange(p.Middle) && InRange(p.Fast);
}

TPressTable::TPressTable(TSteppingMachine& machine)
    : Machine(machine), RowOfState(StateCount, Unseen) {
    const auto p = machine.Positions();
    NextSlow = p.Slow;
    NextMiddle = p.Middle;
    NextFast = p.Fast;
}

void TPressTable::Extend(std::size_t rows) {
    const auto start = Machine.Positions();
    TPositions state{NextSlow, NextMiddle, NextFast};
    try {
        Rows.reserve(std::max(Rows.capacity(), (std::min(rows, StateCount) + 1) * RowSize));
        for (; RowCount < rows; ++RowCount) {
            const auto seen = RowOfState[StateOf(state)];
            if (seen != Unseen) {
                LoopStart = seen;
                Closed = true;
                break;
            }
            RowOfState[StateOf(state)] = static_cast<std::uint16_t>(RowCount);
            TPositions next{};
            Rows.resize(RowCount * RowSize);
            for (char key = 'A'; key <= 'Z'; ++key) {
                Machine.SetPositions(state);
                Rows.push_back(static_cast<std::uint8_t>(Machine.Press(key)));
                next = Machine.Positions();
            }
            Rows.resize((RowCount + 1) * RowSize, 0);
            state = next;
        }
        // A spare row past the end, read (not used) by a byte after the last letter.
        Rows.resize((RowCount + 1) * RowSize, 0);
    } catch (...) {
        Machine.SetPositions(start);
        throw;
    }
    NextSlow = state.Slow;
    NextMiddle = state.Middle;
    NextFast = state.Fast;
    Machine.SetPositions(start);
}

void TPressTable::Encipher(char* text, std::size_t size) {
    if (!Closed) {
        const auto letters = static_cast<std::size_t>(std::count_if(text, text + size, [](char c) {
            return static_cast<unsigned>(UpperCase[static_cast<unsigned char>(c)]) - 'A' <
                   static_cast<unsigned>(Letters);
        }));
        Extend(Press + letters);
        // The walk may have closed just where the last text left off.
        if (Closed && Press == RowCount)
            Press = LoopStart;
    }
    const std::uint8_t* rows = Rows.data();
    const std::size_t end = RowCount * RowSize;
    // Before the walk is closed there are rows enough for this text, and
    // the end is only reached after its last letter.
    const std::size_t loop = Closed ? LoopStart * RowSize : end;
    std::size_t row = Press * RowSize;
    // Without branches on the text: a letter takes its lamp letter from the
    // row and moves to the next row; any other byte stays.
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = UpperCase[static_cast<unsigned char>(text[i])];
        const unsigned index = static_cast<unsigned>(c) - 'A';
        const bool letter = index < Letters;
        const auto lamp = rows[row + (letter ? index : 0)];
        text[i] = static_cast<char>(letter ? lamp : c);
        row += letter ? RowSize : 0;
        row = row == end ? loop : row;
    }
    Press = row / RowSize;
}
