// Long use of the three windows offscreen, run under AddressSanitizer and
// LeakSanitizer in the sanitizer build: thousands of key presses with the
// click off, plug and unplug cycles, key sheets stored, applied and deleted,
// automatic typing runs halted halfway, the language switched, the lid and the
// chamber opened and closed. Nothing reports an error, every letter is the one
// a kernel of the same settings gives, and the codebook file ends up holding
// exactly the sheets stored and not deleted.
#include "IniFile.h"
#include "KernelFixture.h"
#include "MachineFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <iterator>
#include <map>
#include <memory>

namespace {

QByteArray LettersOf(const QString& text) {
    QByteArray letters;
    for (const QChar c : text) {
        if (c >= u'A' && c <= u'Z')
            letters += static_cast<char>(c.unicode());
    }
    return letters;
}

} // namespace

class TSoakTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void keyPressesLanguageLidAndChamber();
    void plugAndUnplug();
    void keySheetsStoredAppliedDeleted();
    void automaticTypingWithHalts();

  private:
    QWidget* Notebook(const char* name) const;
    QListWidget* SheetList() const;
    void PressKeys(int count, QByteArray& typed) const;
    void ToggleLid() const;
    void ToggleChamber() const;
    void SwitchLanguage() const;

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TSoakTest::init() {
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path() + u'/');
    QVERIFY(Fixture->Exposed);
    Fixture->OpenLid();
}

void TSoakTest::cleanup() {
    QVERIFY2(Fixture->Errors.isEmpty(), qPrintable(Fixture->Errors.join(u'\n')));
    Fixture.reset();
    Dir.reset();
}

QWidget* TSoakTest::Notebook(const char* name) const {
    auto* part = Fixture->Notes->findChild<QWidget*>(QString::fromLatin1(name));
    if (!part)
        qFatal("the notebook has no part %s", name);
    return part;
}

QListWidget* TSoakTest::SheetList() const {
    auto* list = Fixture->KeyCodes->findChild<QListWidget*>(QStringLiteral("lbxKeyCodes"));
    if (!list)
        qFatal("the codebook has no sheet list");
    return list;
}

// Never the same key twice in a row: that would be a held key's repeat.
void TSoakTest::PressKeys(int count, QByteArray& typed) const {
    static const QByteArray keys = "QWERTZUIOASDFGHJKPYXCVBNML";
    for (int n = 0; n < count; ++n) {
        const char letter = keys[typed.size() % keys.size()];
        QTest::keyClick(Fixture->Machine.get(), Qt::Key(Qt::Key_A + letter - 'A'));
        typed += letter;
    }
}

// A double-click on the lampboard closes the lid, a click on the lid opens it.
void TSoakTest::ToggleLid() const {
    QTest::mouseDClick(Fixture->Part(QStringLiteral("pnlLampboard")), Qt::LeftButton);
    Fixture->OpenLid();
}

void TSoakTest::ToggleChamber() const {
    Fixture->Click(QStringLiteral("imgLockBoltOpen"));
    Fixture->Click(QStringLiteral("imgLockBoltClose"));
}

void TSoakTest::SwitchLanguage() const {
    QTest::mouseClick(Notebook("imgStamp"), Qt::LeftButton);
}

void TSoakTest::keyPressesLanguageLidAndChamber() {
    QByteArray typed;
    QByteArray shown;
    for (int round = 1; round <= 20; ++round) {
        PressKeys(500, typed);
        SwitchLanguage();
        if (round % 4 == 1)
            ToggleLid();
        if (round % 4 == 3)
            ToggleChamber();
        // The user starts a fresh page now and then.
        if (round % 4 == 0) {
            shown += LettersOf(Fixture->Notes->Text());
            Fixture->Notes->SetText(QString());
        }
    }
    QCOMPARE(typed.size(), 10000);
    // Twenty steps through three languages, from Finnish: English.
    QCOMPARE(Fixture->Machine->Language(), 2);
    TReferenceKernel reference(Dir->path());
    QCOMPARE(shown, reference.Type(typed));
}

void TSoakTest::plugAndUnplug() {
    // Each cycle plugs a cable and pulls it out again by either end.
    Fixture->ToggleFlap();
    for (int n = 0; n < 1000; ++n) {
        const int a = n % SocketCount;
        const int b = (a + 1 + n / SocketCount % (SocketCount - 1)) % SocketCount;
        Fixture->Click(TMachineFixture::Socket(a + 1));
        Fixture->Click(TMachineFixture::Socket(b + 1));
        Fixture->Click(TMachineFixture::Socket((n % 2 == 0 ? a : b) + 1));
    }
    // Then one cable stays, and the keys go through it.
    Fixture->Click(TMachineFixture::Socket(1));
    Fixture->Click(TMachineFixture::Socket(11));
    Fixture->ToggleFlap();
    TMachineSettings expected;
    expected.ClickSocket(0);
    expected.ClickSocket(10);
    QCOMPARE(TMachineProbe::Settings(*Fixture->Machine).Partners(), expected.Partners());
    QByteArray typed;
    PressKeys(52, typed);
    TReferenceKernel reference(Dir->path());
    expected.PushInto(reference.Kernel);
    QCOMPARE(LettersOf(Fixture->Notes->Text()), reference.Type(typed));
}

void TSoakTest::keySheetsStoredAppliedDeleted() {
    auto* name = Fixture->Part<QLineEdit>(QStringLiteral("edtCodeId"));
    auto* list = SheetList();
    const auto click = [list](const QString& sheet) {
        const auto found = list->findItems(sheet, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(sheet));
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    };
    QRandomGenerator random(14);
    std::map<QString, TTriple> kept; // name -> rotor positions stored
    for (int n = 0; n < 200; ++n) {
        // A fresh setting of the rotors, stored under a new name with the
        // chamber open, as a user does.
        for (int turns = random.bounded(1, 30); turns > 0; --turns)
            Fixture->Click(QStringLiteral("imgRotatorFast"));
        Fixture->Click(QString::fromLatin1(n % 2 ? "imgRotatorMiddle" : "imgRotatorSlow"));
        Fixture->Click(QStringLiteral("imgLockBoltOpen"));
        const QString sheet = QStringLiteral("Sheet %1").arg(n);
        name->setText(sheet);
        QTest::mouseClick(Fixture->KeyCodes->findChild<QWidget*>(QStringLiteral("cmdSave")),
                          Qt::LeftButton);
        kept[sheet] = TMachineProbe::Settings(*Fixture->Machine).Positions();

        // An earlier sheet applied: the rotors turn to what it holds.
        auto chosen = kept.begin();
        std::advance(chosen, random.bounded(static_cast<int>(kept.size())));
        click(chosen->first);
        QCOMPARE(TMachineProbe::Settings(*Fixture->Machine).Positions(), chosen->second);
        // Every third cycle that sheet is deleted again.
        if (n % 3 == 2) {
            QTest::mouseClick(Fixture->KeyCodes->findChild<QWidget*>(QStringLiteral("cmdDelete")),
                              Qt::LeftButton);
            kept.erase(chosen);
        }
        Fixture->Click(QStringLiteral("imgLockBoltClose"));
        if (n % 50 == 49)
            SwitchLanguage();
    }
    QStringList expected;
    for (const auto& [sheet, positions] : kept)
        expected << sheet;
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text();
    listed.sort();
    QCOMPARE(listed, expected); // "Sheet 1" < "Sheet 10" < "Sheet 2" in both
    QStringList inFile;
    const TIniFile file(Dir->filePath(QStringLiteral("EnigmaKeys.txt")).toStdString());
    for (const auto& section : file.Load().SectionNames())
        inFile << QString::fromStdString(section);
    inFile.sort();
    QCOMPARE(inFile, expected);
}

void TSoakTest::automaticTypingWithHalts() {
    QRandomGenerator random(14);
    TReferenceKernel reference(Dir->path());
    int halted = 0;
    for (int run = 0; run < 50; ++run) {
        QString text;
        for (int n = random.bounded(20, 80); n > 0; --n)
            text += n % 6 == 0 ? QChar(u' ') : QChar(u'A' + random.bounded(26));
        text = text.trimmed();
        // Every other run is halted somewhere inside, before the character
        // that follows a typed letter.
        const qsizetype haltAt = run % 2 ? random.bounded(1, int(text.size())) : text.size();
        qsizetype stop = text.size();
        Fixture->TypeAutomatically(text, [&](qsizetype next) {
            if (next < haltAt || stop < text.size())
                return;
            stop = next;
            ++halted;
            Fixture->Click(QStringLiteral("imgHalt"));
        });
        const QString expected = reference.Type(text.left(stop)) + text.mid(stop);
        QCOMPARE(Fixture->Notes->Text(), expected);
        if (run % 5 == 4) {
            ToggleChamber();
            ToggleLid();
            SwitchLanguage();
        }
    }
    QCOMPARE(halted, 25);
}

QTEST_MAIN(TSoakTest)
#include "tst_soak.moc"
