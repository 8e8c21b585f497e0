#pragma once
// What the window program settles before and while it makes the application
// object: the platform plugin on Wayland desktops, a failed display turned
// into one line and exit status 2, a clean close on a stop signal, and the
// working folder and the language.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <string>
#include <vector>

// The program places its windows and restores the machine's position, which a
// Wayland client cannot do: on a Wayland desktop with XWayland it runs as an
// X11 client, unless the user chose a platform in QT_QPA_PLATFORM.
void PreferXWayland();

// Blocks as large as a long message's copies go back to the system when
// freed: the C library would otherwise serve them from its heap after the
// first one and keep the memory for good.
void ReturnLargeBlocks();

// Held while the application object is made. If the toolkit cannot open a
// display it would abort; instead one line goes to stderr and the process
// ends with status 2. The toolkit's other start messages are passed on when
// the guard ends.
class TDisplayGuard {
  public:
    TDisplayGuard();
    ~TDisplayGuard();
    TDisplayGuard(const TDisplayGuard&) = delete;
    TDisplayGuard& operator=(const TDisplayGuard&) = delete;

  private:
    struct TMessage {
        QtMsgType Type;
        QByteArray Category;
        QString Text;
    };
    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text);
    [[noreturn]] static void Fail(const QString& fatal);

    static std::vector<TMessage> Held;
    QtMessageHandler Previous;
};

// From CatchStopSignals on, SIGTERM, SIGINT and SIGHUP are held; from
// StopOnSignals on, the event loop answers the first one. Nobody may be
// there to answer a message box any more (a closed terminal, a logout), so
// errors are reported on stderr from then on, every event loop ends, an open
// box's too (any later one at once), and `stop` runs. A second signal ends
// the process at once.
void CatchStopSignals();
void StopOnSignals(std::function<void()> stop);
// Whether a stop signal has been answered.
bool StopSignalled();

// The language of the arguments' "--language CODE" (see LanguageNamed), the
// launcher's choice; Finnish without one.
int StartLanguage(const QStringList& arguments);

// The current folder as the system names it: its bytes need not be UTF-8,
// which a QString cannot carry. "." when the system cannot name it.
std::string CurrentFolder();
