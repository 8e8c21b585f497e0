#include "TraceText.h"

#include "PathTrace.h"
#include "Wirings.h"

#include <cstddef>

namespace {

// Divodo's own rotors by their numbers 1..5, fast first, as the trace names them.
TWheelNames OwnNames(const TMachineSettings& settings) {
    TWheelNames names{};
    for (std::size_t wheel = 0; wheel < PlaceCount; ++wheel) {
        const std::int32_t rotor = settings.Rotors()[PlaceFast - wheel];
        names[wheel] = RotorKinds.at(static_cast<std::size_t>(rotor - 1)).Name;
    }
    return names;
}

} // namespace

std::string TraceText(const TMachineSettings& settings, const TPressPath& path) {
    const TTriple& at = settings.Positions();
    const std::string windows =
        TraceWindows(settings.Model(), {at[PlaceSlow], at[PlaceMiddle], at[PlaceFast]},
                     settings.GreekPosition());
    const bool own = settings.Model() == TMachineModel::Divodo;
    return TraceLine(windows, own ? OwnNames(settings) : TraceNames(settings.HistoricKey()), path);
}
