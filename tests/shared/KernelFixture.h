#pragma once
// Letters typed through a kernel, and a valid wiring that differs from the
// built-in one for the tests that load a wiring file: rotor k (0..4) is the
// alphabet shifted by k + 1, and the reflector (k = 5) pairs neighbours
// (1-2, 3-4, ...).

#include "EnigmaKernel.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <string>

// The lamp letters of the letters A-Z of text, pressed in turn.
inline QByteArray Type(TEnigmaKernel& kernel, const QByteArray& text) {
    QByteArray out;
    for (char c : text)
        out += static_cast<char>('A' + kernel.Encipher(c - 'A' + 1) - 1);
    return out;
}

inline TWiringTable FileTable(int k) {
    TWiringTable table{};
    for (int i = 1; i <= 26; ++i)
        table[i - 1] = k < 5 ? (i + k) % 26 + 1 : (i % 2 == 1 ? i + 1 : i - 1);
    return table;
}

inline std::string ListOf(const TWiringTable& table, const std::string& separator = ",") {
    std::string list;
    for (const auto value : table)
        list += (list.empty() ? "" : separator) + std::to_string(value);
    return list;
}

inline const char* const WiringKeys[6] = {"Rotator1", "Rotator2", "Rotator3",
                                          "Rotator4", "Rotator5", "Reflector"};

// ENIGMA.INI switched to this wiring, as a user writes it; `change` may
// spoil the six lists first.
inline QByteArray WiringFileText(const std::function<void(QList<QByteArray>&)>& change = {}) {
    QList<QByteArray> lists;
    for (int k = 0; k < 6; ++k)
        lists << QByteArray::fromStdString(ListOf(FileTable(k)));
    if (change)
        change(lists);
    QByteArray text = "[SCRAMBLER]\r\nUse=1\r\n";
    for (int k = 0; k < 6; ++k)
        text += QByteArray(WiringKeys[k]) + "=" + lists[k] + "\r\n";
    return text;
}
