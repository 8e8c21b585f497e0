// The machine window as the historical Enigma I, M3 and M4: published
// messages set up and typed as a person would, what the chamber shows for
// each model, and the model remembered in the settings file.

#include "MachineFixture.h"

#include "Image.h"
#include "ImageList.h"
#include "MachineSettings.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <array>
#include <memory>

namespace {

using TPlaces = std::array<int, 3>;

// A key as the chamber takes it: list items and window positions, slow to fast.
struct TWindowKey {
    int Model = 0;
    int Reflector = 0; // item of the reflector list
    TPlaces Rotors{};  // items of the rotor lists
    TPlaces Rings{};   // 1..26
    TPlaces Positions{};
    int Greek = -1; // item of the Greek wheel's list, -1 for three rotors
    int GreekRing = 1;
    int GreekPosition = 1;
    QString Plugs;
};

const char* const GreekEdge = "imgRotatorGreek";
const char* const GreekWindow = "imgGreekPosition";

// The example message of the Enigma I key instructions of 1930.
const TWindowKey Army1930{
    1, 0, {1, 0, 2}, {24, 13, 22}, {1, 2, 12}, -1, 1, 1, QStringLiteral("AM FI NV PS TU WZ")};
// The U-boat signal of 25 November 1942: Beta, II, IV, I; thin B; rings A A A V.
const TWindowKey Navy1942{3,          0,           {1, 3, 0},
                          {1, 1, 22}, {10, 14, 1}, 0,
                          1,          22,          QStringLiteral("AT BL DF GJ HM NW OP QY RZ VX")};

} // namespace

Q_DECLARE_METATYPE(TWindowKey)

class TestHistoric : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void publishedMessage_data();
    void publishedMessage();
    void doubleStepShowsInWindows();
    void chamberShowsModel_data();
    void chamberShowsModel();
    void modelRemembered();
    void ownMachineFileUnchanged();

  private:
    const TMachineSettings& Settings() const { return TMachineProbe::Settings(*Fixture->Machine); }
    template <typename T = QWidget> T* Part(const char* name) const {
        return Fixture->Part<T>(QString::fromLatin1(name));
    }
    // Chooses model, rotors, reflector and rings in the open chamber, closes
    // it and plugs the pairs under the flap.
    void SetUp(const TWindowKey& key) const;
    // Turns the edges until the windows show the key's start.
    void TurnToStart(const TWindowKey& key) const;
    QString TypeWithKeys(const QString& letters) const;

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TestHistoric::init() {
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    Fixture->OpenLid();
}

void TestHistoric::cleanup() {
    QVERIFY(!Fixture || Fixture->Errors.isEmpty());
    Fixture.reset();
    Dir.reset();
}

void TestHistoric::SetUp(const TWindowKey& key) const {
    Fixture->Click(QStringLiteral("imgLockBoltOpen"));
    Fixture->Choose("cbMachine", key.Model);
    if (key.Greek >= 0) {
        Fixture->Choose("cbRotatorGreek", key.Greek);
        Fixture->Choose("cbZRgreek", key.GreekRing - 1);
    }
    Fixture->Choose("cbReflector", key.Reflector);
    for (int place = 0; place < PlaceCount; ++place) {
        Fixture->Choose(TMachineFixture::RotorLists[place], key.Rotors[place]);
        Fixture->Choose(TMachineFixture::RingLists[place], key.Rings[place] - 1);
    }
    Fixture->Click(QStringLiteral("imgLockBoltClose"));
    Fixture->ToggleFlap();
    Fixture->Plug(key.Plugs);
    Fixture->ToggleFlap();
}

void TestHistoric::TurnToStart(const TWindowKey& key) const {
    for (int place = 0; place < PlaceCount; ++place)
        Fixture->TurnTo(place, key.Positions[place]);
    if (key.Greek < 0)
        return;
    while (TMachineFixture::Shown(Part(GreekWindow)) != key.GreekPosition)
        Fixture->Click(QString::fromLatin1(GreekEdge));
}

QString TestHistoric::TypeWithKeys(const QString& letters) const {
    const QString before = Fixture->Notes->Text();
    for (const QChar letter : letters)
        QTest::keyClick(Fixture->Machine.get(), letter.toLower().toLatin1());
    return Fixture->Notes->Text().mid(before.size());
}

void TestHistoric::publishedMessage_data() {
    QTest::addColumn<TWindowKey>("key");
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("plain");
    QTest::newRow("Enigma I, 1930")
        << Army1930
        << "GCDSEAHUGWTQGRKVLFGXUCALXVYMIGMMNMFDXTGNVHVRMMEVOUYFZSLRHDRRXFJWCFHUHMUNZEFRDISIKBGPM"
           "YVXUZ"
        << "FEINDLIQEINFANTERIEKOLONNEBEOBAQTETXANFANGSUEDAUSGANGBAERWALDEXENDEDREIKMOSTWAERTSNEU"
           "STADT";
    QTest::newRow("M4, 1942")
        << Navy1942
        << "NCZWVUSXPNYMINHZXMQXSFWXWLKJAHSHNMCOCCAKUQPMKCSMHKSEINJUSBLKIOSXCKUBHMLLXCSJUSRRDVKOHU"
           "LXWCCBGVLIYXEOAHXRHKKFVDREWEZLXOBAFGYUJQUKGRTVUKAMEURBVEKSUHHVOYHABCJWMAKLFKLMYFVNRIZ"
           "RVVRTKOFDANJMOLBGFFLEOPRGTFLVRHOWOPBEKVWMUQFMPWPARMFHAGKXIIBG"
        << "VONVONJLOOKSJHFFTTTEINSEINSDREIZWOYYQNNSNEUNINHALTXXBEIANGRIFFUNTERWASSERGEDRUECKTYW"
           "ABOSXLETZTERGEGNERSTANDNULACHTDREINULUHRMARQUANTONJOTANEUNACHTSEYHSDREIYZWOZWONULGR"
           "ADYACHTSMYSTOSSENACHXEKNSVIERMBFAELLTYNNNNNNOOOVIERYSICHTEINSNULL";
}

// Typed three ways: the notebook types the pasted message, then the keys are
// clicked one by one, then pressed on the computer's keyboard.
void TestHistoric::publishedMessage() {
    QFETCH(TWindowKey, key);
    QFETCH(QString, cipher);
    QFETCH(QString, plain);
    SetUp(key);
    TurnToStart(key);
    Fixture->TypeAutomatically(cipher);
    QCOMPARE(Fixture->Notes->Text(), plain);
    TurnToStart(key);
    QCOMPARE(Fixture->TypeWithMouse(cipher), plain);
    TurnToStart(key);
    QCOMPARE(TypeWithKeys(cipher), plain);
}

// Rotors I, II, III from A D U: the middle rotor, stepped onto its turnover
// E, steps again with the slow rotor at the next press.
void TestHistoric::doubleStepShowsInWindows() {
    SetUp({2, 0, {0, 1, 2}, {1, 1, 1}, {1, 4, 21}, -1, 1, 1, QString()});
    TurnToStart({2, 0, {0, 1, 2}, {1, 1, 1}, {1, 4, 21}, -1, 1, 1, QString()});
    const std::array<TPlaces, 3> expected = {{{1, 4, 22}, {1, 5, 23}, {2, 6, 24}}};
    const TImageList letters(QStringLiteral("imlRotorLetter"), QSize(35, 39));
    for (const TPlaces& after : expected) {
        Fixture->Click(TMachineFixture::Key(u'A'));
        for (int place = 0; place < PlaceCount; ++place) {
            const auto* window = Part<TImage>(TMachineFixture::Windows[place]);
            QCOMPARE(TMachineFixture::Shown(window), after[place]);
            QCOMPARE(window->Picture().toImage(), letters.Image(after[place] - 1).toImage());
        }
    }
}

void TestHistoric::chamberShowsModel_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("rotors");
    QTest::addColumn<QStringList>("reflectors");
    QTest::addColumn<QString>("firstRing");
    QTest::addColumn<bool>("greek");
    QTest::newRow("Divodo") << 0 << 5 << QStringList() << "01" << false;
    QTest::newRow("Enigma I") << 1 << 5 << QStringList{"UKW A", "UKW B", "UKW C"} << "01" << false;
    QTest::newRow("M3") << 2 << 8 << QStringList{"UKW B", "UKW C"} << "A" << false;
    QTest::newRow("M4") << 3 << 8 << QStringList{"UKW B dünn", "UKW C dünn"} << "A" << true;
}

// The lists offer what the model had; a historical rotor shows its turnover
// where the notch list was; the Greek wheel shows only on the M4.
void TestHistoric::chamberShowsModel() {
    QFETCH(int, model);
    QFETCH(int, rotors);
    QFETCH(QStringList, reflectors);
    QFETCH(QString, firstRing);
    QFETCH(bool, greek);
    Fixture->Click(QStringLiteral("imgLockBoltOpen"));
    // From the M3 with VI, VII, VIII: a model without them gets I..V back.
    Fixture->Choose("cbMachine", 2);
    for (int place = 0; place < PlaceCount; ++place)
        Fixture->Choose(TMachineFixture::RotorLists[place], 5 + place);
    Fixture->Choose("cbMachine", model);
    const auto& set = Settings();
    QCOMPARE(set.Model(), static_cast<TMachineModel>(model));
    QVERIFY(set.Rotors()[0] != set.Rotors()[1] && set.Rotors()[1] != set.Rotors()[2] &&
            set.Rotors()[0] != set.Rotors()[2]);
    QStringList shownReflectors;
    const auto* reflector = Part<QComboBox>("cbReflector");
    for (int k = 0; k < reflector->count(); ++k)
        shownReflectors << reflector->itemText(k);
    QCOMPARE(reflector->isVisible() ? shownReflectors : QStringList(), reflectors);
    for (int place = 0; place < PlaceCount; ++place) {
        const auto* list = Part<QComboBox>(TMachineFixture::RotorLists[place]);
        QCOMPARE(list->count(), rotors);
        QCOMPARE(list->currentIndex() + 1, set.Rotors()[place]);
        QCOMPARE(Part<QComboBox>(TMachineFixture::RingLists[place])->itemText(0), firstRing);
        QCOMPARE(Part<QComboBox>(TMachineFixture::NotchLists[place])->isVisible(), model == 0);
    }
    const auto* turnover = Part<QLabel>("lblTurnoverFast");
    QCOMPARE(turnover->isVisible(), model != 0);
    if (model == 2)
        QCOMPARE(turnover->text(), QStringLiteral("Z M")); // rotor VIII
    for (const char* name : {"cbRotatorGreek", "cbZRgreek"})
        QCOMPARE(Part(name)->isVisible(), greek);
    Fixture->Click(QStringLiteral("imgLockBoltClose"));
    for (const char* name : {GreekEdge, GreekWindow, "imgRotatorGreekSign"})
        QCOMPARE(Part(name)->isVisible(), greek);
    QCOMPARE(Part("imgReflector")->isVisible(), model != 0);
}

// Closed as the M4, the machine opens as the M4 again; chosen back to
// Divodo's own, it says so.
void TestHistoric::modelRemembered() {
    Fixture->Click(QStringLiteral("imgLockBoltOpen"));
    Fixture->Choose("cbMachine", 3);
    const QString ini = Dir->filePath(QStringLiteral("ENIGMA.INI"));
    for (const auto& [model, written] :
         {std::pair{3, QStringLiteral("Machine=M4")}, {0, QStringLiteral("Machine=Divodo")}}) {
        Fixture->Choose("cbMachine", model);
        Fixture->Machine->close();
        Fixture.reset();
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll()).contains(written));
        Fixture = std::make_unique<TMachineFixture>(Dir->path());
        QVERIFY(Fixture->Exposed);
        Fixture->OpenLid();
        QCOMPARE(Settings().Model(), static_cast<TMachineModel>(model));
        QCOMPARE(Part<QComboBox>("cbMachine")->currentIndex(), model);
        Fixture->Click(QStringLiteral("imgLockBoltOpen"));
    }
}

// A machine never switched writes only its place, as it always did.
void TestHistoric::ownMachineFileUnchanged() {
    Fixture->Click(QStringLiteral("imgLockBoltOpen"));
    Fixture->Machine->close();
    Fixture.reset();
    QFile file(Dir->filePath(QStringLiteral("ENIGMA.INI")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!QString::fromUtf8(file.readAll()).contains(QStringLiteral("Machine")));
}

QTEST_MAIN(TestHistoric)
#include "tst_historic.moc"
