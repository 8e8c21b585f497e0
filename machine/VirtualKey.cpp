#include "VirtualKey.h"

#include <array>
#include <utility>

namespace {

// Numeric-pad keys that are not digits, with their virtual-key codes
// (multiply, add, separator, subtract, decimal point, divide).
constexpr std::array<std::pair<int, int>, 6> PadOperators{{
    {Qt::Key_Asterisk, 0x6A},
    {Qt::Key_Plus, 0x6B},
    {Qt::Key_Comma, 0x6C},
    {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},
    {Qt::Key_Slash, 0x6F},
}};

int PadKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x60 + (qtKey - Qt::Key_0);
    for (const auto& [key, code] : PadOperators) {
        if (key == qtKey)
            return code;
    }
    return 0;
}

} // namespace

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::KeypadModifier))
        return PadKey(qtKey);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // Qt uses the capital's code, as the virtual keys do
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Space)
        return 0x20;
    return 0;
}
