/*
 * Keeps one replaceable handler in a function-local static, built on first use, so even another
 * file's static initializer may install or call it.
 */
#include "ErrorReport.h"

#include <QDebug>

#include <utility>

namespace {

TErrorHandler& Handler() {
    static TErrorHandler handler;
    return handler;
}

} // namespace

void ReportError(const QString& text) {
    if (Handler()) {
        Handler()(text);
        return;
    }
    qWarning().noquote() << text;
}

TErrorHandler SetErrorHandler(TErrorHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
