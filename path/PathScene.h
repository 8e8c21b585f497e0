#pragma once
// What the path view draws for one press, read from the press's path and the
// machine's settings after it: each wheel's name, the ring labels standing at
// its contacts, its turnover contacts and whether it stepped, and the
// reflector's name. Contacts are rows 0..25, 'A'..'Z' of the entry frame.

#include "MachineSettings.h"
#include "PressPath.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TPathWheel {
    std::string_view Name;      // "III", "Beta"
    int Place = PlaceFast;      // TPlace of the settings
    int Window = 0;             // the ring label at contact A, 0..25
    std::uint32_t Turnover = 0; // bit r: the label at row r turns the next wheel over
    bool Fixed = false;         // the M4's Greek wheel, which never steps
    bool Stepped = false;
};

struct TPathScene {
    TPressPath Path;
    // Wheels in the order the current meets them on the way in, as Path's.
    std::array<TPathWheel, TPressPath::MaxWheels> Wheels{};
    // Ring labels as numbers 01..26 rather than letters.
    bool Numbered = true;
    // Own notch settings rather than the turnovers cut into historical rotors.
    bool OwnNotches = true;
    std::string Reflector; // as the windows name it; empty for Divodo's own

    int WheelCount() const { return Path.WheelCount; }
    // The ring label at contact `row` of wheel `wheel`, 0..25.
    int Label(int wheel, int row) const;
};

TPathScene MakePathScene(const TMachineSettings& settings, const TPressPath& path);
