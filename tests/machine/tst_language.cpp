// The interface language: every text of the language table in the live
// windows, room for every caption whatever the order of the switches, the
// notebook's stamp, the lath's hint, the tip on show and tips over windows
// that are not active.

#include "MachineFixture.h"

#include "Language.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <memory>

class TestLanguage : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void wholeTable_data();
    void wholeTable();
    void stampRoundTrip();
    void lathHint_data();
    void lathHint();
    void keptOverTheLid();
    void otherValueIsFinnish();
    void shownTipFollows();
    void captionsFit_data();
    void captionsFit();
    void germanChamberSameEitherWay();
    void hintsOverInactiveWindows_data();
    void hintsOverInactiveWindows();

  private:
    // The text a row sets, read where the user meets it.
    QString Shown(const TLanguageRow& row) const;
    QString HaltHintOfRun() const;
    // The name of the notebook's groups control, clicked from none to that
    // choice of its cycle.
    QString GroupsNamed(qsizetype choice) const;
    QString Text(const char* label) const {
        return Fixture->Part<QLabel>(QString::fromLatin1(label))->text();
    }
    void Stamp() const {
        QTest::mouseClick(Fixture->Notes->findChild<QWidget*>(QStringLiteral("imgStamp")),
                          Qt::LeftButton);
    }
    TfrmMain* M() const { return Fixture->Machine.get(); }
    // The rotor chamber opened and closed, so that its labels are shown.
    void VisitChamber() const {
        Fixture->Click(QStringLiteral("imgLockBoltOpen"));
        Fixture->Click(QStringLiteral("imgLockBoltClose"));
    }

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TestLanguage::init() {
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    // A control the table names but the window lacks is a fault, not a skip.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("has no control")));
}

void TestLanguage::cleanup() {
    if (Fixture)
        QVERIFY(Fixture->Errors.isEmpty());
    Fixture.reset();
    Dir.reset();
}

QString TestLanguage::HaltHintOfRun() const {
    QString hint;
    QObject context;
    connect(M(), &TfrmMain::letterTyped, &context,
            [this, &hint] { hint = Fixture->Part(QStringLiteral("imgHalt"))->toolTip(); });
    Fixture->Notes->SetText(QStringLiteral("A"));
    Fixture->ClickHeader();
    return hint;
}

namespace {

// The groups control's choices in the order a click steps through them.
const QStringList GroupChoices{QStringLiteral("GroupsNone"), QStringLiteral("GroupsFive"),
                               QStringLiteral("GroupsFour")};

} // namespace

QString TestLanguage::GroupsNamed(qsizetype choice) const {
    QWidget* groups = Fixture->Notes->findChild<QWidget*>(QStringLiteral("imgGroups"));
    for (qsizetype click = 0; click < choice; ++click)
        QTest::mouseClick(groups, Qt::LeftButton);
    return groups->accessibleName();
}

QString TestLanguage::Shown(const TLanguageRow& row) const {
    const QString target = QString::fromUtf8(row.Target);
    if (row.Property == TTextProperty::Field) {
        if (target == QStringLiteral("HaltHint"))
            return HaltHintOfRun();
        // The notebook's groups control is named after its choice.
        const qsizetype choice = GroupChoices.indexOf(target);
        if (choice >= 0)
            return GroupsNamed(choice);
        // The lath shows the hint of what a click on it does.
        if ((target == QStringLiteral("FlapCloseHint")) !=
            Fixture->Part(QStringLiteral("pnlPlugboard"))->isVisible())
            Fixture->ToggleFlap();
        return Fixture->Part(QStringLiteral("imgLathBottom"))->toolTip();
    }
    QWidget* window = Fixture->Window(row.Window);
    QWidget* control = target.isEmpty() ? window : window->findChild<QWidget*>(target);
    if (!control)
        return QStringLiteral("<no control %1 in %2>").arg(target, window->objectName());
    if (row.Property == TTextProperty::Hint)
        return control->toolTip();
    if (control == window)
        return window->windowTitle();
    auto* label = qobject_cast<QLabel*>(control);
    return label ? label->text() : QStringLiteral("<%1 is no label>").arg(target);
}

void TestLanguage::wholeTable_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("language");
    const char* const windows[] = {"machine", "notebook", "codebook"};
    const char* const properties[] = {"hint", "caption", "field"};
    const auto rows = LanguageRows();
    for (int language : {-1, 0, 1}) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TLanguageRow& row = rows[i];
            // As built, before the first switch, the fields are still empty.
            if (language == -1 && row.Property == TTextProperty::Field)
                continue;
            QTest::addRow("%s %s %s %s",
                          language == -1  ? "built"
                          : language == 1 ? "de"
                                          : "fi",
                          windows[static_cast<int>(row.Window)],
                          properties[static_cast<int>(row.Property)], row.Target)
                << static_cast<int>(i) << language;
        }
    }
}

void TestLanguage::wholeTable() {
    QFETCH(int, row);
    QFETCH(int, language);
    const TLanguageRow& entry = LanguageRows()[static_cast<std::size_t>(row)];
    if (language == -1) {
        // The windows carry the Finnish texts from the start, and the lid's
        // first opening changes none of them.
        QCOMPARE(Shown(entry), LanguageText(entry, 0));
        Fixture->OpenLid();
        QCOMPARE(Shown(entry), LanguageText(entry, 0));
        return;
    }
    Fixture->OpenLid();
    M()->SetLanguage(language);
    QCOMPARE(Shown(entry), QString::fromUtf8(language == 1 ? entry.German : entry.Finnish));
}

void TestLanguage::stampRoundTrip() {
    Fixture->OpenLid();
    Stamp();
    QCOMPARE(M()->Language(), 1);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Langsam"));
    QCOMPARE(Fixture->Notes->windowTitle(), QStringLiteral("Notizbuch"));
    QCOMPARE(Fixture->KeyCodes->windowTitle(), QStringLiteral("Schlüssel"));
    QCOMPARE(M()->windowTitle(), QStringLiteral("Divodo 2.0"));
    Stamp();
    QCOMPARE(M()->Language(), 0);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Hidas"));
    QCOMPARE(Fixture->Notes->windowTitle(), QStringLiteral("Muistikirja"));
    QCOMPARE(Fixture->KeyCodes->windowTitle(), QStringLiteral("Koodikirja"));
}

void TestLanguage::lathHint_data() {
    QTest::addColumn<bool>("flapOpen");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("hint");
    QTest::newRow("closed fi") << false << 0 << QStringLiteral("Avaa päätylauta");
    QTest::newRow("closed de") << false << 1 << QStringLiteral("Klappe öffnen");
    QTest::newRow("open fi") << true << 0 << QStringLiteral("Sulje päätylauta");
    QTest::newRow("open de") << true << 1 << QStringLiteral("Klappe schliessen");
}

void TestLanguage::lathHint() {
    QFETCH(bool, flapOpen);
    QFETCH(int, language);
    QFETCH(QString, hint);
    Fixture->OpenLid();
    M()->SetLanguage(language == 1 ? 0 : 1);
    if (flapOpen)
        Fixture->ToggleFlap();
    // Switched with the flap as it is, then the flap moved twice.
    M()->SetLanguage(language);
    QCOMPARE(Fixture->Part(QStringLiteral("imgLathBottom"))->toolTip(), hint);
    Fixture->ToggleFlap();
    Fixture->ToggleFlap();
    QCOMPARE(Fixture->Part(QStringLiteral("imgLathBottom"))->toolTip(), hint);
}

void TestLanguage::keptOverTheLid() {
    Fixture->OpenLid();
    Stamp();
    // A double click on the lampboard closes the lid.
    QTest::mouseDClick(Fixture->Part(QStringLiteral("pnlLampboard")), Qt::LeftButton, {},
                       QPoint(3, 3));
    QVERIFY(Fixture->Notes->isHidden());
    Fixture->OpenLid();
    QCOMPARE(M()->Language(), 1);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Langsam"));
    QCOMPARE(Fixture->Notes->windowTitle(), QStringLiteral("Notizbuch"));
}

void TestLanguage::otherValueIsFinnish() {
    Fixture->OpenLid();
    M()->SetLanguage(1);
    M()->SetLanguage(7);
    QCOMPARE(M()->Language(), 7);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Hidas"));
    QCOMPARE(Fixture->KeyCodes->windowTitle(), QStringLiteral("Koodikirja"));
    Stamp();
    QCOMPARE(M()->Language(), 1);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Langsam"));
}

void TestLanguage::shownTipFollows() {
    Fixture->OpenLid();
    QWidget* edge = Fixture->Part(QStringLiteral("imgRotatorFast"));
    const QPoint at = edge->mapToGlobal(edge->rect().center());
    QCursor::setPos(at);
    QHelpEvent rest(QEvent::ToolTip, edge->rect().center(), at);
    QApplication::sendEvent(edge, &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("HiiriVasen: +1,  HiiriOikea: -1"));
    M()->SetLanguage(1);
    QCOMPARE(QToolTip::text(), QStringLiteral("MausLinks: +1,  MausRecht: -1"));
    QToolTip::hideText();
}

void TestLanguage::captionsFit_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("first");
    const char* const windows[] = {"machine", "notebook", "codebook"};
    const auto rows = LanguageRows();
    for (const int first : {0, 1}) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Property == TTextProperty::Caption)
                QTest::addRow("%s first, %s %s", first == 1 ? "de" : "fi",
                              windows[static_cast<int>(rows[i].Window)], rows[i].Target)
                    << static_cast<int>(i) << first;
        }
    }
}

// A caption is seen in the language the chamber was first opened in, then
// after a switch to the other language and after the switch back.
void TestLanguage::captionsFit() {
    QFETCH(int, row);
    QFETCH(int, first);
    const TLanguageRow& entry = LanguageRows()[static_cast<std::size_t>(row)];
    Fixture->OpenLid();
    M()->SetLanguage(first);
    VisitChamber();
    QWidget* window = Fixture->Window(entry.Window);
    const QString target = QString::fromUtf8(entry.Target);
    QWidget* control = target.isEmpty() ? window : window->findChild<QWidget*>(target);
    QVERIFY(control);
    for (const int language : {1 - first, first}) {
        M()->SetLanguage(language);
        VisitChamber();
        const auto* label = qobject_cast<QLabel*>(control);
        const QString text = label ? label->text() : control->windowTitle();
        QCOMPARE(text, LanguageText(entry, language));
        const int room = label ? label->contentsRect().width() : control->width();
        QVERIFY2(room >= control->fontMetrics().horizontalAdvance(text),
                 qPrintable(QStringLiteral("\"%1\" in %2 pixels").arg(text).arg(room)));
    }
}

// The rotor chamber in German, first opened in Finnish or in German.
void TestLanguage::germanChamberSameEitherWay() {
    const auto chamber = [this] {
        Fixture->Click(QStringLiteral("imgLockBoltOpen"));
        return Fixture->Part(QStringLiteral("pnlRotatorSettings"))->grab().toImage();
    };
    Fixture->OpenLid();
    VisitChamber();
    Stamp();
    const QImage finnishFirst = chamber();
    Fixture.reset();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    Fixture->OpenLid();
    Stamp();
    const QImage germanFirst = chamber();
    QVERIFY(!germanFirst.isNull());
    QCOMPARE(finnishFirst, germanFirst);
}

void TestLanguage::hintsOverInactiveWindows_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("hint");
    using enum TTextWindow;
    QTest::newRow("machine") << int(Machine) << QStringLiteral("imgLockBoltOpen") << int(Notebook)
                             << QStringLiteral("Avaa kiekkokammio");
    QTest::newRow("notebook") << int(Notebook) << QStringLiteral("imgStamp") << int(Codebook)
                              << QStringLiteral("Kieli (suomi tai saksa)");
    QTest::newRow("codebook") << int(Codebook) << QStringLiteral("cmdSave") << int(Machine)
                              << QStringLiteral("Lisää/päivitä");
}

// The mouse rests on a control of a window while another window is active.
void TestLanguage::hintsOverInactiveWindows() {
    QFETCH(int, window);
    QFETCH(QString, control);
    QFETCH(int, active);
    QFETCH(QString, hint);
    Fixture->OpenLid();
    // The codebook's pages open with the chamber, and stay open.
    VisitChamber();
    QWidget* activeWindow = Fixture->Window(static_cast<TTextWindow>(active));
    activeWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(activeWindow));
    QWidget* part = Fixture->Window(static_cast<TTextWindow>(window))->findChild<QWidget*>(control);
    QVERIFY(part && part->isVisible());
    TMachineFixture::MoveMouseOnto(part);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hint);
    QVERIFY(!part->window()->isActiveWindow());
    QToolTip::hideText();
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
