// The notebook's message area edits as a stock plain-text editor of the same
// font and size does: each script of key presses, mouse selections, pastes,
// input-method commits, undo, redo and resizes is played on both, which must
// then agree on the text, the caret, the selection, the clipboard, the screen
// lines, what a screen reader reads and how many steps undo takes back.
// Long lines are edited where they wrap, blank runs where they hang off the
// line, surrogate pairs and combining marks at a screen line's edge, tabs at
// their stops, line breaks within a paragraph, and right-to-left words in
// paragraphs of either direction.
// Drags run as the window system delivers them: within the text, out to
// another window's field, let go nowhere, and in from that field. A
// selection is drawn as the stock editor draws it, to the pixel.

#include "MessageView.h"
#include "Notes.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

class TestMessageArea : public QObject {
    Q_OBJECT
  private slots:
    void editsAsStockEditor_data();
    void editsAsStockEditor();
    void dragsAsStockEditor_data();
    void dragsAsStockEditor();
    void looksAsStockEditor_data();
    void looksAsStockEditor();
    void lettersTypedLookAsStockEditor();
};

namespace {

// Words over and over, n characters in all.
QString Words(int n) {
    QString words;
    while (words.size() < n)
        words += QStringLiteral("Quadrat AB-12 erreicht, Funkstille bis zum Beginn ");
    return words.left(n);
}

QString Repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

Qt::Key KeyNamed(QStringView name) {
    static const QHash<QString, Qt::Key> keys{{QStringLiteral("Right"), Qt::Key_Right},
                                              {QStringLiteral("Left"), Qt::Key_Left},
                                              {QStringLiteral("Up"), Qt::Key_Up},
                                              {QStringLiteral("Down"), Qt::Key_Down},
                                              {QStringLiteral("Home"), Qt::Key_Home},
                                              {QStringLiteral("End"), Qt::Key_End},
                                              {QStringLiteral("Back"), Qt::Key_Backspace},
                                              {QStringLiteral("Del"), Qt::Key_Delete},
                                              {QStringLiteral("Return"), Qt::Key_Return},
                                              {QStringLiteral("PgDn"), Qt::Key_PageDown},
                                              {QStringLiteral("PgUp"), Qt::Key_PageUp},
                                              {QStringLiteral("A"), Qt::Key_A},
                                              {QStringLiteral("C"), Qt::Key_C},
                                              {QStringLiteral("X"), Qt::Key_X},
                                              {QStringLiteral("V"), Qt::Key_V},
                                              {QStringLiteral("Tab"), Qt::Key_Tab},
                                              {QStringLiteral("Z"), Qt::Key_Z}};
    return keys.value(name.toString(), Qt::Key_unknown);
}

// One editor the scripts play on, the stock one or the notebook's, seen
// through what both have: keys, the mouse on the viewport, a screen reader.
class TSide {
  public:
    virtual ~TSide() = default;
    virtual QAbstractScrollArea* Edit() = 0;
    // The widget a resize is made on.
    virtual QWidget* Area() = 0;
    virtual QPoint At(int index) = 0;
    virtual void Show(int index) = 0;
    virtual int Position() = 0;
    virtual int Anchor() = 0;
    virtual QString Text() = 0;
};

class TStock : public TSide {
  public:
    explicit TStock(QPlainTextEdit* edit) : Plain(edit) {}
    QAbstractScrollArea* Edit() override { return Plain; }
    QWidget* Area() override { return Plain; }
    QPoint At(int index) override {
        QTextCursor place(Plain->document());
        place.setPosition(index);
        return Plain->cursorRect(place).center() + QPoint(2, 0);
    }
    void Show(int index) override {
        QTextCursor place(Plain->document());
        place.setPosition(index);
        Plain->setTextCursor(place);
        Plain->ensureCursorVisible();
    }
    int Position() override { return Plain->textCursor().position(); }
    int Anchor() override { return Plain->textCursor().anchor(); }
    QString Text() override { return Plain->toPlainText(); }

  private:
    QPlainTextEdit* Plain;
};

class TNotebook : public TSide {
  public:
    explicit TNotebook(TfrmNotes& notes)
        : Notes(notes), View(notes.findChild<TMessageView*>(QStringLiteral("mmoMessage"))) {}
    QAbstractScrollArea* Edit() override { return View; }
    QWidget* Area() override { return View->parentWidget(); }
    QPoint At(int index) override { return View->CaretRect(index).center() + QPoint(2, 0); }
    void Show(int index) override { View->Select(index, index); }
    int Position() override { return static_cast<int>(View->Caret()); }
    int Anchor() override { return static_cast<int>(View->Anchor()); }
    QString Text() override { return Notes.Text(); }

  private:
    TfrmNotes& Notes;
    TMessageView* View;
};

QAccessibleTextInterface* Reader(TSide& side) {
    return QAccessible::queryAccessibleInterface(side.Edit())->textInterface();
}

// Where each screen line starts, as a screen reader reads the text line by
// line: the line around each place.
QList<int> LineStarts(TSide& side) {
    QAccessibleTextInterface* text = Reader(side);
    QList<int> starts;
    for (int offset = 0; offset <= text->characterCount(); ++offset) {
        int start = 0, end = 0;
        text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        if (starts.isEmpty() || starts.last() != start)
            starts << start;
    }
    return starts;
}

// What each screen line shows, from its start to the next line's.
QStringList ScreenLines(TSide& side) {
    QAccessibleTextInterface* text = Reader(side);
    const QList<int> starts = LineStarts(side);
    QStringList lines;
    for (qsizetype i = 0; i < starts.size(); ++i)
        lines << text->text(starts[i],
                            i + 1 < starts.size() ? starts[i + 1] : text->characterCount());
    return lines;
}

// A place of a script: an index, ^n the start of screen line n, or $n the
// place before the blank screen line n ends with.
int PlaceOf(TSide& side, const QString& place) {
    if (place.startsWith(u'^'))
        return LineStarts(side).value(place.mid(1).toInt());
    if (place.startsWith(u'$'))
        return LineStarts(side).value(place.mid(1).toInt() + 1) - 1;
    return place.toInt();
}

// The pointer during a drag as the window system reports it: to the window
// the press was in, which passes it on to the widget pressed.
QWindow* WindowOf(QWidget* widget) {
    return widget->window()->windowHandle();
}

QPoint InWindow(QWidget* window, QWidget* widget, QPoint at) {
    return WindowOf(window)->mapFromGlobal(widget->mapToGlobal(at));
}

// A drag runs its own event loop: armed right before the drag starts, the
// pointer's way to `to` of `target` and the release there are sent from
// inside it.
void LetGoAt(QWidget* grab, QWidget* target, QPoint to) {
    QTimer::singleShot(0, grab, [grab, target, to] {
        const QPoint at = InWindow(grab, target, to);
        QTest::mouseMove(WindowOf(grab), at - QPoint(1, 0));
        QTest::mouseMove(WindowOf(grab), at);
        QTest::mouseRelease(WindowOf(grab), Qt::LeftButton, {}, at);
    });
}

// Pressed in the selection at `from`, the text is dragged to `to` of `target`.
void DragSelection(QWidget* viewport, QPoint from, QWidget* target, QPoint to) {
    const QPoint at = InWindow(viewport, viewport, from);
    QTest::mousePress(WindowOf(viewport), Qt::LeftButton, {}, at);
    LetGoAt(viewport, target, to);
    QTest::mouseMove(WindowOf(viewport), at + QPoint(0, 2 * QApplication::startDragDistance()));
}

// Text dragged in from another window's field, offered to copy only.
void DragIn(QLineEdit& outside, const QString& text, QWidget* viewport, QPoint to) {
    QTest::mousePress(WindowOf(&outside), Qt::LeftButton, {}, QPoint(5, 5));
    LetGoAt(&outside, viewport, to);
    auto* drag = new QDrag(&outside);
    auto* mime = new QMimeData;
    mime->setText(text);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

// Clicks in quick succession at one point, as the window system sends them:
// the second a double click; the last one's button still held.
void Clicks(QWidget* viewport, QPoint at, int count) {
    for (int click = 0; click < count; ++click) {
        if (click > 0)
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        if (click == 1)
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        else
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    }
}

// The held button moved to `to` and let go there.
void HeldTo(QWidget* viewport, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// Plays a drag of a script: true if the step is one.
bool PlayDrag(TSide& side, const QString& verb, const QString& arg, QLineEdit& outside) {
    QWidget* viewport = side.Edit()->viewport();
    if (verb == QLatin1String("drag"))
        DragSelection(viewport, side.At(arg.section(u'-', 0, 0).toInt()), viewport,
                      side.At(PlaceOf(side, arg.section(u'-', 1))));
    else if (verb == QLatin1String("out"))
        DragSelection(viewport, side.At(arg.toInt()), &outside, QPoint(5, 5));
    else if (verb == QLatin1String("lost"))
        DragSelection(viewport, side.At(arg.toInt()), &outside, QPoint(5, 300));
    else if (verb == QLatin1String("in"))
        DragIn(outside, arg.section(u':', 1), viewport,
               side.At(PlaceOf(side, arg.section(u':', 0, 0))));
    else
        return false;
    return true;
}

// Where a script's place is on the screen: at index i, or @x,y of the viewport.
QPoint PointOf(TSide& side, const QString& place) {
    if (place.startsWith(u'@'))
        return {place.mid(1).section(u',', 0, 0).toInt(), place.section(u',', 1).toInt()};
    return side.At(place.toInt());
}

// Plays one step of a script on an editor.
//   k:[S+][C+]Key[*n]  a key, n times, with Shift and Ctrl
//   t:text             typed letters        paste:text  pasted from the clipboard
//   dbl:i              double-click at i    sel:i-j     mouse drag from i to j
//                      (for the mouse, a place may be @x,y: that point of the viewport)
//   clicks:n:i-j       n clicks at i, the last dragged to j   shift:i  Shift+click
//   im:pre|commit      an input method's pre-edit, then its commit
//   size:w,h           the area resized     show:i      caret placed at i, in view
//   hold:i-j           pressed at i, the button held at j for a while, let go
//   drag:i-j           the selection dragged from i and dropped at j (j may be
//                      ^n or $n, the start or end of screen line n)
//   out:i              the selection dragged from i into another window's field
//   lost:i             the selection dragged from i to where no window is
//   in:j:text          text dragged in from that field, dropped at j
void Play(TSide& side, const QString& step, QLineEdit& outside) {
    QWidget* edit = side.Edit();
    QWidget* viewport = side.Edit()->viewport();
    const qsizetype colon = step.indexOf(u':');
    const QString verb = step.left(colon);
    const QString arg = step.mid(colon + 1);
    if (PlayDrag(side, verb, arg, outside)) {
        QCoreApplication::processEvents();
        return;
    }
    if (verb == QLatin1String("k")) {
        Qt::KeyboardModifiers mods;
        QString key = arg.section(u'*', 0, 0);
        const int times = arg.contains(u'*') ? arg.section(u'*', 1).toInt() : 1;
        if (key.startsWith(QLatin1String("S+")))
            mods |= Qt::ShiftModifier, key.remove(0, 2);
        if (key.startsWith(QLatin1String("C+")))
            mods |= Qt::ControlModifier, key.remove(0, 2);
        for (int i = 0; i < times; ++i)
            QTest::keyClick(edit, KeyNamed(key), mods);
    } else if (verb == QLatin1String("t")) {
        QTest::keyClicks(edit, arg);
    } else if (verb == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(arg);
        QTest::keySequence(edit, QKeySequence::Paste);
    } else if (verb == QLatin1String("show")) {
        side.Show(arg.toInt());
    } else if (verb == QLatin1String("dbl")) {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, PointOf(side, arg));
    } else if (verb == QLatin1String("sel")) {
        Clicks(viewport, PointOf(side, arg.section(u'-', 0, 0)), 1);
        HeldTo(viewport, PointOf(side, arg.section(u'-', 1)));
    } else if (verb == QLatin1String("clicks")) {
        const QString places = arg.section(u':', 1);
        Clicks(viewport, PointOf(side, places.section(u'-', 0, 0)),
               arg.section(u':', 0, 0).toInt());
        HeldTo(viewport, PointOf(side, places.section(u'-', 1)));
    } else if (verb == QLatin1String("hold")) {
        Clicks(viewport, PointOf(side, arg.section(u'-', 0, 0)), 1);
        const QPoint to = PointOf(side, arg.section(u'-', 1));
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // The stock editor asks the pointer where it is held.
        QCursor::setPos(viewport->mapToGlobal(to));
        QTest::qWait(800);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    } else if (verb == QLatin1String("shift")) {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, PointOf(side, arg));
    } else if (verb == QLatin1String("im")) {
        QInputMethodEvent pre(arg.section(u'|', 0, 0), {});
        QApplication::sendEvent(edit, &pre);
        QInputMethodEvent commit;
        commit.setCommitString(arg.section(u'|', 1));
        QApplication::sendEvent(edit, &commit);
    } else if (verb == QLatin1String("size")) {
        side.Area()->resize(arg.section(u',', 0, 0).toInt(), arg.section(u',', 1).toInt());
    }
    QCoreApplication::processEvents();
}

// Where the End key's line ends, line by line, as a screen reader has it.
QList<int> LineEnds(TSide& side) {
    QAccessibleTextInterface* text = Reader(side);
    QList<int> ends;
    for (int offset = 0; offset <= text->characterCount(); offset += 7) {
        int start = 0, end = 0;
        text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        ends << end;
    }
    return ends;
}

QString Spoken(TSide& side) {
    QAccessibleTextInterface* text = Reader(side);
    return text->text(0, text->characterCount());
}

// Undo, again and again, until the text no longer changes.
int UndoSteps(TSide& side) {
    int steps = 0;
    for (QString before = side.Text(); steps < 1000; ++steps) {
        QTest::keySequence(side.Edit(), QKeySequence::Undo);
        const QString after = side.Text();
        if (after == before)
            break;
        before = after;
    }
    return steps;
}

// The script played on both, side by side, from the same text.
void PlayOnBoth(const QString& text, const QStringList& script) {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    TNotebook mine(notes);
    // The stock editor where the notebook's view is in its window, the two
    // windows apart on the screen: a drop goes to the window under the pointer.
    QWidget window;
    window.setGeometry(notes.geometry().translated(notes.frameGeometry().width() + 20, 0));
    QPlainTextEdit plain(&window);
    plain.setFrameShape(QFrame::NoFrame);
    plain.setFont(mine.Edit()->font());
    plain.setGeometry(QRect(mine.Edit()->mapTo(&notes, QPoint()), mine.Edit()->size()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit outside;
    outside.setGeometry(window.frameGeometry().right() + 20, 0, 200, 40);
    outside.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outside));
    TStock stock(&plain);
    notes.SetText(text);
    plain.setPlainText(text);
    // The stock editor's scroll bar comes with the events the text brings.
    QCoreApplication::processEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const QString& step : script) {
        outside.clear();
        Play(stock, step, outside);
        const QString stockClip = clipboard->text();
        const QString stockOutside = outside.text();
        outside.clear();
        Play(mine, step, outside);
        QCOMPARE(clipboard->text(), stockClip);
        QCOMPARE(outside.text(), stockOutside);
        QCOMPARE(mine.Text(), stock.Text());
        QCOMPARE(mine.Position(), stock.Position());
        QCOMPARE(mine.Anchor(), stock.Anchor());
        QCOMPARE(mine.Edit()->verticalScrollBar()->maximum(),
                 stock.Edit()->verticalScrollBar()->maximum());
        QCOMPARE(mine.Edit()->verticalScrollBar()->value(),
                 stock.Edit()->verticalScrollBar()->value());
    }
    QCOMPARE(ScreenLines(mine), ScreenLines(stock));
    QCOMPARE(LineEnds(mine), LineEnds(stock));
    QCOMPARE(Spoken(mine), Spoken(stock));
    QCOMPARE(UndoSteps(mine), UndoSteps(stock));
    QCOMPARE(mine.Text(), stock.Text());
}

} // namespace

void TestMessageArea::editsAsStockEditor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("script");
    const QString line = Words(1400);
    QTest::newRow("right, left and a letter at a wrap")
        << line << QStringList{"k:Right*464", "k:Left", "t:X"};
    QTest::newRow("shift+left at a wrap") << line << QStringList{"k:Right*464", "k:S+Left"};
    QTest::newRow("shift+right then shift+left at a wrap")
        << line << QStringList{"k:Right*463", "k:S+Right*2", "k:S+Left"};
    QTest::newRow("a word typed at a wrap is one undo")
        << line << QStringList{"k:Right*460", "t:HELLO"};
    QTest::newRow("backspaces across a wrap") << line << QStringList{"k:Right*470", "k:Back*10"};
    QTest::newRow("deletes, then redo")
        << line << QStringList{"k:Right*455", "k:Del*20", "k:C+Z", "k:S+C+Z"};
    QTest::newRow("home and shift+end in a wrapped line")
        << line << QStringList{"k:Right*500", "k:Home", "k:S+End", "k:Down"};
    QTest::newRow("up and down through wrapped lines")
        << line << QStringList{"k:Right*300", "k:Down*3", "k:S+Up*2"};
    const QString longWord = QStringLiteral("Treffpunkt ") + Repeated(QStringLiteral("X"), 600) +
                             QStringLiteral(" Bahnhof ") + Words(500);
    QTest::newRow("double-click on a word longer than a line")
        << longWord << QStringList{"show:300", "dbl:300"};
    QTest::newRow("ctrl+shift+right over a long word")
        << longWord << QStringList{"k:Right*20", "k:S+C+Right*2"};
    QTest::newRow("ctrl+backspace in a long word")
        << longWord << QStringList{"k:Right*550", "k:C+Back"};
    QTest::newRow("a blank run hangs off its line")
        << QStringLiteral("x") + Repeated(QStringLiteral(" "), 5000) + u'y'
        << QStringList{"k:End", "t:z", "k:C+Home", "k:Right*2000", "t:w"};
    QTest::newRow("a paste at a wrap, undone")
        << line << QStringList{"k:Right*464", "paste:Funkstille", "k:C+Z"};
    QTest::newRow("a paste with line breaks")
        << line << QStringList{"k:Right*300", "paste:ab\ncd\r\nef", "k:C+Z", "k:S+C+Z"};
    QTest::newRow("a mouse selection across wraps, cut")
        << line << QStringList{"show:400", "sel:380-520", "k:C+X"};
    QTest::newRow("narrower, then a letter")
        << line << QStringList{"size:180,272", "k:Right*464", "t:Q", "size:250,200"};
    QTest::newRow("an input method's commit at a wrap")
        << line << QStringList{"k:Right*464", "im:ae|\u00e4", "t:B"};
    QTest::newRow("surrogate pairs at the edge")
        << Repeated(QStringLiteral("\U0001F600"), 500)
        << QStringList{"k:Right*40", "k:S+Right*3", "t:A", "k:Back*2"};
    QTest::newRow("combining marks at the edge")
        << Repeated(QStringLiteral("e\u0301"), 700)
        << QStringList{"k:Right*40", "k:S+Right*3", "k:Back", "k:C+Z"};
    QTest::newRow("short lines typed on")
        << Repeated(QStringLiteral("ABCDEFG\n"), 640)
        << QStringList{"k:C+End", "t:HI", "k:Up*3", "k:S+Down*2", "k:Return", "t:NEU"};
    QTest::newRow("a typed word, then backspaces past it")
        << line << QStringList{"k:Right*300", "t:AB CD", "k:Back*9"};
    QTest::newRow("a selection typed over, undone")
        << line << QStringList{"k:Right*10", "k:S+C+Right*2", "t:NEU", "k:C+Z"};
    QTest::newRow("end, end again and a letter")
        << line << QStringList{"k:Right*100", "k:End", "k:End", "t:Q", "k:Down", "k:End"};
    QTest::newRow("a word longer than a line: end and down")
        << longWord << QStringList{"k:Right*40", "k:End", "k:Down*2", "k:S+Up"};
    QTest::newRow("page down and up")
        << line << QStringList{"k:Right*40", "k:PgDn", "k:PgDn", "k:S+PgUp", "t:P"};
    QTest::newRow("page up from the middle, page down to the end")
        << line << QStringList{"k:Right*700", "k:PgUp", "k:PgUp", "k:PgDn*4", "t:E"};
    QTest::newRow("down past the last line, up past the first")
        << Words(200) << QStringList{"k:Right*3", "k:Up", "k:C+End", "k:Left*4", "k:Down*3"};
    QTest::newRow("a line break at a wrap, undone and redone")
        << line << QStringList{"k:Right*464", "k:Return", "t:Z", "k:C+Z", "k:C+Z", "k:S+C+Z"};
    QTest::newRow("a mouse selection upwards across wraps")
        << line << QStringList{"show:600", "sel:590-410", "k:C+X", "t:W"};
    QTest::newRow("ctrl+delete and ctrl+left over punctuation")
        << line << QStringList{"k:Right*30", "k:C+Del", "k:C+Left*3", "k:S+C+Right"};
    QTest::newRow("backspace over a line break joins paragraphs")
        << Repeated(QStringLiteral("ABC DEF\n"), 40)
        << QStringList{"k:Down*3", "k:Back*3", "t:XY", "k:Del*4"};
    QTest::newRow("a double click on punctuation")
        << line << QStringList{"show:20", "dbl:22", "k:S+Right"};
    QTest::newRow("shift+return breaks the line within its paragraph")
        << line
        << QStringList{"k:Right*464", "t:ab",         "k:S+Return", "t:cd",      "k:Up",  "k:End",
                       "k:Down",      "k:S+C+Left*2", "k:C+X",      "k:C+Right", "k:Back"};
    QTest::newRow("a triple click selects the paragraph")
        << Repeated(QStringLiteral("ABC DEF GHI\n"), 40) + line
        << QStringList{"clicks:3:30-30", "k:C+C", "clicks:3:500-500", "k:S+Right"};
    QTest::newRow("a triple click dragged on by paragraphs")
        << Repeated(QStringLiteral("ABC DEF GHI\n"), 40)
        << QStringList{"clicks:3:30-55", "clicks:3:64-18", "k:C+X"};
    QTest::newRow("a double click dragged on by words")
        << line << QStringList{"clicks:2:60-75", "k:C+C", "clicks:2:20-8", "k:C+C"};
    QTest::newRow("a double click dragged across lines")
        << line << QStringList{"clicks:2:10-60", "clicks:2:100-70", "k:S+Right"};
    QTest::newRow("a double click dragged short of a word's middle")
        << line << QStringList{"clicks:2:30-40", "clicks:2:100-78"};
    QTest::newRow("shift+click after a double click goes by words")
        << line << QStringList{"dbl:60", "shift:77", "shift:20", "k:S+Left"};
    const QString broken = Words(120) + QChar(QChar::LineSeparator) + Words(30) +
                           QChar(QChar::LineSeparator) + QChar(QChar::LineSeparator) + Words(90) +
                           u'\n' + Words(60);
    QTest::newRow("line breaks set within a paragraph")
        << broken << QStringList{"k:Down*2",   "k:End",         "k:Right", "k:Down",
                                 "k:Home",     "k:S+Down*2",    "t:Q",     "k:C+Right*3",
                                 "k:C+Left*2", "k:S+C+Right*2", "k:Del"};
    QTest::newRow("a line break within a paragraph moved over by words")
        << broken << QStringList{"k:Right*110", "k:C+Right*4", "k:C+Left*3", "k:S+C+Right*5"};
    QTest::newRow("a paragraph with line breaks selected by a triple click")
        << broken << QStringList{"clicks:3:130-130", "k:C+C", "k:Right", "k:S+Up*2"};
    QTest::newRow("a pasted line break within a paragraph")
        << line
        << QStringList{"k:Right*300", "paste:ab\u2028cd", "k:Up", "k:End", "k:Down", "t:E", "k:C+Z",
                       "k:C+Z",       "k:S+C+Z"};
    QTest::newRow("line breaks within a paragraph copied and pasted")
        << broken << QStringList{"k:Right*100", "k:S+Down*2", "k:C+C", "k:C+End", "k:C+V"};
    QTest::newRow("tabs typed and pasted")
        << line
        << QStringList{"k:Right*300", "k:Tab",       "t:ab\tcd", "paste:x\ty\t\tz", "k:Home",
                       "k:End",       "k:Up",        "k:Down",   "k:S+Left*3",      "k:Back",
                       "k:C+Left*2",  "k:C+Right*3", "k:C+Z"};
    QTest::newRow("shift+tab") << line << QStringList{"k:Right*5", "k:S+Tab", "t:a"};
    const QString tabs = Repeated(QStringLiteral("ab\t"), 150) +
                         Repeated(QStringLiteral("\t"), 40) + QStringLiteral("Quadrat\tAB-12");
    QTest::newRow("tab stops where lines wrap")
        << tabs
        << QStringList{"k:Down*3",   "k:End",   "k:Right", "t:Q",    "k:Up",    "k:C+Right*2",
                       "k:S+Down*2", "k:C+End", "k:Home",  "k:Up*2", "k:Back*3"};
    QTest::newRow("a click among tabs") << tabs << QStringList{"sel:40-70", "dbl:100", "t:Z"};
    const QString mixed =
        Repeated(QStringLiteral("Quadrat \u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd AB-12 "
                                "\u0645\u0631\u062d\u0628\u0627 \u0628\u0643 Funkstille "),
                 20);
    QTest::newRow("right-to-left words in a left-to-right line")
        << mixed
        << QStringList{"k:Right*9", "k:Right*3", "k:S+Right*4", "k:Left*2", "k:S+Left*3", "k:Right",
                       "k:Home",    "k:End",     "k:Left",      "k:Back",   "k:Del",      "t:x"};
    QTest::newRow("words moved over in mixed directions")
        << mixed << QStringList{"k:C+Right*3", "k:S+C+Right*2", "k:C+Left", "k:C+Back", "k:Down"};
    const QString rightToLeft =
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd ") + mixed + u'\n' + mixed.left(200);
    QTest::newRow("a right-to-left paragraph")
        << rightToLeft
        << QStringList{"k:Right*3",   "k:Left*5",   "k:S+Right*4", "k:Left",   "k:S+Left*2",
                       "k:Right",     "k:Home",     "k:End",       "k:Down*2", "k:Up",
                       "k:C+Right*2", "k:S+C+Left", "k:C+Back",    "k:Back",   "k:C+Del",
                       "k:C+End",     "k:Up*3",     "t:y"};
    QTest::newRow("a click in a right-to-left paragraph")
        << rightToLeft << QStringList{"sel:20-50", "dbl:70", "shift:90", "k:S+Left"};
    QTest::newRow("a click in a hanging blank run")
        << QStringLiteral("x") + Repeated(QStringLiteral(" "), 300) + QStringLiteral("y z")
        << QStringList{"sel:200-200", "t:Q", "k:Up", "k:Down"};
    QTest::newRow("select all, then a paste of no text")
        << Words(200) << QStringList{"k:C+A", "paste:", "k:S+Left"};
    QTest::newRow("shift+click by words from a double-clicked word a paste moved")
        << line << QStringList{"dbl:66",   "sel:70-70", "k:C+Home", "paste:" + Repeated("Q", 27),
                               "shift:45", "k:C+X"};
    const QString shortText = QStringLiteral("ABC DEF\nGHI JKL");
    QTest::newRow("clicks below the last line and in the top margin")
        << shortText
        << QStringList{"sel:@60,200-@60,200", "sel:@60,2-@60,2", "shift:@60,200", "dbl:@60,2",
                       "sel:5-@60,200",       "k:Left",          "sel:14-@30,1"};
    QTest::newRow("a click between two lines")
        << line << QStringList{"sel:@60,18-@60,18", "sel:@60,19-@60,19", "sel:@60,33-@60,33"};
    QTest::newRow("shift+down on the last line, shift+up on the first")
        << Words(200) << QStringList{"k:Right*3", "k:S+Up", "k:C+End", "k:Left*4", "k:S+Down"};
    QTest::newRow("up, down and the pages at the edges keep a selection")
        << Words(200) << QStringList{"k:Right*3", "k:S+Right*3", "k:Up",   "k:PgUp",
                                     "k:C+End",   "k:S+Left*3",  "k:Down", "k:PgDn"};
    const QString shortLines = Repeated(QStringLiteral("Funkstille bis zum\n"), 60);
    QTest::newRow("page up and down among short lines")
        << shortLines
        << QStringList{"k:C+End", "k:PgUp", "k:Down*10", "k:PgUp", "k:PgDn", "k:PgDn", "k:PgUp*2"};
    for (const int height : {272, 268, 275, 281}) {
        QStringList typed{QStringLiteral("size:250,%1").arg(height)};
        for (int i = 0; i < 23; ++i)
            typed << QStringLiteral("t:L%1").arg(i) << QStringLiteral("k:Return");
        typed << QStringLiteral("k:C+Home") << QStringLiteral("k:C+End")
              << QStringLiteral("k:Up*20") << QStringLiteral("k:Down*20");
        QTest::addRow("lines typed into a page %d high", height) << QString() << typed;
    }
    QTest::newRow("a page nearly filled")
        << Repeated(QStringLiteral("ABC\n"), 17) + QStringLiteral("ABC")
        << QStringList{"size:250,275", "k:C+End", "t:x"};
    QTest::newRow("a selection held below the page scrolls on")
        << Repeated(QStringLiteral("ABC DEF\n"), 80)
        << QStringList{"hold:10-@60,420", "k:Up", "hold:500-@60,-120", "k:S+Down"};
    QTest::newRow("a line laid out again after a number and a comma")
        << QStringLiteral("12 ,1") + Repeated(QStringLiteral("A"), 40) + u' ' +
               Repeated(QStringLiteral("B"), 25) + QStringLiteral(" Ende")
        << QStringList{"k:C+End", "t:x", "k:Up", "k:End", "k:Up", "k:End"};
    QTest::newRow("return on an empty paragraph")
        << QString()
        << QStringList{"t:N", "k:End", "k:Return", "k:Return", "k:C+Z", "k:C+Z", "k:S+C+Z"};
    QTest::newRow("a paste at the start, undone")
        << shortText
        << QStringList{"paste:xy", "k:C+Z",    "k:S+C+Z",    "k:C+Home", "k:S+Right*2", "paste:z",
                       "k:C+Z",    "k:C+Home", "paste:a\nb", "t:c",      "k:C+Z"};
}

void TestMessageArea::editsAsStockEditor() {
    QFETCH(QString, text);
    QFETCH(QStringList, script);
    PlayOnBoth(text, script);
}

void TestMessageArea::dragsAsStockEditor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("script");
    const QString line = Words(1400);
    QTest::newRow("a word moved further on, undone")
        << line << QStringList{"k:Right*8", "k:S+C+Right", "drag:9-200", "k:C+Z", "t:Y"};
    QTest::newRow("a selection moved back over lines")
        << line << QStringList{"sel:300-380", "drag:340-30", "k:S+Left"};
    QTest::newRow("a word moved to a screen line's start")
        << line << QStringList{"k:Right*8", "k:S+C+Right", "drag:9-^6", "t:Q"};
    QTest::newRow("a word moved to a screen line's end")
        << line << QStringList{"k:Right*8", "k:S+C+Right", "drag:9-$5", "t:Q"};
    QTest::newRow("dropped inside its own selection")
        << line << QStringList{"k:Right*8", "k:S+C+Right*2", "drag:9-10"};
    QTest::newRow("pressed at a selection's edge")
        << line << QStringList{"k:Right*8", "k:S+C+Right", "drag:10-100", "k:S+Right"};
    QTest::newRow("a selection dragged out to another window")
        << line << QStringList{"sel:200-240", "out:220"};
    QTest::newRow("a drag let go where no window is")
        << line << QStringList{"sel:200-240", "lost:220", "t:R"};
    QTest::newRow("text dragged in from another window")
        << line << QStringList{"in:^5:Funk stille", "t:S", "k:C+Z"};
    QTest::newRow("a line break within a paragraph dragged in")
        << Repeated(QStringLiteral("ABC DEF\n"), 40)
        << QStringList{"k:Right*5", "in:20:x\u2028y", "k:Down", "k:End"};
    QTest::newRow("lines dragged in between paragraphs")
        << Repeated(QStringLiteral("ABC DEF\n"), 40) << QStringList{"k:Right*5", "in:20:x\ny\r\nz"};
}

// A drag runs in the application only where the platform's drag does; the
// test's second run has one.
void TestMessageArea::dragsAsStockEditor() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("this platform ends every drag at once");
    QFETCH(QString, text);
    QFETCH(QStringList, script);
    PlayOnBoth(text, script);
}

void TestMessageArea::looksAsStockEditor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The page's font, if not the notebook's: one that holds every letter of
    // the text, as a letter from a second font makes its line taller.
    QTest::addColumn<QString>("family");
    const auto row = [](const char* name, const QString& text, int from, int to,
                        const QString& family = {}) {
        QTest::newRow(name) << text << from << to << family;
    };
    const QString line = Words(1400);
    row("across a wrap", line, 30, 60);
    row("over a paragraph's end", Repeated(QStringLiteral("ABC DEF\n"), 40), 5, 20);
    row("over a hanging blank run",
        QStringLiteral("x") + Repeated(QStringLiteral(" "), 300) + QStringLiteral("y z"), 0, 290);
    row("to an empty paragraph", QStringLiteral("ABC\n\nDEF\n"), 1, 6);
    row("up to a paragraph's end", QStringLiteral("ABC\n\nDEF\n"), 1, 3);
    const QString broken = QStringLiteral("ABC DEF\u2028GHI\u2028\u2028JKL MNO\nPQR");
    row("over line breaks within a paragraph", broken, 2, 23);
    row("up to a line break within a paragraph", broken, 4, 7);
    row("from a line break within a paragraph", broken, 7, 13);
    row("up to a wrapped line's start", line, 10, 24);
    row("from a wrapped line's start", line, 24, 130);
    row("over a line break in a wrapped paragraph",
        Words(100) + QChar(QChar::LineSeparator) + Words(200), 80, 140);
    const QString tabs = Repeated(QStringLiteral("ab\t"), 40) + QStringLiteral("Quadrat\tAB-12");
    row("over tabs", tabs, 4, 70);
    const QString mixed =
        Repeated(QStringLiteral("Quadrat \u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd AB-12 "
                                "\u05d1\u05da Funkstille "),
                 8);
    const QString hebrew = QStringLiteral("DejaVu Sans Mono");
    row("over right-to-left words", mixed, 10, 120, hebrew);
    row("in a right-to-left paragraph", QStringLiteral("\u05e9\u05dc\u05d5\u05dd ") + mixed, 3, 140,
        hebrew);
    row("backwards over paragraphs scrolled", Repeated(QStringLiteral("ABC DEF\n"), 80), 600, 460);
    row("lines made taller by letters of other fonts",
        QStringLiteral("ABC\nDe\u0301f\nx\u200By\nDEF \U0001F600 GHI\n\u05e9\u05dc\u05d5\u05dd\n"
                       "\u4e2d\u6587\nJKL MNO\nPQR"),
        2, 30);
}

// The stock editor beside the notebook's view, of the same font, size and
// colours, both shown.
void ShowBeside(TMessageView* view, QPlainTextEdit& plain) {
    plain.setFrameShape(QFrame::NoFrame);
    plain.setFont(view->font());
    QPalette colours = plain.palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
        colours.setColor(role, view->palette().color(role));
    plain.setPalette(colours);
    plain.resize(view->size());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
}

void SelectOn(QPlainTextEdit& plain, int from, int to) {
    QTextCursor selection(plain.document());
    selection.setPosition(from);
    selection.setPosition(to, QTextCursor::KeepAnchor);
    plain.setTextCursor(selection);
}

// The page as drawn, selection and all, not a pixel apart.
void TestMessageArea::looksAsStockEditor() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, family);
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    auto* view = notes.findChild<TMessageView*>(QStringLiteral("mmoMessage"));
    if (!family.isEmpty()) {
        QFont font = view->font();
        font.setFamilies({family});
        view->setFont(font);
    }
    QPlainTextEdit plain;
    ShowBeside(view, plain);
    if (QTest::currentTestFailed())
        return;
    notes.SetText(text);
    plain.setPlainText(text);
    view->Select(from, to);
    SelectOn(plain, from, to);
    const QImage mine = view->viewport()->grab().toImage();
    const QImage stock = plain.viewport()->grab().toImage();
    QCOMPARE(mine, stock);
}

// Letters written over drawn lines by automatic typing show as the stock
// editor draws the text they leave: no line keeps the letters it had.
void TestMessageArea::lettersTypedLookAsStockEditor() {
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    auto* view = notes.findChild<TMessageView*>(QStringLiteral("mmoMessage"));
    QPlainTextEdit plain;
    ShowBeside(view, plain);
    if (QTest::currentTestFailed())
        return;
    QString text = Words(1400);
    notes.SetText(text);
    view->Select(300, 310);
    view->viewport()->grab();
    notes.BeginTyping(text, 0);
    for (const qsizetype at : {0, 45, 46, 47, 200}) {
        text[at] = u'Z';
        notes.TypeLetter(at, QStringLiteral("Z"), text);
    }
    notes.EndTyping();
    plain.setPlainText(text);
    SelectOn(plain, 300, 310);
    const QImage mine = view->viewport()->grab().toImage();
    const QImage stock = plain.viewport()->grab().toImage();
    QCOMPARE(mine, stock);
}

QTEST_MAIN(TestMessageArea)
#include "tst_MessageArea.moc"
