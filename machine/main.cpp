#include "main.h"

#include "AutoTypist.h"
#include "EnigmaKernel.h"
#include "ErrorReport.h"
#include "IniFile.h"
#include "Keyboard.h"
#include "MachineCase.h"
#include "Panel.h"
#include "PlugboardView.h"
#include "RotorPanel.h"
#include "ScreenPlace.h"
#include "StrUtil.h"
#include "Translation.h"
#include "Version.h"
#include "WavePlay.h"
#include "WorkFiles.h"

#include <QCloseEvent>
#include <QFile>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr QPoint DesignedPosition{244, 238};
// The machine's model in the settings file: "Enigma I", "M3", "M4", or
// "Divodo" once a historical one was chosen and left.
constexpr const char* MachineKey = "Machine";
constexpr const char* OwnMachineName = "Divodo";
constexpr QPoint DefaultPosition{10, 10};

void DressWindow(QWidget& window) {
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Divodo " DIVODO_VERSION));
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(0x80, 0x00, 0x00));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    window.setFont(font);
    // The window takes the keys itself; its pictures never take the focus.
    window.setFocusPolicy(Qt::StrongFocus);
    // Hints show whether or not the window is active: the halt plate's hint
    // is for a run, which the notebook starts.
    window.setAttribute(Qt::WA_AlwaysShowToolTips);
    window.move(DesignedPosition);
}

bool OffScreen(const QWidget& window, int left, int top) {
    return !TitleOnScreen(left, top, window.frameGeometry().width());
}

void LoadPosition(QWidget& window, const TIniText& ini) {
    const auto key = [&ini](const char* name) {
        return StrToInt(ini.ReadString("Main", name, "10"));
    };
    const int left = key("Left");
    // A coordinate far off every screen is never handed to the window, whose
    // geometry would overflow with it.
    window.move(OffScreen(window, left, window.y()) ? DefaultPosition.x() : left, window.y());
    const int top = key("Top");
    window.move(OffScreen(window, left, top) ? DefaultPosition : QPoint(left, top));
}

// The text with each byte a terminal would act on as "?".
std::string Printable(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = '?';
    }
    return text;
}

// The model the machine was last closed as; Divodo's own when the file names
// none. A value that names no machine is said on stderr: the close would
// otherwise replace it without a word.
TMachineModel LoadModel(const TIniText& ini, const std::string& path) {
    const std::string name = ini.ReadString("Main", MachineKey, "");
    if (const auto model = HistoricModelNamed(name))
        return *model;
    const auto trimmed = TrimView(name);
    if (!trimmed.empty() && UpperAscii(trimmed) != UpperAscii(OwnMachineName))
        std::fprintf(stderr,
                     "divodo: warning: '%s': %s=%s names no machine; Divodo's own machine is "
                     "used\n",
                     Printable(path).c_str(), MachineKey, Printable(name).c_str());
    return TMachineModel::Divodo;
}

void SavePosition(const QWidget& window, const std::string& workDir, TMachineModel model) {
    // The frame's top-left, which move() takes back: the window does not creep.
    std::vector<std::pair<std::string, std::string>> values{{"Left", std::to_string(window.x())},
                                                            {"Top", std::to_string(window.y())}};
    const std::pair<std::string, std::string> machine{
        MachineKey, model == TMachineModel::Divodo ? std::string(OwnMachineName)
                                                   : std::string(ModelInfo(model).Name)};
    // A file that never knew a historical model stays as it always was.
    std::vector<std::pair<std::string, std::string>> refreshed;
    if (model == TMachineModel::Divodo)
        refreshed.push_back(machine);
    else
        values.push_back(machine);
    TIniFile(SettingsFilePath(workDir)).WriteStrings("Main", values, {}, refreshed);
}

TWavePlayer* MakeClick(QObject* owner) {
    auto* player = new TWavePlayer(owner);
    player->WaitToStop = true;
    QFile click(QStringLiteral(":/assets/click.wav"));
    if (click.open(QIODevice::ReadOnly))
        player->SetSound(click.readAll());
    return player;
}

} // namespace

TfrmMain::TfrmMain(const std::string& workDir, int language, QWidget* parent)
    : QWidget(parent), FWorkDir(WorkFolder(workDir)),
      Kernel(std::make_unique<TEnigmaKernel>(FWorkDir)), FLanguage(language) {
    // The companions, made after this window, take the language's texts as
    // they are made.
    InstallLanguage(language);
    DressWindow(*this);
    Case = std::make_unique<TMachineCase>(this);
    // A malformed position is reported, but the window stays usable.
    // One reading of the settings file for the place and the model.
    const auto path = SettingsFilePath(FWorkDir);
    const auto ini = TIniFile(path).LoadOrEmpty();
    Guarded([this, &ini] { LoadPosition(*this, ini); });
    Settings.SetModel(LoadModel(ini, path));
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildUnderLid() {
    createParts();
    joinViews();
    joinParts();
}

void TfrmMain::createParts() {
    Case->BuildUnderLid();
    Rotors =
        new TRotorPanel(Case->pnlRotatorClosed, Case->pnlRotatorOpen, Case->pnlRotatorSettings);
    Typist = new TAutoTypist(
        Case->pnlRotatorClosed, QString::fromStdString(TEnigmaKernel::GetKeyboard()),
        [this](int place) { return TypeKey(place); },
        [this](bool enable) { EnableKeyboard(enable); });
    WavePlayer = MakeClick(this);
    createPathPlate();
    ShowTexts();
    Rotors->Show(Settings);
    Keyboard = new TKeyboard(Case->pnlKeyBoard, Case->pnlLampboard);
    Plugboard = new TPlugboardView(Case->pnlPlugboard,
                                   QString::fromStdString(TEnigmaKernel::GetAlphabet()));
    Case->pnlKeyBoard->setEnabled(false);
}

void TfrmMain::joinParts() {
    // Turning an edge and choosing from a list are one shape of change: a
    // place and a value for the settings core, which the kernel takes at once.
    const auto onRotor = [this](auto signal, auto change) {
        ConnectGuarded(Rotors, signal, this, [this, change](int place, int value) {
            (Settings.*change)(place, value);
            Rotors->Show(Settings);
            SyncKernel();
        });
    };
    onRotor(&TRotorPanel::rotorTurned, &TMachineSettings::TurnRotor);
    onRotor(&TRotorPanel::rotorChosen, &TMachineSettings::ChooseRotor);
    onRotor(&TRotorPanel::ringChosen, &TMachineSettings::SetRing);
    onRotor(&TRotorPanel::notchChosen, &TMachineSettings::SetNotch);
    ConnectGuarded(Rotors, &TRotorPanel::modelChosen, this, [this](TMachineModel model) {
        Settings.SetModel(model);
        Rotors->Show(Settings);
        SyncKernel();
    });
    ConnectGuarded(Rotors, &TRotorPanel::reflectorChosen, this, [this](int reflector) {
        Settings.SetReflector(reflector);
        Rotors->Show(Settings);
        SyncKernel();
    });
    ConnectGuarded(Keyboard, &TKeyboard::pressed, this,
                   [this](int place, TPress by) { KeyClick(place, by); });
    ConnectGuarded(Keyboard, &TKeyboard::held, this,
                   [this](bool holding) { EnableKeyboard(!holding); });
    // A plug only marks the settings as changed: the kernel takes the pairs
    // at the next press or when the flap closes.
    ConnectGuarded(Plugboard, &TPlugboardView::socketClicked, this, [this](int index) {
        SettingsChanged = true;
        Settings.ClickSocket(index);
        Plugboard->Show(Settings);
    });
    connect(Typist, &TAutoTypist::started, this, &TfrmMain::typingStarted);
    connect(Typist, &TAutoTypist::letterTyped, this, &TfrmMain::letterTyped);
    connect(Typist, &TAutoTypist::ended, this, &TfrmMain::typingEnded);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!Kernel)
        return;
    // Neither failure may keep the window from closing; both write the
    // settings file, and a file that takes neither is reported once.
    GuardedEach([this] { SavePosition(*this, FWorkDir, Settings.Model()); },
                [this] { Kernel->SaveWiring(); });
    Kernel.reset();
    emit closing();
}
