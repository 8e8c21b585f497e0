#pragma once
// Running bytes of text through the machine: a-z read as A-Z, each letter
// A-Z replaced by its lamp letter, every other byte kept.
//
// Once rotors, rings, notches, plugs and wiring are fixed, a key press depends
// only on the three rotor positions: 17,576 states, each a permutation of the
// 26 letters, and one step from each state to the next. TPressTable asks the
// kernel itself for every state's 26 lamp letters and for its step, so it
// cannot disagree with the kernel, and then runs text through those tables.

#include "EnigmaKernel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The direct path: one kernel key press per letter.
void EncipherBytes(TEnigmaKernel& kernel, char* text, std::size_t size);

class TPressTable {
  public:
    // False when the kernel's positions are outside 1..26: no table holds them.
    static bool Fits(const TEnigmaKernel& kernel);

    // Starts at the kernel's present positions. The kernel must outlive the
    // table and keep its settings while the table is used.
    explicit TPressTable(TEnigmaKernel& kernel);

    // As EncipherBytes on the kernel would, continuing from the last call.
    // Each state the text reaches for the first time costs 26 key presses of
    // the kernel (at most 17,576 states), whose positions are left as they
    // were. Throws what the kernel throws.
    void Encipher(char* text, std::size_t size);

  private:
    static constexpr std::size_t RowSize = 32; // 26 lamp letters, aligned

    // Walks on until `rows` rows are there or the walk meets a state again.
    void Extend(std::size_t rows);

    TEnigmaKernel& Kernel;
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
