#pragma once
// The electrical path of the machine: five rotors, a reflector and the
// plugboard, the kernel's copy of the machine settings, and one key press
// (step the rotors, then pass a letter number there and back).
//
// Every value is a letter number 1..26 (A = 1). A wiring table holds 26 cells
// indexed 1..26; a cell or row index out of range throws std::out_of_range.

#include "PressPath.h"

#include <array>
#include <cstdint>
#include <string>

using TWiringTable = std::array<std::int32_t, 26>; // cell n is element n - 1

class TEnigmaKernel {
  public:
    // WorkDir := the current directory; the wiring is loaded from
    // WorkDir + "ENIGMA.INI" when its "Use" switch is on.
    TEnigmaKernel();
    // The same with the given directory (a separator is appended if missing).
    explicit TEnigmaKernel(const std::string& workDir);
    TEnigmaKernel(const TEnigmaKernel&) = delete;
    TEnigmaKernel& operator=(const TEnigmaKernel&) = delete;
    // Does not write: a destructor must not throw, so the owner calls
    // SaveWiring() before it lets the kernel go.
    ~TEnigmaKernel() = default;

    // The kernel's copy of the machine settings; the caller writes them directly.
    std::int32_t RotatorSlow = 1, RotatorMiddle = 2, RotatorFast = 3;
    std::int32_t PositionSlow = 1, PositionMiddle = 1, PositionFast = 1;
    std::int32_t NotchSlow = 1, NotchMiddle = 1, NotchFast = 1;
    std::string WorkDir;
    bool UseFileWiring = false;
    // Why the built-in tables act although the wiring file exists: it cannot
    // be read, or "Use" is on and a list fails to load. Empty otherwise.
    std::string WiringProblem;

    std::int32_t Encipher(std::int32_t letter);
    // The same press, with the path of its current: wheel 0 is the fast
    // rotor, and the stages are the letter numbers of Encipher as letters.
    TPressPath EncipherTraced(std::int32_t letter);
    void SetPlug(std::int32_t letter, std::int32_t partner);
    void SetZahlenRingSlow(std::int32_t ring);
    void SetZahlenRingMiddle(std::int32_t ring);
    void SetZahlenRingFast(std::int32_t ring);

    static std::string GetAlphabet(); // "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    static std::string GetKeyboard(); // "QWERTZUIOASDFGHJKPYXCVBNML"

    // Writes the switch and the base tables to the wiring section of
    // WorkDir + "ENIGMA.INI" (WiringFile.h); throws TIniWriteError.
    void SaveWiring() const;

    static const TWiringTable BuiltInRotor[5];
    static const TWiringTable BuiltInReflector;

  private:
    void Construct();
    // Takes the base tables from the wiring file when its switch is on and
    // its lists are valid; sets UseFileWiring either way.
    bool LoadWiring();

    // Steps the rotors and passes the letter there and back, handing each
    // stage to the recorder (PathRecorder.h).
    template <typename TRecorder> std::int32_t EncipherWith(std::int32_t letter, TRecorder& record);

    static std::int32_t Fold(std::int32_t x);
    static std::int32_t Advance(std::int32_t p);
    std::int32_t PlugLookup(std::int32_t x) const;
    std::int32_t Reflect(std::int32_t x) const;
    std::int32_t PassForward(std::int32_t r, std::int32_t x, std::int32_t p) const;
    std::int32_t PassBackward(std::int32_t r, std::int32_t y, std::int32_t p) const;
    void RebuildWorkingTable(std::int32_t r, std::int32_t ring);

    std::array<TWiringTable*, 7> BaseRows{};
    std::array<TWiringTable*, 7> WorkingRows{};

    std::array<TWiringTable, 5> BaseRotor{};
    TWiringTable BaseReflector{};
    TWiringTable Identity{};
    std::array<TWiringTable, 5> WorkingRotor{};
    TWiringTable WorkingReflector{};
    TWiringTable Plugboard{};
};
