#include "SheetFault.h"

#include <array>
#include <utility>

// The wordings are marked for the windows' translation; the core itself
// has no translation and keeps them as they stand.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

// One wording for each fault, in the order of TSheetFault.
constexpr std::array<const char*, 14> Wordings = {
    QT_TRANSLATE_NOOP("TSheetFault", "missing: expected one number 1-%1"),
    QT_TRANSLATE_NOOP("TSheetFault", "missing: expected %1 numbers 1-%2 separated by commas"),
    QT_TRANSLATE_NOOP("TSheetFault", "expected one number 1-%1"),
    QT_TRANSLATE_NOOP("TSheetFault", "expected %1 numbers 1-%2 separated by commas"),
    QT_TRANSLATE_NOOP("TSheetFault", "missing: expected %1"),
    QT_TRANSLATE_NOOP("TSheetFault", "expected %1"),
    QT_TRANSLATE_NOOP("TSheetFault", "the %1 takes %2"),
    QT_TRANSLATE_NOOP("TSheetFault", "the %1 had no rotor %2"),
    QT_TRANSLATE_NOOP("TSheetFault", "rotor %1 is used twice"),
    QT_TRANSLATE_NOOP("TSheetFault", "socket %1 is joined to %2, which is not joined back"),
    QT_TRANSLATE_NOOP("TSheetFault", "socket %1 is joined to %2, which is no socket"),
    QT_TRANSLATE_NOOP("TSheetFault", "the %1 had no Greek wheel"),
    QT_TRANSLATE_NOOP("TSheetFault", "given twice"),
    QT_TRANSLATE_NOOP("TSheetFault", "holds a control character"),
};

std::string Joined(const std::vector<std::string>& choices, std::string_view lastJoin) {
    std::string joined;
    for (std::size_t k = 0; k < choices.size(); ++k) {
        if (k > 0)
            joined += k + 1 == choices.size() ? " " + std::string(lastJoin) + " " : ", ";
        joined += choices[k];
    }
    return joined;
}

// Replaces %n by the n-th of the texts, 1-based; other text stays.
std::string Filled(const std::string& wording, const std::vector<std::string>& texts) {
    std::string out;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        const char next = i + 1 < wording.size() ? wording[i + 1] : '\0';
        const auto n = static_cast<std::size_t>(next - '0');
        if (wording[i] != '%' || next < '1' || next > '9' || n > texts.size()) {
            out += wording[i];
            continue;
        }
        out += texts[n - 1];
        ++i;
    }
    return out;
}

} // namespace

TKeySheetError::TKeySheetError(std::string key, TSheetFault fault, std::vector<std::string> values,
                               std::vector<std::string> choices)
    : std::invalid_argument(FilledWording(SheetFaultWording(fault), values, choices, "or")),
      Key(std::move(key)), Fault(fault), Values(std::move(values)), Choices(std::move(choices)) {}

const char* SheetFaultWording(TSheetFault fault) {
    return Wordings.at(static_cast<std::size_t>(fault));
}

std::string FilledWording(const std::string& wording, const std::vector<std::string>& values,
                          const std::vector<std::string>& choices, std::string_view lastJoin) {
    auto texts = values;
    if (!choices.empty())
        texts.push_back(Joined(choices, lastJoin));
    return Filled(wording, texts);
}
