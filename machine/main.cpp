#include "main.h"

#include "EnigmaBtn.h"
#include "EnigmaKernel.h"
#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "IniFile.h"
#include "Language.h"
#include "Panel.h"
#include "RotorPanel.h"
#include "StrUtil.h"
#include "WavePlay.h"
#include "WorkFiles.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cstdint>
#include <string>

namespace {

constexpr int ClientWidth = 334;
constexpr QPoint DesignedPosition{244, 238};
constexpr QPoint DefaultPosition{10, 10};
// The strip at the top of the window that must lie on a screen for the
// window to be grabbed and moved.
constexpr int TitleStrip = 20;

std::string MainKey(const TIniText& ini, const char* key) {
    return ini.ReadString("Main", key, "10");
}

} // namespace

TfrmMain::TfrmMain(const std::string& workDir, QWidget* parent)
    : QWidget(parent), FWorkDir(WorkFolder(workDir)),
      Kernel(std::make_unique<TEnigmaKernel>(FWorkDir)),
      AlphabetOrder(QString::fromStdString(TEnigmaKernel::GetAlphabet())) {
    createWindow();
    createLid();
    // A malformed position is reported, but the window stays usable.
    Guarded([this] { LoadPosition(); });
}

void TfrmMain::BuildUnderLid() {
    createWidgets();
    connectSignals();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate() {
    Rotors->Show(Settings);
    BuildMachine();
    imgLathBottom->move(imgLathBottom->x(), pnlKeyBoard->geometry().bottom() + 1);
    SetClientHeight(pnlKeyBoard->geometry().bottom() + 1 + imgLathBottom->height());
    pnlKeyBoard->setEnabled(false);
}

void TfrmMain::FormClose() {
    if (!Kernel)
        return;
    // Neither failure may keep the window from closing.
    Guarded([this] { SavePosition(); });
    Guarded([this] { Kernel->SaveWiring(); });
    Kernel.reset();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TfrmMain::LoadPosition() {
    const auto ini = TIniFile(SettingsFilePath(FWorkDir)).LoadOrEmpty();
    const int left = StrToInt(MainKey(ini, "Left"));
    // A coordinate far off every screen is never handed to the window, whose
    // geometry would overflow with it.
    move(OffScreen(left, y()) ? DefaultPosition.x() : left, y());
    const int top = StrToInt(MainKey(ini, "Top"));
    move(OffScreen(left, top) ? DefaultPosition : QPoint(left, top));
}

void TfrmMain::SavePosition() {
    TIniFile ini(SettingsFilePath(FWorkDir));
    // The frame's top-left, which move() takes back: the window does not creep.
    ini.WriteStrings("Main", {{"Left", std::to_string(x())}, {"Top", std::to_string(y())}});
}

// In 64 bits: a saved coordinate near the ends of the int range must not wrap.
bool TfrmMain::OffScreen(int left, int top) const {
    const std::int64_t right = std::int64_t{left} + frameGeometry().width();
    const std::int64_t bottom = std::int64_t{top} + TitleStrip;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (left < std::int64_t{area.x()} + area.width() && right > area.x() &&
            top < std::int64_t{area.y()} + area.height() && bottom > area.y())
            return false;
    }
    return true;
}

void TfrmMain::createWidgets() {
    createPanels();
    createFrame();
    createKeyboardStrips();
    createRotatorClosed();
    createRotatorOpen();
    createSound();
    // The lid lies above everything else.
    imgDeck->raise();
    ShowTexts(0);
}

void TfrmMain::createWindow() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Divodo 2.0"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x80, 0x00, 0x00));
    setPalette(colours);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font);
    // The window takes the keys itself; its pictures never take the focus.
    setFocusPolicy(Qt::StrongFocus);
    // Hints show whether or not the window is active: the halt plate's hint
    // is for a run, which the notebook starts.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    move(DesignedPosition);
    SetClientHeight(372);
}

void TfrmMain::createSound() {
    WavePlayer = new TWavePlayer(this);
    WavePlayer->WaitToStop = true;
    QFile click(QStringLiteral(":/assets/click.wav"));
    if (click.open(QIODevice::ReadOnly))
        WavePlayer->SetSound(click.readAll());
}

void TfrmMain::connectSignals() {
    connectViews();
    connectRotorControls();
}

bool TfrmMain::Seen(const QWidget* part) const {
    return part->isVisibleTo(this);
}

void TfrmMain::SetClientHeight(int height) {
    // Fixed border: the user cannot resize the window by dragging.
    setFixedSize(ClientWidth, height);
}
