/*
 * Holds the table of machine models and answers what each one had and which model or reflector a
 * text names. Names are compared in a folded form, so spellings used by people and by the file
 * lead to the same index.
 */
#include "MachineModel.h"

#include "StrUtil.h"
#include "Utf8.h"
#include "Wirings.h"

#include <array>

namespace {

// Rows are indexed by the value of TMachineModel. The binary number has one bit per reflector
// index, lowest first: 0b00110 takes reflectors 1 and 2.
constexpr std::array<TModelInfo, ModelCount> Models = {{
    {"", "", "Divodo's own machine", 5, false, 0b00010, 1, false},
    {"Enigma I", "enigma-i", "the Enigma I", 5, false, 0b00111, 1, false},
    {"M3", "m3", "the M3", 8, false, 0b00110, 1, true},
    {"M4", "m4", "the M4", 8, true, 0b11000, 3, true},
}};

// A reflector's name reduced to what tells it apart: letter case folded,
// hyphens as blanks, the plate's "UKW" and the umlaut's spelling left out.
std::string ReflectorKey(std::string_view text) {
    std::string key;
    // Hyphens must become blanks before the prefix test, so that "UKW-B" turns into "ukw b" and
    // then "b".
    for (const char c : NameKey(text))
        key += c == '-' ? ' ' : c;
    if (key.starts_with("ukw "))
        key.erase(0, 4);
    for (const std::string_view umlaut : {"\u00fc", "ue"}) {
        // Each replacement shortens the key, so the search ends.
        for (auto at = key.find(umlaut); at != std::string::npos; at = key.find(umlaut))
            key.replace(at, umlaut.size(), "u");
    }
    return std::string(TrimView(key));
}

} // namespace

const TModelInfo& ModelInfo(TMachineModel model) {
    return Models.at(static_cast<std::size_t>(model));
}

std::optional<TMachineModel> HistoricModelNamed(std::string_view name) {
    const auto wanted = UpperAscii(TrimView(name));
    // Skips entry 0, whose empty names would match a blank text.
    for (std::size_t k = 1; k < Models.size(); ++k) {
        if (wanted == UpperAscii(Models[k].Name) || wanted == UpperAscii(Models[k].BatchName))
            return static_cast<TMachineModel>(k);
    }
    return std::nullopt;
}

bool ModelHasReflector(TMachineModel model, int reflector) {
    // The range is tested first because a shift by a negative count or by the full width is
    // undefined.
    return reflector >= 0 && reflector < 32 && (ModelInfo(model).Reflectors >> reflector & 1U) != 0;
}

int WheelCount(TMachineModel model) {
    return ModelInfo(model).Greek ? 4 : 3;
}

bool NamesOwnMachine(std::string_view name) {
    return NameKey(name) == NameKey(OwnMachineName);
}

std::string ReflectorShown(int reflector) {
    std::string name(ReflectorKinds.at(static_cast<std::size_t>(reflector)).Name);
    if (name.ends_with(" thin"))
        name.replace(name.size() - 4, 4, "d\u00fcnn");
    return name;
}

std::optional<int> ReflectorNamed(std::string_view text) {
    const auto wanted = ReflectorKey(text);
    for (std::size_t k = 0; k < ReflectorKinds.size(); ++k) {
        const auto reflector = static_cast<int>(k);
        if (wanted == ReflectorKey(ReflectorKinds[k].Name) ||
            wanted == ReflectorKey(ReflectorShown(reflector)))
            return reflector;
    }
    return std::nullopt;
}
