// The plugboard of the machine window: sockets, the click rule, cables and
// how the pairs reach the kernel.

#include "EnigmaBtn.h"
#include "EnigmaKernel.h"
#include "Image.h"
#include "ImageList.h"
#include "MachineFixture.h"
#include "MachineSettings.h"
#include "Panel.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <queue>

namespace {

struct TRect {
    int Left, Top, Width, Height;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
};

TRect RectOf(const QWidget* widget) {
    return {widget->x(), widget->y(), widget->width(), widget->height()};
}

// Two pieces join when they overlap or share a stretch of edge; touching
// only at a corner point leaves a visible gap.
bool Join(const TRect& a, const TRect& b) {
    const bool xOverlap = a.Left < b.Right() && b.Left < a.Right();
    const bool yOverlap = a.Top < b.Bottom() && b.Top < a.Bottom();
    const bool xTouch = a.Left <= b.Right() && b.Left <= a.Right();
    const bool yTouch = a.Top <= b.Bottom() && b.Top <= a.Bottom();
    return (xOverlap && yTouch) || (yOverlap && xTouch);
}

} // namespace

class TestPlugboard : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir Dir;
    std::unique_ptr<TMachineFixture> Fixture;
    TfrmMain* Form = nullptr;

    TSocketRecord& Socket(int number) { return Form->Sockets.at(number - 1); }
    void Click(int number) { Form->SocketClick(Socket(number).Picture); }
    int CableX(int number) { return Socket(number).Picture->x() + 9; }
    int CableBottom(int number) { return Socket(number).Picture->y() + 40; }
    QString Letter(int number) { return Form->AlphabetOrder.mid(number - 1, 1); }
    bool ShowsPlug(int number) {
        return Socket(number).Picture->Picture().toImage() == Form->imlPlugs->Image(1).toImage();
    }
    int PieceCount() {
        return int(Form->pnlPlugboard->findChildren<TImage*>(Qt::FindDirectChildrenOnly).size()) -
               6 - 2 * 26;
    }
    QString TemplateName(const TImage* piece);
    QString Describe(const std::vector<TImage*>& pieces);
    void CheckBoard(int pending, const QList<int>& pairs);

  private slots:
    void init();
    void cleanup();

    void socketsFollowTheKeyGrid();
    void realClickOnSocketStartsCable();
    void clickRule_data();
    void clickRule();
    void workedCables_data();
    void workedCables();
    void everyPairDrawsConnectedCable();
    void closingFlapPushesPairs();
    void nextPressEnciphersWithPairs();
};

void TestPlugboard::init() {
    QVERIFY(Dir.isValid());
    Fixture = std::make_unique<TMachineFixture>(Dir.path());
    QVERIFY(Fixture->Exposed);
    Form = Fixture->Machine.get();
}

void TestPlugboard::cleanup() {
    QVERIFY(Fixture->Errors.isEmpty());
    Fixture.reset();
}

QString TestPlugboard::TemplateName(const TImage* piece) {
    const TImage* const templates[] = {Form->imgWireVer, Form->imgWireHor, Form->imgWireL,
                                       Form->imgWireR,   Form->imgWireLD,  Form->imgWireRD};
    for (const TImage* wire : templates)
        if (piece->Picture().cacheKey() == wire->Picture().cacheKey())
            return wire->objectName();
    return QStringLiteral("?");
}

QString TestPlugboard::Describe(const std::vector<TImage*>& pieces) {
    QStringList parts;
    for (const TImage* piece : pieces)
        parts << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(TemplateName(piece))
                     .arg(piece->x())
                     .arg(piece->y())
                     .arg(piece->width())
                     .arg(piece->height());
    return parts.join(QStringLiteral("; "));
}

// pairs: the plugged sockets as consecutive (lower, higher) numbers.
void TestPlugboard::CheckBoard(int pending, const QList<int>& pairs) {
    QCOMPARE(Form->PendingSocket, pending);
    QMap<int, int> partner;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        partner[pairs[i]] = pairs[i + 1];
        partner[pairs[i + 1]] = pairs[i];
    }
    for (int n = 1; n <= 26; ++n) {
        const TSocketRecord& s = Socket(n);
        const bool plugged = partner.contains(n);
        QCOMPARE(s.Plugged, plugged);
        QCOMPARE(s.Partner, plugged ? partner[n] : n);
        QCOMPARE(s.Picture->toolTip(),
                 plugged ? Letter(n) + QLatin1Char('-') + Letter(partner[n]) : Letter(n));
        QCOMPARE(ShowsPlug(n), plugged || n - 1 == pending);
        QCOMPARE(s.Cables.empty(), !plugged || partner[n] < n);
    }
    if (pairs.isEmpty())
        QCOMPARE(PieceCount(), 0);
}

void TestPlugboard::socketsFollowTheKeyGrid() {
    QCOMPARE(Form->Sockets.size(), size_t(26));
    QCOMPARE(Form->SocketLabels.size(), size_t(26));
    for (int i = 0; i < 26; ++i) {
        const TSocketRecord& s = Form->Sockets[i];
        const QWidget* key = Form->Keys[i].Button;
        QCOMPARE(s.Number, i + 1);
        QCOMPARE(s.Partner, i + 1);
        QCOMPARE(s.Picture->Tag, i);
        QCOMPARE(s.Picture->toolTip(), Letter(i + 1));
        // Column under column with the key of the same grid place.
        QCOMPARE(s.Picture->x(), key->x());
        QCOMPARE(Form->SocketLabels[i]->x(), key->x());
        QCOMPARE(Form->SocketLabels[i]->y() + 10, s.Picture->y());
        QCOMPARE(s.Picture->y(), 60 * (s.Row - 1) + 12);
        // Half columns count 15-pixel steps across the board.
        QCOMPARE(s.Picture->x(), 15 * s.HalfColumn + 5);
        QCOMPARE(s.Picture->size(), QSize(24, 40));
    }
    QCOMPARE(Form->KeyboardOrder.at(0), QLatin1Char('Q'));
    QCOMPARE(Socket(1).Picture->toolTip(), QStringLiteral("A"));
    QCOMPARE(Form->KeyboardOrder.at(17), QLatin1Char('P'));
    QCOMPARE(Socket(18).Picture->toolTip(), QStringLiteral("R"));
}

void TestPlugboard::realClickOnSocketStartsCable() {
    Form->imgDeckClick();
    Form->OpenPlugboard();
    Form->SettingsChanged = false;
    QTest::mouseClick(Socket(4).Picture, Qt::LeftButton);
    QCOMPARE(Form->PendingSocket, 3);
    QVERIFY(Form->SettingsChanged);
    QTest::mouseClick(Socket(9).Picture, Qt::LeftButton);
    QCOMPARE(Socket(4).Partner, 9);
    QVERIFY(!Socket(4).Cables.empty());
    QVERIFY(Socket(4).Cables.front()->isVisible());
}

void TestPlugboard::clickRule_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("pending");
    QTest::addColumn<QList<int>>("pairs");

    using L = QList<int>;
    QTest::newRow("one click pends") << L{5} << 4 << L{};
    QTest::newRow("twice on one socket") << L{5, 5} << -1 << L{};
    QTest::newRow("3 then 7") << L{3, 7} << -1 << L{3, 7};
    QTest::newRow("7 then 3, held by 3") << L{7, 3} << -1 << L{3, 7};
    QTest::newRow("plugged socket while one pends") << L{1, 2, 3, 1} << 2 << L{1, 2};
    QTest::newRow("lower end removes cable") << L{3, 7, 3} << -1 << L{};
    QTest::newRow("higher end removes cable") << L{3, 7, 7} << -1 << L{};
    QTest::newRow("unplug one of two cables") << L{1, 26, 9, 18, 26} << -1 << L{9, 18};
    QTest::newRow("freed socket plugs again") << L{3, 7, 7, 7, 1} << -1 << L{1, 7};
}

void TestPlugboard::clickRule() {
    QFETCH(QList<int>, clicks);
    QFETCH(int, pending);
    QFETCH(QList<int>, pairs);

    for (int n : clicks) {
        Form->SettingsChanged = false;
        Click(n);
        QVERIFY2(Form->SettingsChanged, "every socket click marks the settings as changed");
    }
    CheckBoard(pending, pairs);
}

void TestPlugboard::workedCables_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("pieces");

    QTest::newRow("1-2 same row")
        << 1 << 2 << "imgWireL 29,52 6x6; imgWireHor 35,52 24x6; imgWireR 59,52 6x6";
    QTest::newRow("1-10 next row")
        << 1 << 10
        << "imgWireVer 29,52 6x60; imgWireL 29,112 6x6; imgWireHor 35,112 9x6; "
           "imgWireR 44,112 6x6";
    const QString cable1to26 =
        "imgWireVer 29,52 6x64; imgWireL 29,116 6x6; imgWireHor 35,116 12x6; "
        "imgWireRD 41,116 6x6; imgWireVer 41,122 6x50; imgWireL 41,172 6x6; "
        "imgWireHor 47,172 222x6; imgWireR 269,172 6x6";
    QTest::newRow("1-26 top to bottom, right") << 1 << 26 << cable1to26;
    QTest::newRow("26-1 clicked from the far end") << 26 << 1 << cable1to26;
    QTest::newRow("9-18 top to bottom, left")
        << 9 << 18
        << "imgWireVer 269,52 6x64; imgWireR 269,116 6x6; imgWireHor 257,116 12x6; "
           "imgWireLD 257,116 6x6; imgWireVer 257,122 6x50; imgWireL 29,172 6x6; "
           "imgWireHor 35,172 222x6; imgWireR 257,172 6x6";
    QTest::newRow("1-18 top to bottom, same column")
        << 1 << 18
        << "imgWireVer 29,52 6x64; imgWireR 29,116 6x6; imgWireHor 17,116 12x6; "
           "imgWireLD 17,116 6x6; imgWireVer 17,122 6x50; imgWireL 17,172 6x6; "
           "imgWireHor 23,172 6x6; imgWireR 29,172 6x6";
}

void TestPlugboard::workedCables() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, pieces);
    for (const TImage* wire : {Form->imgWireVer, Form->imgWireHor, Form->imgWireL, Form->imgWireR,
                               Form->imgWireLD, Form->imgWireRD}) {
        QVERIFY2(!wire->Picture().isNull(), "cable artwork missing");
        QVERIFY(!wire->isVisibleTo(Form->pnlPlugboard));
    }

    Click(first);
    Click(second);
    const int lower = std::min(first, second);
    const std::vector<TImage*>& cables = Socket(lower).Cables;
    QCOMPARE(Describe(cables), pieces);
    QVERIFY(Socket(std::max(first, second)).Cables.empty());

    // Stacking: every piece above every socket and label, each above the one before.
    const QObjectList& stack = Form->pnlPlugboard->children();
    qsizetype below = 0;
    for (const TSocketRecord& s : Form->Sockets)
        below = std::max(below, stack.indexOf(s.Picture));
    for (const TImage* label : Form->SocketLabels)
        below = std::max(below, stack.indexOf(label));
    for (const TImage* piece : cables) {
        QVERIFY(piece->isVisibleTo(Form->pnlPlugboard));
        const qsizetype at = stack.indexOf(piece);
        QVERIFY(at > below);
        below = at;
    }
}

void TestPlugboard::everyPairDrawsConnectedCable() {
    const TRect board = RectOf(Form->pnlPlugboard);
    QCOMPARE(board.Width, 310);
    QCOMPARE(board.Height, 180);
    for (int p = 1; p <= 26; ++p) {
        for (int q = p + 1; q <= 26; ++q) {
            const QByteArray pair = QByteArray::number(p) + "-" + QByteArray::number(q);
            Click(p);
            Click(q);
            std::vector<TRect> pieces;
            for (const TImage* piece : Socket(p).Cables)
                pieces.push_back(RectOf(piece));
            QVERIFY2(!pieces.empty(), pair);

            int start = -1;
            for (size_t i = 0; i < pieces.size(); ++i) {
                const TRect& r = pieces[i];
                QVERIFY2(r.Left >= 0 && r.Top >= 0 && r.Right() <= board.Width &&
                             r.Bottom() <= board.Height,
                         pair);
                QVERIFY2(r.Width == 6 || r.Height == 6, pair);
                if (r.Left == CableX(p) && r.Top == CableBottom(p))
                    start = int(i);
            }
            QVERIFY2(start >= 0, pair + " leaves P at the middle of its lower edge");

            // Walk the joined pieces from P; all must be reached, Q's end among them.
            std::vector<bool> reached(pieces.size(), false);
            std::queue<size_t> next;
            reached[start] = true;
            next.push(start);
            bool atQ = false;
            while (!next.empty()) {
                const TRect r = pieces[next.front()];
                next.pop();
                atQ = atQ || (r.Left == CableX(q) && r.Top == CableBottom(q));
                for (size_t j = 0; j < pieces.size(); ++j) {
                    if (!reached[j] && Join(r, pieces[j])) {
                        reached[j] = true;
                        next.push(j);
                    }
                }
            }
            QVERIFY2(std::all_of(reached.begin(), reached.end(), [](bool b) { return b; }),
                     pair + " has a piece apart from the rest");
            QVERIFY2(atQ, pair + " does not arrive under Q");

            Click(q);
            QVERIFY2(PieceCount() == 0, pair + " left pieces behind");
        }
    }
}

void TestPlugboard::closingFlapPushesPairs() {
    Form->OpenPlugboard();
    Form->ClosePlugboard(); // pushes the empty board; the kernel is in step now
    Form->OpenPlugboard();
    Click(3);
    Click(7);
    Click(5); // left pending
    QVERIFY(Form->SettingsChanged);
    Form->ClosePlugboard();
    QVERIFY(!Form->SettingsChanged);
    for (int n = 1; n <= 26; ++n) {
        const int expected = n == 3 ? 7 : n == 7 ? 3 : n;
        QCOMPARE(Form->Kernel->PlugLookup(n), expected);
    }
    // A pending socket survives closing and reopening the flap.
    Form->OpenPlugboard();
    QCOMPARE(Form->PendingSocket, 4);
    QVERIFY(ShowsPlug(5));
}

void TestPlugboard::nextPressEnciphersWithPairs() {
    // The A key, plugged to K: the press must see the pair without any push in between.
    const int keyA = Form->KeyboardIndexOf(QStringLiteral("A"));
    TEnigmaKernel plugged(QDir::currentPath().toStdString());
    TEnigmaKernel unplugged(QDir::currentPath().toStdString());
    TMachineSettings{}.PushInto(plugged);
    TMachineSettings{}.PushInto(unplugged);
    plugged.SetPlug(1, 11);
    plugged.SetPlug(11, 1);
    const int expected = plugged.Encipher(1);
    QVERIFY(expected != unplugged.Encipher(1));

    Click(1);
    Click(11);
    Form->imgDeckClick();
    Form->KeyClick(Form->Keys[keyA].Button);
    QCOMPARE(Form->Lamps[Form->LitLamp].LetterNumber, expected);
}

QTEST_MAIN(TestPlugboard)
#include "tst_plugboard.moc"
