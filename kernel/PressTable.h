#pragma once
// Running bytes of text through a machine: a-z read as A-Z, each letter
// A-Z replaced by its lamp letter, every other byte kept.
//
// Once rotors, rings, notches, plugs and wiring are fixed, a key press depends
// only on the positions of the three stepping rotors: 17,576 states, each a
// permutation of the 26 letters, and one step from each state to the next.
// TPressTable asks the machine itself for every state's 26 lamp letters and
// for its step, so it cannot disagree with the machine, and then runs text
// through those tables.

#include "EnigmaKernel.h"
#include "PressPath.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A machine whose key press depends only on the positions of its three
// stepping rotors, slow (left) to fast (right), each 1..26 when a table can
// hold it.
class TSteppingMachine {
  public:
    struct TPositions {
        std::int32_t Slow, Middle, Fast;
    };

    TSteppingMachine() = default;
    TSteppingMachine(const TSteppingMachine&) = delete;
    TSteppingMachine& operator=(const TSteppingMachine&) = delete;
    virtual ~TSteppingMachine() = default;

    virtual TPositions Positions() const = 0;
    virtual void SetPositions(const TPositions& positions) = 0;
    // Whether the three rotors' positions are the whole state: a reflector
    // that moves too makes a machine no table can hold.
    virtual bool OnlyRotorsMove() const { return true; }
    // Steps the rotors, then gives the lamp letter 'A'..'Z' of key 'A'..'Z'.
    virtual char Press(char key) = 0;
    // The same press with the path of its current: Lamp is the letter
    // Press gives. For showing or tracing single presses, never for text.
    virtual TPressPath PressTraced(char key) = 0;
    // The windows as a trace line begins with them, and the wheels' names.
    virtual std::string WindowText() const = 0;
    virtual TWheelNames WheelNames() const = 0;
};

// The kernel's key press as a stepping machine. The kernel must outlive it.
class TKernelPresses final : public TSteppingMachine {
  public:
    explicit TKernelPresses(TEnigmaKernel& kernel) : Kernel(kernel) {}

    TPositions Positions() const override;
    void SetPositions(const TPositions& positions) override;
    char Press(char key) override;
    TPressPath PressTraced(char key) override;
    std::string WindowText() const override;
    TWheelNames WheelNames() const override;

  private:
    TEnigmaKernel& Kernel;
};

// The direct path: one key press per letter.
void EncipherBytes(TSteppingMachine& machine, char* text, std::size_t size);

class TPressTable {
  public:
    // False when the machine's positions are outside 1..26: no table holds them.
    static bool Fits(const TSteppingMachine& machine);

    // Starts at the machine's present positions. The machine must outlive the
    // table and keep its settings while the table is used.
    explicit TPressTable(TSteppingMachine& machine);

    // As EncipherBytes on the machine would, continuing from the last call.
    // Each state the text reaches for the first time costs 26 key presses of
    // the machine (at most 17,576 states), whose positions are left as they
    // were. Throws what the machine throws.
    void Encipher(char* text, std::size_t size);

  private:
    static constexpr std::size_t RowSize = 32; // 26 lamp letters, aligned

    // Walks on until `rows` rows are there or the walk meets a state again.
    void Extend(std::size_t rows);

    TSteppingMachine& Machine;
    // The states in the order the presses reach them: row k holds the lamp
    // letters of press k; once the walk is closed, the row after the last is
    // LoopStart.
    std::vector<std::uint8_t> Rows;
    std::vector<std::uint16_t> RowOfState; // Unseen for a state not reached
    std::int32_t NextSlow = 1, NextMiddle = 1, NextFast = 1;
    std::size_t RowCount = 0;
    std::size_t LoopStart = 0;
    bool Closed = false;
    std::size_t Press = 0;
};
