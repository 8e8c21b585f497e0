// An error inside an event handler of the windows is shown in the program's
// message box by the handler's own guard, and the program goes on. The
// application object here counts every error that reaches the event dispatch,
// where the program's last resort would catch it: a handler without its
// guard fails these tests.

#include "DivodoApp.h"
#include "ErrorReport.h"
#include "Image.h"
#include "MachineFixture.h"
#include "MachineProbe.h"
#include "PlugboardView.h"
#include "Windows.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class TCountingApp : public TDivodoApp {
  public:
    using TDivodoApp::TDivodoApp;
    int Escaped = 0;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ++Escaped;
        }
        return false;
    }
};

TCountingApp* App() {
    return static_cast<TCountingApp*>(qApp);
}

// The texts of the message boxes shown while `action` runs; each is closed
// as soon as it is up.
QStringList BoxesDuring(const std::function<void()>& action) {
    QStringList texts;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&texts] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    closer.start();
    action();
    return texts;
}

} // namespace

class TestErrorGuard : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void clickHandlerError();
    void malformedPositionAtStart();
    void closeWithUnwritableSettingsFile();
    void boxesShowTheirTextAsItIs();

  private:
    void Build();
    template <typename T = QWidget> T* Part(const QString& name) const {
        auto* part = Windows->Machine->findChild<T*>(name);
        if (!part)
            qFatal("no part %s", qPrintable(name));
        return part;
    }
    void Click(const QString& name, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(Part(name), button);
    }

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TWindows> Windows;
};

void TestErrorGuard::init() {
    Dir = std::make_unique<QTemporaryDir>();
    App()->Escaped = 0;
}

void TestErrorGuard::cleanup() {
    Windows.reset();
    Dir.reset();
    QCOMPARE(App()->Escaped, 0);
}

void TestErrorGuard::Build() {
    Windows = std::make_unique<TWindows>();
    Windows->Create(QFile::encodeName(Dir->path()).toStdString());
    Windows->Machine->SetSoundOn(false);
    Windows->Machine->show();
    QVERIFY(QTest::qWaitForWindowExposed(Windows->Machine.get()));
}

// A part whose tag has been spoilt makes the core refuse the click: a plug
// entry beyond the board.
void TestErrorGuard::clickHandlerError() {
    Build();
    Click(QStringLiteral("imgDeck"));
    Click(QStringLiteral("imgLathBottom"));
    // A socket beyond the board, as no click can tell it.
    auto* board = Windows->Machine->findChild<TPlugboardView*>();
    QCOMPARE(BoxesDuring([&] { emit board->socketClicked(26); }),
             QStringList{QStringLiteral("socket index 26 is outside 0..25")});
    QCOMPARE(App()->Escaped, 0);

    // The window is as it was and goes on working.
    const TMachineSettings& settings = TMachineProbe::Settings(*Windows->Machine);
    QVERIFY(!settings.PendingSocket());
    QCOMPARE(settings.Positions()[PlaceFast], 1);
    Click(QStringLiteral("imgSocketA"));
    Click(QStringLiteral("imgSocketB"));
    QCOMPARE(settings.Sockets()[0].Partner, 2);
    Click(QStringLiteral("imgKeyQ"));
    QCOMPARE(TMachineFixture::Shown(Part(QStringLiteral("imgFastPosition"))), 2);
    QCOMPARE(Windows->Notes->Text().size(), 1);
}

void TestErrorGuard::malformedPositionAtStart() {
    QFile ini(Dir->filePath(QStringLiteral("ENIGMA.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\r\nLeft=abc\r\nTop=20\r\n");
    ini.close();
    QCOMPARE(BoxesDuring([this] { Build(); }),
             QStringList{QStringLiteral("'abc' is not a valid integer value")});
    Click(QStringLiteral("imgDeck"));
    QVERIFY(Windows->Notes->isVisible());
}

void TestErrorGuard::closeWithUnwritableSettingsFile() {
    // A directory in the file's place: no write can succeed, not even as root.
    QVERIFY(QDir(Dir->path()).mkdir(QStringLiteral("ENIGMA.INI")));
    Build();
    const QString path = Dir->filePath(QStringLiteral("ENIGMA.INI"));
    const QStringList boxes = BoxesDuring([this] { QVERIFY(Windows->Machine->close()); });
    // Both writes of the file fail alike: one box says so.
    QCOMPARE(boxes,
             QStringList{
                 QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: not a regular file").arg(path)});
    QVERIFY(!Windows->Machine->isVisible());
}

// File and sheet names in a report are the user's text: markup in them is
// shown, not rendered (an image tag would open the file it names).
void TestErrorGuard::boxesShowTheirTextAsItIs() {
    const QString text = QStringLiteral("Unable to write to /tmp/<img src=\"pic\"><b>x</b>");
    QList<Qt::TextFormat> formats;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&formats, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QCOMPARE(box->text(), text);
        formats << box->textFormat();
        box->done(QMessageBox::Ok);
    });
    closer.start();
    ReportError(text);
    ReportNotice(text);
    QCOMPARE(formats, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
}

int main(int argc, char** argv) {
    TCountingApp app(argc, argv);
    TestErrorGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ErrorGuard.moc"
