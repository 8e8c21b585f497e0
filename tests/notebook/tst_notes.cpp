// The notebook window: its place and size rules, its switches for sound and
// language, and a message area that keeps what the user typed.

#include "MachineFixture.h"

#include "Image.h"
#include "ImageList.h"
#include "MessageArea.h"
#include "Notes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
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
    void letterAddedDuringRunIsReplaced();
};

namespace {

QPlainTextEdit* Message(const TfrmNotes& notes) {
    return notes.findChild<QPlainTextEdit*>(QStringLiteral("mmoMessage"));
}

QWidget* NotesPart(const TfrmNotes& notes, const char* name) {
    return notes.findChild<QWidget*>(QString::fromLatin1(name));
}

bool Shows(const TfrmNotes& notes, const char* picture, const char* list, int k, QSize size) {
    const auto* image = notes.findChild<TImage*>(QString::fromLatin1(picture));
    return image->Picture().toImage() ==
           TImageList(QString::fromLatin1(list), size).Image(k).toImage();
}

// The screen lines the message shows, each paragraph laid out.
int ScreenLines(const QPlainTextEdit* message) {
    QAbstractTextDocumentLayout* layout = message->document()->documentLayout();
    int lines = 0;
    for (QTextBlock block = message->document()->begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);
        lines += block.layout()->lineCount();
    }
    return lines;
}

// The screen lines the text takes on the message's page, line by line.
int ScreenLinesOf(const QString& text, const QPlainTextEdit* message) {
    const QTextDocument* doc = message->document();
    const qreal width = message->viewport()->width() - 2 * doc->documentMargin();
    int lines = 0;
    for (const QString& line : text.split(u'\n')) {
        QTextLayout plain(line, doc->defaultFont());
        plain.setTextOption(doc->defaultTextOption());
        plain.beginLayout();
        for (QTextLine wrapped = plain.createLine(); wrapped.isValid();
             wrapped = plain.createLine(), ++lines)
            wrapped.setLineWidth(width);
        plain.endLayout();
    }
    return lines;
}

} // namespace

void TestNotes::placedBesideMachine() {
    const TfrmNotes notes(QRect(244, 120, 340, 420));
    QCOMPARE(notes.pos(), QPoint(587, 120));
    QVERIFY(notes.isHidden());
    // The stamp lies over the right end of the footer and takes its clicks.
    QCOMPARE(notes.childAt(230, 340), NotesPart(notes, "imgStamp"));
    QCOMPARE(notes.childAt(100, 340), NotesPart(notes, "imgFooter"));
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
    const QString languages[] = {QStringLiteral("Notizbuch"), QStringLiteral("Muistikirja")};
    const QString slow[] = {QStringLiteral("Langsam"), QStringLiteral("Hidas")};
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(NotesPart(notes, "imgFooter"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(fixture.Machine->SoundOn(), click == 1);
        QVERIFY(Shows(notes, "imgFooter", "imlFooter", click == 0 ? 1 : 0, QSize(250, 50)));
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
    QTest::mouseClick(NotesPart(*fixture.Notes, "imgHeader"), Qt::LeftButton);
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
    QPlainTextEdit* message = Message(notes);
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

// The paragraphs of a long line end where the whole line wraps on the page,
// also after the page's width changed (the scroll bar came or went), and
// moving them changes neither the text nor what undo gives back.
void TestNotes::longLineCutWhereItWraps() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    QString line;
    while (line.size() < 6000)
        line += QStringLiteral("Funkstille bis zum Beginn, Quadrat AB-12; ");
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    QPlainTextEdit* message = Message(notes);
    notes.SetText(QStringLiteral("x"));
    QTest::keyClick(message, Qt::Key_End, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(line);
    message->paste();
    for (const auto bar : {Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn}) {
        message->setVerticalScrollBarPolicy(bar);
        QCoreApplication::processEvents();
        QCOMPARE(notes.Text(), QStringLiteral("x") + line);
        QTextLayout whole(notes.Text(), message->document()->defaultFont());
        whole.setTextOption(message->document()->defaultTextOption());
        const qreal width =
            message->viewport()->width() - 2 * message->document()->documentMargin();
        QList<int> wraps;
        whole.beginLayout();
        for (QTextLine wrapped = whole.createLine(); wrapped.isValid();
             wrapped = whole.createLine()) {
            wrapped.setLineWidth(width);
            wraps << wrapped.textStart();
        }
        whole.endLayout();
        int at = 0;
        for (QTextBlock block = message->document()->begin(); block.next().isValid();
             block = block.next()) {
            at += block.length() - 1;
            QVERIFY2(wraps.contains(at), qPrintable(QStringLiteral("a cut at %1").arg(at)));
        }
    }
    message->undo();
    QCOMPARE(notes.Text(), QStringLiteral("x"));
}

// Many short lines take a few paragraphs between them, yet show, copy and
// take letters typed on as lines of their own: no empty line appears where
// a paragraph ends.
void TestNotes::shortLinesShareParagraphs_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // 64 of these make a paragraph full; letters typed on then cut it
    // at the start of its last line.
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
    QPlainTextEdit* message = Message(notes);
    // What a run checks its text by, without building the text.
    const auto* area = qobject_cast<TMessageArea*>(message);
    notes.SetText(lines);
    QCOMPARE(area->TextSize(), text.size() - typed.size());
    for (const QChar letter : typed)
        notes.AppendLetter(QString(letter));
    QCOMPARE(notes.Text(), text);
    QCOMPARE(area->TextSize(), text.size());
    QVERIFY(message->document()->blockCount() <= 1 + text.size() / 256);
    QCOMPARE(ScreenLines(message), ScreenLinesOf(text, message));
    message->selectAll();
    message->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestNotes::pasteArrivesAsPlainText() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b style=\"font-size:30pt\">Geheim</b> <i>KDO</i>"));
    mime->setText(QStringLiteral("Geheim KDO"));
    QGuiApplication::clipboard()->setMimeData(mime);
    Message(notes)->paste();
    QCOMPARE(notes.Text(), QStringLiteral("Geheim KDO"));
    QTextCursor first(Message(notes)->document());
    first.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(first.charFormat().fontWeight(), int(QFont::Normal));
    Message(notes)->undo();
    QVERIFY(notes.Text().isEmpty());
}

void TestNotes::runKeepsCaretAndFollowsLetters() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    QPlainTextEdit* message = Message(notes);
    QString lines;
    for (int line = 0; line < 300; ++line)
        lines += QStringLiteral("ABCDEFGH\n");
    notes.SetText(QStringLiteral("  ") + lines.toLower());
    QTextCursor caret = message->textCursor();
    caret.setPosition(12);
    message->setTextCursor(caret);
    lines.chop(1);
    notes.BeginTyping(lines, 2);
    QVERIFY(message->isReadOnly());
    QString work = lines;
    for (const qsizetype i : {qsizetype(0), qsizetype(10), work.size() - 2}) {
        work[i] = u'Z';
        notes.TypeLetter(i, QStringLiteral("Z"), work);
        QCOMPARE(notes.Text(), work);
        QTextCursor typed(message->document());
        typed.setPosition(static_cast<int>(i));
        QVERIFY(message->viewport()->rect().contains(message->cursorRect(typed).center()));
    }
    const int top = message->verticalScrollBar()->value();
    QVERIFY(top > 0);
    notes.EndTyping();
    QVERIFY(!message->isReadOnly());
    QCOMPARE(message->textCursor().position(), 10);
    QCOMPARE(message->verticalScrollBar()->value(), top);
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

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
