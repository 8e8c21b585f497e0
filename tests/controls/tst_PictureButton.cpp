// A picture that takes clicks is a button for the keyboard and for assistive
// technology too: the same scripted keys, focus moves, presses of assistive
// technology and clicks on it and on a stock push button (reached by Tab
// alone, pressed by Enter as a dialog's buttons are) show the same focus, the
// same clicks, the same pressed state and the same accessibility events; the
// keys it does not take reach its window. Pictures that take no clicks, the
// machine's keys and a picture that answers only double-clicks are checked
// apart.

#include "EnigmaBtn.h"
#include "Image.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// A window that notes the keys no control of it took.
class TKeyWindow : public QWidget {
  public:
    QStringList Reached;

  protected:
    void keyPressEvent(QKeyEvent* event) override { Reached << u'+' + Name(*event); }
    void keyReleaseEvent(QKeyEvent* event) override { Reached << u'-' + Name(*event); }

  private:
    static QString Name(const QKeyEvent& event) {
        return QKeySequence(event.keyCombination()).toString() +
               (event.isAutoRepeat() ? QStringLiteral("(repeat)") : QString());
    }
};

QStringList Events;

void Record(QAccessibleEvent* event) {
    const QObject* object = event->object();
    if (object && !object->objectName().isEmpty())
        Events << QStringLiteral("%1:%2").arg(object->objectName()).arg(int(event->type()), 0, 16);
}

// A window with a field, the button and another field, in this Tab order.
struct TRig {
    TKeyWindow Window;
    QLineEdit* Before = nullptr;
    QWidget* Button = nullptr;
    QLineEdit* After = nullptr;
    int Clicks = 0;

    explicit TRig(bool picture) {
        Window.setObjectName(QStringLiteral("window"));
        Before = new QLineEdit(&Window);
        Before->setObjectName(QStringLiteral("before"));
        Before->setGeometry(0, 0, 80, 20);
        if (picture) {
            auto* image = new TImage(&Window);
            QObject::connect(image, &TImage::clicked, [this] { ++Clicks; });
            Button = image;
        } else {
            auto* push = new QPushButton(&Window);
            // The pictures take the focus by Tab only, so that a click leaves
            // the keys with the machine, and click on Enter too, as a dialog's
            // buttons do.
            push->setFocusPolicy(Qt::TabFocus);
            push->setAutoDefault(true);
            QObject::connect(push, &QPushButton::clicked, [this] { ++Clicks; });
            Button = push;
        }
        Button->setObjectName(QStringLiteral("button"));
        Button->setAccessibleName(QStringLiteral("Go"));
        Button->setGeometry(0, 30, 40, 40);
        After = new QLineEdit(&Window);
        After->setObjectName(QStringLiteral("after"));
        After->setGeometry(0, 80, 80, 20);
        Window.resize(100, 110);
    }

    QAccessibleInterface* Face() const { return QAccessible::queryAccessibleInterface(Button); }

    // What the user and a screen reader meet after a step.
    QString Observed() const {
        const QWidget* focus = QApplication::focusWidget();
        const QAccessible::State state = Face()->state();
        return QStringLiteral("focus %1, clicks %2, pressed %3, focused %4, reached [%5]")
            .arg(focus ? focus->objectName() : QStringLiteral("none"))
            .arg(Clicks)
            .arg(state.pressed)
            .arg(state.focused)
            .arg(Window.Reached.join(u' '));
    }
};

void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
         bool autoRepeat = false) {
    QWidget* target = QApplication::focusWidget();
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
}

void Press(int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false) {
    Key(QEvent::KeyPress, key, modifiers, autoRepeat);
}

void Release(int key, Qt::KeyboardModifiers modifiers = {}) {
    Key(QEvent::KeyRelease, key, modifiers);
}

void Tap(int key, Qt::KeyboardModifiers modifiers = {}) {
    Press(key, modifiers);
    Release(key, modifiers);
}

using TStep = std::pair<const char*, std::function<void(TRig&)>>;

const TStep Script[] = {
    {"Tab from the field", [](TRig&) { Tap(Qt::Key_Tab); }},
    {"Space down", [](TRig&) { Press(Qt::Key_Space); }},
    {"Space repeats", [](TRig&) { Press(Qt::Key_Space, {}, true); }},
    {"Space up", [](TRig&) { Release(Qt::Key_Space); }},
    {"Space up again", [](TRig&) { Release(Qt::Key_Space); }},
    {"Enter", [](TRig&) { Tap(Qt::Key_Enter); }},
    {"Return", [](TRig&) { Tap(Qt::Key_Return); }},
    {"Space down, Escape",
     [](TRig&) {
         Press(Qt::Key_Space);
         Tap(Qt::Key_Escape);
     }},
    {"Space up after Escape", [](TRig&) { Release(Qt::Key_Space); }},
    {"Escape", [](TRig&) { Tap(Qt::Key_Escape); }},
    {"a letter", [](TRig&) { Tap(Qt::Key_Q); }},
    {"Space down, Shift+Tab",
     [](TRig&) {
         Press(Qt::Key_Space);
         Tap(Qt::Key_Backtab, Qt::ShiftModifier);
     }},
    {"Tab back, Right",
     [](TRig&) {
         Tap(Qt::Key_Tab);
         Tap(Qt::Key_Right);
     }},
    {"Shift+Tab back, Left",
     [](TRig&) {
         Tap(Qt::Key_Backtab, Qt::ShiftModifier);
         Tap(Qt::Key_Left);
     }},
    {"Tab back, Down",
     [](TRig&) {
         Tap(Qt::Key_Tab);
         Tap(Qt::Key_Down);
     }},
    {"Shift+Tab back, Up",
     [](TRig&) {
         Tap(Qt::Key_Backtab, Qt::ShiftModifier);
         Tap(Qt::Key_Up);
     }},
    {"press action",
     [](TRig& rig) {
         rig.Face()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
     }},
    {"press action done", [](TRig&) { QTest::qWait(300); }},
    {"focus action",
     [](TRig& rig) {
         rig.Face()->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
     }},
    {"Space down, disabled",
     [](TRig& rig) {
         Press(Qt::Key_Space);
         rig.Button->setEnabled(false);
     }},
    {"enabled, Space up",
     [](TRig& rig) {
         rig.Button->setEnabled(true);
         Release(Qt::Key_Space);
     }},
    {"mouse click from the field",
     [](TRig& rig) {
         rig.Before->setFocus();
         QTest::mouseClick(rig.Button, Qt::LeftButton);
     }},
};

} // namespace

class TestPictureButton : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();

    void sameAsPushButton();
    void noClicksNoButton();
    void machineKeyIsNoTabStop();
    void doubleClickOnlyTakesPressAsDoubleClick();
    void focusMarkShows();

  private:
    // The script's observations, each step with the accessibility events it
    // raised.
    static QStringList Run(bool picture);
};

void TestPictureButton::initTestCase() {
    // As when a screen reader listens: the platform passes changes on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(&Record);
}

void TestPictureButton::cleanupTestCase() {
    QAccessible::installUpdateHandler(nullptr);
}

QStringList TestPictureButton::Run(bool picture) {
    TRig rig(picture);
    rig.Window.show();
    rig.Window.activateWindow();
    if (!QTest::qWaitForWindowActive(&rig.Window))
        return {QStringLiteral("window not active")};
    rig.Before->setFocus();
    QStringList seen;
    const QAccessibleInterface* face = rig.Face();
    seen << QStringLiteral("role %1, actions [%2], focusable %3")
                .arg(int(face->role()))
                .arg(rig.Face()->actionInterface()->actionNames().join(u' '))
                .arg(face->state().focusable);
    for (const auto& [name, step] : Script) {
        Events.clear();
        rig.Window.Reached.clear();
        step(rig);
        seen << QStringLiteral("%1: %2, events [%3]")
                    .arg(QLatin1String(name), rig.Observed(), Events.join(u' '));
    }
    return seen;
}

void TestPictureButton::sameAsPushButton() {
    const QStringList stock = Run(false);
    const QStringList picture = Run(true);
    QCOMPARE(picture.size(), stock.size());
    for (qsizetype i = 0; i < stock.size(); ++i)
        QCOMPARE(picture[i], stock[i]);
    // The script did what it meant to.
    QVERIFY2(stock.last().contains(QStringLiteral("clicks 5")), qPrintable(stock.last()));
}

void TestPictureButton::noClicksNoButton() {
    TImage picture;
    QCOMPARE(picture.focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&picture);
    QCOMPARE(face->role(), QAccessible::Graphic);
    QVERIFY(face->actionInterface()->actionNames().isEmpty());
}

// The keys take their letters through the machine's window: none is a stop of
// the Tab key, yet a screen reader can press one as the mouse does.
void TestPictureButton::machineKeyIsNoTabStop() {
    QWidget window;
    auto* key = new TEnigmaBtn(&window);
    QPixmap up(25, 25), down(25, 25);
    up.fill(Qt::gray);
    down.fill(Qt::yellow);
    key->SetGlyphUp(up);
    key->SetGlyphDown(down);
    int clicks = 0;
    connect(key, &TImage::clicked, this, [&clicks] { ++clicks; });
    QCOMPARE(key->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(key);
    QCOMPARE(face->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(key->IsDown());
    QCOMPARE(clicks, 0);
    QTRY_COMPARE(clicks, 1);
    QVERIFY(!key->IsDown());
}

// The open codebook closes on a double-click only: a key press of the page is
// that double-click.
void TestPictureButton::doubleClickOnlyTakesPressAsDoubleClick() {
    TKeyWindow window;
    auto* field = new QLineEdit(&window);
    auto* pages = new TImage(&window);
    pages->SetAcceptsDoubleClick(true);
    int doubles = 0;
    connect(pages, &TImage::doubleClicked, this, [&doubles] { ++doubles; });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    Tap(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pages);
    Tap(Qt::Key_Space);
    QCOMPARE(doubles, 1);
}

// Reached by Tab, the picture shows a focus frame; it goes with the focus.
void TestPictureButton::focusMarkShows() {
    TKeyWindow window;
    auto* field = new QLineEdit(&window);
    field->setGeometry(0, 0, 80, 20);
    QPixmap plain(40, 40);
    plain.fill(Qt::darkGreen);
    TImage* picture = MakePicture(&window, QStringLiteral("picture"), {0, 30, 40, 40}, plain);
    connect(picture, &TImage::clicked, this, [] {});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    const QImage unfocused = picture->grab().toImage();
    Tap(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picture);
    QVERIFY(picture->grab().toImage() != unfocused);
    Tap(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(picture->grab().toImage(), unfocused);
}

QTEST_MAIN(TestPictureButton)
#include "tst_PictureButton.moc"
