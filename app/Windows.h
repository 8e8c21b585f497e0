#pragma once
// The program's four windows, made in their fixed order and joined: the
// notebook places itself beside the machine window, the codebook below it
// and the path window beside the notebook, so the machine window comes
// first, already placed. Each window is kept wholly on the screen that
// holds it, wherever it asks to stand and however it grows. The windows know
// nothing of each other; what one asks of another is connected here.

#include "KeyCodes.h"
#include "Notes.h"
#include "Path.h"
#include "main.h"

#include <functional>
#include <memory>
#include <string>

class TWindows {
  public:
    TWindows() = default;
    TWindows(const TWindows&) = delete;
    TWindows& operator=(const TWindows&) = delete;
    ~TWindows() { Destroy(); }

    // Makes the machine window for the working folder, hands it to `placed`
    // (the program shows it there, so that its frame exists), builds the
    // machine under its lid, then makes the notebook, the codebook and the
    // path window (hidden until the machine asks for it) and joins them. The folder's path is the
    // system's bytes. The windows speak `language` (see TfrmMain::SetLanguage); the notebook's
    // stamp switches it.
    void Create(const std::string& workDir, const std::function<void(TfrmMain&)>& placed = {},
                int language = 0);
    // Stores the machine's settings as a key sheet in the codebook, named
    // as the machine's code field asks.
    void StoreKeySheet();
    // Frees the companions, then the machine window.
    void Destroy();
    // Shows the window and handles events until it is on the screen (a
    // second at most): its frame then exists, and its first paint is done
    // before the rest is made. The user's input waits meanwhile.
    static void ShowOnScreen(QWidget& window);

    std::unique_ptr<TfrmMain> Machine;
    std::unique_ptr<TfrmNotes> Notes;
    std::unique_ptr<TfrmKeyCodes> KeyCodes;
    std::unique_ptr<TfrmPath> Path;

  private:
    void Join();
    void JoinPath();
};
