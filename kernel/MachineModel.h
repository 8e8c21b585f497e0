#pragma once
// The machines that Divodo can be: its own machine, and the historical
// three-rotor Enigma I, naval M3 and four-rotor M4. What each had: which
// rotors, which reflectors, the fourth (Greek) wheel, and whether its rings
// and windows were numbered or lettered.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TMachineModel : std::uint8_t { Divodo, EnigmaI, M3, M4 };

struct TModelInfo {
    // As key sheets and the settings file write it ("" for Divodo's own), and
    // as the command line does.
    std::string_view Name, BatchName;
    // "the Enigma I", for messages.
    std::string_view Shown;
    // Rotors I.. it took, 5 or 8.
    int RotorChoices;
    bool Greek;
    // Bit k: reflector k of ReflectorKinds (Wirings.h).
    std::uint32_t Reflectors;
    std::uint8_t DefaultReflector;
    // Rings and windows lettered A-Z, as on the naval machines, instead of 01-26.
    bool Lettered;
};

inline constexpr int ModelCount = 4;

const TModelInfo& ModelInfo(TMachineModel model);
// A historical model by its Name or its BatchName, letter case free; none
// for any other text.
std::optional<TMachineModel> HistoricModelNamed(std::string_view name);
bool ModelHasReflector(TMachineModel model, int reflector);
// The rotor places of the model: 4 for the M4 (its Greek wheel), else 3.
int WheelCount(TMachineModel model);

// Divodo's own machine as the settings file names it; a key sheet that names
// it is a sheet of Divodo's own machine.
inline constexpr std::string_view OwnMachineName = "Divodo";
// Whether the text names Divodo's own machine, letter case free.
bool NamesOwnMachine(std::string_view name);

// A reflector as every window shows it: "B dünn", as its plate named it.
std::string ReflectorShown(int reflector);
// The reflector of ReflectorKinds (Wirings.h) that a text names, in any form
// the program shows or writes: "B thin" as key sheets write it, "B dünn" or
// "UKW B dünn" as the windows show it, "b-thin" as the command line writes
// it; letter case free, and the umlaut written "ue" or "u" as well.
std::optional<int> ReflectorNamed(std::string_view text);
