/*
 * Turns sections of an INI file into key sheets and back, and moves settings between a sheet and a
 * TMachineSettings. The table SheetKeys ties each key's text to its field, and reading, writing
 * and the strict checks go through it. A sheet reaches a machine in one of two ways:
 * ApplyHistoricSheet reads strictly and commits a finished copy at the end, while ApplySheetLists
 * reads leniently and sets the machine as it goes. Numbers in the lists count from 1 and are
 * shifted to 0 where rotors are chosen and sockets clicked. The remaining functions convert lists
 * between stored and display form.
 */
#include "KeySheet.h"

#include "IniFile.h"
#include "KeyValues.h"
#include "MachineModel.h"
#include "MachineSettings.h"
#include "StrUtil.h"
#include "Utf8.h"
#include "Wirings.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int Places = 3;

// Replaces every occurrence of `from` (ASCII, any letter case) by `to`.
std::string ReplaceAllNoCase(const std::string& text, const std::string& from,
                             const std::string& to) {
    // The search runs on an upper-case copy while the output is cut from the original text, so the
    // parts that do not match keep their letter case. This relies on both strings having the same
    // positions.
    const auto upper = UpperAscii(text);
    const auto needle = UpperAscii(from);
    std::string out;
    std::size_t pos = 0;
    for (auto hit = upper.find(needle); hit != std::string::npos; hit = upper.find(needle, pos)) {
        out += text.substr(pos, hit - pos) + to;
        // Searching goes on behind the match, so text just put in is not searched again in this
        // call. `from` must not be empty, or `pos` would stand still and the loop would not end.
        pos = hit + needle.size();
    }
    return out + text.substr(pos);
}

// Each step works on the result of the one before, so the order of the steps counts, and a
// replacement must not contain what a later step looks for.
std::string ReplaceInOrder(std::string text,
                           std::span<const std::pair<const char*, const char*>> steps) {
    for (const auto& [from, to] : steps)
        text = ReplaceAllNoCase(text, from, to);
    return text;
}

// Three numbers, default 1, slow to fast; a number outside [1, high] gives
// the default too.
template <typename TSetter>
void ApplyTriple(std::string_view& list, std::int32_t high, TSetter set) {
    for (int place = 0; place < Places; ++place) {
        std::int32_t value = 1;
        // An entry that does not read is not consumed, so the places after it get the default too:
        // "2,x,3" gives 2, 1, 1. An entry that is only out of range is consumed: with high 5,
        // "2,9,3" gives 2, 1, 3.
        NextListNumber(list, value, 1);
        set(place, value >= 1 && value <= high ? value : 1);
    }
}

// Each key with the field that holds it: the five of every sheet, then the
// historical machine's.
struct TSheetKey {
    const char* Name;
    // A pointer to member, so that one loop over the table can read or write the matching field of
    // whichever sheet it is given.
    std::string TKeySheet::*Field;
};

// The order is fixed: the strict readers name a key by its index here (0 the rotors, 4 the
// plugboard, 5 the machine), and the two constants below cut the table into ranges. A key moved or
// inserted means changing all of these.
constexpr std::array<TSheetKey, 10> SheetKeys = {{
    {"Rotator", &TKeySheet::Rotator},
    {"Number ring", &TKeySheet::NumberRing},
    {"Notch", &TKeySheet::Notch},
    {"Position", &TKeySheet::Position},
    {"Plugboard", &TKeySheet::Plugboard},
    {"Machine", &TKeySheet::Machine},
    {"Reflector", &TKeySheet::Reflector},
    {"Greek wheel", &TKeySheet::GreekWheel},
    {"Greek ring", &TKeySheet::GreekRing},
    {"Greek position", &TKeySheet::GreekPosition},
}};
// Entries 0 to 4 are written for every sheet; those from here on only for a historical one.
constexpr std::size_t OwnKeyCount = 5;
// Entries 7 to 9 belong to the fourth wheel and are written, dropped or refused together.
constexpr std::size_t GreekKeyStart = 7;

// The values that go with a fault about numbers: how many are wanted and the highest allowed. For
// a single number the count is left out, in step with the singular faults.
std::vector<std::string> NumberValues(std::size_t count, std::int32_t high) {
    if (count == 1)
        return {std::to_string(high)};
    return {std::to_string(count), std::to_string(high)};
}

// Strict reading of a historical sheet's numbers: exactly `count` numbers in
// [1, high], a comma after the last one or not.
std::vector<std::int32_t> StrictNumbers(const TKeySheet& sheet, std::size_t key, std::size_t count,
                                        std::int32_t high) {
    const auto& [name, field] = SheetKeys[key];
    const bool one = count == 1;
    // Blank text is told apart first, because NumberList gives the same empty result for it as for
    // text that does not read.
    if (TrimView(sheet.*field).empty())
        throw TKeySheetError(name, one ? TSheetFault::MissingNumber : TSheetFault::MissingNumbers,
                             NumberValues(count, high));
    auto numbers = NumberList(sheet.*field, high);
    // NumberList has checked the range already, so a number above `high` ends here as well as a
    // wrong count: with three wanted up to 26, both "1,2" and "1,2,27" throw.
    if (!numbers || numbers->size() != count)
        throw TKeySheetError(name, one ? TSheetFault::NotNumber : TSheetFault::NotNumbers,
                             NumberValues(count, high));
    // Moves the vector out of the optional, which a plain return of its content would copy.
    return std::move(*numbers);
}

// The index among the names that the key's text is, letter case and blanks
// at the ends free; throws for any other text.
int StrictName(const TKeySheet& sheet, std::size_t key, const std::vector<std::string>& names) {
    // The index returned is only meaningful with the order of `names`, so each caller passes a
    // list whose order it can turn back into its own numbering.
    const auto& [name, field] = SheetKeys[key];
    const auto wanted = UpperAscii(TrimView(sheet.*field));
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (wanted == UpperAscii(names[k]))
            return static_cast<int>(k);
    }
    throw TKeySheetError(name, wanted.empty() ? TSheetFault::MissingName : TSheetFault::NotName, {},
                         names);
}

// The names stand in table order, so the index StrictName finds counts from the first Greek wheel,
// the same counting ComposeKeySheet uses when it writes the name.
std::vector<std::string> GreekNames() {
    std::vector<std::string> names;
    for (std::size_t k = FirstGreekKind; k < FirstGreekKind + GreekKindCount; ++k)
        names.emplace_back(RotorKinds[k].Name);
    return names;
}

std::vector<std::string> HistoricModelNames() {
    std::vector<std::string> names;
    // Starts at 1 because entry 0 is Divodo's own machine, whose name is empty and would match a
    // blank text. ApplyHistoricSheet adds the 1 back.
    for (int k = 1; k < ModelCount; ++k)
        names.emplace_back(ModelInfo(static_cast<TMachineModel>(k)).Name);
    return names;
}

// The choices listed with a reflector fault, in the form people are shown and not as the file
// stores them; ReflectorNamed reads both forms.
std::vector<std::string> ReflectorChoices(TMachineModel model) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < ReflectorKinds.size(); ++k) {
        if (ModelHasReflector(model, static_cast<int>(k)))
            names.push_back(ReflectorShown(static_cast<int>(k)));
    }
    return names;
}

// The reflector the sheet names, one its machine took.
int StrictReflector(const TKeySheet& sheet, TMachineModel model) {
    const auto& [name, field] = SheetKeys[6];
    const auto reflector = ReflectorNamed(sheet.*field);
    // Tests whether a name was found, not the index: reflector 0 is a valid result.
    if (!reflector)
        throw TKeySheetError(
            name, TrimView(sheet.*field).empty() ? TSheetFault::MissingName : TSheetFault::NotName,
            {}, ReflectorChoices(model));
    // A name that is known but belongs to another machine gets a fault of its own, which carries
    // the machine's name along with the choices it had.
    if (!ModelHasReflector(model, *reflector))
        throw TKeySheetError(name, TSheetFault::ReflectorNotTaken,
                             {std::string(ModelInfo(model).Name)}, ReflectorChoices(model));
    return *reflector;
}

// A plug list of 26 partners that pairs every plugged letter with one other.
std::array<std::int32_t, 26> StrictPlugs(const TKeySheet& sheet) {
    // Demands all 26 entries, each 1 to 26, so every entry can serve as an index in the loop
    // below.
    const auto numbers = StrictNumbers(sheet, 4, 26, 26);
    std::array<std::int32_t, 26> partners{};
    for (std::size_t n = 0; n < partners.size(); ++n) {
        partners[n] = numbers[n];
        // The partner's entry must point back. If entry 1 is 5, entry 5 has to be 1; were it 7,
        // the fault would carry "1" and "5". A free letter holds its own number and passes by
        // pointing at itself.
        if (numbers[static_cast<std::size_t>(numbers[n] - 1)] != static_cast<std::int32_t>(n + 1))
            throw TKeySheetError(SheetKeys[4].Name, TSheetFault::PlugNotJoinedBack,
                                 {std::to_string(n + 1), std::to_string(numbers[n])});
    }
    return partners;
}

// Three different rotors the model had, slow to fast, as numbers 1..8.
std::vector<std::int32_t> StrictRotors(const TKeySheet& sheet, TMachineModel model) {
    // The upper limit here is the full set of eight numerals, so that a rotor the model lacked is
    // reported by its numeral below and not as an unreadable number.
    const auto rotors =
        StrictNumbers(sheet, 0, PlaceCount, static_cast<std::int32_t>(RotorNumerals.size()));
    for (std::size_t place = 0; place < rotors.size(); ++place) {
        const std::string numeral = RotorNumerals[static_cast<std::size_t>(rotors[place] - 1)];
        // For the Enigma I, with five rotors to choose from, "1,2,6" reads as numbers but throws
        // here with "VI".
        if (rotors[place] > ModelInfo(model).RotorChoices)
            throw TKeySheetError(SheetKeys[0].Name, TSheetFault::RotorNotTaken,
                                 {std::string(ModelInfo(model).Name), numeral});
        // Counts only among the places before this one, so the second use is what throws: "2,3,2"
        // passes places 0 and 1 and fails at place 2 with "II".
        if (std::count(rotors.begin(), rotors.begin() + static_cast<std::ptrdiff_t>(place),
                       rotors[place]) > 0)
            throw TKeySheetError(SheetKeys[0].Name, TSheetFault::RotorTwice, {numeral});
    }
    return rotors;
}

// What a historical sheet's text holds besides its values: a key given
// twice, a control character inside a value (a NUL would hide between two
// digits), a Greek wheel's key on a machine without one.
void CheckSheetText(const TKeySheet& sheet, TMachineModel model) {
    // ReadKeySheet fills the list in table order, so the key reported is the first repeated one of
    // the table, not of the file.
    if (!sheet.Repeated.empty())
        throw TKeySheetError(sheet.Repeated.front(), TSheetFault::KeyTwice);
    for (const auto& [name, field] : SheetKeys) {
        const auto& value = sheet.*field;
        // The parameter is unsigned so that the bytes of UTF-8 letters, from 0x80 up, do not turn
        // negative and pass for control characters. A tab is let through as a blank.
        const auto control = [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; };
        if (std::any_of(value.begin(), value.end(), control))
            throw TKeySheetError(name, TSheetFault::ControlCharacter);
    }
    // Only machines with three wheels go on; for a fourth wheel these keys are read and checked in
    // ApplyHistoricSheet.
    if (WheelCount(model) == 4)
        return;
    for (std::size_t k = GreekKeyStart; k < SheetKeys.size(); ++k) {
        const auto& [name, field] = SheetKeys[k];
        if (!TrimView(sheet.*field).empty())
            throw TKeySheetError(name, TSheetFault::GreekNotTaken,
                                 {std::string(ModelInfo(model).Name)});
    }
}

// The turnover letter of each rotor as a number, A = 1; the first of two.
std::string TurnoverList(const TMachineSettings& machine) {
    std::string list;
    for (const auto rotor : machine.Rotors()) {
        const auto& turnovers = RotorKinds[static_cast<std::size_t>(rotor - 1)].Turnovers;
        // Rotor numbers count from 1 and the table from 0, hence the shift above. A turnover at
        // 'Q' is written as "17,".
        list += std::to_string(turnovers.front() - 'A' + 1) + ',';
    }
    return list;
}

} // namespace

TKeySheet ReadKeySheet(const TIniText& text, const std::string& name) {
    TKeySheet sheet;
    for (const auto& [key, field] : SheetKeys) {
        sheet.*field = text.ReadString(name, key, "");
        // The value is kept although the key is repeated; only CheckSheetText, on the strict way,
        // turns the repetition into a fault.
        if (text.KeyCount(name, key) > 1)
            sheet.Repeated.emplace_back(key);
    }
    return sheet;
}

TKeySheet ReadKeySheet(const TIniFile& file, const std::string& name) {
    return ReadKeySheet(file.LoadOrEmpty(), name);
}

std::string SheetSectionName(std::string_view name) {
    // Trimming comes first, so that index 0 below is the first character the header will really
    // hold.
    std::string section(TrimName(name));
    for (std::size_t i = 0; i < section.size(); ++i) {
        // Without the cast, bytes of UTF-8 letters could be negative where char is signed, and the
        // test for control characters would replace them.
        const auto c = static_cast<unsigned char>(section[i]);
        const bool badStart = i == 0 && (c == '[' || c == ';');
        // Each bad byte becomes one "_", so the length stays the same: "[a]b" gives "_a_b". A "["
        // or ";" further inside is kept.
        if (badStart || c == ']' || c < 0x20 || c == 0x7F)
            section[i] = '_';
    }
    return section;
}

TStoredSheet WriteKeySheet(TIniFile& file, const std::string& name, const TKeySheet& sheet) {
    auto section = SheetSectionName(name);
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> dropped;
    const bool historic = IsHistoricSheet(sheet);
    // The wheel's name alone decides about all three Greek keys; a ring or position without it is
    // dropped.
    const bool greek = historic && !sheet.GreekWheel.empty();
    for (std::size_t k = 0; k < SheetKeys.size(); ++k) {
        const auto& [key, field] = SheetKeys[k];
        // Every key lands in exactly one of the two lists, so no value of an earlier sheet
        // survives under the name. An M3 sheet writes seven keys and drops three; Divodo's own
        // writes five and drops five.
        if (k < OwnKeyCount || (historic && (k < GreekKeyStart || greek)))
            values.emplace_back(key, sheet.*field);
        else
            dropped.emplace_back(key);
    }
    // A result means that a section was there already, and it is the name reported back; otherwise
    // the cleaned name is.
    auto before = file.WriteStrings(section, values, dropped);
    return before ? TStoredSheet{std::move(*before), true}
                  : TStoredSheet{std::move(section), false};
}

bool SameSheetName(std::string_view a, std::string_view b) {
    return NameKey(a) == NameKey(b);
}

void SortSheetNames(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    // The key is computed once per name instead of at each comparison. The move is only a cast
    // until the pair is built, so NameKey still sees the whole name.
    for (auto& name : names)
        keyed.emplace_back(NameKey(name), std::move(name));
    // Pairs compare by key first and by the name itself second, which settles names that differ
    // only in letter case.
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

TKeySheet ComposeKeySheet(const TMachineSettings& machine) {
    // Filled by position, so the order must follow the fields of TKeySheet; the fields not given
    // stay empty.
    TKeySheet sheet{ComposeList(machine.Rotors()), ComposeList(machine.Rings()),
                    ComposeList(machine.Notches()), ComposeList(machine.Positions()),
                    ComposeList(machine.Partners())};
    const auto model = machine.Model();
    // The empty "Machine" is what marks the sheet as Divodo's own, as IsHistoricSheet tests it.
    if (model == TMachineModel::Divodo)
        return sheet;
    sheet.Machine = ModelInfo(model).Name;
    sheet.Reflector = ReflectorKinds[static_cast<std::size_t>(machine.Reflector())].Name;
    // Replaces the notch list composed above, because a historical rotor carries its own
    // turnovers.
    sheet.Notch = TurnoverList(machine);
    if (WheelCount(model) < 4)
        return sheet;
    sheet.GreekWheel = RotorKinds[FirstGreekKind + static_cast<std::size_t>(machine.Greek())].Name;
    // The comma matches what ComposeList writes, and StrictNumbers accepts it.
    sheet.GreekRing = std::to_string(machine.GreekRing()) + ',';
    sheet.GreekPosition = std::to_string(machine.GreekPosition()) + ',';
    return sheet;
}

bool IsHistoricSheet(const TKeySheet& sheet) {
    return !TrimView(sheet.Machine).empty() && !NamesOwnMachine(sheet.Machine);
}

void ApplyHistoricSheet(const TKeySheet& sheet, TMachineSettings& machine) {
    const auto names = HistoricModelNames();
    // The list of names leaves out model 0, so the index is one short: "M3" is found at 1 and is
    // model 2. The model has to be known first, since the checks that follow depend on it.
    const auto model = static_cast<TMachineModel>(StrictName(sheet, 5, names) + 1);
    CheckSheetText(sheet, model);
    const auto reflector = StrictReflector(sheet, model);
    const auto rotors = StrictRotors(sheet, model);
    const auto rings = StrictNumbers(sheet, 1, PlaceCount, 26);
    const auto positions = StrictNumbers(sheet, 3, PlaceCount, 26);
    const auto plugs = StrictPlugs(sheet);

    // All changes go to a copy. The Greek values are still read between the setters and may throw,
    // and the caller's machine must be untouched then.
    TMachineSettings set = machine;
    set.SetModel(model);
    set.SetReflector(reflector);
    if (WheelCount(model) == 4) {
        set.ChooseRotor(PlaceGreek, StrictName(sheet, 7, GreekNames()));
        set.SetRing(PlaceGreek, StrictNumbers(sheet, 8, 1, 26)[0]);
        set.SetPosition(PlaceGreek, StrictNumbers(sheet, 9, 1, 26)[0]);
    }
    for (int place = 0; place < PlaceCount; ++place) {
        const auto k = static_cast<std::size_t>(place);
        set.ChooseRotor(place, rotors[k] - 1);
        set.SetRing(place, rings[k]);
        set.SetPosition(place, positions[k]);
    }
    // The copy still has the cables of the earlier settings, and clicks on occupied sockets would
    // not build the sheet's pairs alone.
    set.UnplugAll();
    for (int n = 1; n <= SocketCount; ++n) {
        const auto partner = plugs[static_cast<std::size_t>(n - 1)];
        // Plugs each cable from its lower end only and passes over free letters, which are their
        // own partner. With letter 1 joined to 5, sockets 0 and 4 are clicked at n = 1, and n = 5
        // is skipped.
        if (n < partner) {
            set.ClickSocket(n - 1);
            set.ClickSocket(partner - 1);
        }
    }
    // The only change to the caller's machine, reached when every value has been read and checked.
    machine = set;
}

bool NextListNumber(std::string_view& list, std::int32_t& value, std::int32_t defaultValue) {
    list = TrimView(list);
    // Set before any return, so the caller has the default whichever way reading fails.
    value = defaultValue;
    if (list.empty())
        return false;
    const auto comma = list.find(',');
    // Parsed into a local variable, so that a failed conversion cannot disturb the default already
    // in `value`.
    std::int32_t number = 0;
    if (!TryStrToInt(list.substr(0, comma), number))
        return false;
    value = number;
    // Takes the comma along with the number: "1,2" gives 1 and leaves "2", the next call gives 2
    // and leaves nothing, and the one after returns false.
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    return true;
}

std::string ComposeList(std::span<const std::int32_t> numbers) {
    std::string list;
    for (const auto n : numbers)
        list += std::to_string(n) + ',';
    return list;
}

std::string RotorDisplayForm(const std::string& stored, bool historic) {
    static constexpr std::pair<const char*, const char*> Steps[] = {
        {"8", RotorNumerals[7]}, {"7", RotorNumerals[6]}, {"6", RotorNumerals[5]},
        {"5", RotorNumerals[4]}, {"4", RotorNumerals[3]}, {"3", RotorNumerals[2]},
        {"2", RotorNumerals[1]}, {"1", RotorNumerals[0]}};
    // Digits never occur in the numerals, so no step touches the output of another. Without
    // `historic` the first three steps are skipped and 6 to 8 stay digits: "1,6," gives "I,6".
    return WithoutFinalComma(ReplaceInOrder(stored, std::span(Steps).subspan(historic ? 0 : 3)));
}

std::string RotorNumbersFromDisplay(const std::string& shown, bool historic) {
    // "VIII" before "VII" before "VI", "IV" before "V", and "III" before "II"
    // and "I", so that longer numerals win.
    static constexpr std::pair<const char*, const char*> Steps[] = {
        {RotorNumerals[7], "8"}, {RotorNumerals[6], "7"}, {RotorNumerals[5], "6"},
        {RotorNumerals[3], "4"}, {RotorNumerals[4], "5"}, {RotorNumerals[2], "3"},
        {RotorNumerals[1], "2"}, {RotorNumerals[0], "1"}};
    // Skips the same three rotors as RotorDisplayForm, so both must be called with the same flag.
    // With `historic`, "II,VI,IV" becomes "II,6,IV", then "II,6,4", then "2,6,4".
    return ReplaceInOrder(shown, std::span(Steps).subspan(historic ? 0 : 3));
}

std::string WithoutFinalComma(std::string_view stored) {
    stored = TrimView(stored);
    // Removes one comma at most, so an empty last entry stays visible: "1,2,," gives "1,2,".
    if (stored.ends_with(','))
        stored.remove_suffix(1);
    return std::string(stored);
}

std::string PlugPairsDisplay(const std::string& storedPlugboard) {
    std::string_view rest = TrimView(storedPlugboard);
    std::string shown;
    // The last number counts whether or not a comma follows it.
    for (std::int32_t n = 1; !rest.empty(); ++n) {
        const auto comma = rest.find(',');
        std::int32_t p = 0;
        const bool isNumber = TryStrToInt(rest.substr(0, comma), p);
        // The entry is removed before it is judged, so every pass shortens the text and the loop
        // ends.
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        // An entry that is no number ends the display; the pairs found before it are still shown.
        if (!isNumber)
            break;
        // Leaves out free letters and the upper end of each pair. From "2,1,3," only "1-2" is
        // shown: entry 2 points down to 1, and entry 3 to itself.
        if (p <= n)
            continue;
        if (!shown.empty())
            shown += ',';
        shown += std::to_string(n) + '-' + std::to_string(p);
    }
    return shown;
}

TKeySheet AsClicked(const TKeySheet& stored) {
    // The fields not given stay empty, so the result never counts as historical. The rotors go
    // through their numerals and back, which turns "1,2,3," into "1,2,3".
    return TKeySheet{RotorNumbersFromDisplay(RotorDisplayForm(stored.Rotator)),
                     WithoutFinalComma(stored.NumberRing), WithoutFinalComma(stored.Notch),
                     WithoutFinalComma(stored.Position), stored.Plugboard};
}

void ApplyRotorList(std::string_view list, TMachineSettings& machine) {
    // The list counts rotors from 1 and ChooseRotor from 0; rings, notches and positions are
    // passed on unshifted.
    ApplyTriple(list, 5, [&](int place, std::int32_t v) { machine.ChooseRotor(place, v - 1); });
}

void ApplyRingList(std::string_view list, TMachineSettings& machine) {
    ApplyTriple(list, 26, [&](int place, std::int32_t v) { machine.SetRing(place, v); });
}

void ApplyNotchList(std::string_view list, TMachineSettings& machine) {
    ApplyTriple(list, 26, [&](int place, std::int32_t v) { machine.SetNotch(place, v); });
}

void ApplyPositionList(std::string_view list, TMachineSettings& machine) {
    ApplyTriple(list, 26, [&](int place, std::int32_t v) { machine.SetPosition(place, v); });
}

void ApplyPlugList(std::string_view list, TMachineSettings& machine) {
    machine.UnplugAll();
    std::int32_t v = 0;
    // Entry i is the partner of socket i; each pair is plugged once, from its
    // lower end.
    for (std::int32_t i = 1; NextListNumber(list, v, 0); ++i) {
        // Skips free sockets, upper ends, and zero or negative entries. What passes has i < v, so
        // with the limit below both clicks stay within sockets 0 to 25.
        if (i >= v)
            continue;
        if (v > SocketCount)
            throw TKeySheetError(SheetKeys[4].Name, TSheetFault::PlugNoSocket,
                                 {std::to_string(i), std::to_string(v)});
        machine.ClickSocket(i - 1);
        machine.ClickSocket(v - 1);
    }
}

void ApplySheetLists(const TKeySheet& lists, TMachineSettings& machine) {
    // Sheets applied here carry no model of their own, so a machine left on a historical one is
    // brought back to Divodo's first.
    machine.SetModel(TMachineModel::Divodo);
    ApplyRotorList(lists.Rotator, machine);
    ApplyRingList(lists.NumberRing, machine);
    ApplyNotchList(lists.Notch, machine);
    ApplyPositionList(lists.Position, machine);
    // Of the five calls this is the one that throws TKeySheetError itself; the lists before it
    // fall back to defaults. Pairs plugged before the bad entry stay.
    ApplyPlugList(lists.Plugboard, machine);
}
