#include "DivodoApp.h"

#include "machine/ErrorReport.h"

#include <QIcon>
#include <QMessageBox>

#include <exception>

namespace {

QIcon WindowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/icon%1.png").arg(size), QSize(size, size));
    return icon;
}

void ShowErrorBox(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

} // namespace

TDivodoApp::TDivodoApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Divodo"));
    // The same icon for all three windows.
    setWindowIcon(WindowIcon());
    SetErrorHandler(ShowErrorBox);
}

bool TDivodoApp::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    }
    return false;
}
