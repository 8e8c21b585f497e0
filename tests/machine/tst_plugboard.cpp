// The plugboard of the machine window: sockets, the click rule, cables and
// how the pairs reach the kernel.

#include "EnigmaKernel.h"
#include "Image.h"
#include "ImageList.h"
#include "MachineFixture.h"
#include "MachineSettings.h"
#include "Panel.h"
#include "SettingsCases.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <queue>

namespace {

// Right and Bottom lie one past the last pixel, unlike QRect::right(), so two pieces laid edge to
// edge have equal numbers there: a piece 6 wide at 29 ends at 35, where its neighbour starts.
struct TRect {
    int Left, Top, Width, Height;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
};

// Coordinates are relative to the parent widget, so the cable pieces and the sockets, all placed
// on the board, can be compared directly.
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
    // One axis must truly overlap while the other may just touch. Pieces at 29,52 6x6 and 35,52
    // 24x6 join: x touches at 35 and y overlaps. If both axes only touch, the pieces meet at a
    // corner and the result is false.
    return (xOverlap && yTouch) || (yOverlap && xTouch);
}

// Object names of the hidden template images. The pieces of a cable are recognised by the template
// whose picture they share, so a new kind of piece must be added here or TemplateName answers "?".
const char* const WireNames[] = {"imgWireVer", "imgWireHor", "imgWireL",
                                 "imgWireR",   "imgWireLD",  "imgWireRD"};

} // namespace

// Sockets are numbered from 1 to 26 throughout these tests, while the settings count them from 0;
// the conversions are written out where the two meet. Test functions drive the real window with
// mouse clicks and then compare the widgets, the settings and the kernel.
class TestPlugboard : public QObject {
    Q_OBJECT

  private:
    // One directory serves all test functions of this object, whereas the fixture is rebuilt for
    // each run. Being declared first, it is also destroyed after the fixture that uses its path.
    QTemporaryDir Dir;
    std::unique_ptr<TMachineFixture> Fixture;
    // Image 1 of this list is the picture a socket must show when it holds a plug; the size equals
    // that of a socket.
    TImageList Plugs{QStringLiteral("imlPlugs"), QSize(24, 40)};

    TImage* Socket(int number) const {
        return Fixture->Part<TImage>(TMachineFixture::Socket(number));
    }
    TPanel* Board() const { return Fixture->Part<TPanel>(QStringLiteral("pnlPlugboard")); }
    void Click(int number) const { QTest::mouseClick(Socket(number), Qt::LeftButton); }
    // A cable is 6 wide and a socket 24, so an offset of (24 - 6) / 2 = 9 centres the cable.
    // Socket 1 stands at x 20, which puts its cable at 29.
    int CableX(int number) const { return Socket(number)->x() + 9; }
    // The cable starts directly below the 40 high socket: one in the top row, at y 12, gives 52.
    int CableBottom(int number) const { return Socket(number)->y() + 40; }
    bool ShowsPlug(int number) const {
        // Compares pixels, because two pixmaps with the same content need not share a cache key.
        return Socket(number)->Picture().toImage() == Plugs.Image(1).toImage();
    }
    // The pieces of the cable that the socket holds, in the order they were drawn.
    QList<TImage*> Cable(int number) const {
        // The pieces of one cable all carry the same object name, made from the letter of the
        // socket holding it, so a single lookup returns the whole cable.
        return Board()->findChildren<TImage*>(QStringLiteral("imgCable") + Letter(number),
                                              Qt::FindDirectChildrenOnly);
    }
    int PieceCount() const {
        int pieces = 0;
        // Adds up the cables of all sockets, so pieces left under an unexpected owner are counted
        // too.
        for (int n = 1; n <= 26; ++n)
            pieces += int(Cable(n).size());
        return pieces;
    }
    QString TemplateName(const TImage* piece) const;
    QString Describe(const QList<TImage*>& pieces) const;
    void CheckBoard(int pending, const QList<int>& pairs);

  private slots:
    void init();
    void cleanup();

    void socketsFollowTheKeyGrid();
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
    // The sockets are clicked by mouse, so lid and flap are opened first. Each test therefore
    // starts with the flap open, and its first ToggleFlap closes it.
    Fixture->OpenLid();
    Fixture->ToggleFlap();
}

void TestPlugboard::cleanup() {
    QVERIFY(Fixture->Errors.isEmpty());
    Fixture.reset();
}

QString TestPlugboard::TemplateName(const TImage* piece) const {
    for (const char* name : WireNames) {
        const auto* wire = Fixture->Part<TImage>(QString::fromLatin1(name));
        // Equal cache keys mean that the piece shares the pixmap data of the template. A redrawn
        // or scaled copy would have another key and come out as "?", even if it looked the same.
        if (piece->Picture().cacheKey() == wire->Picture().cacheKey())
            return wire->objectName();
    }
    return QStringLiteral("?");
}

// Keeps the order of the list and writes each piece as template, position and size, such as
// "imgWireL 29,52 6x6", so that a whole cable can be compared as one string.
QString TestPlugboard::Describe(const QList<TImage*>& pieces) const {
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
    const TMachineSettings& settings = TMachineProbe::Settings(*Fixture->Machine);
    // A pending value of 0 stands for no open end: it becomes -1, the same number that value_or
    // gives for an empty optional. Socket 5 pending is index 4.
    QCOMPARE(settings.PendingSocket().value_or(-1), pending - 1);
    QMap<int, int> partner;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        // Entered in both directions, so the loop below can look up the partner from either end.
        partner[pairs[i]] = pairs[i + 1];
        partner[pairs[i + 1]] = pairs[i];
    }
    for (int n = 1; n <= 26; ++n) {
        const bool plugged = partner.contains(n);
        // The array is indexed from 0 but Partner counts from 1, and an unplugged socket is its
        // own partner.
        QCOMPARE(settings.Sockets()[n - 1].Partner, plugged ? partner[n] : n);
        QCOMPARE(Socket(n)->toolTip(),
                 plugged ? Letter(n) + QLatin1Char('-') + Letter(partner[n]) : Letter(n));
        // A pending socket already shows its plug, although it has no partner and no cable yet.
        QCOMPARE(ShowsPlug(n), plugged || n == pending);
        // The lower socket of a pair holds the cable. For 3 and 7 the pieces belong to 3, and 7
        // must have none.
        QCOMPARE(Cable(n).isEmpty(), !plugged || partner[n] < n);
    }
    if (pairs.isEmpty())
        QCOMPARE(PieceCount(), 0);
}

void TestPlugboard::socketsFollowTheKeyGrid() {
    // The keyboard string lists the keys in grid order, so character place - 1 belongs to the key
    // in the same grid place as that socket.
    const QString keyboard = QString::fromStdString(TEnigmaKernel::GetKeyboard());
    for (int place = 1; place <= 26; ++place) {
        const TImage* socket = Socket(place);
        const auto* label = Fixture->Part<TImage>(QStringLiteral("imgSocketLabel") + Letter(place));
        const QWidget* key = Fixture->Part(TMachineFixture::Key(keyboard.at(place - 1)));
        // The rows hold 9, 8 and 9 sockets: 1 to 9, 10 to 17 and 18 to 26. Socket 10 thus falls in
        // row 1 and must have y 60 * 1 + 12 = 72.
        const int row = place <= 9 ? 0 : place <= 17 ? 1 : 2;
        QCOMPARE(socket->toolTip(), Letter(place));
        // Column under column with the key of the same grid place.
        QCOMPARE(socket->x(), key->x());
        QCOMPARE(label->x(), key->x());
        QCOMPARE(label->y() + 10, socket->y());
        QCOMPARE(socket->y(), 60 * row + 12);
        QCOMPARE(socket->size(), QSize(24, 40));
    }
    // The socket under the key Q stands for A, the one under P for R.
    QCOMPARE(Socket(1)->x(), Fixture->Part(TMachineFixture::Key(u'Q'))->x());
    QCOMPARE(Socket(18)->x(), Fixture->Part(TMachineFixture::Key(u'P'))->x());
}

void TestPlugboard::clickRule_data() {
    AddPlugboardCases();
}

void TestPlugboard::clickRule() {
    QFETCH(QList<int>, clicks);
    QFETCH(int, pending);
    QFETCH(QList<int>, pairs);
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        // Just before the last click the kernel is brought level with the settings. The final
        // check then shows that this one click marks a change, rather than an earlier one.
        if (i + 1 == clicks.size()) {
            // Closing the flap pushes the settings; a pending end survives it.
            Fixture->ToggleFlap();
            QVERIFY(TMachineProbe::KernelInStep(*Fixture->Machine));
            Fixture->ToggleFlap();
        }
        Click(clicks[i]);
    }
    QVERIFY2(!TMachineProbe::KernelInStep(*Fixture->Machine),
             "every socket click marks the settings changed");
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
    // Traced: 52 + 64 = 116 passes the middle row, whose sockets end at 112. The cable shifts
    // right from 29 to 41, drops from 122 by 50 to 172, the lower edge of the bottom row, and runs
    // to 269, the middle of socket 26.
    const QString cable1to26 =
        "imgWireVer 29,52 6x64; imgWireL 29,116 6x6; imgWireHor 35,116 12x6; "
        "imgWireRD 41,116 6x6; imgWireVer 41,122 6x50; imgWireL 41,172 6x6; "
        "imgWireHor 47,172 222x6; imgWireR 269,172 6x6";
    QTest::newRow("1-26 top to bottom, right") << 1 << 26 << cable1to26;
    // The same text is expected because the cable is drawn from the lower socket, whichever end
    // was clicked first.
    QTest::newRow("26-1 clicked from the far end") << 26 << 1 << cable1to26;
    QTest::newRow("9-18 top to bottom, left")
        << 9 << 18
        << "imgWireVer 269,52 6x64; imgWireR 269,116 6x6; imgWireHor 257,116 12x6; "
           "imgWireLD 257,116 6x6; imgWireVer 257,122 6x50; imgWireL 29,172 6x6; "
           "imgWireHor 35,172 222x6; imgWireR 257,172 6x6";
    // With no sideways distance to cover, the cable still steps aside, here from 29 to 17, and
    // comes back to 29 below socket 18.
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
    for (const char* name : WireNames) {
        const auto* wire = Fixture->Part<TImage>(QString::fromLatin1(name));
        // Null pixmaps share one cache key, so without artwork TemplateName could match any empty
        // piece with the first template.
        QVERIFY2(!wire->Picture().isNull(), "cable artwork missing");
        QVERIFY(!wire->isVisibleTo(Board()));
    }

    Click(first);
    Click(second);
    const QList<TImage*> cable = Cable(std::min(first, second));
    QCOMPARE(Describe(cable), pieces);
    QVERIFY(Cable(std::max(first, second)).isEmpty());

    // Stacking: every piece above every socket and label, each above the one before.
    const QObjectList& stack = Board()->children();
    // Qt paints child widgets in the order of this list, later ones on top, so a higher index
    // means higher in the stack. This starts as the highest index of any socket or label.
    qsizetype below = 0;
    for (int n = 1; n <= 26; ++n) {
        below = std::max(below, stack.indexOf(Socket(n)));
        below = std::max(
            below, stack.indexOf(Fixture->Part(QStringLiteral("imgSocketLabel") + Letter(n))));
    }
    for (const TImage* piece : cable) {
        QVERIFY(piece->isVisibleTo(Board()));
        const qsizetype at = stack.indexOf(piece);
        QVERIFY(at > below);
        below = at;
    }
}

void TestPlugboard::everyPairDrawsConnectedCable() {
    const TRect board = RectOf(Board());
    // The bounds check below depends on this size. The lowest run of a cable lies at 172 and is 6
    // high, so it ends at 178, just inside 180.
    QCOMPARE(board.Width, 310);
    QCOMPARE(board.Height, 180);
    for (int p = 1; p <= 26; ++p) {
        // Starting at p + 1 visits each of the 325 pairs once and makes p the lower number, which
        // is the socket that holds the pieces.
        for (int q = p + 1; q <= 26; ++q) {
            const QByteArray pair = QByteArray::number(p) + "-" + QByteArray::number(q);
            Click(p);
            Click(q);
            std::vector<TRect> pieces;
            for (const TImage* piece : Cable(p))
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
            // A piece is marked when it is queued, not when it is taken out, so it enters the
            // queue only once and the walk ends even where pieces form a ring.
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

            // Clicking one plugged end pulls the whole cable. The next pair needs the empty board,
            // since p is used again and a click on a plugged socket would unplug it.
            Click(q);
            QVERIFY2(PieceCount() == 0, pair + " left pieces behind");
        }
    }
}

void TestPlugboard::closingFlapPushesPairs() {
    Click(3);
    Click(7);
    Click(5); // left pending
    QVERIFY(!TMachineProbe::KernelInStep(*Fixture->Machine));
    Fixture->ToggleFlap();
    QVERIFY(TMachineProbe::KernelInStep(*Fixture->Machine));
    // A pending socket survives closing and reopening the flap.
    Fixture->ToggleFlap();
    // Socket 5 has index 4 in the settings.
    QCOMPARE(TMachineProbe::Settings(*Fixture->Machine).PendingSocket().value_or(-1), 4);
    QVERIFY(ShowsPlug(5));
}

void TestPlugboard::nextPressEnciphersWithPairs() {
    // The A key, plugged to K: the press must see the pair without any push in between.
    TEnigmaKernel plugged(Dir.path().toStdString());
    TEnigmaKernel unplugged(Dir.path().toStdString());
    TMachineSettings settings;
    // The kernel without plugs is the control: if the pair did not change the letter for A, the
    // comparison below would prove nothing.
    settings.PushInto(unplugged);
    // Indexes 0 and 10 are the sockets 1 and 11, A and K, that are clicked on the board below.
    settings.ClickSocket(0);
    settings.ClickSocket(10);
    settings.PushInto(plugged);
    const int expected = plugged.Encipher(1);
    QVERIFY(expected != unplugged.Encipher(1));

    Click(1);
    Click(11);
    // The flap is still open here, so closing it cannot have delivered the pair to the kernel.
    QCOMPARE(Fixture->TypeWithMouse(QStringLiteral("A")), Letter(expected));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(TestPlugboard)
#include "tst_plugboard.moc"
