// The WAVE parser: the click and other playable PCM images give their format
// and sample bytes; malformed images give nothing and are never read beyond
// their end.

#include "TestWave.h"
#include "WaveImage.h"

#include <QTest>

#include <span>

using namespace TestWave;

namespace {

TWaveImage ParseBytes(const QByteArray& bytes) {
    return TWaveImage::Parse(std::as_bytes(std::span(bytes.constData(), bytes.size())));
}

// A chunk of the given tag and body, padded to an even length.
QByteArray Chunk(const char* tag, const QByteArray& body) {
    QByteArray chunk(tag, 4);
    chunk += QByteArray(4, '\0');
    PutU32(chunk, 4, static_cast<std::uint32_t>(body.size()));
    chunk += body;
    if (body.size() % 2 != 0)
        chunk += '\0';
    return chunk;
}

// The click's image with a chunk inserted between the RIFF header and "fmt ".
QByteArray WithLeadingChunk(const QByteArray& chunk) {
    QByteArray bytes = Click();
    bytes.insert(12, chunk);
    PutU32(bytes, RiffSizeAt, static_cast<std::uint32_t>(bytes.size() - 8));
    return bytes;
}

} // namespace

class TestWaveImage : public QObject {
    Q_OBJECT
  private slots:
    void playable_data();
    void playable();
    void malformed_data();
    void malformed();
    void everyTruncationIsRejected();
};

void TestWaveImage::playable_data() {
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("durationMs");

    QTest::newRow("click") << Click() << 1 << 22050 << 16 << 44 << 9156 << 208;
    QTest::newRow("8-bit stereo") << Make(QByteArray(8000, '\x80'), {1, 2, 8000, 8}) << 2 << 8000
                                  << 8 << 44 << 8000 << 500;
    QTest::newRow("16-bit stereo 44.1 kHz") << Make(QByteArray(4 * 441, '\0'), {1, 2, 44100, 16})
                                            << 2 << 44100 << 16 << 44 << 4 * 441 << 10;
    QTest::newRow("odd data size cut to whole samples")
        << Patched32(Make(Tone(100) + 'x'), DataSizeAt, 201) << 1 << 22050 << 16 << 44 << 200 << 5;
    QTest::newRow("chunk before fmt")
        << WithLeadingChunk(Chunk("LIST", "INFOabcd")) << 1 << 22050 << 16 << 60 << 9156 << 208;
    QTest::newRow("odd chunk padded")
        << WithLeadingChunk(Chunk("junk", "abc")) << 1 << 22050 << 16 << 56 << 9156 << 208;
    QTest::newRow("bytes after the RIFF chunk")
        << Click() + QByteArray(10, 'z') << 1 << 22050 << 16 << 44 << 9156 << 208;
    QTest::newRow("empty data") << Make({}) << 1 << 22050 << 16 << 44 << 0 << 0;
}

void TestWaveImage::playable() {
    QFETCH(QByteArray, image);
    const TWaveImage wave = ParseBytes(image);
    QVERIFY(wave.Valid());
    QTEST(wave.Channels(), "channels");
    QTEST(wave.SampleRate(), "rate");
    QTEST(wave.BitsPerSample(), "bits");
    QTEST(static_cast<int>(wave.DataOffset()), "offset");
    QTEST(static_cast<int>(wave.DataSize()), "size");
    QTEST(static_cast<int>(wave.DurationMs()), "durationMs");
}

void TestWaveImage::malformed_data() {
    QTest::addColumn<QByteArray>("image");
    const QByteArray click = Click();
    QByteArray extensible = click;
    PutU16(extensible, TagAt, 0xFFFE);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated RIFF header") << click.left(11);
    QTest::newRow("header without chunks") << Patched32(click.left(12), RiffSizeAt, 4);
    QTest::newRow("not RIFF") << QByteArray("RIFX") + click.mid(4);
    QTest::newRow("not WAVE") << QByteArray(click).replace(8, 4, "AVI ");
    QTest::newRow("RIFF size beyond the file") << Patched32(click, RiffSizeAt, 9193);
    QTest::newRow("RIFF size huge") << Patched32(click, RiffSizeAt, 0xFFFFFFFF);
    QTest::newRow("RIFF size cuts the data") << Patched32(click, RiffSizeAt, 100);
    QTest::newRow("data size beyond the file") << Patched32(click, DataSizeAt, 9157);
    QTest::newRow("data size huge") << Patched32(click, DataSizeAt, 0xFFFFFFF8);
    QTest::newRow("fmt size beyond the file") << Patched32(click, 16, 0xFFFFFFF0);
    QTest::newRow("fmt too short") << Patched32(click, 16, 14);
    QTest::newRow("float samples") << Patched16(click, TagAt, 3);
    QTest::newRow("extensible format") << extensible;
    QTest::newRow("24-bit") << Make(QByteArray(300, '\0'), {1, 1, 22050, 24});
    QTest::newRow("zero bits") << Patched16(click, BitsAt, 0);
    QTest::newRow("zero channels") << Patched16(click, ChannelsAt, 0);
    QTest::newRow("three channels") << Make(QByteArray(600, '\0'), {1, 3, 22050, 16});
    QTest::newRow("zero rate") << Patched32(click, RateAt, 0);
    QTest::newRow("block align lies") << Patched16(click, BlockAlignAt, 4);
    QTest::newRow("no data chunk") << QByteArray(click).replace(36, 4, "dat ");
    QTest::newRow("no fmt chunk") << QByteArray(click).replace(12, 4, "fmx ");
    QTest::newRow("chunk header cut") << Patched32(click.left(40), RiffSizeAt, 32);
}

void TestWaveImage::malformed() {
    QFETCH(QByteArray, image);
    const TWaveImage wave = ParseBytes(image);
    QVERIFY(!wave.Valid());
    QCOMPARE(wave.DataSize(), 0u);
    QCOMPARE(wave.DurationMs(), 0);
}

// Each prefix is copied into a buffer of its own size, so a read beyond the
// end would show up under a memory checker.
void TestWaveImage::everyTruncationIsRejected() {
    const QByteArray click = Click();
    for (qsizetype length = 0; length < click.size(); ++length) {
        const QByteArray prefix(click.constData(), length);
        if (ParseBytes(prefix).Valid())
            QFAIL(qPrintable(QStringLiteral("accepted a prefix of %1 bytes").arg(length)));
    }
}

QTEST_APPLESS_MAIN(TestWaveImage)
#include "tst_WaveImage.moc"
