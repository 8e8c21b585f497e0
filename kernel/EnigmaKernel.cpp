/*
 * Turns one key press into one lamp by stepping three rotors and sending a letter number through
 * plugboard, rotors, reflector and back. Base tables hold the wiring as built in or loaded from
 * the settings file; working tables are what a press reads, and a ring setting derives a rotor's
 * working table from its base table. Construction fills both sets and the row pointers through
 * which rotors are picked by number. The rotor numbers therefore have to be chosen before the
 * rings are set, and the rings set before the first press.
 */
#include "EnigmaKernel.h"

#include "PathRecorder.h"
#include "WiringFile.h"
#include "Wirings.h"
#include "WorkFiles.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace {

// Turns letters into numbers from 1, so 'E' is stored as 5. The text needs at least 26 letters.
constexpr TWiringTable TableOf(std::string_view letters) {
    TWiringTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = letters[i] - 'A' + 1;
    return table;
}

constexpr std::int32_t CellCount = 26;
// Row 0 is the plugboard (the identity among the base tables), rows 1..5 are the rotors, and the
// last row is the reflector. A rotor number is thus its row.
constexpr std::int32_t RowCount = 7;
constexpr std::int32_t ReflectorRow = 6;

// Kept out of line so that the checks inlined into each table access stay small.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void CellOutOfRange(std::int32_t index) {
    throw std::out_of_range("wiring table cell " + std::to_string(index) + " is outside 1..26");
}

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void RowOutOfRange(std::int32_t row) {
    throw std::out_of_range("wiring table row " + std::to_string(row) + " is outside 0..6");
}

inline std::int32_t Cell(const TWiringTable& table, std::int32_t index) {
    // One unsigned comparison covers both ends: index 0 becomes a huge number after the
    // subtraction and fails just as 27 does.
    if (static_cast<std::uint32_t>(index - 1) >= CellCount)
        CellOutOfRange(index);
    return table[static_cast<std::size_t>(index - 1)];
}

inline std::int32_t& Cell(TWiringTable& table, std::int32_t index) {
    if (static_cast<std::uint32_t>(index - 1) >= CellCount)
        CellOutOfRange(index);
    return table[static_cast<std::size_t>(index - 1)];
}

// The array of pointers is const here but the tables behind it are not, so RebuildWorkingTable can
// write through the result.
template <typename TRows> inline auto& Row(const TRows& rows, std::int32_t row) {
    if (static_cast<std::uint32_t>(row) >= RowCount)
        RowOutOfRange(row);
    return *rows[static_cast<std::size_t>(row)];
}

} // namespace

// Divodo's own rotors are the service rotors I-V, its reflector is B.
const TWiringTable TEnigmaKernel::BuiltInRotor[5] = {
    TableOf(RotorKinds[0].Wiring), TableOf(RotorKinds[1].Wiring), TableOf(RotorKinds[2].Wiring),
    TableOf(RotorKinds[3].Wiring), TableOf(RotorKinds[4].Wiring)};
const TWiringTable TEnigmaKernel::BuiltInReflector = TableOf(ReflectorKinds[ReflectorB].Wiring);

TEnigmaKernel::TEnigmaKernel() : TEnigmaKernel(std::filesystem::current_path().string()) {}

TEnigmaKernel::TEnigmaKernel(const std::string& workDir) : WorkDir(WorkFolder(workDir)) {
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

    // These pointers lead to members of this very object, so a copied kernel would read the tables
    // of the other one; the header deletes copying for this reason.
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

// Wraps once only, which is enough for its callers: with letters, positions and rings in 1..26 the
// sums stay within -24..51. 28 becomes 2 and -1 becomes 25.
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

// The position shifts only the entry side: letter 25 at position 4 reads cell 28, folded to 2. The
// value found there is passed on without shifting it back.
std::int32_t TEnigmaKernel::PassForward(std::int32_t r, std::int32_t x, std::int32_t p) const {
    return Cell(Row(WorkingRows, r), Fold(x + p - 1));
}

// Undoes PassForward by searching for the cell that holds y and taking the position off again. If
// cell 3 holds y at position 5, the result is 3 - 5 + 1 = -1, folded to 25. Searching saves
// keeping an inverse table in step with each rebuild.
std::int32_t TEnigmaKernel::PassBackward(std::int32_t r, std::int32_t y, std::int32_t p) const {
    const auto& table = Row(WorkingRows, r);
    // The lowest cell holding y, 27 if none: scanned downward without an early
    // exit, so that the search runs without hard-to-predict branches.
    std::int32_t i = CellCount + 1;
    for (std::int32_t cell = CellCount; cell >= 1; --cell)
        i = table[static_cast<std::size_t>(cell - 1)] == y ? cell : i;
    return Fold(i - p + 1);
}

// Ring 1 copies the base table; ring 3 puts base cell 3 into cell 1 and base cell 2 into cell 26.
// It always starts from the base, so repeated calls replace each other and do not add up.
void TEnigmaKernel::RebuildWorkingTable(std::int32_t r, std::int32_t ring) {
    const auto& base = Row(BaseRows, r);
    auto& working = Row(WorkingRows, r);
    for (std::int32_t i = 1; i <= CellCount; ++i)
        Cell(working, i) = Cell(base, Fold(ring + i - 1));
}

// Divodo's own stepping has no double step: the middle rotor steps when
// the fast one reaches its notch, the slow one when the middle one reaches
// its notch in that same press.
template <typename TRecorder>
inline std::int32_t TEnigmaKernel::EncipherWith(std::int32_t letter, TRecorder& record) {
    // The rotors move before the current flows, so the first letter already meets the position
    // after the start position.
    PositionFast = Advance(PositionFast);
    record.Stepped(0);
    // Compared after the step: with notch 1 the middle rotor moves on the press that takes the
    // fast one from 26 to 1.
    if (PositionFast == NotchFast) {
        PositionMiddle = Advance(PositionMiddle);
        record.Stepped(1);
        if (PositionMiddle == NotchMiddle) {
            PositionSlow = Advance(PositionSlow);
            record.Stepped(2);
        }
    }
    // The recorder hands each value back, so the chain reads the same with or without recording.
    // The way back visits the rotors in reverse order, which makes the path its own inverse as
    // long as the reflector and plugs are reciprocal.
    const auto a = record.PlugIn(PlugLookup(record.Key(letter)));
    const auto b = record.Forward(0, PassForward(RotatorFast, a, PositionFast));
    const auto c = record.Forward(1, PassForward(RotatorMiddle, b, PositionMiddle));
    const auto d = record.Forward(2, PassForward(RotatorSlow, c, PositionSlow));
    const auto e = record.Reflected(Reflect(d));
    const auto f = record.Backward(2, PassBackward(RotatorSlow, e, PositionSlow));
    const auto g = record.Backward(1, PassBackward(RotatorMiddle, f, PositionMiddle));
    const auto h = record.Backward(0, PassBackward(RotatorFast, g, PositionFast));
    return record.Lamp(PlugLookup(h));
}

std::int32_t TEnigmaKernel::Encipher(std::int32_t letter) {
    TNoPath none;
    return EncipherWith(letter, none);
}

// A real press: it moves the rotors just as Encipher does, so calling both for one key would step
// twice.
TPressPath TEnigmaKernel::EncipherTraced(std::int32_t letter) {
    TPressPath path;
    TPathRecorder<1> record(path, 3);
    EncipherWith(letter, record);
    return path;
}

// Writes one direction only. Joining 1 and 2 takes SetPlug(1, 2) and SetPlug(2, 1); with one of
// them missing, deciphering would no longer undo enciphering.
void TEnigmaKernel::SetPlug(std::int32_t letter, std::int32_t partner) {
    Cell(Plugboard, letter) = partner;
}

// The ring acts on the rotor that is in the slow place at the time of the call. Putting another
// rotor there later does not carry the ring over.
void TEnigmaKernel::SetZahlenRingSlow(std::int32_t ring) {
    RebuildWorkingTable(RotatorSlow, ring);
}

void TEnigmaKernel::SetZahlenRingMiddle(std::int32_t ring) {
    RebuildWorkingTable(RotatorMiddle, ring);
}

void TEnigmaKernel::SetZahlenRingFast(std::int32_t ring) {
    RebuildWorkingTable(RotatorFast, ring);
}

bool TEnigmaKernel::LoadWiring() {
    TWiring wiring;
    const bool loaded = ReadWiring(SettingsFilePath(WorkDir), wiring, WiringProblem);
    // Set before the early return, so the switch keeps the state read from the file even when its
    // lists fail.
    UseFileWiring = wiring.Use;
    if (!loaded)
        return false;
    for (std::int32_t i = 1; i <= CellCount; ++i)
        Cell(Identity, i) = i;
    for (std::size_t r = 0; r < BaseRotor.size(); ++r)
        BaseRotor[r] = wiring.Rotors[r];
    BaseReflector = wiring.Reflector;
    return true;
}

// Saves the base tables and not the working ones, so ring settings never leak into the stored
// wiring.
void TEnigmaKernel::SaveWiring() const {
    TWiring wiring;
    wiring.Use = UseFileWiring;
    for (std::size_t r = 0; r < BaseRotor.size(); ++r)
        wiring.Rotors[r] = BaseRotor[r];
    wiring.Reflector = BaseReflector;
    WriteWiring(SettingsFilePath(WorkDir), wiring);
}
