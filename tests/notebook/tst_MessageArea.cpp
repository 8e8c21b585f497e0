// The notebook's message area edits as a stock plain-text editor of the same
// font and size does: each script of key presses, mouse selections, pastes,
// input-method commits, undo, redo and resizes is played on both, which must
// then agree on the text, the caret, the selection, the clipboard, the screen
// lines, what a screen reader reads and how many steps undo takes back.
// Long lines are edited where they wrap, blank runs where they hang off the
// line, and surrogate pairs and combining marks at a screen line's edge.

#include "Notes.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <functional>

class TestMessageArea : public QObject {
    Q_OBJECT
  private slots:
    void editsAsStockEditor_data();
    void editsAsStockEditor();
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
                                              {QStringLiteral("X"), Qt::Key_X},
                                              {QStringLiteral("Z"), Qt::Key_Z}};
    return keys.value(name.toString(), Qt::Key_unknown);
}

QPoint At(QPlainTextEdit* edit, int index) {
    QTextCursor place(edit->document());
    place.setPosition(index);
    return edit->cursorRect(place).center() + QPoint(2, 0);
}

// Plays one step of a script on an editor; `area` is the widget resized.
//   k:[S+][C+]Key[*n]  a key, n times, with Shift and Ctrl
//   t:text             typed letters        paste:text  pasted from the clipboard
//   dbl:i              double-click at i    sel:i-j     mouse drag from i to j
//   im:pre|commit      an input method's pre-edit, then its commit
//   size:w,h           the area resized     show:i      place i scrolled into view
void Play(QPlainTextEdit* edit, QWidget* area, const QString& step) {
    const qsizetype colon = step.indexOf(u':');
    const QString verb = step.left(colon);
    const QString arg = step.mid(colon + 1);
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
        QTextCursor place(edit->document());
        place.setPosition(arg.toInt());
        edit->setTextCursor(place);
    } else if (verb == QLatin1String("dbl")) {
        QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, At(edit, arg.toInt()));
    } else if (verb == QLatin1String("sel")) {
        const QPoint to = At(edit, arg.section(u'-', 1).toInt());
        QTest::mousePress(edit->viewport(), Qt::LeftButton, {},
                          At(edit, arg.section(u'-', 0, 0).toInt()));
        QMouseEvent move(QEvent::MouseMove, to, edit->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->viewport(), &move);
        QTest::mouseRelease(edit->viewport(), Qt::LeftButton, {}, to);
    } else if (verb == QLatin1String("im")) {
        QInputMethodEvent pre(arg.section(u'|', 0, 0), {});
        QApplication::sendEvent(edit, &pre);
        QInputMethodEvent commit;
        commit.setCommitString(arg.section(u'|', 1));
        QApplication::sendEvent(edit, &commit);
    } else if (verb == QLatin1String("size")) {
        area->resize(arg.section(u',', 0, 0).toInt(), arg.section(u',', 1).toInt());
    }
    QCoreApplication::processEvents();
}

// What each screen line shows, paragraph by paragraph.
QStringList ScreenLines(QPlainTextEdit* edit) {
    QStringList lines;
    QAbstractTextDocumentLayout* layout = edit->document()->documentLayout();
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

QString Spoken(QPlainTextEdit* edit) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    return text->text(0, text->characterCount());
}

// Undo, again and again, until the text no longer changes.
int UndoSteps(QPlainTextEdit* edit) {
    int steps = 0;
    for (QString before = edit->toPlainText(); steps < 1000; ++steps) {
        QTest::keySequence(edit, QKeySequence::Undo);
        const QString after = edit->toPlainText();
        if (after == before)
            break;
        before = after;
    }
    return steps;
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
}

void TestMessageArea::editsAsStockEditor() {
    QFETCH(QString, text);
    QFETCH(QStringList, script);
    TfrmNotes notes(QRect(0, 0, 340, 420));
    notes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notes));
    auto* area = notes.findChild<QPlainTextEdit*>(QStringLiteral("mmoMessage"));
    QPlainTextEdit stock;
    stock.setFrameShape(QFrame::NoFrame);
    stock.setFont(area->font());
    stock.resize(area->size());
    stock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stock));
    notes.SetText(text);
    stock.setPlainText(text);
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const QString& step : script) {
        Play(&stock, &stock, step);
        const QString stockClip = clipboard->text();
        Play(area, area->parentWidget(), step);
        QCOMPARE(clipboard->text(), stockClip);
        QCOMPARE(notes.Text(), stock.toPlainText());
        QCOMPARE(area->textCursor().position(), stock.textCursor().position());
        QCOMPARE(area->textCursor().anchor(), stock.textCursor().anchor());
    }
    QCOMPARE(ScreenLines(area), ScreenLines(&stock));
    QCOMPARE(Spoken(area), Spoken(&stock));
    QCOMPARE(UndoSteps(area), UndoSteps(&stock));
    QCOMPARE(notes.Text(), stock.toPlainText());
}

QTEST_MAIN(TestMessageArea)
#include "tst_MessageArea.moc"
