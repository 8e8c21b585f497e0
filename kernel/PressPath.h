#pragma once
// One key press as the current runs through the machine, for showing and
// tracing it. Every letter names a fixed contact of the entry frame, 'A' for
// the first, not a letter of a rotor's own ring.

#include <array>
#include <string_view>

struct TPressPath {
    // Wheels in the order the current meets them on the way in: fast,
    // middle, slow, then the M4's Greek wheel.
    static constexpr int MaxWheels = 4;

    char Key = 'A';
    char PlugIn = 'A'; // out of the plugboard (or the Uhr) on the way in
    // Out of the entry wheel on the way in and on the way back, where it is
    // not wired plainly (the commercial machines' keyboard order).
    char EntryIn = 'A';
    char EntryOut = 'A';
    // Out of each wheel on the way in; the way into wheel k is the way out
    // of wheel k - 1 (the plugboard for the fast one).
    std::array<char, MaxWheels> Forward{};
    char Reflected = 'A'; // out of the reflector
    // Out of each wheel on the way back, indexed as Forward: the way back
    // runs from wheel WheelCount - 1 down to the fast one.
    std::array<char, MaxWheels> Backward{};
    char Lamp = 'A'; // out of the plugboard on the way back
    int WheelCount = 3;
    // What the machine had between the keys and the rotors.
    bool PlainEntry = true;
    bool Plugboard = true;
    bool Uhr = false;

    // The stepping of this press, done before the current ran.
    std::array<bool, MaxWheels> Stepped{};
    // The middle rotor stepped from its own turnover letter and carried the
    // slow rotor along: the second of its two steps in a row when the
    // press before stepped it there.
    bool DoubleStep = false;
};

// The name of each wheel, fast first as in TPressPath.
using TWheelNames = std::array<std::string_view, TPressPath::MaxWheels>;
