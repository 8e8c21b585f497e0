#pragma once
// What keeps a key sheet's value from being applied, as data: which key,
// which kind of fault and the values it names. The command line words it in
// English; each window words it in the interface's language.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class TSheetFault : std::uint8_t {
    MissingNumber,     // the highest number
    MissingNumbers,    // how many, the highest number
    NotNumber,         // the highest number
    NotNumbers,        // how many, the highest number
    MissingName,       // the choices
    NotName,           // the choices
    ReflectorNotTaken, // the machine, the choices
    RotorNotTaken,     // the machine, the rotor's numeral
    RotorTwice,        // the rotor's numeral
    PlugNotJoinedBack, // the socket, its partner
    PlugNoSocket,      // the socket, its partner
    GreekNotTaken,     // the machine
    KeyTwice,
    ControlCharacter,
};

// A value of a sheet that does not read or names what its machine did not
// have. Values fill the wording's %1, %2 ... in order; the choices, when
// there are any, fill the place after them. what() is the English wording.
class TKeySheetError : public std::invalid_argument {
  public:
    TKeySheetError(std::string key, TSheetFault fault, std::vector<std::string> values = {},
                   std::vector<std::string> choices = {});

    std::string Key;
    TSheetFault Fault;
    std::vector<std::string> Values;
    std::vector<std::string> Choices;
};

// The English wording of a fault, with %1, %2 ... for its values and its
// choices; the windows translate it.
const char* SheetFaultWording(TSheetFault fault);
// The wording with the values put in, the choices joined by ", " and
// `lastJoin` before the last one ("A, B or C").
std::string FilledWording(const std::string& wording, const std::vector<std::string>& values,
                          const std::vector<std::string>& choices, std::string_view lastJoin);
