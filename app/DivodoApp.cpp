#include "DivodoApp.h"

#include "ErrorReport.h"

#include <QIcon>

namespace {

QIcon WindowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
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
