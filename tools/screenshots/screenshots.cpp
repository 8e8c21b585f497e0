// Renders the real machine window in each view to "<name>.png" in the
// directory given as the only argument. Each picture is taken from freshly
// built windows in a scratch working directory, so no settings file is touched.

#include "Image.h"
#include "Windows.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <utility>

namespace {

void OpenLid(TfrmMain& machine) {
    machine.imgDeckClick();
}

void Plug(TfrmMain& machine, int first, int second) {
    machine.SocketClick(machine.Sockets.at(first - 1).Picture);
    machine.SocketClick(machine.Sockets.at(second - 1).Picture);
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
         m.LockBoltOpenClick();
     }},
    {"flap",
     [](TfrmMain& m) {
         OpenLid(m);
         m.OpenPlugboard();
     }},
    {"plugboard",
     [](TfrmMain& m) {
         OpenLid(m);
         m.OpenPlugboard();
         for (const auto& [a, b] :
              {std::pair{3, 4}, {6, 7}, {5, 11}, {14, 20}, {2, 18}, {8, 26}, {23, 25}})
             Plug(m, a, b);
     }},
};

bool TakeShot(const TShot& shot, const QDir& out) {
    TWindows windows;
    windows.Create();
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
    QDir::setCurrent(scratch.path());
    bool ok = true;
    for (const auto& shot : Shots)
        ok = TakeShot(shot, out) && ok;
    return ok ? 0 : 1;
}
