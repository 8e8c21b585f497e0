#pragma once
// The three windows of the program, built for a fresh working folder, with the
// click off and every error report recorded instead of shown. The machine's
// parts are found by their object names and used as a user uses them.

#include "ErrorReport.h"
#include "MachineProbe.h"
#include "Windows.h"

#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <functional>

// The three windows, as the tests name them.
enum class TTextWindow { Machine, Notebook, Codebook };

class TMachineFixture : public TWindows {
  public:
    // Builds the windows for dir, where ENIGMA.INI is read and written,
    // speaking the language (0 Finnish, 1 German, 2 English).
    explicit TMachineFixture(const QString& dir, int language = 0) {
        OldHandler = SetErrorHandler([this](const QString& text) { Errors << text; });
        // As the program does: the machine is built under the lid once the
        // window is on the screen. Pictures repaint at once only there.
        Create(QFile::encodeName(dir).toStdString(), TWindows::ShowOnScreen, language);
        Machine->SetSoundOn(false);
        Exposed = QTest::qWaitForWindowExposed(Machine.get());
    }

    ~TMachineFixture() {
        Destroy();
        SetErrorHandler(OldHandler);
    }

    QWidget* Window(TTextWindow which) const {
        switch (which) {
        case TTextWindow::Notebook:
            return Notes.get();
        case TTextWindow::Codebook:
            return KeyCodes.get();
        case TTextWindow::Machine:
            break;
        }
        return Machine.get();
    }

    // The machine's part of that name; a missing part ends the test run.
    template <typename T = QWidget> T* Part(const QString& name) const {
        auto* part = Machine->findChild<T*>(name);
        if (!part)
            qFatal("the machine window has no part %s", qPrintable(name));
        return part;
    }

    void Click(const QString& name, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(Part(name), button);
    }

    // The machine's parts of a letter: "imgKeyQ", "imgLampQ", "imgSocketA".
    static QString Key(QChar letter) { return QStringLiteral("imgKey") + letter; }
    static QString Lamp(QChar letter) { return QStringLiteral("imgLamp") + letter; }
    static QString Socket(int number) {
        return QStringLiteral("imgSocket") + QChar(u'A' + number - 1);
    }

    // Moves the mouse onto the middle of the part from outside every window,
    // as the window system reports a move; a tip shows once it rests there.
    static void MoveMouseOnto(const QWidget* part) {
        QCursor::setPos(0, 0);
        QCursor::setPos(part->mapToGlobal(part->rect().center()));
    }

    // The rotor controls of the places slow, middle and fast.
    static const char* const RotorLists[3];
    static const char* const RingLists[3];
    static const char* const NotchLists[3];
    static const char* const Edges[3];
    static const char* const Windows[3];
    static const char* const Signs[3];

    // As the user does it: the list's index changes, then its change event runs.
    void Choose(const char* list, int index) const;
    // Clicks the rotor's edge until its window shows position.
    void TurnTo(int place, int position) const;
    // Clicks the sockets of the letter pairs "AK BZ" in turn.
    void Plug(const QString& pairs) const;
    // Clicks the keys of the letters and returns the lamp letters written.
    QString TypeWithMouse(const QString& letters) const;

    void OpenLid() const { Click(QStringLiteral("imgDeck")); }
    // The lath opens the flap and closes it again.
    void ToggleFlap() const { Click(QStringLiteral("imgLathBottom")); }

    // Puts text in the notebook, clicks its header and waits for the run's
    // end; `between` runs before the letter at each index, as the user acting
    // during the run. Queued events run where the run lets the platform
    // handle them: before the first letter, and after each typed letter
    // before the next.
    void TypeAutomatically(const QString& text,
                           const std::function<void(qsizetype)>& between = {}) const {
        Notes->SetText(text);
        QObject context;
        const auto queue = [&context, between](qsizetype next) {
            QMetaObject::invokeMethod(
                &context, [between, next] { between(next); }, Qt::QueuedConnection);
        };
        if (between) {
            queue(0);
            QObject::connect(Machine.get(), &TfrmMain::letterTyped, &context,
                             [queue](qsizetype index) { queue(index + 1); });
        }
        ClickHeader();
    }

    // Clicks the notebook's header and waits for the end of the run it starts.
    void ClickHeader() const {
        auto* header = Notes->findChild<QWidget*>(QStringLiteral("imgHeader"));
        if (!header)
            qFatal("the notebook has no header");
        QSignalSpy started(Machine.get(), &TfrmMain::typingStarted);
        QSignalSpy ended(Machine.get(), &TfrmMain::typingEnded);
        QTest::mouseClick(header, Qt::LeftButton);
        if (started.isEmpty() || !ended.isEmpty())
            return;
        if (!ended.wait(RunTimeoutMs))
            qFatal("the automatic typing did not end");
    }

    bool Exposed = false;
    QStringList Errors;

  private:
    // Far beyond the longest run a test types.
    static constexpr int RunTimeoutMs = 600'000;

    TErrorHandler OldHandler;
};
