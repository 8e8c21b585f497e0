// Long use of the real windows offscreen (run under the sanitizers in CI):
// thousands of key presses, plug and unplug cycles, the chamber opened and
// closed, the language switched. Nothing reports an error, and the notebook
// holds exactly the letters a kernel of the same settings gives.
#include "KernelFixture.h"
#include "MachineFixture.h"

#include <QTemporaryDir>

class TSoakTest : public QObject {
    Q_OBJECT

  private slots:
    void longUse();
};

void TSoakTest::longUse() {
    QTemporaryDir dir;
    TMachineFixture fixture(dir.path());
    fixture.OpenLid();
    const QByteArray letters = "QWERTZUIOASDFGHJKPYXCVBNML";
    QByteArray typed;
    for (int n = 0; n < 10000; ++n) {
        // Never the same key twice in a row: that would be a held key's repeat.
        const char letter = letters[n % letters.size()];
        QTest::keyClick(fixture.Machine.get(), Qt::Key(Qt::Key_A + letter - 'A'));
        typed += letter;
        if (n % 500 == 0)
            fixture.Machine->SetLanguage(n / 500 % 2);
    }

    fixture.ToggleFlap();
    for (int n = 0; n < 1000; ++n) {
        const int a = 1 + n % 26;
        const int b = 1 + (n + 7) % 26;
        fixture.Click(TMachineFixture::Socket(a));
        fixture.Click(TMachineFixture::Socket(b));
        fixture.Click(TMachineFixture::Socket(a));
    }
    fixture.ToggleFlap();
    for (int n = 0; n < 100; ++n) {
        fixture.Click(QStringLiteral("imgLockBoltOpen"));
        fixture.Click(QStringLiteral("imgLockBoltClose"));
    }
    QVERIFY2(fixture.Errors.isEmpty(), qPrintable(fixture.Errors.join('\n')));

    TEnigmaKernel kernel(dir.path().toStdString());
    kernel.SetZahlenRingSlow(1);
    kernel.SetZahlenRingMiddle(1);
    kernel.SetZahlenRingFast(1);
    QString shown;
    for (const QChar c : fixture.Notes->Text()) {
        if (c.isLetter())
            shown += c;
    }
    QCOMPARE(shown.toLatin1(), Type(kernel, typed));
}

QTEST_MAIN(TSoakTest)
#include "tst_soak.moc"
