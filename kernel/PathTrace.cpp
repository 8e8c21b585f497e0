/*
 * Writes one recorded key press as a line of text: the windows, the key, each stage the current
 * passes, and the lamp. TraceWindows makes the opening text and TraceNames the wheel names, both
 * of which TraceLine takes beside the path. Names and path count the wheels from the fast one, as
 * the current meets them.
 */
#include "PathTrace.h"

#include "HistoricMachine.h"
#include "Wirings.h"

#include <stdexcept>

namespace {

// Positions count from 1: 1 gives A and 26 gives Z.
char LetterOf(std::int32_t position) {
    return static_cast<char>('A' + position - 1);
}

std::string TwoDigits(std::int32_t position) {
    const auto digits = std::to_string(position);
    return digits.size() < 2 ? "0" + digits : digits;
}

// A stage as "NAME:in>out".
void AddStage(std::string& line, std::string_view name, char in, char out) {
    line += ' ';
    line += name;
    line += ':';
    line += in;
    line += '>';
    line += out;
}

} // namespace

// Positions 1, 7, 26 give "01-07-26" on Divodo's own machine and "AGZ" on a historical one.
// `greek` counts only for a model with a Greek wheel, where 2 would make it "BAGZ".
std::string TraceWindows(TMachineModel model, const TSteppingMachine::TPositions& positions,
                         std::int32_t greek) {
    const std::array<std::int32_t, 3> shown = {positions.Slow, positions.Middle, positions.Fast};
    if (model == TMachineModel::Divodo)
        return TwoDigits(shown[0]) + "-" + TwoDigits(shown[1]) + "-" + TwoDigits(shown[2]);
    std::string windows;
    if (ModelInfo(model).Greek)
        windows += LetterOf(greek);
    for (const auto position : shown)
        windows += LetterOf(position);
    return windows;
}

std::string TraceLine(std::string_view windows,
                      const std::array<std::string_view, TPressPath::MaxWheels>& names,
                      const TPressPath& path) {
    std::string line(windows);
    line += " key:";
    line += path.Key;
    const std::string_view board = path.Uhr ? "uhr" : "plug";
    // `in` carries the letter that left the last stage written, so a stage that is left out leaves
    // no gap in the chain.
    char in = path.Key;
    if (path.Plugboard) {
        AddStage(line, board, in, path.PlugIn);
        in = path.PlugIn;
    }
    if (!path.PlainEntry) {
        AddStage(line, "etw", in, path.EntryIn);
        in = path.EntryIn;
    }
    for (int k = 0; k < path.WheelCount; ++k) {
        const auto wheel = static_cast<std::size_t>(k);
        AddStage(line, names[wheel], in, path.Forward[wheel]);
        in = path.Forward[wheel];
    }
    AddStage(line, "refl", in, path.Reflected);
    in = path.Reflected;
    // The way back meets the wheels in reverse, the leftmost first.
    for (int k = path.WheelCount - 1; k >= 0; --k) {
        const auto wheel = static_cast<std::size_t>(k);
        AddStage(line, names[wheel], in, path.Backward[wheel]);
        in = path.Backward[wheel];
    }
    if (!path.PlainEntry) {
        AddStage(line, "etw", in, path.EntryOut);
        in = path.EntryOut;
    }
    // The plugboard's second pass ends at the lamp, so the path has no separate letter for it.
    if (path.Plugboard)
        AddStage(line, board, in, path.Lamp);
    line += " lamp:";
    line += path.Lamp;
    return line;
}

TWheelNames TraceNames(const THistoricKey& key) {
    // The key lists its rotors leftmost first.
    const auto count = static_cast<std::size_t>(WheelCount(key.Model));
    TWheelNames names{};
    // Turns the order round: on the M4 the Greek wheel, place 0 of the key, becomes name 3, and
    // the fast rotor, place 3, becomes name 0. With three wheels the names beyond them stay empty.
    for (std::size_t place = 0; place < count; ++place)
        names[count - 1 - place] = RotorKinds.at(static_cast<std::size_t>(key.Rotors[place])).Name;
    return names;
}

TWheelNames TraceNames(const std::array<std::int32_t, 3>& ownRotors) {
    TWheelNames names{};
    for (std::size_t wheel = 0; wheel < ownRotors.size(); ++wheel) {
        // Checked before the - 1 below, since a 0 would otherwise turn into a huge index.
        if (ownRotors[wheel] < 1 || ownRotors[wheel] > 5)
            throw std::out_of_range("rotor number " + std::to_string(ownRotors[wheel]) +
                                    " outside 1..5");
        names[wheel] = RotorKinds[static_cast<std::size_t>(ownRotors[wheel] - 1)].Name;
    }
    return names;
}

TWheelNames TraceNames(const TEnigmaKernel& kernel) {
    // Fast rotor first, the order in which the path counts its wheels.
    return TraceNames({kernel.RotatorFast, kernel.RotatorMiddle, kernel.RotatorSlow});
}
