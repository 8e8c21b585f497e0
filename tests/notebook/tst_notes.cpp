// The notebook window: its place and size rules, its switches for sound,
// language and letter groups, the groups the lit letters are written in, and
// a message area that keeps what the user typed.

#include "MachineFixture.h"

#include "Image.h"
#include "ImageList.h"
#include "MessageArea.h"
#include "MessageView.h"
#include "Notes.h"
#include "PaintCounter.h"
#include "Translation.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QWindow>

class TestNotes : public QObject {
    Q_OBJECT
  private slots:
    void placedBesideMachine();
    void resizeLimits_data();
    void resizeLimits();
    void outerSizeFromOwnFrame();
    void footerAndStamp();
    void emptyRunReadiesHeader();
    void pasteArrivesAsPlainText();
    void longLineEditsUndoAndRedo_data();
    void longLineEditsUndoAndRedo();
    void longLineCutWhereItWraps();
    void shortLinesShareParagraphs_data();
    void shortLinesShareParagraphs();
    void runKeepsCaretAndFollowsLetters();
    void runDrawsEachLetterAtOnce();
    void pressedLetterDrawnAtOnce();
    void letterAddedDuringRunIsReplaced();
    void groupsAppended_data();
    void groupsAppended();
    void tailReadsAcrossParagraphs();
    void groupedMessageTypesBack();
    void groupsControlCycles_data();
    void groupsControlCycles();
};

namespace {

TMessageView* Message(const TfrmNotes& notes) {
    return notes.findChild<TMessageView*>(QStringLiteral("mmoMessage"));
}

QWidget* NotesPart(const TfrmNotes& notes, const char* name) {
    return notes.findChild<QWidget*>(QString::fromLatin1(name));
}

bool Shows(const TfrmNotes& notes, const char* picture, const char* list, int k, QSize size) {
    const auto* image = notes.findChild<TImage*>(QString::fromLatin1(picture));
    return image->Picture().toImage() ==
           TImageList(QString::fromLatin1(list), size).Image(k).toImage();
}

// The screen lines the message shows, as a screen reader finds them.
int ScreenLines(TMessageView* message) {
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(message)->textInterface();
    int lines = 0;
    for (int offset = 0, last = -1; offset <= text->characterCount(); ++offset) {
        int start = 0, end = 0;
        text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        lines += start != last;
        last = start;
    }
    return lines;
}

// The screen lines the text takes on the message's page, line by line.
int ScreenLinesOf(const QString& text, const TMessageView* message) {
    const qreal width = message->viewport()->width() - 2 * 4;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    for (const QString& line : text.split(u'\n')) {
        QTextLayout plain(line, message->font());
        plain.setTextOption(option);
        plain.beginLayout();
        for (QTextLine wrapped = plain.createLine(); wrapped.isValid();
             wrapped = plain.createLine(), ++lines)
            wrapped.setLineWidth(width);
        plain.endLayout();
    }
    return lines;
}

// n letters of the alphabet, over and over.
QString Alphabet(int n) {
    QString letters;
    for (int i = 0; i < n; ++i)
        letters += QChar(u'A' + i % 26);
    return letters;
}

// Letters written from the start of a text in groups of size, ten to a line.
QString Grouped(const QString& letters, int size) {
    QString text;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        if (i > 0 && i % (10 * size) == 0)
            text += u'\n';
        else if (i > 0 && i % size == 0)
            text += u' ';
        text += letters[i];
    }
    return text;
}

// Types the text into the message with the keys, Return for a line break.
void TypeIn(QWidget* message, const QString& text) {
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(message, Qt::Key_Return);
        QTest::keyClicks(message, lines[i]);
    }
}

} // namespace

void TestNotes::placedBesideMachine() {
    const TfrmNotes notes(QRect(244, 120, 340, 420));
    QCOMPARE(notes.pos(), QPoint(587, 120));
    QVERIFY(notes.isHidden());
    // The stamp lies over the right end of the footer and takes its clicks.
    QCOMPARE(notes.childAt(230, 340), NotesPart(notes, "imgStamp"));
    QCOMPARE(notes.childAt(100, 340), NotesPart(notes, "imgFooter"));
    // The groups control lies on the strip under the header.
    QCOMPARE(notes.childAt(220, 39), NotesPart(notes, "imgGroups"));
}

void TestNotes::resizeLimits_data() {
    QTest::addColumn<int>("dw");
    QTest::addColumn<int>("dh");
    QTest::newRow("taller") << 0 << 150;
    QTest::newRow("lower") << 0 << -120;
    QTest::newRow("narrower") << -60 << 0;
    QTest::newRow("never wider") << 80 << 30;
}

void TestNotes::resizeLimits() {
    QFETCH(int, dw);
    QFETCH(int, dh);
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    const QSize start = notes.size();
    const QRect message = Message(notes)->geometry();
    const QRect footer = NotesPart(notes, "imgFooter")->geometry();
    notes.resize(start.width() + dw, start.height() + dh);
    QCOMPARE(notes.width(), std::min(start.width(), start.width() + dw));
    QCOMPARE(NotesPart(notes, "imgHeader")->geometry(), QRect(2, 2, 250, 30));
    QCOMPARE(Message(notes)->geometry(), message.adjusted(0, 0, 0, dh));
    QCOMPARE(NotesPart(notes, "imgFooter")->geometry(), footer.translated(0, dh));
    QCOMPARE(NotesPart(notes, "imgStamp")->geometry(), QRect(202, footer.y() + dh, 50, 50));
    QCOMPARE(notes.height() - footer.bottom() - dh, start.height() - footer.bottom());
}

// Made with the machine window's frame in mind, the notebook takes its own
// as soon as the window system has put one around it.
void TestNotes::outerSizeFromOwnFrame() {
    const QMargins machineFrame(1, 21, 1, 1);
    TfrmNotes notes(QRect(0, 0, 340, 420), machineFrame);
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    QVERIFY(notes.windowHandle()->frameMargins() != machineFrame);
    QTRY_COMPARE(notes.frameGeometry().size(), QSize(265, 397));
    QCOMPARE(notes.maximumWidth(), notes.width());
}

void TestNotes::footerAndStamp() {
    QTemporaryDir dir;
    TMachineFixture fixture(dir.path());
    fixture.OpenLid();
    TfrmNotes& notes = *fixture.Notes;
    fixture.Machine->SetSoundOn(true);
    // The stamp steps German, English, Finnish.
    const QString languages[] = {QStringLiteral("Notizbuch"), QStringLiteral("Notebook"),
                                 QStringLiteral("Muistikirja")};
    const QString slow[] = {QStringLiteral("Langsam"), QStringLiteral("Slow"),
                            QStringLiteral("Hidas")};
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(NotesPart(notes, "imgFooter"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(fixture.Machine->SoundOn(), click % 2 == 1);
        QVERIFY(Shows(notes, "imgFooter", "imlFooter", click % 2 == 0 ? 1 : 0, QSize(250, 50)));
        QTest::mouseClick(NotesPart(notes, "imgStamp"), Qt::LeftButton);
        QCOMPARE(notes.windowTitle(), languages[click]);
        QCOMPARE(fixture.Part<QLabel>(QStringLiteral("lblSlow"))->text(), slow[click]);
    }
    QVERIFY(fixture.Errors.isEmpty());
}

void TestNotes::emptyRunReadiesHeader() {
    QTemporaryDir dir;
    TMachineFixture fixture(dir.path());
    fixture.OpenLid();
    QSignalSpy runs(fixture.Machine.get(), &TfrmMain::typingStarted);
    fixture.ClickHeader();
    QCOMPARE(runs.size(), 1);
    QVERIFY(NotesPart(*fixture.Notes, "imgHeader")->isEnabled());
    QVERIFY(Shows(*fixture.Notes, "imgHeader", "imlHeader", 0, QSize(250, 30)));
    QCOMPARE(NotesPart(*fixture.Notes, "imgHeader")->cursor().shape(), Qt::PointingHandCursor);
}

void TestNotes::longLineEditsUndoAndRedo_data() {
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("length"); // selected from there before the keys
    QTest::addColumn<QKeySequence::StandardKey>("keys");
    QTest::addColumn<QString>("clip"); // on the clipboard before the keys
    QTest::addColumn<QString>("inserted");
    const QString crlf = QStringLiteral("ab\r\ncd");
    QTest::newRow("paste with a line break")
        << 1000 << 0 << QKeySequence::Paste << crlf << QStringLiteral("ab\ncd");
    QTest::newRow("paste over a long selection")
        << 900 << 1700 << QKeySequence::Paste << QStringLiteral("XYZ") << QStringLiteral("XYZ");
    QTest::newRow("cut a long selection")
        << 900 << 1700 << QKeySequence::Cut << QString() << QString();
}

// A line far longer than the page is wide: what is cut is copied whole, and
// undo and redo give back the texts before and after the edit.
void TestNotes::longLineEditsUndoAndRedo() {
    QFETCH(int, at);
    QFETCH(int, length);
    QFETCH(QKeySequence::StandardKey, keys);
    QFETCH(QString, clip);
    QFETCH(QString, inserted);
    TfrmNotes notes(QRect(0, 0, 340, 420));
    QString line;
    while (line.size() < 4000)
        line += QStringLiteral("Quadrat AB-12 erreicht, ");
    notes.SetText(line);
    TMessageView* message = Message(notes);
    QTest::keyClick(message, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < at; ++i)
        QTest::keyClick(message, Qt::Key_Right);
    for (int i = 0; i < length; ++i)
        QTest::keyClick(message, Qt::Key_Right, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(clip);
    QTest::keySequence(message, keys);
    const QString edited = line.left(at) + inserted + line.mid(at + length);
    QCOMPARE(notes.Text(), edited);
    if (keys == QKeySequence::Cut)
        QCOMPARE(QGuiApplication::clipboard()->text(), line.mid(at, length));
    QTest::keySequence(message, QKeySequence::Undo);
    QCOMPARE(notes.Text(), line);
    QTest::keySequence(message, QKeySequence::Redo);
    QCOMPARE(notes.Text(), edited);
}

// A pasted line far longer than the page wraps where the whole line wraps
// on the page, also after the page's width changed (the scroll bar came or
// went), and undo takes the paste back whole.
void TestNotes::longLineCutWhereItWraps() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    QString line;
    while (line.size() < 6000)
        line += QStringLiteral("Funkstille bis zum Beginn, Quadrat AB-12; ");
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    TMessageView* message = Message(notes);
    notes.SetText(QStringLiteral("x"));
    QTest::keyClick(message, Qt::Key_End, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(line);
    message->Paste();
    for (const auto bar : {Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn}) {
        message->setVerticalScrollBarPolicy(bar);
        QCoreApplication::processEvents();
        QCOMPARE(notes.Text(), QStringLiteral("x") + line);
        QCOMPARE(ScreenLines(message), ScreenLinesOf(notes.Text(), message));
    }
    message->Undo();
    QCOMPARE(notes.Text(), QStringLiteral("x"));
}

// Many short lines show, copy and take letters typed on as lines of their
// own: no empty line appears between them.
void TestNotes::shortLinesShareParagraphs_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QString sevens;
    for (int line = 0; line < 640; ++line)
        sevens += QStringLiteral("ABCDEFG\n");
    sevens.chop(1);
    QTest::newRow("set") << sevens << QString() << sevens;
    QTest::newRow("typed on") << sevens << QStringLiteral("HI") << sevens + QStringLiteral("HI");
    QString gaps;
    for (int line = 0; line < 300; ++line)
        gaps += line % 3 ? QStringLiteral("Treffpunkt Bahnhof\n") : QStringLiteral("\n\n");
    QTest::newRow("empty lines") << gaps << QStringLiteral("X") << gaps + u'X';
    QTest::newRow("carriage returns") << QStringLiteral("AB\r\nCD\rEF\n\r\nGH") << QString()
                                      << QStringLiteral("AB\nCD\nEF\n\nGH");
}

void TestNotes::shortLinesShareParagraphs() {
    QFETCH(QString, lines);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    TMessageView* message = Message(notes);
    // What a run checks its text by, without building the text.
    const auto* area = notes.findChild<TMessageArea*>();
    notes.SetText(lines);
    QCOMPARE(area->TextSize(), text.size() - typed.size());
    for (const QChar letter : typed)
        notes.AppendLetter(QString(letter));
    QCOMPARE(notes.Text(), text);
    QCOMPARE(area->TextSize(), text.size());
    QCOMPARE(ScreenLines(message), ScreenLinesOf(text, message));
    message->SelectAll();
    message->Copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestNotes::pasteArrivesAsPlainText() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b style=\"font-size:30pt\">Geheim</b> <i>KDO</i>"));
    mime->setText(QStringLiteral("Geheim KDO"));
    QGuiApplication::clipboard()->setMimeData(mime);
    Message(notes)->Paste();
    QCOMPARE(notes.Text(), QStringLiteral("Geheim KDO"));
    Message(notes)->Undo();
    QVERIFY(notes.Text().isEmpty());
}

void TestNotes::runKeepsCaretAndFollowsLetters() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    TMessageView* message = Message(notes);
    QString lines;
    for (int line = 0; line < 300; ++line)
        lines += QStringLiteral("ABCDEFGH\n");
    notes.SetText(QStringLiteral("  ") + lines.toLower());
    message->Select(12, 12);
    lines.chop(1);
    notes.BeginTyping(lines, 2);
    QVERIFY(message->IsReadOnly());
    QString work = lines;
    for (const qsizetype i : {qsizetype(0), qsizetype(10), work.size() - 2}) {
        work[i] = u'Z';
        notes.TypeLetter(i, QStringLiteral("Z"), work);
        QCOMPARE(notes.Text(), work);
        QVERIFY(message->viewport()->rect().contains(message->CaretRect(i).center()));
    }
    const int top = message->verticalScrollBar()->value();
    QVERIFY(top > 0);
    notes.EndTyping();
    QVERIFY(!message->IsReadOnly());
    QCOMPARE(message->Caret(), 10);
    QCOMPARE(message->verticalScrollBar()->value(), top);
}

// Each letter of a run is on the screen when it returns, drawn with the line
// it is on, not with the whole page.
void TestNotes::runDrawsEachLetterAtOnce() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    TMessageView* message = Message(notes);
    QString text = Grouped(Alphabet(400), 5);
    notes.BeginTyping(text, 0);
    QCoreApplication::processEvents();
    TPaintCounter painted;
    message->viewport()->installEventFilter(&painted);
    const qsizetype at = 5 * 60 + 3;
    text[at] = u'Z';
    notes.TypeLetter(at, QStringLiteral("Z"), text);
    QVERIFY(painted.Region.contains(message->CaretRect(at).center()));
    QVERIFY(!painted.Region.contains(message->CaretRect(0).center()));
}

// A hand press's letter is drawn before the event loop runs again, with
// its line only.
void TestNotes::pressedLetterDrawnAtOnce() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.SetText(Grouped(Alphabet(100), 5));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    TMessageView* message = Message(notes);
    QCoreApplication::processEvents();
    TPaintCounter painted;
    message->viewport()->installEventFilter(&painted);
    notes.AppendLetter(QStringLiteral("Q"));
    QVERIFY(painted.Region.contains(message->CaretRect(notes.Text().size() - 1).center()));
    QVERIFY(!painted.Region.contains(message->CaretRect(0).center()));
}

// A letter pressed by hand during a run (the rotor chamber closed) lands at
// the end; the run's text then holds, as the run writes it back.
void TestNotes::letterAddedDuringRunIsReplaced() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.SetText(QStringLiteral("abc"));
    notes.BeginTyping(QStringLiteral("ABC"), 0);
    notes.TypeLetter(0, QStringLiteral("X"), QStringLiteral("XBC"));
    notes.AppendLetter(QStringLiteral("Q"));
    notes.TypeLetter(1, QStringLiteral("Y"), QStringLiteral("XYC"));
    notes.EndTyping();
    QCOMPARE(notes.Text(), QStringLiteral("XYC"));
}

// Letters appended by hand presses under each choice of groups: the user first
// types and pastes, then clicks the groups control `clicks` times; a '|'
// among the letters clicks it once more.
void TestNotes::groupsAppended_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("text");
    const QString none, twelve = QStringLiteral("ABCDEFGHIJKL");
    QTest::newRow("none, as ever") << none << none << 0 << twelve << twelve;
    QTest::newRow("fives from the start")
        << none << none << 1 << twelve << QStringLiteral("ABCDE FGHIJ KL");
    QTest::newRow("fours from the start")
        << none << none << 2 << twelve << QStringLiteral("ABCD EFGH IJKL");
    QTest::newRow("fives past a full line")
        << none << none << 1 << Alphabet(53)
        << QStringLiteral("ABCDE FGHIJ KLMNO PQRST UVWXY ZABCD EFGHI JKLMN OPQRS TUVWX\nYZA");
    QTest::newRow("fours past a full line")
        << none << none << 2 << Alphabet(42)
        << QStringLiteral("ABCD EFGH IJKL MNOP QRST UVWX YZAB CDEF GHIJ KLMN\nOP");
    QTest::newRow("fives, many lines")
        << none << none << 1 << Alphabet(2400) << Grouped(Alphabet(2400), 5);
    QTest::newRow("after a typed part of a group")
        << QStringLiteral("QWE") << none << 1 << QStringLiteral("ABC") << QStringLiteral("QWEAB C");
    QTest::newRow("after a typed blank") << QStringLiteral("ABCDE ") << none << 1
                                         << QStringLiteral("FG") << QStringLiteral("ABCDE FG");
    QTest::newRow("after a typed line break")
        << QStringLiteral("ABCDE FGHIJ\n") << none << 1 << QStringLiteral("KLMNOP")
        << QStringLiteral("ABCDE FGHIJ\nKLMNO P");
    QTest::newRow("fives to fours mid-group")
        << none << none << 1 << QStringLiteral("ABCDEFG|HIJKL") << QStringLiteral("ABCDE FGHI JKL");
    QTest::newRow("fours to none mid-line")
        << none << none << 2 << QStringLiteral("ABCDEF|GHIJ") << QStringLiteral("ABCD EFGHIJ");
    // Ten groups end the line although it is shorter than ten fives.
    QTest::newRow("fours to fives, ten groups on the line")
        << none << none << 2 << QStringLiteral("ABCDEFGH||") + Alphabet(26).mid(8) + Alphabet(24)
        << QStringLiteral("ABCD EFGHI JKLMN OPQRS TUVWX YZABC DEFGH IJKLM NOPQR STUVW\nX");
    QTest::newRow("after a pasted line") << none << QStringLiteral("HALLO WELT") << 1
                                         << QStringLiteral("AB") << QStringLiteral("HALLO WELTA B");
    QTest::newRow("after pasted lines")
        << none << QStringLiteral("ERSTE ZEILE\nZWEI") << 2 << QStringLiteral("ABC")
        << QStringLiteral("ERSTE ZEILE\nZWEI ABC");
    // Nine words as long as ten groups of five with their blanks.
    const QString sentence =
        QStringLiteral("Funkstille bis zum Beginn der Übung, Quadrat AB-12 erreicht");
    QTest::newRow("after a pasted line as long as ten groups")
        << none << sentence << 1 << QStringLiteral("AB") << sentence + QStringLiteral("\nAB");
    QString threes;
    while (threes.size() < 3000)
        threes += QStringLiteral("ABC ");
    threes.chop(1);
    QTest::newRow("after a long pasted line")
        << none << threes << 1 << QStringLiteral("ABC") << threes + QStringLiteral("AB\nC");
}

void TestNotes::groupsAppended() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(int, clicks);
    QFETCH(QString, letters);
    QFETCH(QString, text);
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    TMessageView* message = Message(notes);
    TypeIn(message, typed);
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(message, Qt::Key_End, Qt::ControlModifier);
        message->Paste();
    }
    QWidget* groups = NotesPart(notes, "imgGroups");
    for (int click = 0; click < clicks; ++click)
        QTest::mouseClick(groups, Qt::LeftButton);
    for (const QChar letter : letters) {
        if (letter == u'|')
            QTest::mouseClick(groups, Qt::LeftButton);
        else
            notes.AppendLetter(QString(letter));
    }
    QCOMPARE(notes.Text(), text);
    // The lines of groups show as lines of their own.
    QCOMPARE(ScreenLines(message), ScreenLinesOf(text, message));
}

// The end of the text as the groups read it, from paragraphs that hold short
// lines and pieces of a long one.
void TestNotes::tailReadsAcrossParagraphs() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    const auto* area = notes.findChild<TMessageArea*>();
    QString text;
    for (int line = 0; line < 100; ++line)
        text += QStringLiteral("ABCDE FGHIJ\n\n");
    text += Grouped(Alphabet(1500), 300);
    notes.SetText(text);
    for (const qsizetype size : {0, 1, 59, 700, 1400, 1800, 5000})
        QCOMPARE(area->Tail(size), text.right(size));
}

// Letters pressed by hand in groups of five, copied as shown and typed back
// through the machine from the same start: the message in the same groups.
void TestNotes::groupedMessageTypesBack() {
    QTemporaryDir dir;
    TMachineFixture fixture(dir.path());
    fixture.OpenLid();
    TfrmNotes& notes = *fixture.Notes;
    QTest::mouseClick(NotesPart(notes, "imgGroups"), Qt::LeftButton);
    const QString cipher = fixture.TypeWithMouse(
        QStringLiteral("FUNKSTILLEBISZUMBEGINNQUADRATABZWOELFERREICHTBAHNHOF"));
    TMessageView* message = Message(notes);
    message->SelectAll();
    message->Copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), cipher);
    for (int place = 0; place < 3; ++place)
        fixture.TurnTo(place, 1);
    notes.SetText(QString());
    message->Paste();
    fixture.ClickHeader();
    QCOMPARE(notes.Text(),
             QStringLiteral("FUNKS TILLE BISZU MBEGI NNQUA DRATA BZWOE LFERR EICHT BAHNH\nOF"));
    QVERIFY(fixture.Errors.isEmpty());
}

// The control steps none, five, four and none again, showing its choice, naming
// it to a screen reader and giving its hint in the language switched to.
void TestNotes::groupsControlCycles_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("names"); // none, five, four
    QTest::newRow("fi") << 0 << QStringLiteral("Kirjainryhmät: ei, 5 tai 4")
                        << QStringList{QStringLiteral("Ei kirjainryhmiä"),
                                       QStringLiteral("Viiden kirjaimen ryhmät"),
                                       QStringLiteral("Neljän kirjaimen ryhmät")};
    QTest::newRow("de") << 1 << QStringLiteral("Buchstabengruppen: keine, 5 oder 4")
                        << QStringList{QStringLiteral("Keine Gruppen"),
                                       QStringLiteral("Fünfergruppen"),
                                       QStringLiteral("Vierergruppen")};
}

void TestNotes::groupsControlCycles() {
    QFETCH(int, language);
    QFETCH(QString, hint);
    QFETCH(QStringList, names);
    TfrmNotes notes(QRect(0, 0, 340, 420));
    auto* groups = notes.findChild<TImage*>(QStringLiteral("imgGroups"));
    // Switched while five is chosen, and back again.
    QTest::mouseClick(groups, Qt::LeftButton);
    InstallLanguage(1 - language);
    InstallLanguage(language);
    for (int click = 1; click <= 4; ++click) {
        const int k = click % 3;
        QVERIFY(Shows(notes, "imgGroups", "imlGroups", k, QSize(80, 15)));
        QCOMPARE(groups->accessibleName(), names[k]);
        QCOMPARE(groups->toolTip(), hint);
        QTest::mouseClick(groups, Qt::LeftButton);
    }
}

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
