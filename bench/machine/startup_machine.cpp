// The machine window as the program starts it, its companions made once it is
// on the screen, reporting its first paint and its idle memory (FirstPaint.h).
#include "DivodoApp.h"
#include "FirstPaint.h"
#include "Windows.h"

#include <QDir>

int main(int argc, char** argv) {
    TDivodoApp app(argc, argv);
    TWindows windows;
    std::unique_ptr<TFirstPaint> paint;
    windows.Create(QDir::currentPath(), [&paint](TfrmMain& machine) {
        paint = std::make_unique<TFirstPaint>(machine);
        TWindows::ShowOnScreen(machine);
    });
    return app.exec();
}
