#pragma once
// The machines of the Enigma family as data: each one's entry wheel, rotor
// set, reflectors, stepping and what it had besides (plugboard, Uhr,
// rewirable reflector, letter counter). Adding a machine is a row here.

#include "Wirings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// A rotor or a reflector: its wiring in the usual notation (position i, A =
// 0, holds the letter contact i is wired to) and, for a rotor, the letters in
// its window just before a press that carries the next one.
using TWheelKind = TRotorKind;

enum class TStepping : std::uint8_t {
    Lever, // pawls and notches: the middle rotor's double step
    Gear,  // an odometer: a carry out of the left rotor moves the reflector
};

enum class TReflectorMotion : std::uint8_t {
    Fixed,    // no position of its own
    Settable, // set by hand to any of 26 positions, still while typing
    Moving,   // settable, and stepped by the carry of the left rotor
};

struct TMachineKind {
    // As the windows and key sheets name it, and as the command line does.
    std::string_view Name, BatchName;
    // The contact each key is wired to: contact n is the n-th letter here.
    std::string_view EntryWheel;
    std::span<const TWheelKind> Rotors;
    // The M4's fourth rotor, which stands left of the others and never steps.
    std::span<const TWheelKind> Greek;
    std::span<const TWheelKind> Reflectors;
    TReflectorMotion ReflectorMotion;
    TStepping Stepping;
    bool Plugboard, RewirableReflector, Uhr;
    // Rings and windows lettered A-Z rather than numbered 01-26.
    bool Lettered;
    bool LetterCounter;
    // Whether a published test vector confirms the wiring.
    bool Confirmed;
};

inline constexpr std::string_view PlainEntry = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view KeyboardEntry = "QWERTZUIOASDFGHJKPYXCVBNML";

// Every machine of the family, the Enigma I first.
std::span<const TMachineKind> MachineKinds();
// A machine by its Name or BatchName, letter case and blanks at the ends
// free; "Zaehlwerk" and "zahlwerk" name the Zählwerk too.
std::optional<std::size_t> MachineKindNamed(std::string_view name);
