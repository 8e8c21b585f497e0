// The press tables against single key presses: the same bytes for random
// settings, the built-in and a loaded wiring, texts that pass every state,
// tables built from the first byte or midway, and texts fed in odd pieces,
// as they stand or in the forms of historical messages.
#include "BatchText.h"
#include "KernelFixture.h"
#include "MachineSettings.h"
#include "PressTable.h"
#include "SettingsCases.h"

#include <QtTest>

#include <random>

namespace {

// Letters of both cases mostly, with digits, signs, blanks and bytes above 127.
std::string RandomText(std::mt19937& random, std::size_t size) {
    static const std::string Others = " \t\r\n.,;-0123456789\x01\x7f\x80\xc3\xa4\xff";
    std::string text(size, ' ');
    for (auto& c : text) {
        const auto r = random() % 100;
        c = r < 45   ? static_cast<char>('A' + random() % 26)
            : r < 85 ? static_cast<char>('a' + random() % 26)
                     : Others[random() % Others.size()];
    }
    return text;
}

std::string Run(const QString& dir, const TMachineSettings& machine, std::string text,
                std::uint64_t tableAfter, std::size_t piece, TTextForm form) {
    TEnigmaKernel kernel(dir.toStdString());
    machine.PushInto(kernel);
    TKernelPresses presses(kernel);
    std::string out;
    TBatchText run(
        presses, [&](const char* data, std::size_t size) { out.append(data, size); }, tableAfter,
        form);
    for (std::size_t at = 0; at < text.size(); at += piece)
        run.Feed(text.data() + at, std::min(piece, text.size() - at));
    run.Finish();
    return out;
}

} // namespace

class TBatchTextTest : public QObject {
    Q_OBJECT

  private slots:
    void tablesMatchKeyPresses_data();
    void tablesMatchKeyPresses();
};

void TBatchTextTest::tablesMatchKeyPresses_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("fileWiring");
    QTest::addColumn<quint64>("tableAfter");
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("group"); // -1: the text as it stands, 0: letters only

    QTest::newRow("short text, table from the start")
        << 1u << false << quint64{0} << 7 << 300 << -1;
    QTest::newRow("every state twice, one piece") << 2u << false << quint64{0} << 1 << 0 << -1;
    QTest::newRow("table midway, odd pieces") << 3u << false << quint64{5000} << 4099 << 0 << -1;
    QTest::newRow("loaded wiring") << 4u << true << quint64{0} << 65536 << 0 << -1;
    QTest::newRow("loaded wiring, table midway") << 5u << true << quint64{12345} << 1000 << 0 << -1;
    QTest::newRow("default switch")
        << 6u << false << quint64{TBatchText::DefaultTableAfter} << (1 << 20) << 0 << -1;
    QTest::newRow("letters only, odd pieces") << 7u << false << quint64{777} << 333 << 0 << 0;
    QTest::newRow("groups of seven, odd pieces") << 8u << false << quint64{0} << 97 << 0 << 7;
}

void TBatchTextTest::tablesMatchKeyPresses() {
    QFETCH(unsigned, seed);
    QFETCH(bool, fileWiring);
    QFETCH(quint64, tableAfter);
    QFETCH(int, piece);
    QFETCH(int, size);
    QFETCH(int, group);
    const TTextForm form{group >= 0, static_cast<std::size_t>(std::max(group, 0))};
    QTemporaryDir dir;
    if (fileWiring) {
        QFile file(dir.path() + "/ENIGMA.INI");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WiringFileText());
    }
    std::mt19937 random(seed);
    const auto machine = RandomMachine(random, TMachineModel::Divodo);
    // Beyond twice the 17,576 states, so that the walk closes and goes round.
    const auto length = size > 0 ? static_cast<std::size_t>(size)
                                 : std::max<std::size_t>(2 * 17576 * 100 / 85 + 1000,
                                                         TBatchText::DefaultTableAfter + 50000);
    const auto text = "  \n" + RandomText(random, length) + " \t\n ";
    const auto direct = Run(dir.path(), machine, text, UINT64_MAX, text.size(), form);
    const auto tables =
        Run(dir.path(), machine, text, tableAfter, static_cast<std::size_t>(piece), form);
    QCOMPARE(tables.size(), direct.size());
    QVERIFY(tables == direct);
}

QTEST_GUILESS_MAIN(TBatchTextTest)
#include "tst_BatchText.moc"
