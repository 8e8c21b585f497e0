#include "DivodoApp.h"

#include "ErrorReport.h"

#include <QIcon>

namespace {

// The sizes a title bar and a task list draw. Every size is decoded and sent
// to the window system before the window first shows; launchers take the
// larger ones from the installed icon theme.
QIcon WindowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/assets/icon%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

TDivodoApp::TDivodoApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Divodo"));
    // The same icon for all three windows.
    setWindowIcon(WindowIcon());
}

bool TDivodoApp::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportError(CurrentErrorText());
    }
    return false;
}
