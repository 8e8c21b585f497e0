// The window program: opens the machine window on its lid and runs the
// message loop until it is closed. "divodo" starts it.

#include "DivodoApp.h"

#include "WindowStart.h"
#include "Windows.h"

#include <optional>

namespace {

int RunWindows(int argc, char** argv) {
    PreferXWayland();
    ReturnLargeBlocks();
    std::optional<TDisplayGuard> guard(std::in_place);
    TDivodoApp app(argc, argv);
    guard.reset();
    int status = 0;
    {
        TWindows windows;
        CatchStopSignals();
        // A stop signal closes the machine window as its close button does,
        // so that its position and the wiring are written, and the program
        // ends. One that comes while the windows are made ends the box that
        // may be open then; the window is closed once it is complete.
        bool made = false;
        StopOnSignals([&windows, &made] {
            if (made)
                windows.Machine->close();
        });
        // The program keeps its files in the folder it is started in. The
        // companions are placed from the machine window's outer frame, which
        // the window manager adds only once the window is on the screen.
        windows.Create(CurrentFolder(), TWindows::ShowOnScreen,
                       StartLanguage(QCoreApplication::arguments()));
        made = true;
        if (StopSignalled())
            windows.Machine->close();
        else
            status = app.exec();
    }
    // The windows are gone and every file is written; the application
    // object's end frees the sound channel.
    return status;
}

} // namespace

int main(int argc, char** argv) {
    return RunWindows(argc, argv);
}
