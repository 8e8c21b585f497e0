#pragma once
// The published wirings of the service rotors and reflectors, with the
// turnover letters of each rotor: the one table that Divodo's own built-in
// rotors and the historical machines both read.

#include <array>
#include <cstddef>
#include <string_view>

struct TRotorKind {
    std::string_view Name, Wiring, Turnovers;
};

// Rotors I-V served every machine, VI-VIII the navy's; Beta and Gamma stood
// only in the leftmost place of the M4.
inline constexpr std::array<TRotorKind, 10> RotorKinds = {{
    {"I", "EKMFLGDQVZNTOWYHXUSPAIBRCJ", "Q"},
    {"II", "AJDKSIRUXBLHWTMCQGZNPYFVOE", "E"},
    {"III", "BDFHJLCPRTXVZNYEIWGAKMUSQO", "V"},
    {"IV", "ESOVPZJAYQUIRHXLNFTGKDCMWB", "J"},
    {"V", "VZBRGITYUPSDNHLXAWMJQOFECK", "Z"},
    {"VI", "JPGVOUMFYQBENHZRDKASXLICTW", "ZM"},
    {"VII", "NZJHGRCXMYSWBOUFAIVLPEKQDT", "ZM"},
    {"VIII", "FKQHTLXOCBJSPDZRAMEWNIUYGV", "ZM"},
    {"Beta", "LEYJVCNIXWPBQMDRTAKZGFUHOS", ""},
    {"Gamma", "FSOKANUERHMBTIYCWLQPZXVGJD", ""},
}};
// The kinds from which the M4's leftmost place takes its wheel.
inline constexpr std::size_t FirstGreekKind = 8;
inline constexpr std::size_t GreekKindCount = 2;

// Names as key sheets write them; the command line writes "b-thin", "c-thin".
// A reflector has no turnovers.
inline constexpr std::array<TRotorKind, 5> ReflectorKinds = {{
    {"A", "EJMZALYXVBWFCRQUONTSPIKHGD", ""},
    {"B", "YRUHQSLDPXNGOKMIEBFZCWVJAT", ""},
    {"C", "FVPJIAOYEDRZXWGCTKUQSBNMHL", ""},
    {"B thin", "ENKQAUYWJICOPBLMDXZVFTHRGS", ""},
    {"C thin", "RDOBJNTKVEHMLFCWZAXGYIPSUQ", ""},
}};
inline constexpr std::size_t ReflectorB = 1;
