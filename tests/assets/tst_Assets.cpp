// Every picture has its twin for double density, every image list holds a
// picture for every choice, every part of the windows shows its picture at
// the artwork's size, the cable templates join without seams, the seal lies
// over the footer unseen, and the key click is the WAVE image the player
// expects.

#include "Image.h"
#include "ImageList.h"
#include "MachineFixture.h"
#include "WaveImage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstdint>

class TTestAssets : public QObject {
    Q_OBJECT
  private slots:
    void everyPictureHasItsTwin();
    void listsHoldEveryChoice_data();
    void listsHoldEveryChoice();
    void partsFitTheirPictures();
    void cablesShadeAcrossOnly_data();
    void cablesShadeAcrossOnly();
    void cableCornersMirror_data();
    void cableCornersMirror();
    void cableCornerL();
    void stampMatchesFooter();
    void clickPlayable();
    void clickLevel();
};

namespace {

QImage Strip(const QString& name, int ratio) {
    return LoadAsset(name, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Largest difference of any channel between two images of the same size.
int MaxDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

QByteArray Click() {
    QFile file(":/assets/click.wav");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::uint32_t U32(const QByteArray& b, int at) {
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}

} // namespace

// Each picture comes at twice the size for screens of double density, and
// an image list there is the same number of cells, each twice the size.
void TTestAssets::everyPictureHasItsTwin() {
    const QStringList files = QDir(QStringLiteral(":/assets")).entryList({QStringLiteral("*.png")});
    int checked = 0;
    for (const QString& file : files) {
        const QString name = file.chopped(4);
        if (name.endsWith(QStringLiteral("@2x")) || name.startsWith(QStringLiteral("icon")))
            continue;
        const QPixmap plain = LoadAsset(name, 1);
        QVERIFY2(QFile::exists(":/assets/" + name + "@2x.png"), qPrintable(name));
        const QPixmap doubled = LoadAsset(name, 2);
        QCOMPARE(doubled.devicePixelRatio(), 2.0);
        QVERIFY2(doubled.size() == plain.size() * 2, qPrintable(name));
        ++checked;
    }
    QVERIFY(checked > 40);
}

// A list is one row of equal pictures, one for each thing the window can
// show: a list short of a picture leaves that choice blank (a rotor VIII or
// a thin reflector without its label), and a strip of the wrong cell size
// cuts every picture after the first.
void TTestAssets::listsHoldEveryChoice_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("ratio");
    struct TList {
        const char* Name;
        QSize Cell;
        int Count;
    };
    const TList lists[] = {
        {"imlKeysUp", {30, 33}, 26},      {"imlKeysDown", {30, 33}, 26},
        {"imlLampsOff", {30, 33}, 26},    {"imlLampsOn", {30, 33}, 26},
        {"imlHalt", {30, 30}, 2},         {"imlRotorPosition", {35, 39}, 26},
        {"imlRotorLetter", {35, 39}, 26}, {"imlRotatorSign", {35, 35}, 10},
        {"imlReflector", {35, 22}, 5},    {"imlPlugs", {24, 40}, 2},
        {"imlPlugNro", {24, 10}, 26},     {"imlHeader", {250, 30}, 2},
        {"imlFooter", {250, 50}, 2},
    };
    for (const TList& list : lists)
        for (int ratio : {1, 2})
            QTest::addRow("%s %dx", list.Name, ratio)
                << QString::fromLatin1(list.Name) << list.Cell << list.Count << ratio;
}

void TTestAssets::listsHoldEveryChoice() {
    QFETCH(QString, name);
    QFETCH(QSize, cell);
    QFETCH(int, count);
    QFETCH(int, ratio);
    QCOMPARE(LoadAsset(name, ratio).size(), QSize(cell.width() * count, cell.height()) * ratio);
}

// Every part of the windows shows a picture at the size of its artwork: a
// picture drawn at another size is blurred or cut, and a list strip short of
// a cell leaves a part without one. The lid, flap and pages open, a cable in.
void TTestAssets::partsFitTheirPictures() {
    QTemporaryDir dir;
    TMachineFixture fixture(dir.path());
    QVERIFY(fixture.Exposed);
    fixture.OpenLid();
    fixture.ToggleFlap();
    fixture.Plug(QStringLiteral("AM"));
    fixture.KeyCodes->show();
    fixture.KeyCodes->OpenPages();
    const bool twins = qApp->devicePixelRatio() > 1.0;
    int checked = 0;
    for (const auto which : {TTextWindow::Machine, TTextWindow::Notebook, TTextWindow::Codebook}) {
        for (const TImage* part : fixture.Window(which)->findChildren<TImage*>()) {
            const QString name = part->objectName();
            const QPixmap& picture = part->Picture();
            QVERIFY2(!picture.isNull(), qPrintable(name + " shows no picture"));
            QCOMPARE(picture.devicePixelRatio(), twins ? 2.0 : 1.0);
            const QSize drawn = picture.deviceIndependentSize().toSize();
            // The laths and the cable pieces stretch along their length only.
            const bool stretches = name.startsWith(QStringLiteral("imgLath")) ||
                                   name.startsWith(QStringLiteral("imgCable"));
            const bool fits =
                drawn == part->size() ||
                (stretches && (drawn.width() == part->width() || drawn.height() == part->height()));
            QVERIFY2(fits, qPrintable(QStringLiteral("%1 is %2x%3 and its picture %4x%5")
                                          .arg(name)
                                          .arg(part->width())
                                          .arg(part->height())
                                          .arg(drawn.width())
                                          .arg(drawn.height())));
            ++checked;
        }
    }
    QVERIFY(checked > 100);
}

// A stretched piece must look the same along its length, or the cable shows
// bands where it is stretched.
void TTestAssets::cablesShadeAcrossOnly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("ratio");
    QTest::newRow("vertical 1x") << "imgWireVer" << true << 1;
    QTest::newRow("vertical 2x") << "imgWireVer" << true << 2;
    QTest::newRow("horizontal 1x") << "imgWireHor" << false << 1;
    QTest::newRow("horizontal 2x") << "imgWireHor" << false << 2;
}

void TTestAssets::cablesShadeAcrossOnly() {
    QFETCH(QString, name);
    QFETCH(bool, vertical);
    QFETCH(int, ratio);
    const QImage piece = Strip(name, ratio);
    QVERIFY(!piece.isNull());
    const QImage along = vertical ? piece.mirrored(false, true) : piece.mirrored(true, false);
    QCOMPARE(MaxDifference(piece, along), 0);
    const int thick = vertical ? piece.width() : piece.height();
    QCOMPARE(thick, 6 * ratio);
}

// The corners are one shape turned about: R mirrors L, LD and RD are L and
// R upside down. A corner drawn the wrong way round breaks every cable.
void TTestAssets::cableCornersMirror_data() {
    QTest::addColumn<QString>("corner");
    QTest::addColumn<QString>("original");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("upsideDown");
    for (int ratio : {1, 2}) {
        const QByteArray r = ratio == 1 ? " 1x" : " 2x";
        QTest::newRow("R" + r) << "imgWireR"
                               << "imgWireL" << true << false;
        QTest::newRow("LD" + r) << "imgWireLD"
                                << "imgWireL" << false << true;
        QTest::newRow("RD" + r) << "imgWireRD"
                                << "imgWireR" << false << true;
    }
}

void TTestAssets::cableCornersMirror() {
    QFETCH(QString, corner);
    QFETCH(QString, original);
    QFETCH(bool, across);
    QFETCH(bool, upsideDown);
    const int ratio = QString(QTest::currentDataTag()).endsWith("2x") ? 2 : 1;
    const QImage turned = Strip(original, ratio).mirrored(across, upsideDown);
    QVERIFY(MaxDifference(Strip(corner, ratio), turned) <= 2);
}

// L joins up and right: cable across its top and right edges, its outer
// (lower left) corner open. With the mirrors above this fixes all four.
void TTestAssets::cableCornerL() {
    for (int ratio : {1, 2}) {
        const QImage l = Strip("imgWireL", ratio);
        const int last = l.width() - 1;
        QCOMPARE(qAlpha(l.pixel(last / 2, 0)), 255);
        QCOMPARE(qAlpha(l.pixel(last, last / 2)), 255);
        QCOMPARE(qAlpha(l.pixel(0, last)), 0);
    }
}

void TTestAssets::stampMatchesFooter() {
    const QImage stamp = Strip("imgStamp", 1);
    const QImage footer = Strip("imlFooter", 1);
    for (int k = 0; k < 2; ++k) {
        const QImage end = footer.copy(250 * k + 200, 0, 50, 50);
        QVERIFY2(MaxDifference(stamp, end) <= 8, qPrintable(QString("footer picture %1").arg(k)));
    }
}

// The click as the player reads it: its samples fill the file to the end,
// the RIFF size that other players trust agrees, and it lasts as long as a
// press with the click on takes.
void TTestAssets::clickPlayable() {
    const QByteArray wave = Click();
    const auto image = TWaveImage::Parse(
        std::as_bytes(std::span(wave.constData(), static_cast<std::size_t>(wave.size()))));
    QVERIFY(image.Valid());
    QCOMPARE(image.DataOffset() + image.DataSize(), static_cast<std::size_t>(wave.size()));
    QCOMPARE(U32(wave, 4), static_cast<std::uint32_t>(wave.size() - 8));
    QCOMPARE(image.DurationMs(), 208);
}

// Loud enough to hear, short of clipping, and silent at the very end so that
// it stops without a crack.
void TTestAssets::clickLevel() {
    const QByteArray wave = Click();
    QCOMPARE(wave.size(), 9200);
    int peak = 0;
    for (int at = 44; at < wave.size(); at += 2)
        peak =
            std::max(peak, std::abs(int(qFromLittleEndian<std::int16_t>(wave.constData() + at))));
    const double dbfs = 20.0 * std::log10(peak / 32768.0);
    QVERIFY2(dbfs > -6.0 && dbfs < -1.0, qPrintable(QString("peak %1 dBFS").arg(dbfs)));
    QCOMPARE(qFromLittleEndian<std::int16_t>(wave.constData() + wave.size() - 2), std::int16_t(0));
}

QTEST_MAIN(TTestAssets)
#include "tst_Assets.moc"
