// The screen lines kept up to date edit by edit start where laying out the
// whole edited text anew starts them: in long words wrapped anywhere, blank
// runs hanging off a line, marks on a letter at a line's edge, paragraphs
// joined and split, lines broken within a paragraph, and edits far apart in
// one long line.

#include "GapText.h"
#include "ScreenLines.h"

#include <QRandomGenerator>
#include <QTest>

class TestScreenLines : public QObject {
    Q_OBJECT
  private slots:
    void editsKeepLinesOfWholeLayout_data();
    void editsKeepLinesOfWholeLayout();
};

namespace {

QFont PageFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    return font;
}

QList<qsizetype> Starts(const TScreenLines& lines) {
    QList<qsizetype> starts;
    for (qsizetype line = 0; line < lines.Count(); ++line)
        starts << lines.Start(line);
    return starts;
}

QString Repeated(const QString& piece, qsizetype size) {
    QString text;
    while (text.size() < size)
        text += piece;
    return text.left(size);
}

} // namespace

void TestScreenLines::editsKeepLinesOfWholeLayout_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces"); // what the edits insert
    const QString words = QStringLiteral("Quadrat AB-12 erreicht, Funkstille bis zum Beginn ");
    QTest::newRow("words") << Repeated(words, 3000) << QStringList{"x", "Bahnhof ", "", "-"};
    QTest::newRow("a long word") << Repeated(QStringLiteral("X"), 3000)
                                 << QStringList{"y", "", "X X", "ZZ"};
    QTest::newRow("blank runs") << Repeated(QStringLiteral("ab") + QString(90, u' '), 3000)
                                << QStringList{" ", "", "q", "   "};
    QTest::newRow("marks") << Repeated(QStringLiteral("e\u0301"), 3000)
                           << QStringList{"\u0301", "", "a", "\U0001F600"};
    QTest::newRow("paragraphs") << Repeated(words.left(37) + u'\n', 3000)
                                << QStringList{"\n", "", "\n\n", "lang zeile ohne ende"};
    QTest::newRow("paragraphs of several lines")
        << Repeated(Repeated(words, 200) + u'\n', 3000) << QStringList{"x", "", "\n", "Bahnhof "};
    QTest::newRow("breaks within paragraphs")
        << Repeated(words.left(41) + QChar(QChar::LineSeparator), 3000)
        << QStringList{"\u2028", "", "\u2028\n", "lang zeile ohne ende"};
    QTest::newRow("one piece longer than a window")
        << Repeated(words, 8000) << QStringList{Repeated(words, 2500), ""};
}

// Random edits with a fixed seed: each is checked against a fresh layout.
void TestScreenLines::editsKeepLinesOfWholeLayout() {
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    TGapText chars;
    chars.Replace(0, 0, text);
    TScreenLines lines(chars);
    lines.SetPage(PageFont(), 228);
    QRandomGenerator random(7);
    for (int edit = 0; edit < 60; ++edit) {
        const qsizetype at = random.bounded(static_cast<int>(chars.Size()));
        const qsizetype removed =
            std::min<qsizetype>(random.bounded(4) == 0 ? random.bounded(80) : 0, chars.Size() - at);
        const QString& piece = pieces[random.bounded(static_cast<int>(pieces.size()))];
        chars.Replace(at, removed, piece);
        lines.Edited(at, removed, piece.size());
        TScreenLines whole(chars);
        whole.SetPage(PageFont(), 228);
        QCOMPARE(Starts(lines), Starts(whole));
    }
}

QTEST_MAIN(TestScreenLines)
#include "tst_ScreenLines.moc"
