#include "MachineModel.h"

#include "StrUtil.h"

#include <array>

namespace {

constexpr std::array<TModelInfo, ModelCount> Models = {{
    {"", "", "Divodo's own machine", 5, false, 0b00010, 1, false},
    {"Enigma I", "enigma-i", "the Enigma I", 5, false, 0b00111, 1, false},
    {"M3", "m3", "the M3", 8, false, 0b00110, 1, true},
    {"M4", "m4", "the M4", 8, true, 0b11000, 3, true},
}};

} // namespace

const TModelInfo& ModelInfo(TMachineModel model) {
    return Models.at(static_cast<std::size_t>(model));
}

std::optional<TMachineModel> HistoricModelNamed(std::string_view name) {
    const auto wanted = UpperAscii(TrimView(name));
    for (std::size_t k = 1; k < Models.size(); ++k) {
        if (wanted == UpperAscii(Models[k].Name) || wanted == UpperAscii(Models[k].BatchName))
            return static_cast<TMachineModel>(k);
    }
    return std::nullopt;
}

bool ModelHasReflector(TMachineModel model, int reflector) {
    return reflector >= 0 && reflector < 32 && (ModelInfo(model).Reflectors >> reflector & 1U) != 0;
}

int WheelCount(TMachineModel model) {
    return ModelInfo(model).Greek ? 4 : 3;
}
