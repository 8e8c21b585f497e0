#include "EnigmaKernel.h"

#include "IniFile.h"
#include "StrUtil.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr TWiringTable TableOf(std::string_view letters) {
    TWiringTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = letters[i] - 'A' + 1;
    return table;
}

constexpr std::int32_t CellCount = 26;
constexpr std::int32_t RowCount = 7;
constexpr std::int32_t ReflectorRow = 6;

const char* const SettingsFile = "ENIGMA.INI";
const char* const Section = "SCRAMBLER";
const char* const ListKeys[6] = {"Rotator1", "Rotator2", "Rotator3",
                                 "Rotator4", "Rotator5", "Reflector"};

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void CellOutOfRange(std::int32_t index) {
    throw std::out_of_range("wiring table cell " + std::to_string(index) + " is outside 1..26");
}

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void RowOutOfRange(std::int32_t row) {
    throw std::out_of_range("wiring table row " + std::to_string(row) + " is outside 0..6");
}

inline std::int32_t Cell(const TWiringTable& table, std::int32_t index) {
    if (static_cast<std::uint32_t>(index - 1) >= CellCount)
        CellOutOfRange(index);
    return table[static_cast<std::size_t>(index - 1)];
}

inline std::int32_t& Cell(TWiringTable& table, std::int32_t index) {
    if (static_cast<std::uint32_t>(index - 1) >= CellCount)
        CellOutOfRange(index);
    return table[static_cast<std::size_t>(index - 1)];
}

template <typename TRows> inline auto& Row(const TRows& rows, std::int32_t row) {
    if (static_cast<std::uint32_t>(row) >= RowCount)
        RowOutOfRange(row);
    return *rows[static_cast<std::size_t>(row)];
}

bool IsPermutation(const TWiringTable& table) {
    std::array<bool, CellCount> seen{};
    for (const auto value : table) {
        if (value < 1 || value > CellCount || seen[static_cast<std::size_t>(value - 1)])
            return false;
        seen[static_cast<std::size_t>(value - 1)] = true;
    }
    return true;
}

// 13 pairs: cell a holds b exactly when cell b holds a, and never a itself.
bool IsPairedReflector(const TWiringTable& table) {
    if (!IsPermutation(table))
        return false;
    for (std::int32_t a = 1; a <= CellCount; ++a) {
        const auto b = table[static_cast<std::size_t>(a - 1)];
        if (b == a || table[static_cast<std::size_t>(b - 1)] != a)
            return false;
    }
    return true;
}

std::string ComposeWiringList(const TWiringTable& table) {
    std::string list;
    for (const auto value : table) {
        if (!list.empty())
            list += ',';
        list += std::to_string(value);
    }
    return list;
}

std::string WithSeparator(std::string dir) {
    if (dir.empty())
        return "./";
    if (!dir.ends_with('/'))
        dir += '/';
    return dir;
}

} // namespace

const TWiringTable TEnigmaKernel::BuiltInRotor[5] = {
    TableOf("EKMFLGDQVZNTOWYHXUSPAIBRCJ"), TableOf("AJDKSIRUXBLHWTMCQGZNPYFVOE"),
    TableOf("BDFHJLCPRTXVZNYEIWGAKMUSQO"), TableOf("ESOVPZJAYQUIRHXLNFTGKDCMWB"),
    TableOf("VZBRGITYUPSDNHLXAWMJQOFECK")};
const TWiringTable TEnigmaKernel::BuiltInReflector = TableOf("YRUHQSLDPXNGOKMIEBFZCWVJAT");

TEnigmaKernel::TEnigmaKernel() : TEnigmaKernel(std::filesystem::current_path().string()) {}

TEnigmaKernel::TEnigmaKernel(const std::string& workDir) : WorkDir(WithSeparator(workDir)) {
    Construct();
}

void TEnigmaKernel::Construct() {
    const bool loaded = LoadWiring();
    if (!loaded) {
        for (std::int32_t i = 1; i <= CellCount; ++i)
            Cell(Identity, i) = i;
        for (std::size_t r = 0; r < BaseRotor.size(); ++r)
            BaseRotor[r] = BuiltInRotor[r];
        BaseReflector = BuiltInReflector;
    }
    for (std::int32_t i = 1; i <= CellCount; ++i)
        Cell(Plugboard, i) = i;
    for (std::size_t r = 0; r < WorkingRotor.size(); ++r)
        WorkingRotor[r] = BuiltInRotor[r];
    // A loaded reflector acts; the loaded rotors act once a ring setting is applied.
    WorkingReflector = loaded ? BaseReflector : BuiltInReflector;

    BaseRows[0] = &Identity;
    WorkingRows[0] = &Plugboard;
    for (std::size_t r = 0; r < BaseRotor.size(); ++r) {
        BaseRows[r + 1] = &BaseRotor[r];
        WorkingRows[r + 1] = &WorkingRotor[r];
    }
    BaseRows[ReflectorRow] = &BaseReflector;
    WorkingRows[ReflectorRow] = &WorkingReflector;
}

std::string TEnigmaKernel::GetAlphabet() {
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

std::string TEnigmaKernel::GetKeyboard() {
    return "QWERTZUIOASDFGHJKPYXCVBNML";
}

std::int32_t TEnigmaKernel::Fold(std::int32_t x) {
    if (x < 1)
        return x + CellCount;
    if (x > CellCount)
        return x - CellCount;
    return x;
}

std::int32_t TEnigmaKernel::Advance(std::int32_t p) {
    ++p;
    return p > CellCount ? 1 : p;
}

std::int32_t TEnigmaKernel::PlugLookup(std::int32_t x) const {
    return Cell(Plugboard, x);
}

std::int32_t TEnigmaKernel::Reflect(std::int32_t x) const {
    return Cell(Row(WorkingRows, ReflectorRow), x);
}

std::int32_t TEnigmaKernel::PassForward(std::int32_t r, std::int32_t x, std::int32_t p) const {
    return Cell(Row(WorkingRows, r), Fold(x + p - 1));
}

std::int32_t TEnigmaKernel::PassBackward(std::int32_t r, std::int32_t y, std::int32_t p) const {
    const auto& table = Row(WorkingRows, r);
    // The lowest cell holding y, 27 if none: scanned downward without an early
    // exit, so that the search runs without hard-to-predict branches.
    std::int32_t i = CellCount + 1;
    for (std::int32_t cell = CellCount; cell >= 1; --cell)
        i = table[static_cast<std::size_t>(cell - 1)] == y ? cell : i;
    return Fold(i - p + 1);
}

void TEnigmaKernel::RebuildWorkingTable(std::int32_t r, std::int32_t ring) {
    const auto& base = Row(BaseRows, r);
    auto& working = Row(WorkingRows, r);
    for (std::int32_t i = 1; i <= CellCount; ++i)
        Cell(working, i) = Cell(base, Fold(ring + i - 1));
}

std::int32_t TEnigmaKernel::Encipher(std::int32_t letter) {
    PositionFast = Advance(PositionFast);
    if (PositionFast == NotchFast) {
        PositionMiddle = Advance(PositionMiddle);
        if (PositionMiddle == NotchMiddle)
            PositionSlow = Advance(PositionSlow);
    }
    const auto a = PlugLookup(letter);
    const auto b = PassForward(RotatorFast, a, PositionFast);
    const auto c = PassForward(RotatorMiddle, b, PositionMiddle);
    const auto d = PassForward(RotatorSlow, c, PositionSlow);
    const auto e = Reflect(d);
    const auto f = PassBackward(RotatorSlow, e, PositionSlow);
    const auto g = PassBackward(RotatorMiddle, f, PositionMiddle);
    const auto h = PassBackward(RotatorFast, g, PositionFast);
    return PlugLookup(h);
}

void TEnigmaKernel::SetPlug(std::int32_t letter, std::int32_t partner) {
    Cell(Plugboard, letter) = partner;
}

void TEnigmaKernel::SetZahlenRingSlow(std::int32_t ring) {
    RebuildWorkingTable(RotatorSlow, ring);
}

void TEnigmaKernel::SetZahlenRingMiddle(std::int32_t ring) {
    RebuildWorkingTable(RotatorMiddle, ring);
}

void TEnigmaKernel::SetZahlenRingFast(std::int32_t ring) {
    RebuildWorkingTable(RotatorFast, ring);
}

const TWiringTable& TEnigmaKernel::BaseRow(std::int32_t row) const {
    return Row(BaseRows, row);
}

const TWiringTable& TEnigmaKernel::WorkingRow(std::int32_t row) const {
    return Row(WorkingRows, row);
}

bool TEnigmaKernel::TakeWiringNumber(std::string& list, std::int32_t& value) {
    list = Trim(list);
    if (list.empty())
        return false;
    if (!list.ends_with(','))
        list += ',';
    const auto comma = list.find(',');
    const auto item = list.substr(0, comma);
    list.erase(0, comma + 1);
    return TryStrToInt(item, value);
}

bool TEnigmaKernel::LoadWiring() {
    const TIniFile file(WorkDir + SettingsFile);
    WiringProblem.clear();
    TIniText text;
    try {
        text = file.Load();
    } catch (const TIniReadError& error) {
        UseFileWiring = false;
        WiringProblem = error.what();
        return false;
    }
    UseFileWiring = text.ReadBool(Section, "Use", false);
    if (!UseFileWiring)
        return false;
    std::array<std::string, 6> lists;
    for (std::size_t k = 0; k < lists.size(); ++k)
        lists[k] = text.ReadString(Section, ListKeys[k], "");
    const auto refuse = [&](std::size_t k, const char* why) {
        WiringProblem = file.FileName() + ": the list " + ListKeys[k] + why;
        return false;
    };

    // Filled into a copy so that a failure leaves no partly loaded table.
    std::array<TWiringTable, 6> tables{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(CellCount); ++i) {
        for (std::size_t k = 0; k < lists.size(); ++k) {
            if (!TakeWiringNumber(lists[k], tables[k][i]))
                return refuse(k, " is too short or holds a malformed number");
        }
    }
    // A table that is no permutation (or no paired reflector) would break the
    // reciprocity of the machine or index outside a table while enciphering.
    for (std::size_t r = 0; r < 5; ++r) {
        if (!IsPermutation(tables[r]))
            return refuse(r, " is no valid rotor wiring");
    }
    if (!IsPairedReflector(tables[5]))
        return refuse(5, " is no valid reflector wiring");

    for (std::int32_t i = 1; i <= CellCount; ++i)
        Cell(Identity, i) = i;
    for (std::size_t r = 0; r < BaseRotor.size(); ++r)
        BaseRotor[r] = tables[r];
    BaseReflector = tables[5];
    return true;
}

void TEnigmaKernel::SaveWiring() const {
    std::vector<std::pair<std::string, std::string>> values{{"Use", UseFileWiring ? "1" : "0"}};
    for (std::size_t r = 0; r < BaseRotor.size(); ++r)
        values.emplace_back(ListKeys[r], ComposeWiringList(BaseRotor[r]));
    values.emplace_back(ListKeys[5], ComposeWiringList(BaseReflector));
    TIniFile(WorkDir + SettingsFile).WriteStrings(Section, values);
}
