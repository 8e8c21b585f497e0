// Renders the real machine window in each view to "<name>.png" in the
// directory given as the only argument. Each picture is taken from freshly
// built windows in a scratch working directory, so no settings file is
// touched; the views are reached by clicking their parts, as a user does.

#include "Image.h"
#include "Windows.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <utility>

namespace {

// A left click on the machine's part of that name.
void Click(TfrmMain& machine, const QString& name) {
    auto* part = machine.findChild<QWidget*>(name);
    if (!part)
        return;
    const QPointF inside(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, inside, part->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(part, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, part->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(part, &release);
}

void OpenLid(TfrmMain& machine) {
    Click(machine, QStringLiteral("imgDeck"));
}

void OpenFlap(TfrmMain& machine) {
    Click(machine, QStringLiteral("imgLathBottom"));
}

// Sockets are named after their letters: socket 1 is "imgSocketA".
void Plug(TfrmMain& machine, int first, int second) {
    for (const int socket : {first, second})
        Click(machine, QStringLiteral("imgSocket") + QChar(u'A' + socket - 1));
}

struct TShot {
    const char* Name;
    std::function<void(TfrmMain&)> Setup;
};

const TShot Shots[] = {
    {"lid", [](TfrmMain&) {}},
    {"machine", [](TfrmMain& m) { OpenLid(m); }},
    {"chamber",
     [](TfrmMain& m) {
         OpenLid(m);
         Click(m, QStringLiteral("imgLockBoltOpen"));
     }},
    {"flap",
     [](TfrmMain& m) {
         OpenLid(m);
         OpenFlap(m);
     }},
    {"plugboard",
     [](TfrmMain& m) {
         OpenLid(m);
         OpenFlap(m);
         for (const auto& [a, b] :
              {std::pair{3, 4}, {6, 7}, {5, 11}, {14, 20}, {2, 18}, {8, 26}, {23, 25}})
             Plug(m, a, b);
     }},
};

bool TakeShot(const TShot& shot, const QDir& out, const QString& workDir) {
    TWindows windows;
    windows.Create(workDir);
    TfrmMain& machine = *windows.Machine;
    machine.SoundOn = false;
    machine.show();
    shot.Setup(machine);
    QApplication::processEvents();
    const QString file = out.filePath(QString::fromUtf8(shot.Name) + QStringLiteral(".png"));
    const bool saved = machine.grab().save(file);
    QTextStream(stdout) << (saved ? "wrote " : "FAILED ") << file << '\n';
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: screenshots <output directory>\n";
        return 2;
    }
    const QDir out(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    QDir().mkpath(out.path());
    QTemporaryDir scratch;
    bool ok = true;
    for (const auto& shot : Shots)
        ok = TakeShot(shot, out, scratch.path()) && ok;
    return ok ? 0 : 1;
}
