// What a screen reader finds in the three windows: every hint as a name or a
// description in the current language, keys and lamps named by their
// letters, the notebook's groups control by its choice, the notebook's
// message as a text field, and a lit lamp reported.

#include "MachineFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueChangeEvent>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

namespace {

// The widget's interface as assistive technology sees it.
QAccessibleInterface* Face(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

struct TReport {
    QString Object;
    QAccessible::Event Type;
    QString Value;
};

QList<TReport> Reports;

void Record(QAccessibleEvent* event) {
    TReport report{event->object() ? event->object()->objectName() : QString(), event->type(),
                   QString()};
    if (event->type() == QAccessible::ValueChanged)
        report.Value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    Reports << report;
}

} // namespace

Q_DECLARE_METATYPE(TTextWindow)

class TestAccessible : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void named_data();
    void named();
    void everyHintIsSaid_data();
    void everyHintIsSaid();
    void litLampReported();
    void picturesArePressButtons_data();
    void picturesArePressButtons();

  private:
    QWidget* Find(TTextWindow window, const QString& name) const;

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TestAccessible::init() {
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    Fixture->OpenLid();
}

void TestAccessible::cleanup() {
    QVERIFY(Fixture->Errors.isEmpty());
    Fixture.reset();
    Dir.reset();
}

QWidget* TestAccessible::Find(TTextWindow window, const QString& name) const {
    QWidget* top = Fixture->Window(window);
    return name.isEmpty() ? top : top->findChild<QWidget*>(name);
}

void TestAccessible::named_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<TTextWindow>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    for (const int language : {0, 1}) {
        const bool de = language == 1;
        const char* tag = de ? "de" : "fi";
        QTest::addRow("%s key", tag)
            << language << TTextWindow::Machine << "imgKeyQ" << int(QAccessible::Button) << "Q"
            << "17";
        QTest::addRow("%s lamp", tag)
            << language << TTextWindow::Machine << "imgLampQ" << int(QAccessible::StaticText) << "Q"
            << "";
        QTest::addRow("%s rotor edge", tag)
            << language << TTextWindow::Machine << "imgRotatorFast" << int(QAccessible::Button)
            << (de ? "Schnell Rad" : "Nopea kiekko")
            << (de ? "MausLinks: +1,  MausRecht: -1" : "HiiriVasen: +1,  HiiriOikea: -1");
        QTest::addRow("%s position", tag)
            << language << TTextWindow::Machine << "imgFastPosition" << int(QAccessible::Graphic)
            << "01" << (de ? "Position des schnelles Rades" : "Nopean kiekon asento");
        QTest::addRow("%s lid", tag)
            << language << TTextWindow::Machine << "imgDeck" << int(QAccessible::Button)
            << (de ? "Deckel \u00f6ffnen" : "Avaa kansi") << "";
        QTest::addRow("%s idle halt", tag)
            << language << TTextWindow::Machine << "imgHalt" << int(QAccessible::Button)
            << (de ? "Halt Prozess!" : "Keskeyt\u00e4 prosessi!") << "";
        QTest::addRow("%s notebook", tag)
            << language << TTextWindow::Notebook << "" << int(QAccessible::Client)
            << (de ? "Notizbuch" : "Muistikirja") << "";
        QTest::addRow("%s message", tag)
            << language << TTextWindow::Notebook << "mmoMessage" << int(QAccessible::EditableText)
            << "" << (de ? "Nachricht" : "Viestialue");
        QTest::addRow("%s stamp", tag)
            << language << TTextWindow::Notebook << "imgStamp" << int(QAccessible::Button) << ""
            << (de ? "Sprache (Finnisch, Deutsch oder Englisch)"
                   : "Kieli (suomi, saksa tai englanti)");
        QTest::addRow("%s letter groups", tag)
            << language << TTextWindow::Notebook << "imgGroups" << int(QAccessible::Button)
            << (de ? "Keine Gruppen" : "Ei kirjainryhmiä")
            << (de ? "Buchstabengruppen: keine, 5 oder 4" : "Kirjainryhmät: ei, 5 tai 4");
        QTest::addRow("%s codebook", tag)
            << language << TTextWindow::Codebook << "" << int(QAccessible::Client)
            << (de ? "Schlüssel" : "Koodikirja") << "";
    }
}

void TestAccessible::named() {
    QFETCH(int, language);
    QFETCH(TTextWindow, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    Fixture->Machine->SetLanguage(language);
    QWidget* widget = Find(window, control);
    QVERIFY2(widget, qPrintable(control));
    QAccessibleInterface* face = Face(widget);
    QVERIFY(face);
    QCOMPARE(int(face->role()), role);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->text(QAccessible::Description), description);
    if (control == QStringLiteral("mmoMessage")) {
        // An ordinary text field: its text can be read and changed.
        QVERIFY(face->editableTextInterface());
        Fixture->Notes->SetText(QStringLiteral("ABC"));
        QCOMPARE(face->textInterface()->text(0, 3), QStringLiteral("ABC"));
    }
}

void TestAccessible::everyHintIsSaid_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("fi") << 0;
    QTest::newRow("de") << 1;
    QTest::newRow("en") << 2;
}

void TestAccessible::everyHintIsSaid() {
    QFETCH(int, language);
    Fixture->Machine->SetLanguage(language);
    Fixture->ToggleFlap(); // the lath's hint and the sockets
    for (const TTextWindow window :
         {TTextWindow::Machine, TTextWindow::Notebook, TTextWindow::Codebook}) {
        QWidget* top = Fixture->Window(window);
        QList<QWidget*> all = top->findChildren<QWidget*>();
        all << top;
        for (QWidget* widget : all) {
            const QString hint = widget->toolTip();
            if (hint.isEmpty())
                continue;
            QAccessibleInterface* face = Face(widget);
            QVERIFY2(face, qPrintable(widget->objectName()));
            QVERIFY2(face->text(QAccessible::Name) == hint ||
                         face->text(QAccessible::Description) == hint,
                     qPrintable(top->objectName() + u' ' + widget->objectName() + u' ' + hint));
        }
    }
}

void TestAccessible::litLampReported() {
    Reports.clear();
    // As when a screen reader listens: the platform passes changes on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(&Record);
    QString written;
    connect(Fixture->Machine.get(), &TfrmMain::letterLit, this,
            [&written](const QString& letter) { written = letter; });
    Fixture->Click(TMachineFixture::Key(u'Q'));
    QAccessible::installUpdateHandler(nullptr);
    QVERIFY(!written.isEmpty());
    const QString lamp = TMachineFixture::Lamp(written.at(0));
    bool stateChanged = false;
    bool letterSaid = false;
    for (const TReport& report : Reports) {
        stateChanged |= report.Object == lamp && report.Type == QAccessible::StateChanged;
        letterSaid |= report.Object == lamp && report.Type == QAccessible::ValueChanged &&
                      report.Value == written;
    }
    QVERIFY(stateChanged);
    QVERIFY(letterSaid);
    QVERIFY(Face(Fixture->Part(lamp))->valueInterface());
}

void TestAccessible::picturesArePressButtons_data() {
    QTest::addColumn<TTextWindow>("window");
    QTest::addColumn<QString>("control");
    for (const char* control :
         {"imgLockBoltOpen", "imgLathBottom", "imgRotatorFast", "imgHalt", "imgPath"})
        QTest::addRow("%s", control) << TTextWindow::Machine << control;
    for (const char* control : {"imgHeader", "imgGroups", "imgFooter", "imgStamp"})
        QTest::addRow("%s", control) << TTextWindow::Notebook << control;
    for (const char* control : {"imgCover", "cmdSave", "cmdDelete"})
        QTest::addRow("%s", control) << TTextWindow::Codebook << control;
}

// What a screen reader offers of the pictures that take clicks, as of a
// push button: the press and the focus; a press of the bolt opens the chamber.
void TestAccessible::picturesArePressButtons() {
    QFETCH(TTextWindow, window);
    QFETCH(QString, control);
    QWidget* widget = Find(window, control);
    QVERIFY2(widget, qPrintable(control));
    QAccessibleInterface* face = Face(widget);
    QCOMPARE(face->role(), QAccessible::Button);
    QVERIFY(face->state().focusable);
    QCOMPARE(face->actionInterface()->actionNames(),
             (QStringList{QAccessibleActionInterface::pressAction(),
                          QAccessibleActionInterface::setFocusAction()}));
    if (control != QStringLiteral("imgLockBoltOpen"))
        return;
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(Fixture->Part(QStringLiteral("pnlRotatorOpen"))->isVisible());
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
