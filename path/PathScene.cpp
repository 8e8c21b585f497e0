/*
 * Gathers one press into plain values for drawing. MakePathScene walks the wheels in the path's
 * order, and WheelAt turns each into a settings place, looks up its kind there and converts the
 * settings' counting from 1 into labels counting from 0.
 */
#include "PathScene.h"

#include "Wirings.h"

#include <cstddef>

namespace {

constexpr int Letters = 26;

// The settings' place of the wheel the current meets k-th on the way in.
int PlaceOf(int wheel) {
    // Places count down as the current goes inward: wheel 0 is at PlaceFast, wheel 1 one below it.
    return wheel < PlaceCount ? PlaceFast - wheel : PlaceGreek;
}

const TRotorKind& KindAt(const TMachineSettings& settings, int place) {
    // Rotor numbers start at 1 and the table at 0, so rotor 1 takes entry 0.
    const std::size_t kind = place == PlaceGreek
                                 ? FirstGreekKind + static_cast<std::size_t>(settings.Greek())
                                 : static_cast<std::size_t>(settings.Rotors()[place] - 1);
    return RotorKinds.at(kind);
}

// The rows whose labels turn the next wheel over, for labels 0..25 (bit n).
std::uint32_t RowsOf(std::uint32_t labels, int window) {
    std::uint32_t rows = 0;
    for (int row = 0; row < Letters; ++row) {
        // Row r shows label (window + r) % 26: with window 24, label 1 stands at row 3, since 27 %
        // 26 is 1.
        if ((labels >> ((window + row) % Letters) & 1U) != 0)
            rows |= 1U << row;
    }
    return rows;
}

std::uint32_t TurnoverLabels(const TMachineSettings& settings, int place,
                             std::string_view letters) {
    // The notch counts from 1, so notch 1 sets bit 0; the kind's letters are not used here.
    if (settings.Model() == TMachineModel::Divodo)
        return 1U << (settings.Notches()[place] - 1);
    std::uint32_t labels = 0;
    for (const char letter : letters)
        labels |= 1U << (letter - 'A');
    return labels;
}

TPathWheel WheelAt(const TMachineSettings& settings, const TPressPath& path, int wheel) {
    TPathWheel shown;
    shown.Place = PlaceOf(wheel);
    const TRotorKind& kind = KindAt(settings, shown.Place);
    shown.Name = kind.Name;
    shown.Fixed = shown.Place == PlaceGreek;
    shown.Window = (shown.Fixed ? settings.GreekPosition() : settings.Positions()[shown.Place]) - 1;
    // Needs Window set above, as the rows are counted from it; the Greek wheel keeps an empty
    // mask.
    if (!shown.Fixed)
        shown.Turnover =
            RowsOf(TurnoverLabels(settings, shown.Place, kind.Turnovers), shown.Window);
    shown.Stepped = path.Stepped[static_cast<std::size_t>(wheel)];
    return shown;
}

} // namespace

int TPathScene::Label(int wheel, int row) const {
    return (Wheels[static_cast<std::size_t>(wheel)].Window + row) % Letters;
}

TPathScene MakePathScene(const TMachineSettings& settings, const TPressPath& path) {
    TPathScene scene;
    scene.Path = path;
    for (int wheel = 0; wheel < path.WheelCount; ++wheel)
        scene.Wheels[static_cast<std::size_t>(wheel)] = WheelAt(settings, path, wheel);
    const TModelInfo& model = ModelInfo(settings.Model());
    scene.Numbered = !model.Lettered;
    scene.OwnNotches = settings.Model() == TMachineModel::Divodo;
    if (!scene.OwnNotches)
        scene.Reflector = ReflectorShown(settings.Reflector());
    return scene;
}
