// Where each character of the message was first written, kept as runs and
// asked about between edits of every kind: always what a list of one origin
// a character says, edits near one another and far apart, letters typed on
// and taken back, and characters put back with the origin they had.

#include "TextOrigins.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

class TestTextOrigins : public QObject {
    Q_OBJECT
  private slots:
    void runsKeepEachOrigin_data();
    void runsKeepEachOrigin();
};

void TestTextOrigins::runsKeepEachOrigin_data() {
    QTest::addColumn<int>("reach"); // how far from the last edit the next one goes
    QTest::newRow("letters typed on") << 2;
    QTest::newRow("edits near one another") << 40;
    QTest::newRow("edits anywhere") << 100000;
}

// Random edits with a fixed seed, each checked against one origin a
// character at the edit, around it and anywhere.
void TestTextOrigins::runsKeepEachOrigin() {
    QFETCH(int, reach);
    TTextOrigins origins;
    origins.Reset(500);
    std::vector<qsizetype> each(500);
    for (qsizetype i = 0; i < 500; ++i)
        each[static_cast<std::size_t>(i)] = i;
    qsizetype written = 500;
    QRandomGenerator random(5);
    qsizetype at = 250;
    for (int edit = 0; edit < 2000; ++edit) {
        const auto size = static_cast<qsizetype>(each.size());
        at = std::clamp<qsizetype>(at + random.bounded(-reach, reach + 1), 0, size);
        const auto where = [&each, at] { return each.begin() + at; };
        const int kind = random.bounded(3);
        if (kind == 0) {
            const qsizetype added = random.bounded(1, 4);
            QCOMPARE(origins.Insert(at, added), written);
            for (qsizetype i = 0; i < added; ++i)
                each.insert(where() + i, written + i);
            written += added;
        } else if (kind == 1 && at > 0) {
            // Put back where it was taken from, as undo does.
            const qsizetype origin = each[static_cast<std::size_t>(at - 1)];
            origins.Restore(at, 1, origin);
            each.insert(where(), origin);
        } else {
            const qsizetype removed = std::min<qsizetype>(random.bounded(1, 6), size - at);
            origins.Remove(at, removed);
            each.erase(where(), where() + removed);
        }
        const auto now = static_cast<qsizetype>(each.size());
        for (const qsizetype place :
             {at, at - 1, at + 1, qsizetype(random.bounded(static_cast<int>(now) + 1))}) {
            if (place < 0 || place >= now)
                continue;
            QCOMPARE(origins.OriginOf(place), each[static_cast<std::size_t>(place)]);
        }
    }
}

QTEST_MAIN(TestTextOrigins)
#include "tst_TextOrigins.moc"
