// One letter in a long message, five ways: typed by hand at the middle of the
// text, a word pasted there, pressed on the machine (added at the end) and
// written by automatic typing (a letter replaced at the middle and at the
// end); in one line of 1 and 10 million characters and in 10 million
// characters of 70-character lines. Each on the
// notebook's message area and on a stock plain-text editor of the same font
// and size: the letter's cost must not grow with the line.

#include "MessageArea.h"
#include "MessageView.h"
#include "Notes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <benchmark/benchmark.h>

#include <string>

namespace {

enum class TShape { OneLine, ShortLines };

QString Message(qsizetype size, TShape shape) {
    const QString words = QStringLiteral("Quadrat AB-12 erreicht, Funkstille bis zum Beginn ");
    const QString line =
        QStringLiteral("FUNKS TILLE BISZU MBEGI NNQUA DRATA BZWOE LFERR EICHT BAHNH OF\n");
    const QString& piece = shape == TShape::OneLine ? words : line;
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    text.truncate(size);
    return text;
}

// The two editors behind one face: the letter's ways and a paint.
class TEditor {
  public:
    virtual ~TEditor() = default;
    virtual QAbstractScrollArea* Widget() = 0;
    virtual void Append(QChar letter) = 0;
    virtual void Replace(qsizetype index, QChar letter) = 0;
    virtual void CaretToMiddle() = 0;

    void Type(QChar letter) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(Widget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(Widget(), &release);
    }
    void Paste() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(Widget(), &press);
    }
    void Paint() { Widget()->viewport()->repaint(); }
};

class TStock : public TEditor {
  public:
    explicit TStock(const QString& text) {
        Edit.setGeometry(0, 0, 250, 272);
        Edit.setFrameShape(QFrame::NoFrame);
        QFont font;
        font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSize(10);
        Edit.setFont(font);
        Edit.show();
        Edit.setPlainText(text);
    }
    QAbstractScrollArea* Widget() override { return &Edit; }
    void CaretToMiddle() override {
        QTextCursor middle(Edit.document());
        middle.setPosition(Edit.document()->characterCount() / 2);
        Edit.setTextCursor(middle);
    }
    void Append(QChar letter) override {
        QTextCursor end(Edit.document());
        end.movePosition(QTextCursor::End);
        end.insertText(QString(letter));
    }
    void Replace(qsizetype index, QChar letter) override {
        QTextCursor place(Edit.document());
        place.setPosition(static_cast<int>(index));
        place.setPosition(static_cast<int>(index) + 1, QTextCursor::KeepAnchor);
        place.insertText(QString(letter));
    }

  private:
    QPlainTextEdit Edit;
};

class TNotebook : public TEditor {
  public:
    explicit TNotebook(const QString& text) : Notes(QRect(0, 0, 340, 420)), Run(text) {
        Notes.show();
        Notes.SetText(text);
    }
    QAbstractScrollArea* Widget() override { return View(); }
    void CaretToMiddle() override {
        View()->Select(View()->Chars().Size() / 2, View()->Chars().Size() / 2);
    }
    void Append(QChar letter) override { Notes.AppendLetter(QString(letter)); }
    void Replace(qsizetype index, QChar letter) override {
        if (!Typing) {
            Notes.BeginTyping(Run, 0);
            Typing = true;
        }
        Run[index] = letter;
        Notes.TypeLetter(index, QString(letter), Run);
    }

  private:
    TMessageView* View() { return Notes.findChild<TMessageView*>(QStringLiteral("mmoMessage")); }

    TfrmNotes Notes;
    QString Run;
    bool Typing = false;
};

template <class Editor> void Typed(benchmark::State& state, qsizetype size, TShape shape) {
    Editor editor(Message(size, shape));
    editor.CaretToMiddle();
    editor.Paint();
    for (auto _ : state) {
        editor.Type(u'x');
        editor.Paint();
    }
}

template <class Editor> void Pasted(benchmark::State& state, qsizetype size, TShape shape) {
    Editor editor(Message(size, shape));
    editor.CaretToMiddle();
    editor.Paint();
    QGuiApplication::clipboard()->setText(QStringLiteral("Funkstille "));
    for (auto _ : state) {
        editor.Paste();
        editor.Paint();
    }
}

template <class Editor> void Appended(benchmark::State& state, qsizetype size, TShape shape) {
    Editor editor(Message(size, shape));
    editor.Paint();
    for (auto _ : state) {
        editor.Append(u'Q');
        editor.Paint();
    }
}

template <class Editor> void Replaced(benchmark::State& state, qsizetype size, TShape shape) {
    Editor editor(Message(size, shape));
    editor.Paint();
    qsizetype index = size / 2;
    for (auto _ : state) {
        editor.Replace(index++, u'Z');
        editor.Paint();
    }
}

template <class Editor> void ReplacedAtEnd(benchmark::State& state, qsizetype size, TShape shape) {
    Editor editor(Message(size, shape));
    editor.Paint();
    qsizetype index = size - 100;
    for (auto _ : state) {
        editor.Replace(index++, u'Z');
        editor.Paint();
    }
}

constexpr qsizetype Mega = 1000 * 1000;

using TWay = void (*)(benchmark::State&, qsizetype, TShape);

// Each way on each message; a letter in a 10-million-character line may cost
// the stock editor seconds, so few are timed there. The notebook times more:
// its first letter moves the text's gap, the later ones show the steady cost.
bool Register(const char* name, TWay way, int times = 1) {
    struct TCase {
        const char* Name;
        qsizetype Size;
        TShape Shape;
        int Iterations;
    };
    for (const TCase& c : {TCase{"line_1M", Mega, TShape::OneLine, 10},
                           TCase{"line_10M", 10 * Mega, TShape::OneLine, 3},
                           TCase{"lines_10M", 10 * Mega, TShape::ShortLines, 10}}) {
        benchmark::RegisterBenchmark(
            (std::string(name) + '/' + c.Name).c_str(),
            [way, c](benchmark::State& state) { way(state, c.Size, c.Shape); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(c.Iterations * times);
    }
    return true;
}

const bool Registered =
    Register("Typed/stock", Typed<TStock>) && Register("Pasted/stock", Pasted<TStock>) &&
    Register("Appended/stock", Appended<TStock>) && Register("Replaced/stock", Replaced<TStock>) &&
    Register("ReplacedAtEnd/stock", ReplacedAtEnd<TStock>) &&
    Register("Typed/notebook", Typed<TNotebook>, 10) &&
    Register("Pasted/notebook", Pasted<TNotebook>, 10) &&
    Register("Appended/notebook", Appended<TNotebook>, 10) &&
    Register("Replaced/notebook", Replaced<TNotebook>, 10) &&
    Register("ReplacedAtEnd/notebook", ReplacedAtEnd<TNotebook>, 10);

} // namespace
