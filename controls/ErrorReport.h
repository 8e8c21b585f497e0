#pragma once
// The one way the windows report a failure, and the guard every event handler
// that can fail runs its body through: no error unwinds through Qt's frames.
// The report is a message box; tests install a handler that records instead.

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// The program's own warnings, for the developer rather than the user
// (QT_LOGGING_RULES="divodo.warning=false" silences them).
Q_DECLARE_LOGGING_CATEGORY(lcDivodo)

using TErrorHandler = std::function<void(const QString& text)>;

// Hands the text to the installed handler; without one, shows it in a message
// box, as plain text.
void ReportError(const QString& text);
// The same for news that is no failure, in an information box.
void ReportNotice(const QString& text);

// Installs a handler for both (an empty one brings back the message boxes)
// and returns the one it replaces.
TErrorHandler SetErrorHandler(TErrorHandler handler);

// The text of the error being handled: its what(), or a general text for an
// error that is no std::exception. Call inside a catch block only.
QString CurrentErrorText();

// Runs body; an error it raises is reported and goes no further. Returns
// whether the body ran to its end.
template <typename TBody> bool Guarded(TBody&& body) noexcept {
    try {
        std::forward<TBody>(body)();
        return true;
    } catch (...) {
        ReportError(CurrentErrorText());
    }
    return false;
}

// Runs each body in turn through the guard, whatever the ones before did. An
// error reported in the same words as one before it is not reported again:
// two writes to one file that fail alike make one message.
template <typename... TBodies> void GuardedEach(TBodies&&... bodies) noexcept {
    QStringList reported;
    const auto run = [&reported](auto&& body) {
        try {
            body();
        } catch (...) {
            const auto text = CurrentErrorText();
            if (reported.contains(text))
                return;
            reported << text;
            ReportError(text);
        }
    };
    (run(std::forward<TBodies>(bodies)), ...);
}

// Connects the signal to a handler that runs through the guard. The handler
// takes the signal's arguments.
template <typename TSender, typename TSignal, typename THandler>
requires(!std::is_member_function_pointer_v<THandler>) QMetaObject::Connection
    ConnectGuarded(const TSender* sender, TSignal signal, const QObject* context,
                   THandler handler) {
    return QObject::connect(sender, signal, context,
                            [handler](const auto&... args) { Guarded([&] { handler(args...); }); });
}

// The same with a member function of the receiver as the handler.
template <typename TSender, typename TSignal, typename TReceiver, typename TSlot>
requires std::is_member_function_pointer_v<TSlot> QMetaObject::Connection
ConnectGuarded(const TSender* sender, TSignal signal, TReceiver* receiver, TSlot slot) {
    return ConnectGuarded(sender, signal, receiver, [receiver, slot](const auto&... args) {
        std::invoke(slot, receiver, args...);
    });
}
