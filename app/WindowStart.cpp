#include "WindowStart.h"

#include "ErrorReport.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSocketNotifier>

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

bool XcbPluginInstalled() {
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    return std::any_of(folders.cbegin(), folders.cend(), [](const QString& folder) {
        return QFileInfo::exists(folder + QLatin1String("/platforms/libqxcb.so"));
    });
}

bool NoDisplayNamed() {
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int SignalPipe[2] = {-1, -1};
bool Signalled = false;
constexpr int StopSignals[] = {SIGTERM, SIGINT, SIGHUP};

void SetStopHandler(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int number : StopSignals)
        sigaction(number, &action, nullptr);
}

// Only async-signal-safe calls here: the event loop does the rest.
void OnStopSignal(int number) {
    SetStopHandler(SIG_DFL);
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
}

// One line each, with nothing a terminal would act on. The close writes the
// window's place and the wiring into one file, so both writes fail alike: a
// line that repeats the one before says nothing new and is left out.
void ReportOnStderr(const QString& text) {
    static QString last;
    QString line = text;
    for (QChar& c : line) {
        if (!c.isPrint())
            c = u'?';
    }
    if (line == last)
        return;
    last = line;
    std::fprintf(stderr, "divodo: %s\n", qPrintable(line));
}

} // namespace

void PreferXWayland() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (XcbPluginInstalled())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

std::vector<TDisplayGuard::TMessage> TDisplayGuard::Held;

TDisplayGuard::TDisplayGuard() : Previous(qInstallMessageHandler(Hold)) {}

TDisplayGuard::~TDisplayGuard() {
    qInstallMessageHandler(Previous);
    for (const TMessage& message : Held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
        Previous(message.Type, context, message.Text);
    }
    Held.clear();
}

void TDisplayGuard::Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        Fail(text);
    Held.push_back({type, QByteArray(context.category), text});
}

// The platform plugin's own message names the display and what went wrong;
// the toolkit's closing advice about reinstalling does not help here.
void TDisplayGuard::Fail(const QString& fatal) {
    QString reason = fatal.section(u'\n', 0, 0);
    const auto platform = std::find_if(Held.cbegin(), Held.cend(), [](const TMessage& message) {
        return message.Category.startsWith("qt.qpa") && !message.Text.isEmpty();
    });
    if (NoDisplayNamed())
        reason = QStringLiteral("no display (DISPLAY and WAYLAND_DISPLAY are not set)");
    else if (platform != Held.cend())
        reason = platform->Text.section(u'\n', 0, 0);
    std::fprintf(stderr, "divodo: cannot open the windows: %s\n", qPrintable(reason));
    std::_Exit(2);
}

void CatchStopSignals() {
    if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) == 0)
        SetStopHandler(OnStopSignal);
}

void StopOnSignals(std::function<void()> stop) {
    if (SignalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, stop] {
        notifier->setEnabled(false);
        Signalled = true;
        SetErrorHandler(ReportOnStderr);
        // Not quit(), which does nothing before the main loop runs.
        QCoreApplication::exit(0);
        stop();
    });
}

bool StopSignalled() {
    return Signalled;
}

int StartLanguage(const QStringList& arguments) {
    const qsizetype option = arguments.indexOf(QStringLiteral("--language"));
    if (option < 0 || option + 1 >= arguments.size())
        return 0;
    return LanguageNamed(arguments[option + 1]).value_or(0);
}

std::string CurrentFolder() {
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    return error ? std::string(".") : folder.native();
}

void ReturnLargeBlocks() {
#if defined(__GLIBC__)
    // A fixed threshold: the C library no longer raises it when such a
    // block is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}
