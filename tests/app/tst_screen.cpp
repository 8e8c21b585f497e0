// The four windows on one screen that has no room for them side by side:
// each opens and stays on the screen, through every step that shows or grows
// one, and a saved place is kept when the window fits there. CTest runs it
// at the screen's own scale and at QT_SCALE_FACTOR=2, where the screen holds
// a quarter of the program's pixels.

#include "MachineFixture.h"

#include "IniFile.h"
#include "PathView.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Along one axis: within the area, or, longer than it, from its start on.
bool Within(int start, int length, int areaStart, int areaLength) {
    if (length > areaLength)
        return start == areaStart;
    return start >= areaStart && start + length <= areaStart + areaLength;
}

// Wholly on the screen that holds it, or with its title bar at the screen's
// top-left corner when it is larger than the screen.
bool OnItsScreen(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect area = window.screen()->availableGeometry();
    return Within(frame.x(), frame.width(), area.x(), area.width()) &&
           Within(frame.y(), frame.height(), area.y(), area.height());
}

QString Where(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect area = window.screen()->availableGeometry();
    return QStringLiteral("%1 at %2,%3 %4x%5 on %6x%7")
        .arg(window.objectName())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.width())
        .arg(area.height());
}

} // namespace

class TestScreen : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void everyWindowStaysOnScreen();
    void savedPlace_data();
    void savedPlace();

  private:
    void Build();
    // Every window that shows is on its screen.
    void VerifyShownOnScreen(const char* step) const;
    void Click(const char* name) const { Fixture->Click(QString::fromLatin1(name)); }
    void OpenPath() const;

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TestScreen::init() {
    Dir = std::make_unique<QTemporaryDir>();
}

void TestScreen::cleanup() {
    if (Fixture)
        QVERIFY(Fixture->Errors.isEmpty());
    Fixture.reset();
    Dir.reset();
}

void TestScreen::Build() {
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
}

void TestScreen::OpenPath() const {
    Click("imgPath");
    QVERIFY(QTest::qWaitForWindowExposed(Fixture->Path.get()));
}

void TestScreen::VerifyShownOnScreen(const char* step) const {
    for (const QWidget* window : {static_cast<QWidget*>(Fixture->Machine.get()),
                                  static_cast<QWidget*>(Fixture->Notes.get()),
                                  static_cast<QWidget*>(Fixture->KeyCodes.get()),
                                  static_cast<QWidget*>(Fixture->Path.get())}) {
        if (!window->isVisible())
            continue;
        QTRY_VERIFY2(OnItsScreen(*window),
                     qPrintable(QString::fromLatin1(step) + QStringLiteral(": ") + Where(*window)));
    }
}

// The windows open where they ask to, beside and below the machine, as far
// as the screen has room; the codebook's pages, the machine's flap and the
// M4's fourth wheel in the path window grow them.
void TestScreen::everyWindowStaysOnScreen() {
    Build();
    VerifyShownOnScreen("start");
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"lid opened", [this] { Fixture->OpenLid(); }},
        {"chamber opened", [this] { Click("imgLockBoltOpen"); }},
        {"M4 chosen",
         [this] {
             Fixture->Choose("cbMachine", 3);
             Click("imgLockBoltClose");
         }},
        {"flap opened", [this] { Fixture->ToggleFlap(); }},
        {"path window opened", [this] { OpenPath(); }},
        {"first press", [this] { Fixture->Click(TMachineFixture::Key(u'Q')); }},
    };
    for (const auto& [step, act] : steps) {
        act();
        VerifyShownOnScreen(step);
    }
    QVERIFY(Fixture->Path->View()->HasPath());
}

void TestScreen::savedPlace_data() {
    // The saved left and top from the area's left and top edges; negative:
    // from its right and bottom edges.
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("kept");
    QTest::newRow("fits") << 12 << 14 << true;
    QTest::newRow("past the right edge") << -100 << 14 << false;
    QTest::newRow("past the bottom edge") << 12 << -100 << false;
}

// The machine's and the path window's saved places are kept as long as the
// windows fit there; otherwise each moves by the least that brings it onto
// the screen.
void TestScreen::savedPlace() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, kept);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint saved(left < 0 ? area.x() + area.width() + left : area.x() + left,
                       top < 0 ? area.y() + area.height() + top : area.y() + top);
    TIniFile ini(Dir->filePath(QStringLiteral("ENIGMA.INI")).toStdString());
    ini.WriteStrings("Main", {{"Left", std::to_string(saved.x())},
                              {"Top", std::to_string(saved.y())},
                              {"PathLeft", std::to_string(saved.x())},
                              {"PathTop", std::to_string(saved.y())}});
    Build();
    Fixture->OpenLid();
    OpenPath();
    for (const QWidget* window : {static_cast<QWidget*>(Fixture->Machine.get()),
                                  static_cast<QWidget*>(Fixture->Path.get())}) {
        QTRY_VERIFY2(OnItsScreen(*window), qPrintable(Where(*window)));
        // Doubled, the path window is larger than the screen: it keeps no place.
        const QSize size = window->frameGeometry().size();
        if (kept && size.width() <= area.width() && size.height() <= area.height())
            QVERIFY2(window->pos() == saved, qPrintable(Where(*window)));
        else if (!kept)
            QVERIFY2(window->pos() != saved, qPrintable(Where(*window)));
    }
}

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
