// The interface languages: every text of the three windows, as the user
// meets it, in Finnish, German and English; captions with room and hints
// whole whatever the order of the switches; the notebook's stamp, the lath's
// hint, the tip on show, tips over windows that are not active, and the
// messages.

#include "MachineFixture.h"

#include "Translation.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <array>
#include <memory>

namespace {

// What a row's text is: a tool tip, a label's text or window's title, or a text the window holds
// and shows only in some state. The values index the names in wholeTable_data, so their order has
// to match there.
enum class TTextKind { Hint, Caption, Field };

// A text of a window: the control's object name, "" for the window itself,
// or for a Field the text the window keeps, and the text in Finnish, German
// and English.
struct TLanguageRow {
    // Says which of the three windows to search; like the kind, its value also indexes a table of
    // names in wholeTable_data.
    TTextWindow Window;
    const char* Target;
    TTextKind Property;
    // Indexed by the language number: 0 Finnish, 1 German, 2 English.
    std::array<const char*, 3> Texts;
};

using enum TTextWindow;
using enum TTextKind;

// The hint shared by the edges of all four rotors, in the same language order as Texts.
const char* const Edge[] = {"HiiriVasen: +1,  HiiriOikea: -1", "MausLinks: +1,  MausRecht: -1",
                            "Left click: +1,  right click: -1"};

// A control may have two rows, as lblRotator does, one for its caption and one for its hint. Texts
// are compared exactly, so the leading blanks in captions such as " W:" belong to them. A Field's
// target is no object name; Shown must know how to bring such a text into view, so a new Field
// needs a branch there. The hint of lblNotch is the one for the model the machine starts with;
// notchRowHintFollowsModel covers the others.
const TLanguageRow Rows[] = {
    {Machine, "pnlRotatorOpen", Hint, {"Sekoituskiekot", "Radkammer", "Rotor chamber"}},
    {Machine,
     "imgLockBoltClose",
     Hint,
     {"Sulje kiekkokammio", "Radkammer schliessen", "Close the rotor chamber"}},
    {Machine,
     "imgLockBoltOpen",
     Hint,
     {"Avaa kiekkokammio", "Radkammer öffnen", "Open the rotor chamber"}},
    {Machine, "lblRotator", Caption, {"Nro:", " W:", "No.:"}},
    {Machine, "lblRotator", Hint, {"Kiekot", "Walzen", "Rotors"}},
    {Machine, "lblSlow", Caption, {"Hidas", "Langsam", "Slow"}},
    {Machine, "lblMiddle", Caption, {"Keski", "Mittle", "Middle"}},
    {Machine, "lblFast", Caption, {"Nopea", "Schnell", "Fast"}},
    {Machine, "lblCode", Caption, {"Koodi", "Der Kode", "Code"}},
    {Machine, "lblZahlenRing", Caption, {"R:", " Zr:", "R:"}},
    {Machine,
     "lblZahlenRing",
     Hint,
     {"Numerorenkaan suhde johdotuksiin", "Zahlenringrelation", "Ring setting against the wiring"}},
    {Machine, "lblNotch", Caption, {"K:", " K:", "N:"}},
    {Machine, "lblNotch", Hint, {"Kääntimet", "Knöpfe", "Notches"}},
    {Machine, "imgRotatorSlow", Hint, {Edge[0], Edge[1], Edge[2]}},
    {Machine, "imgRotatorMiddle", Hint, {Edge[0], Edge[1], Edge[2]}},
    {Machine, "imgRotatorFast", Hint, {Edge[0], Edge[1], Edge[2]}},
    {Machine,
     "imgSlowPosition",
     Hint,
     {"Hitaan kiekon asento", "Position des langsames Rades", "Position of the slow rotor"}},
    {Machine,
     "imgMiddlePosition",
     Hint,
     {"Keskikiekon asento", "Position des mittles Rades", "Position of the middle rotor"}},
    {Machine,
     "imgFastPosition",
     Hint,
     {"Nopean kiekon asento", "Position des schnelles Rades", "Position of the fast rotor"}},
    {Machine, "imgRotatorSlowSign", Hint, {"Hidas kiekko", "Langsam Rad", "Slow rotor"}},
    {Machine, "imgRotatorMiddleSign", Hint, {"Keskimmäinen kiekko", "Mittle Rad", "Middle rotor"}},
    {Machine, "imgRotatorFastSign", Hint, {"Nopea kiekko", "Schnell Rad", "Fast rotor"}},
    {Machine, "imgRotatorGreek", Hint, {Edge[0], Edge[1], Edge[2]}},
    {Machine,
     "imgGreekPosition",
     Hint,
     {"Neljännen kiekon asento", "Position der Griechenwalze", "Position of the fourth rotor"}},
    {Machine, "imgRotatorGreekSign", Hint, {"Neljäs kiekko", "Griechenwalze", "Fourth rotor"}},
    {Machine, "imgReflector", Hint, {"Kääntötela", "Umkehrwalze", "Reflector"}},
    {Machine, "cbMachine", Hint, {"Konemalli", "Maschinenmodell", "Machine model"}},
    {Machine, "cbReflector", Hint, {"Kääntötela", "Umkehrwalze", "Reflector"}},
    {Machine,
     "cbRotatorGreek",
     Hint,
     {"Neljäs kiekko: Beta tai Gamma", "Griechenwalze: Beta oder Gamma",
      "Fourth rotor: Beta or Gamma"}},
    {Machine,
     "cbZRgreek",
     Hint,
     {"Neljännen kiekon numerorengas", "Zahlenring der Griechenwalze",
      "Ring setting of the fourth rotor"}},
    {Machine,
     "lblTurnoverSlow",
     Hint,
     {"Hitaan kiekon kääntökohta", "Übertragskerbe des langsames Rades",
      "Turnover of the slow rotor"}},
    {Machine,
     "lblTurnoverMiddle",
     Hint,
     {"Keskikiekon kääntökohta", "Übertragskerbe des mittles Rades",
      "Turnover of the middle rotor"}},
    {Machine,
     "lblTurnoverFast",
     Hint,
     {"Nopean kiekon kääntökohta", "Übertragskerbe des schnelles Rades",
      "Turnover of the fast rotor"}},
    {Machine, "HaltHint", Field, {"Keskeytä prosessi!", "Halt Prozess!", "Halt the process!"}},
    {Machine, "pnlKeyBoard", Hint, {"Näppäimistö", "Tastatur", "Keyboard"}},
    {Machine, "pnlLampboard", Hint, {"Lamppupaneeli", "Lampenprüfung", "Lampboard"}},
    {Machine, "pnlPlugboard", Hint, {"Kytkentäpöytä", "Steckerplatte", "Plugboard"}},
    {Machine, "FlapOpenHint", Field, {"Avaa päätylauta", "Klappe öffnen", "Open the flap"}},
    {Machine, "FlapCloseHint", Field, {"Sulje päätylauta", "Klappe schliessen", "Close the flap"}},
    {Notebook, "", Caption, {"Muistikirja", "Notizbuch", "Notebook"}},
    {Notebook, "imgHeader", Hint, {"Automaattikirjuri", "Autoschreiber", "Automatic typist"}},
    {Notebook, "mmoMessage", Hint, {"Viestialue", "Nachricht", "Message"}},
    {Notebook, "imgFooter", Hint, {"Äänekäs tai äänetön", "Laut oder lautlos", "Sound on or off"}},
    {Notebook,
     "imgStamp",
     Hint,
     {"Kieli (suomi, saksa tai englanti)", "Sprache (Finnisch, Deutsch oder Englisch)",
      "Language (Finnish, German or English)"}},
    {Notebook,
     "imgGroups",
     Hint,
     {"Kirjainryhmät: ei, 5 tai 4", "Buchstabengruppen: keine, 5 oder 4",
      "Letter groups: none, 5 or 4"}},
    {Notebook, "GroupsNone", Field, {"Ei kirjainryhmiä", "Keine Gruppen", "No letter groups"}},
    {Notebook,
     "GroupsFive",
     Field,
     {"Viiden kirjaimen ryhmät", "Fünfergruppen", "Groups of five letters"}},
    {Notebook,
     "GroupsFour",
     Field,
     {"Neljän kirjaimen ryhmät", "Vierergruppen", "Groups of four letters"}},
    {Codebook, "", Caption, {"Koodikirja", "Schlüssel", "Codebook"}},
    {Codebook, "imgRotator", Hint, {"Kiekot", "Walzen", "Rotors"}},
    {Codebook,
     "imgRingsetting",
     Hint,
     {"Kiekkoasetukset / numerorengas", "Ringstellung / Zahlenring",
      "Rotor settings / ring settings"}},
    {Codebook,
     "imgNotch",
     Hint,
     {"Kiekkoasetukset / kääntimet", "Ringstellung / Knöpfe", "Rotor settings / notches"}},
    {Codebook,
     "ImgPositionen",
     Hint,
     {"Kiekkoasetukset / aloituspositiot", "Ringstellung / Positionen",
      "Rotor settings / start positions"}},
    {Codebook,
     "imgPlugboard",
     Hint,
     {"Kytkentäpöydän asetukset", "Steckerverbindungen", "Plugboard settings"}},
    {Codebook, "cmdSave", Hint, {"Lisää/päivitä", "Aufnehmen/erneuert", "Add/update"}},
    {Codebook, "cmdDelete", Hint, {"Poista", "Streichen", "Delete"}},
    {Codebook, "lbxKeyCodes", Hint, {"Sisällysluettelo", "Inhalt", "Contents"}},
};

// The row's text in the language; any other number is Finnish.
QString LanguageText(const TLanguageRow& row, int language) {
    // Both -1 and 7 fall outside 0 to 2 and so read the Finnish text, the same fallback the
    // windows are expected to have. The bytes are read as UTF-8, since the texts hold umlauts.
    return QString::fromUtf8(row.Texts[language >= 0 && language < 3 ? language : 0]);
}

// Short language names for row tags and failure messages, indexed by language number. There is
// none for -1 or other odd values, so callers must keep those out.
const char* const Codes[] = {"fi", "de", "en"};

} // namespace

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
    void wholeAfterEverySwitch_data();
    void wholeAfterEverySwitch();
    void germanChamberSameEitherWay();
    void hintsOverInactiveWindows_data();
    void hintsOverInactiveWindows();
    void messagesInLanguage_data();
    void messagesInLanguage();
    void notchRowHintFollowsModel_data();
    void notchRowHintFollowsModel();

  private:
    // The text a row sets, read where the user meets it.
    QString Shown(const TLanguageRow& row) const;
    QString HaltHintOfRun() const;
    // The name of the notebook's groups control, clicked from none to that
    // choice of its cycle.
    QString GroupsNamed(qsizetype choice) const;
    // Reads a label of the machine's window, not of the other two.
    QString Text(const char* label) const {
        return Fixture->Part<QLabel>(QString::fromLatin1(label))->text();
    }
    // Goes through the real control in the notebook, so it tests the click as well as the change.
    // Each click moves on one language: Finnish, German, English and back to Finnish.
    void Stamp() const {
        QTest::mouseClick(Fixture->Notes->findChild<QWidget*>(QStringLiteral("imgStamp")),
                          Qt::LeftButton);
    }
    TfrmMain* M() const { return Fixture->Machine.get(); }
    // The rotor chamber opened and closed, so that its labels are shown.
    void VisitChamber() const {
        // Both clicks are needed: the first shows the labels, the second puts the chamber back, so
        // that the next visit opens it anew.
        Fixture->Click(QStringLiteral("imgLockBoltOpen"));
        Fixture->Click(QStringLiteral("imgLockBoltClose"));
    }

    // Declared before Fixture so that it is destroyed after it; the machine is built on this
    // folder.
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

// Builds the machine but leaves its lid closed. Tests open it themselves, because wholeTable also
// reads the texts as they are before the first opening.
void TestLanguage::init() {
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    // A control the table names but the window lacks is a fault, not a skip.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("has no control")));
}

void TestLanguage::cleanup() {
    // An unexpected error message fails the test. One that provokes messages on purpose must
    // compare and clear them itself, as messagesInLanguage does.
    if (Fixture)
        QVERIFY(Fixture->Errors.isEmpty());
    // The machine is destroyed while its folder still exists.
    Fixture.reset();
    Dir.reset();
}

// The halt hint is read in the middle of a run, at the moment a letter is typed, because that is
// when the window shows it. Returns an empty string if no letter was typed, which then fails the
// caller's comparison.
QString TestLanguage::HaltHintOfRun() const {
    QString hint;
    // Limits the connection to this call: when context is destroyed the lambda is disconnected, so
    // a later letter cannot write into a hint that no longer exists.
    QObject context;
    connect(M(), &TfrmMain::letterTyped, &context,
            [this, &hint] { hint = Fixture->Part(QStringLiteral("imgHalt"))->toolTip(); });
    // One letter is enough for one letterTyped, and keeps the run short.
    Fixture->Notes->SetText(QStringLiteral("A"));
    // Starts the automatic typing. The hint is returned straight after, so the letter has to be
    // typed before this call comes back.
    Fixture->ClickHeader();
    return hint;
}

namespace {

// The groups control's choices in the order a click steps through them.
const QStringList GroupChoices{QStringLiteral("GroupsNone"), QStringLiteral("GroupsFive"),
                               QStringLiteral("GroupsFour")};

} // namespace

// Counts clicks from the first choice, so the control must stand at "none" on entry, as it does on
// a new fixture. For example, GroupsFour has index 2 in GroupChoices and takes two clicks. A
// second call on the same fixture would start from wherever the first one ended.
QString TestLanguage::GroupsNamed(qsizetype choice) const {
    QWidget* groups = Fixture->Notes->findChild<QWidget*>(QStringLiteral("imgGroups"));
    for (qsizetype click = 0; click < choice; ++click)
        QTest::mouseClick(groups, Qt::LeftButton);
    // The accessible name is what a screen reader says, and it changes with the choice.
    return groups->accessibleName();
}

// Reading a Hint or Caption changes nothing, but reading a Field works the machine: it may run the
// automatic typing, click the groups control or move the flap. Loops that read many rows on one
// fixture therefore leave the Fields out.
QString TestLanguage::Shown(const TLanguageRow& row) const {
    const QString target = QString::fromUtf8(row.Target);
    if (row.Property == TTextKind::Field) {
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
        // By now the plugboard is visible exactly when FlapCloseHint is wanted. Asked for
        // FlapOpenHint with the flap open, for instance, the test has just closed it; with the
        // flap closed already, nothing was moved.
        return Fixture->Part(QStringLiteral("imgLathBottom"))->toolTip();
    }
    QWidget* window = Fixture->Window(row.Window);
    // An empty target means the window itself, whose caption is its title.
    QWidget* control = target.isEmpty() ? window : window->findChild<QWidget*>(target);
    // A missing control gives a text that matches no row, so the comparison fails and names the
    // control instead of the test crashing on a null pointer.
    if (!control)
        return QStringLiteral("<no control %1 in %2>").arg(target, window->objectName());
    if (row.Property == TTextKind::Hint)
        return control->toolTip();
    // The window has no label text, so this has to come before the cast to QLabel.
    if (control == window)
        return window->windowTitle();
    // Null for a control of another class; again the returned text makes the comparison fail with
    // the target's name in it.
    auto* label = qobject_cast<QLabel*>(control);
    return label ? label->text() : QStringLiteral("<%1 is no label>").arg(target);
}

void TestLanguage::wholeTable_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("language");
    const char* const windows[] = {"machine", "notebook", "codebook"};
    const char* const properties[] = {"hint", "caption", "field"};
    // -1 stands for the windows as built, before any switch; the others are real language numbers.
    for (int language : {-1, 0, 1, 2}) {
        for (std::size_t i = 0; i < std::size(Rows); ++i) {
            // The row is passed on by its index, as an int fits a test column without further
            // registration.
            const TLanguageRow& row = Rows[i];
            // As built, before the first switch, the fields are still empty.
            if (language == -1 && row.Property == TTextKind::Field)
                continue;
            // Tags read like "de machine hint cbMachine". The condition keeps -1 from being used
            // as an index into Codes.
            QTest::addRow("%s %s %s %s", language == -1 ? "built" : Codes[language],
                          windows[static_cast<int>(row.Window)],
                          properties[static_cast<int>(row.Property)], row.Target)
                << static_cast<int>(i) << language;
        }
    }
}

void TestLanguage::wholeTable() {
    QFETCH(int, row);
    QFETCH(int, language);
    const TLanguageRow& entry = Rows[static_cast<std::size_t>(row)];
    // Read twice, with the lid closed and then open, against the Finnish text both times.
    if (language == -1) {
        // The windows carry the Finnish texts from the start, and the lid's
        // first opening changes none of them.
        QCOMPARE(Shown(entry), LanguageText(entry, 0));
        Fixture->OpenLid();
        QCOMPARE(Shown(entry), LanguageText(entry, 0));
        return;
    }
    // Opened before the switch, so the language changes on windows already in use.
    Fixture->OpenLid();
    M()->SetLanguage(language);
    // Each row gets a machine of its own, so a Field may leave the flap or the groups control
    // changed.
    QCOMPARE(Shown(entry), LanguageText(entry, language));
}

// Three clicks come round to the start. After each, one label and the two translated titles stand
// for the whole windows; wholeTable checks the rest.
void TestLanguage::stampRoundTrip() {
    Fixture->OpenLid();
    Stamp();
    QCOMPARE(M()->Language(), 1);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Langsam"));
    QCOMPARE(Fixture->Notes->windowTitle(), QStringLiteral("Notizbuch"));
    QCOMPARE(Fixture->KeyCodes->windowTitle(), QStringLiteral("Schlüssel"));
    // The machine's own title is a name and stays the same in every language.
    QCOMPARE(M()->windowTitle(), QStringLiteral("Divodo 2.0"));
    Stamp();
    QCOMPARE(M()->Language(), 2);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Slow"));
    QCOMPARE(Fixture->Notes->windowTitle(), QStringLiteral("Notebook"));
    QCOMPARE(Fixture->KeyCodes->windowTitle(), QStringLiteral("Codebook"));
    QCOMPARE(M()->windowTitle(), QStringLiteral("Divodo 2.0"));
    Stamp();
    QCOMPARE(M()->Language(), 0);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Hidas"));
    QCOMPARE(Fixture->Notes->windowTitle(), QStringLiteral("Muistikirja"));
    QCOMPARE(Fixture->KeyCodes->windowTitle(), QStringLiteral("Koodikirja"));
}

// The hint names what a click will do, not the present state: a closed flap says open, an open one
// says close.
void TestLanguage::lathHint_data() {
    QTest::addColumn<bool>("flapOpen");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("hint");
    QTest::newRow("closed fi") << false << 0 << QStringLiteral("Avaa päätylauta");
    QTest::newRow("closed de") << false << 1 << QStringLiteral("Klappe öffnen");
    QTest::newRow("open fi") << true << 0 << QStringLiteral("Sulje päätylauta");
    QTest::newRow("open de") << true << 1 << QStringLiteral("Klappe schliessen");
    QTest::newRow("closed en") << false << 2 << QStringLiteral("Open the flap");
    QTest::newRow("open en") << true << 2 << QStringLiteral("Close the flap");
}

void TestLanguage::lathHint() {
    QFETCH(bool, flapOpen);
    QFETCH(int, language);
    QFETCH(QString, hint);
    Fixture->OpenLid();
    // Starts from a language other than the one under test, so that the switch below is a real
    // change: German starts from Finnish, the other two from German.
    M()->SetLanguage(language == 1 ? 0 : 1);
    // The flap is closed on a new machine, so only the open rows have to move it.
    if (flapOpen)
        Fixture->ToggleFlap();
    // Switched with the flap as it is, then the flap moved twice.
    M()->SetLanguage(language);
    QCOMPARE(Fixture->Part(QStringLiteral("imgLathBottom"))->toolTip(), hint);
    // Two moves bring the flap back to where it was, so the same hint is expected again. This
    // catches a flap that sets its hint in an older language when it moves.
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
    // Proves that the double click did close the lid; otherwise the second opening would test
    // nothing.
    QVERIFY(Fixture->Notes->isHidden());
    Fixture->OpenLid();
    // The number and the visible texts are both checked, as reopening could keep one and reset the
    // other.
    QCOMPARE(M()->Language(), 1);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Langsam"));
    QCOMPARE(Fixture->Notes->windowTitle(), QStringLiteral("Notizbuch"));
}

void TestLanguage::otherValueIsFinnish() {
    Fixture->OpenLid();
    // German first, so that the Finnish texts below must come from the second call and are not
    // just left from the start.
    M()->SetLanguage(1);
    M()->SetLanguage(7);
    // The odd number itself is kept; only the texts fall back to Finnish.
    QCOMPARE(M()->Language(), 7);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Hidas"));
    QCOMPARE(Fixture->KeyCodes->windowTitle(), QStringLiteral("Koodikirja"));
    Stamp();
    // The stamp treats 7 as Finnish too and so goes on to German, not to 8.
    QCOMPARE(M()->Language(), 1);
    QCOMPARE(Text("lblSlow"), QStringLiteral("Langsam"));
}

void TestLanguage::shownTipFollows() {
    Fixture->OpenLid();
    QWidget* edge = Fixture->Part(QStringLiteral("imgRotatorFast"));
    const QPoint at = edge->mapToGlobal(edge->rect().center());
    // The cursor is put where the event says it is, so the tip belongs to the control under the
    // mouse.
    QCursor::setPos(at);
    // Sent by hand instead of waiting for the mouse to rest. A help event needs the point in both
    // the control's and the screen's coordinates.
    QHelpEvent rest(QEvent::ToolTip, edge->rect().center(), at);
    QApplication::sendEvent(edge, &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("HiiriVasen: +1,  HiiriOikea: -1"));
    // No new help event follows: the tip already on show has to change its text by itself.
    M()->SetLanguage(1);
    QCOMPARE(QToolTip::text(), QStringLiteral("MausLinks: +1,  MausRecht: -1"));
    // The tip belongs to the application and not to the fixture, so left open it could still be
    // showing in the next test.
    QToolTip::hideText();
}

void TestLanguage::wholeAfterEverySwitch_data() {
    QTest::addColumn<int>("first");
    // The starting language matters, because labels get their room when the chamber is first shown
    // and later texts must still fit.
    for (const int first : {0, 1, 2})
        QTest::addRow("%s first", Codes[first]) << first;
}

// The windows are seen in the language the chamber was first opened in, then
// after each switch the stamp makes, round to the first language, and round
// the other way back to it: every caption shows whole in its room, every
// hint whole.
void TestLanguage::wholeAfterEverySwitch() {
    QFETCH(int, first);
    Fixture->OpenLid();
    M()->SetLanguage(first);
    // The chamber is opened for the first time only after the switch, so it is laid out in the
    // first language.
    VisitChamber();
    const int second = NextLanguage(first);
    const int third = NextLanguage(second);
    // Starting from Finnish this runs 0, 1, 2, 0, 2, 1, 0. Each language is thus entered from both
    // of the others, which shows up sizes that depend on the text shown before.
    for (const int language : {first, second, third, first, third, second, first}) {
        M()->SetLanguage(language);
        VisitChamber();
        for (const TLanguageRow& row : Rows) {
            // Reading a Field would work the machine in the middle of the loop.
            if (row.Property == Field)
                continue;
            // Names the label and language in the failure message, such as "lblSlow in de"; the
            // loop is one test, so no row tag tells them apart.
            const QString where =
                QStringLiteral("%1 in %2")
                    .arg(QLatin1String(row.Target), QLatin1String(Codes[language]));
            QCOMPARE(Shown(row), LanguageText(row, language));
            if (row.Property != Caption)
                continue;
            QWidget* window = Fixture->Window(row.Window);
            // The empty target's first character is the terminating zero, which selects the window
            // itself.
            QWidget* control = *row.Target ? window->findChild<QWidget*>(row.Target) : window;
            const auto* label = qobject_cast<QLabel*>(control);
            // A label's room is its contents area without the frame and margins; for a window it
            // is the full width.
            const int room = label ? label->contentsRect().width() : control->width();
            // Measured in the control's own font. Equal widths still count as fitting.
            QVERIFY2(room >= control->fontMetrics().horizontalAdvance(Shown(row)),
                     qPrintable(where));
        }
    }
}

// The rotor chamber in German, first opened in Finnish or in German.
void TestLanguage::germanChamberSameEitherWay() {
    // Opens the chamber, leaves it open and returns a picture of the settings panel, so it can be
    // called once per opening.
    const auto chamber = [this] {
        Fixture->Click(QStringLiteral("imgLockBoltOpen"));
        return Fixture->Part(QStringLiteral("pnlRotatorSettings"))->grab().toImage();
    };
    Fixture->OpenLid();
    // The first opening is in Finnish, the language of a new machine; the stamp then turns the
    // closed chamber German.
    VisitChamber();
    Stamp();
    const QImage finnishFirst = chamber();
    // The old machine must be gone before a new one is built on the same folder. Assigning alone
    // would construct the second while the first still lived.
    Fixture.reset();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    Fixture->OpenLid();
    // Here the stamp comes before any opening, so this chamber is laid out in German from the
    // start.
    Stamp();
    const QImage germanFirst = chamber();
    // Two empty pictures would compare equal, so one of them is checked to hold something.
    QVERIFY(!germanFirst.isNull());
    QCOMPARE(finnishFirst, germanFirst);
}

// In every row the active window is another one than the window with the control, and each window
// takes each part once.
void TestLanguage::hintsOverInactiveWindows_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("hint");
    using enum TTextWindow;
    QTest::newRow("machine") << int(Machine) << QStringLiteral("imgLockBoltOpen") << int(Notebook)
                             << QStringLiteral("Avaa kiekkokammio");
    QTest::newRow("notebook") << int(Notebook) << QStringLiteral("imgStamp") << int(Codebook)
                              << QStringLiteral("Kieli (suomi, saksa tai englanti)");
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
    // Activation is up to the window system, so the mouse must not move before it has happened.
    QVERIFY(QTest::qWaitForWindowActive(activeWindow));
    QWidget* part = Fixture->Window(static_cast<TTextWindow>(window))->findChild<QWidget*>(control);
    // A hidden control would get no tip, and the test would then fail later with a less telling
    // message.
    QVERIFY(part && part->isVisible());
    // Moves the mouse instead of sending a help event, so that the application itself has to
    // decide to show the tip over an inactive window.
    TMachineFixture::MoveMouseOnto(part);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hint);
    // Checked after the tip: had the mouse activated the window, the tip would prove nothing.
    QVERIFY(!part->window()->isActiveWindow());
    // Keeps the tip from reaching into the next row.
    QToolTip::hideText();
}

void TestLanguage::messagesInLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("unselected");
    QTest::addColumn<QString>("unwritable"); // %1 the file's path
    QTest::newRow("fi") << 0 << QStringLiteral("Avainlehteä ei ole valittu.")
                        << QStringLiteral("Tiedostoon %1 ei voi kirjoittaa");
    QTest::newRow("de") << 1 << QStringLiteral("Kein Schlüsselblatt ist gewählt.")
                        << QStringLiteral("In %1 kann nicht geschrieben werden");
    QTest::newRow("en") << 2 << QStringLiteral("No key sheet is selected.")
                        << QStringLiteral("Unable to write to %1");
}

// The codebook's own words and a failed write's wording speak the language;
// the file's path is as the system names it.
void TestLanguage::messagesInLanguage() {
    QFETCH(int, language);
    QFETCH(QString, unselected);
    QFETCH(QString, unwritable);
    Fixture->OpenLid();
    // The codebook's pages open with the chamber, and its buttons are needed below.
    VisitChamber();
    M()->SetLanguage(language);
    // Nothing has been selected, so deleting gives the first of the two messages.
    QTest::mouseClick(Fixture->KeyCodes->findChild<QWidget*>(QStringLiteral("cmdDelete")),
                      Qt::LeftButton);
    // A folder in the file's place: no write can succeed, not even as root.
    QVERIFY(QDir(Dir->path()).mkdir(QStringLiteral("EnigmaKeys.txt")));
    // Saving now meets the folder and gives the second message.
    QTest::mouseClick(Fixture->KeyCodes->findChild<QWidget*>(QStringLiteral("cmdSave")),
                      Qt::LeftButton);
    const QString path = Dir->filePath(QStringLiteral("EnigmaKeys.txt"));
    // The messages are expected in this order, deletion first, and no others. The wording before
    // the colon is translated with the path put in for %1; the reason after it is the same in all
    // three languages.
    QCOMPARE(Fixture->Errors,
             (QStringList{unselected, unwritable.arg(path) + ": not a regular file"}));
    // These errors were expected; left in the list they would fail the check in cleanup.
    Fixture->Errors.clear();
}

// Twelve rows, four models by three languages. Model 0 expects the word for notches, models 1 to 3
// the words for turnovers. The model is the index of the choice in cbMachine.
void TestLanguage::notchRowHintFollowsModel_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("hint");
    const char* const notches[] = {"Kääntimet", "Knöpfe", "Notches"};
    const char* const turnovers[] = {"Kiekkojen kääntökohdat", "Übertragskerben der Räder",
                                     "Turnovers of the rotors"};
    const char* const models[] = {"Divodo", "Enigma I", "M3", "M4"};
    for (int model = 0; model < 4; ++model) {
        for (int language = 0; language < 3; ++language) {
            QTest::addRow("%s %s", models[model], Codes[language])
                << model << language
                << QString::fromUtf8(model == 0 ? notches[language] : turnovers[language]);
        }
    }
}

// The last row of the open chamber: notches the user sets on Divodo's own
// machine, the fixed turnovers of a historical one. The hint follows a
// change of model and a change of language, and a screen reader says it.
void TestLanguage::notchRowHintFollowsModel() {
    QFETCH(int, model);
    QFETCH(int, language);
    QFETCH(QString, hint);
    Fixture->OpenLid();
    Fixture->Click(QStringLiteral("imgLockBoltOpen"));
    // The same label is kept through all changes below, so it must be updated in place and not
    // replaced.
    const auto* caption = Fixture->Part(QStringLiteral("lblNotch"));
    // Joins the tool tip and the screen reader's text so that one comparison covers both; German
    // on model 0 gives "Knöpfe|Knöpfe".
    const auto hintNow = [caption] {
        return caption->toolTip() + u'|' + caption->accessibleDescription();
    };
    // Model first, then language, so the switch has to pick the text for the model now chosen and
    // not for the one at the start.
    Fixture->Choose("cbMachine", model);
    M()->SetLanguage(language);
    QCOMPARE(hintNow(), hint + u'|' + hint);
    // Back to the other kind of machine, and again.
    Fixture->Choose("cbMachine", model == 0 ? 3 : 0);
    // Without this a hint that ignored the model could pass the last comparison.
    QVERIFY(hintNow() != hint + u'|' + hint);
    Fixture->Choose("cbMachine", model);
    // The language was not set again, so the change of model alone has to bring back the text in
    // the current language.
    QCOMPARE(hintNow(), hint + u'|' + hint);
}

// Makes the QApplication the windows need and runs the slots; the moc output below belongs to the
// class declared in this source file.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
