#pragma once
// One key press as a line of text, for the command line's trace and the
// path window's accessible text: the windows after the press's step, then
// the letter at every stage of the current.

#include "MachineModel.h"
#include "PressPath.h"
#include "PressTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct THistoricKey;

// The window text after the press's step, slow rotor first (the M4's Greek wheel first).
// Letters for the historical models, "ABD" or "VJNA"; two-digit numbers
// joined by '-' for Divodo's own machine, "01-02-04". The positions are
// 1..26 as TSteppingMachine gives them; `greek` is the Greek wheel's, shown
// on the M4 only.
std::string TraceWindows(TMachineModel model, const TSteppingMachine::TPositions& positions,
                         std::int32_t greek = 1);

// "ABD key:Q plug:Q>Q III:Q>X II:X>N I:N>W refl:W>V I:V>I II:I>A III:A>Y plug:Y>Y lamp:Y":
// the windows, the key, the plugboard (or the Uhr, "uhr:"), the entry wheel
// where it is not plain ("etw:"), each wheel on the way in from the fast
// one, the reflector, each wheel on the way back to the fast one, the entry
// wheel, the plugboard, the lamp. A machine without a plugboard has no
// "plug:" stages.
std::string TraceLine(std::string_view windows,
                      const std::array<std::string_view, TPressPath::MaxWheels>& names,
                      const TPressPath& path);

// The wheels' names as TraceLine takes them: the rotors of a historical
// key ("III", "Beta"), or the Roman numerals of Divodo's own rotor numbers
// 1..5; std::out_of_range for a number outside them.
TWheelNames TraceNames(const THistoricKey& key);
// Divodo's own rotors by their numbers 1..5, fast first; std::out_of_range
// outside.
TWheelNames TraceNames(const std::array<std::int32_t, 3>& ownRotors);
TWheelNames TraceNames(const TEnigmaKernel& kernel);
