#pragma once
// Key sheets: the five comma lists of one named set of machine settings, as
// the codebook file keeps them, their display forms, and the rules by which a
// sheet's lists are applied to a machine.

#include "SheetFault.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TIniFile;
class TIniText;
class TMachineSettings;

// A sheet of Divodo's own machine has the first five keys. A sheet of a
// historical machine names it in "Machine" and adds its reflector and, for
// the M4, its Greek wheel; its rotor numbers run 1..8 (VI = 6 .. VIII = 8),
// and its "Notch" tells the rotors' turnovers and is not read back.
struct TKeySheet {
    std::string Rotator{};       // "Rotator"
    std::string NumberRing{};    // "Number ring"
    std::string Notch{};         // "Notch"
    std::string Position{};      // "Position"
    std::string Plugboard{};     // "Plugboard"
    std::string Machine{};       // "Machine": "Enigma I", "M3", "M4"; empty for Divodo's own
    std::string Reflector{};     // "Reflector": "A", "B", "C", "B thin", "C thin"
    std::string GreekWheel{};    // "Greek wheel": "Beta" or "Gamma"
    std::string GreekRing{};     // "Greek ring": one number 1..26
    std::string GreekPosition{}; // "Greek position": one number 1..26
    // The keys above that the section gives more than once, as the table
    // names them; each is read from its first line.
    std::vector<std::string> Repeated{};
};

// Reads the keys of section `name`; missing keys read as empty.
TKeySheet ReadKeySheet(const TIniText& text, const std::string& name);
// The same from one reading of the file; a file that cannot be read reads as empty.
TKeySheet ReadKeySheet(const TIniFile& file, const std::string& name);
// The section name a sheet is stored under: the name trimmed, and every
// character a section header cannot hold safely (a "]", a control character
// such as a line break, a leading "[" or ";") replaced by "_", so that no name
// can end the header early or start a line of its own.
std::string SheetSectionName(std::string_view name);
// A sheet as it was stored: its name in the file, which is not the name given
// when characters were replaced or a sheet of the same name in another letter
// case took the values, and whether a sheet of that name was replaced.
struct TStoredSheet {
    std::string Name;
    bool Replaced = false;
};
// Writes the keys in their fixed order into section SheetSectionName(name)
// with one replacement of the file: the five keys for Divodo's own machine
// (a historical sheet's keys of that name go), the historical keys too for a
// historical machine. Throws TIniWriteError and leaves the file as it was.
TStoredSheet WriteKeySheet(TIniFile& file, const std::string& name, const TKeySheet& sheet);
// Sheet names are the same as the codebook file matches them: trimmed, and
// without regard to letter case in any script (NameKey).
bool SameSheetName(std::string_view a, std::string_view b);
// The order of the codebook's list: without regard to letter case; names
// that differ only in case by their bytes.
void SortSheetNames(std::vector<std::string>& names);
// The sheet of the machine's settings; a pending socket counts as free.
TKeySheet ComposeKeySheet(const TMachineSettings& machine);
// Whether the sheet names a historical machine: a "Machine" that is not
// empty and does not name Divodo's own.
bool IsHistoricSheet(const TKeySheet& sheet);
// Sets the machine from a historical sheet, all or nothing: a value that is
// missing or does not read, a key given twice, a value holding a control
// character, or a value for what the machine did not have (a Greek wheel on
// a three-rotor machine) throws TKeySheetError and changes nothing. Its
// numbers are decimal digits, blanks around them and a comma after the last
// one allowed.
void ApplyHistoricSheet(const TKeySheet& sheet, TMachineSettings& machine);

// Reading rule of a comma list: trims the list, then takes the number before
// the first comma (or the whole rest). On failure gives the default and false,
// leaving the list trimmed but otherwise unchanged. The list is a view that
// moves on through the text, so a whole list is read in linear time.
bool NextListNumber(std::string_view& list, std::int32_t& value, std::int32_t defaultValue);

// Each number followed by a comma: {1,2,4} gives "1,2,4,".
std::string ComposeList(std::span<const std::int32_t> numbers);

// The rotors' numerals, rotor 1 first, as the lists and the codebook show them.
inline constexpr std::array<const char*, 8> RotorNumerals = {"I", "II", "III", "IV",
                                                             "V", "VI", "VII", "VIII"};

// Display forms of the codebook page. Rotors VI-VIII are numerals only for
// a historical sheet.
std::string RotorDisplayForm(const std::string& stored,
                             bool historic = false); // "1,2,6," -> "I,II,VI"
std::string RotorNumbersFromDisplay(const std::string& shown,
                                    bool historic = false); // "I,II,VI" -> "1,2,6"
// A list as the codebook shows it: trimmed, and without the comma after
// its last number, so that a list written without one loses nothing.
std::string WithoutFinalComma(std::string_view stored);           // "1,1,20" -> "1,1,20"
std::string PlugPairsDisplay(const std::string& storedPlugboard); // "2,1,3,..." -> "1-2,5-26"

// The lists as a click on the sheet in the codebook hands them on: rotors back
// from their display form, rings, notches and positions as shown, the
// plugboard as stored.
TKeySheet AsClicked(const TKeySheet& stored);

// Three numbers each, default 1, slow to fast. A number outside the range of
// its setting (rotors 1..5, the others 1..26) counts as one that does not
// read: that place gets the default, so an edited sheet cannot leave the
// machine with a setting it cannot encipher with.
void ApplyRotorList(std::string_view list, TMachineSettings& machine);
void ApplyRingList(std::string_view list, TMachineSettings& machine);
void ApplyNotchList(std::string_view list, TMachineSettings& machine);
void ApplyPositionList(std::string_view list, TMachineSettings& machine);
// Unplugs everything, then plugs each pair once from its lower end; stops at
// the first entry that is not a number. An entry above 26 whose pair would be
// plugged from this end throws TKeySheetError before that pair is plugged.
void ApplyPlugList(std::string_view list, TMachineSettings& machine);
// The five lists in the order above. The first value that fails stops it
// with TKeySheetError; what was set before stays.
void ApplySheetLists(const TKeySheet& lists, TMachineSettings& machine);

// How a sheet or a list is applied by the window and the batch mode alike:
// as far as its values go. The first value that fails stops it and is given
// back; what was set before stays. Any other error goes on: a fault of the
// program must not pass for a bad value.
template <typename TApply> std::optional<TKeySheetError> ApplyLeniently(TApply&& apply) {
    try {
        std::forward<TApply>(apply)();
    } catch (const TKeySheetError& failed) {
        return failed;
    }
    return std::nullopt;
}
