/*
 * Picks the window positions and wheel names out of the settings and hands them to TraceLine with
 * the path.
 */
#include "TraceText.h"

#include "PathTrace.h"

std::string TraceText(const TMachineSettings& settings, const TPressPath& path) {
    const TTriple& at = settings.Positions();
    const std::string windows =
        TraceWindows(settings.Model(), {at[PlaceSlow], at[PlaceMiddle], at[PlaceFast]},
                     settings.GreekPosition());
    const bool own = settings.Model() == TMachineModel::Divodo;
    // Names run from fast to slow here, while the windows above run from slow to fast.
    return TraceLine(windows,
                     own ? TraceNames({settings.Rotors()[PlaceFast], settings.Rotors()[PlaceMiddle],
                                       settings.Rotors()[PlaceSlow]})
                         : TraceNames(settings.HistoricKey()),
                     path);
}
