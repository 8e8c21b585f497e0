// Which way the message's paragraphs read, asked again and again between
// edits of every kind: always what a look from the paragraph's start finds,
// however the edits moved, cut or joined the paragraph asked about before.

#include "GapText.h"
#include "ParagraphDirections.h"

#include <QRandomGenerator>
#include <QTest>

class TestParagraphDirections : public QObject {
    Q_OBJECT
  private slots:
    void editsKeepDirections_data();
    void editsKeepDirections();
};

namespace {

// The first letter with a direction from the paragraph's start.
bool ReadFromStart(const QString& text, qsizetype place) {
    const qsizetype start = place == 0 ? 0 : text.lastIndexOf(u'\n', place - 1) + 1;
    const qsizetype end = text.indexOf(u'\n', start);
    return QStringView(text).sliced(start, (end < 0 ? text.size() : end) - start).isRightToLeft();
}

QString Repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

void TestParagraphDirections::editsKeepDirections_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces"); // what the edits insert
    QTest::newRow("right-to-left words in left-to-right lines")
        << Repeated(QStringLiteral("Quadrat \u05e9\u05dc\u05d5\u05dd AB-12 "), 40) + u'\n'
        << QStringList{"x", "\u05d0", "\n", "", " "};
    QTest::newRow("paragraphs of both directions")
        << Repeated(QStringLiteral("\u05e9\u05dc Funk\nFunk \u05e9\u05dc\n"), 30)
        << QStringList{"\n", "a", "\u05d0", "12 ", "", "\na", "\n\u05d0"};
    QTest::newRow("paragraphs starting without a direction")
        << Repeated(QStringLiteral("12 - \u0661\u0662 ?\n"), 30) + QStringLiteral("--")
        << QStringList{"b", "\u0645", "", "\n", "7"};
    QTest::newRow("letters beyond the basic plane")
        << Repeated(QStringLiteral("\U00010900\U00010901 1 \U0001D400\n"), 30)
        << QStringList{"\U00010902", "\U0001D401", "\n", ""};
}

// Random edits with a fixed seed, near a place watched as the view watches
// the lines it shows, and anywhere; after each, questions around the place
// watched, at the edit, after it, and now and then anywhere.
void TestParagraphDirections::editsKeepDirections() {
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    TGapText chars;
    chars.Replace(0, 0, text);
    TParagraphDirections directions(chars);
    QRandomGenerator random(11);
    const auto anywhere = [&random, &text] {
        return qsizetype(random.bounded(static_cast<int>(text.size()) + 1));
    };
    qsizetype watched = text.size() / 2;
    for (int edit = 0; edit < 400; ++edit) {
        const qsizetype near =
            std::clamp<qsizetype>(watched + random.bounded(-30, 30), 0, text.size());
        // A quarter of the edits at the start of the paragraph watched,
        // where its first letter with a direction may change.
        const qsizetype start = watched == 0 ? 0 : text.lastIndexOf(u'\n', watched - 1) + 1;
        const int choice = random.bounded(4);
        const qsizetype at = choice == 0 ? start : choice == 1 ? anywhere() : near;
        const qsizetype removed =
            std::min<qsizetype>(random.bounded(3) == 0 ? random.bounded(12) : 0, text.size() - at);
        const QString& piece = pieces[random.bounded(static_cast<int>(pieces.size()))];
        text.replace(at, removed, piece);
        chars.Replace(at, removed, piece);
        directions.Edited(at, removed, piece);
        if (watched > at)
            watched = std::max(at, watched - removed) + piece.size();
        QList<qsizetype> places{watched, at, at + piece.size()};
        for (int i = 0; i < 4; ++i)
            places << std::min<qsizetype>(watched + random.bounded(60), text.size());
        if (random.bounded(8) == 0)
            places << anywhere();
        for (const qsizetype place : places)
            QCOMPARE(directions.RightToLeft(place), ReadFromStart(text, place));
    }
}

QTEST_MAIN(TestParagraphDirections)
#include "tst_ParagraphDirections.moc"
