#include "ErrorReport.h"

#include "IniFile.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

Q_LOGGING_CATEGORY(lcDivodo, "divodo")

namespace {

TErrorHandler& Handler() {
    static TErrorHandler handler;
    return handler;
}

// The text names files and key sheets, which are the user's text: it is shown
// as it is, never as rich text.
void ShowBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Report(QMessageBox::Icon icon, const QString& text) {
    if (Handler())
        Handler()(text);
    else
        ShowBox(icon, text);
}

} // namespace

void ReportError(const QString& text) {
    Report(QMessageBox::Critical, text);
}

void ReportNotice(const QString& text) {
    Report(QMessageBox::Information, text);
}

TErrorHandler SetErrorHandler(TErrorHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

QString CurrentErrorText() {
    try {
        throw;
    } catch (const TIniWriteError& error) {
        // The path and the cause are the system's words; the rest is the
        // interface's.
        QString text = QApplication::translate("TErrorReport", "Unable to write to %1")
                           .arg(QString::fromUtf8(error.Path()));
        if (!error.Cause().empty())
            text += QStringLiteral(": ") + QString::fromUtf8(error.Cause());
        return text;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QApplication::translate("TErrorReport", "Unknown error");
    }
}
