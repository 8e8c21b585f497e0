#pragma once
// The program's three windows, made in their fixed order: the notebook places
// itself beside the machine window and the codebook below it, and the codebook
// takes the machine window's working directory, so the machine window comes
// first, already placed.

#include "codebook/KeyCodes.h"
#include "machine/main.h"
#include "notebook/Notes.h"

#include <functional>
#include <memory>

class TWindows {
  public:
    TWindows() = default;
    TWindows(const TWindows&) = delete;
    TWindows& operator=(const TWindows&) = delete;
    ~TWindows() { Destroy(); }

    // Makes the machine window, hands it to `placed` (the program shows it
    // there, so that its frame exists), then the notebook and the codebook.
    void Create(const std::function<void(TfrmMain&)>& placed = {});
    // Frees the companions, then the machine window.
    void Destroy();

    std::unique_ptr<TfrmMain> Machine;
    std::unique_ptr<TfrmNotes> Notes;
    std::unique_ptr<TfrmKeyCodes> KeyCodes;
};
