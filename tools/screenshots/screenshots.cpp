// Renders the real machine window in each view, the notebook beside it and
// the codebook closed and open, to "<name>.png" in the directory given as
// the only argument, and again in English to "<name>-en.png". Each picture is taken from freshly
// built windows in a scratch working directory, so no settings file is touched; the views are
// reached by clicking their parts, as a user does.

#include "Image.h"
#include "Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A left click on the window's part of that name.
void Click(QWidget& window, const QString& name) {
    auto* part = window.findChild<QWidget*>(name);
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

// The machine and, 3 pixels to its right, the notebook, as they stand on
// the desktop.
QPixmap Beside(TWindows& windows) {
    const QPixmap machine = windows.Machine->grab();
    const QPixmap notes = windows.Notes->grab();
    QPixmap both(machine.width() + 3 + notes.width(), std::max(machine.height(), notes.height()));
    both.fill(QColor(0x3C, 0x3F, 0x41));
    QPainter painter(&both);
    painter.drawPixmap(0, 0, machine);
    painter.drawPixmap(machine.width() + 3, 0, notes);
    return both;
}

const QString Message =
    QStringLiteral("Angriff im Morgengrauen,\n0500 Uhr. Treffpunkt:\nBahnhof Nord, Gleis 3.\n\n"
                   "Funkstille bis zum\nBeginn. Bestaetigen!");

// Automatic typing of the message, taken when half of it is typed; then halted.
QPixmap HalfwayRun(TWindows& windows) {
    TfrmMain& machine = *windows.Machine;
    OpenLid(machine);
    windows.Notes->SetText(Message);
    QPixmap shot;
    QObject context;
    QObject::connect(&machine, &TfrmMain::letterTyped, &context, [&](qsizetype index) {
        if (index < Message.size() / 2 || !shot.isNull())
            return;
        shot = Beside(windows);
        Click(machine, QStringLiteral("imgHalt"));
    });
    // The run goes on in the event loop after the click; the halt ends it.
    bool ended = false;
    QEventLoop run;
    QObject::connect(&machine, &TfrmMain::typingEnded, &context, [&ended, &run] {
        ended = true;
        run.quit();
    });
    Click(*windows.Notes, QStringLiteral("imgHeader"));
    if (!ended)
        run.exec();
    return shot;
}

// The notebook with a typed message, the click switched off.
QPixmap SilentNotebook(TWindows& windows) {
    TfrmMain& machine = *windows.Machine;
    OpenLid(machine);
    for (const QChar letter : QStringLiteral("GEHEIMEKOMMANDOSACHE"))
        Click(machine, QStringLiteral("imgKey") + letter);
    // Typed in silence; the footer's click then switches the sound off.
    machine.SetSoundOn(true);
    Click(*windows.Notes, QStringLiteral("imgFooter"));
    QApplication::processEvents();
    return windows.Notes->grab();
}

// The machine's code field gets the name, then the codebook's "+" stores the
// machine's settings under it.
void StoreSheet(TWindows& windows, const QString& name) {
    if (auto* code = windows.Machine->findChild<QLineEdit*>(QStringLiteral("edtCodeId")))
        code->setText(name);
    if (auto* save = windows.KeyCodes->findChild<QPushButton*>(QStringLiteral("cmdSave")))
        save->click();
}

// The codebook after prepare, as it stands below the machine.
std::function<QPixmap(TWindows&)> Book(std::function<void(TWindows&)> prepare) {
    return [prepare](TWindows& windows) {
        prepare(windows);
        QApplication::processEvents();
        return windows.KeyCodes->grab();
    };
}

const char* const RotorLists[] = {"cbRotatorSlow", "cbRotatorMiddle", "cbRotatorFast"};

// The model list over the bare rotors: 0 Divodo, 1 Enigma I, 2 M3, 3 M4.
void ChooseModel(TfrmMain& machine, int model) {
    auto* list = machine.findChild<QComboBox*>(QStringLiteral("cbMachine"));
    if (!list)
        return;
    list->setCurrentIndex(model);
    emit list->activated(model);
}

// A list's item chosen as the user would, from the open chamber.
void Choose(TfrmMain& machine, const char* name, int item) {
    auto* list = machine.findChild<QComboBox*>(QString::fromLatin1(name));
    if (!list)
        return;
    list->setCurrentIndex(item);
    emit list->activated(item);
}

struct TShot {
    std::string Name;
    std::function<void(TfrmMain&)> Setup;
    // Takes the picture; the machine window by default.
    std::function<QPixmap(TWindows&)> Take = {};
};

// The end of a picture's name in each language.
const char* const LanguageSuffix[] = {"", "-de", "-en"};

// Each historical model with the rotors of a published key, its chamber
// closed and open, in all three languages.
std::vector<TShot> ModelShots() {
    struct TModelShot {
        const char* Name;
        int Model;
        std::array<int, 3> Rotors;
    };
    static const TModelShot Models[] = {
        {"enigma-i", 1, {1, 0, 2}}, {"m3", 2, {5, 6, 7}}, {"m4", 3, {1, 3, 0}}};
    std::vector<TShot> shots;
    for (const auto& model : Models) {
        for (const int language : {0, 1, 2}) {
            for (const bool open : {false, true}) {
                const std::string name =
                    std::string(model.Name) + (open ? "-chamber" : "") + LanguageSuffix[language];
                shots.push_back({name, [model, language, open](TfrmMain& m) {
                                     m.SetLanguage(language);
                                     OpenLid(m);
                                     Click(m, QStringLiteral("imgLockBoltOpen"));
                                     ChooseModel(m, model.Model);
                                     for (int place = 0; place < 3; ++place)
                                         Choose(m, RotorLists[place], model.Rotors[place]);
                                     if (!open)
                                         Click(m, QStringLiteral("imgLockBoltClose"));
                                 }});
            }
        }
    }
    return shots;
}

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
    {"autotype", [](TfrmMain&) {}, HalfwayRun},
    {"notebook-silent", [](TfrmMain&) {}, SilentNotebook},
    {"codebook-closed", [](TfrmMain& m) { OpenLid(m); }, Book([](TWindows&) {})},
    {"codebook-open", [](TfrmMain& m) { OpenLid(m); }, Book([](TWindows& w) {
         w.KeyCodes->OpenPages();
         StoreSheet(w, QStringLiteral("Dienstag"));
         for (const auto& [a, b] : {std::pair{1, 20}, {3, 7}, {5, 26}, {11, 15}})
             Plug(*w.Machine, a, b);
         Click(*w.Machine, QStringLiteral("imgRotatorFast"));
         StoreSheet(w, QStringLiteral("Montag"));
     })},
};

bool TakeShot(const TShot& shot, const QDir& out, const QString& workDir, int language) {
    TWindows windows;
    windows.Create(QFile::encodeName(workDir).toStdString(), {}, language);
    TfrmMain& machine = *windows.Machine;
    machine.SetSoundOn(false);
    machine.show();
    shot.Setup(machine);
    QApplication::processEvents();
    const QString file = out.filePath(QString::fromStdString(shot.Name + LanguageSuffix[language]) +
                                      QStringLiteral(".png"));
    const QPixmap picture = shot.Take ? shot.Take(windows) : machine.grab();
    const bool saved = !picture.isNull() && picture.save(file);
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
    bool ok = true;
    // Each shot in a fresh folder: stored sheets stay out of the others. The
    // views in Finnish and in English; the models name their language.
    const auto take = [&out, &ok](const TShot& shot, int language) {
        QTemporaryDir scratch;
        ok = TakeShot(shot, out, scratch.path(), language) && ok;
    };
    for (const auto& shot : Shots) {
        for (const int language : {0, 2})
            take(shot, language);
    }
    for (const auto& shot : ModelShots())
        take(shot, 0);
    return ok ? 0 : 1;
}
