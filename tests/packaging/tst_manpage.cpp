// The manual page against the program: every key the windows write into
// ENIGMA.INI is named where the page describes that file, and each one-line
// example prints what its comment says.

#include "DivodoApp.h"
#include "IniText.h"
#include "KeySheet.h"
#include "Windows.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString ManPage() {
    QFile page(QStringLiteral(DIVODO_MAN_PAGE));
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// The page's text from the line `from` up to the next line that begins with
// `to`, its escaped dashes plain.
QString Between(const QString& page, const QString& from, const QString& to) {
    const qsizetype start = page.indexOf(u'\n' + from + u'\n');
    if (start < 0)
        return QString();
    const qsizetype end = page.indexOf(u'\n' + to, start + from.size() + 2);
    return page.mid(start, end < 0 ? -1 : end - start).replace(QStringLiteral("\\-"), u"-"_qs);
}

// The M4 of the U-boat signal of 25 November 1942, as a codebook sheet.
const char* const SheetM4 =
    "[1942]\nMachine=M4\nGreek wheel=beta\nGreek ring=1\nGreek position=22\n"
    "Reflector=B thin\nRotator=2,4,1,\nNumber ring=1,1,22,\nPosition=10,14,1,\n"
    "Plugboard=20,12,3,6,5,4,10,13,9,7,11,2,8,23,16,15,25,26,19,1,21,24,14,22,17,18,\n";

} // namespace

class TestManPage : public QObject {
    Q_OBJECT
  private slots:
    void settingsFileKeysAreNamed();
    void examplesPrintWhatTheySay();
};

// The windows closed as a historical machine, with the path window open,
// write every key they own.
void TestManPage::settingsFileKeysAreNamed() {
    QTemporaryDir folder;
    {
        TWindows windows;
        windows.Create(QFile::encodeName(folder.path()).toStdString());
        windows.Machine->ApplyKeySheet(QStringLiteral("1942"),
                                       ReadKeySheet(TIniText(SheetM4), "1942"));
        windows.Path->show();
        QVERIFY(windows.Machine->close());
    }
    QFile ini(folder.filePath(QStringLiteral("ENIGMA.INI")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(ini.readAll());
    QVERIFY2(written.contains(QStringLiteral("Machine=M4")), qPrintable(written));
    QVERIFY2(written.contains(QStringLiteral("PathLeft=")), qPrintable(written));
    const QString files = Between(ManPage(), QStringLiteral(".SH FILES"), QStringLiteral(".SH"));
    const QString described =
        Between(files, QStringLiteral(".I ENIGMA.INI"), QStringLiteral(".TP"));
    QVERIFY(!described.isEmpty());
    static const QRegularExpression keyOrSection(QStringLiteral("^(?:\\[(\\w+)\\]|(\\w+)=)"),
                                                 QRegularExpression::MultilineOption);
    for (auto match = keyOrSection.globalMatch(written); match.hasNext();) {
        const auto found = match.next();
        const QString name = found.captured(1).isEmpty() ? found.captured(2) : found.captured(1);
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(name));
        QVERIFY2(described.contains(word), qPrintable(name + " is not named"));
    }
}

void TestManPage::examplesPrintWhatTheySay() {
    const QString examples =
        Between(ManPage(), QStringLiteral(".SH EXAMPLES"), QStringLiteral(".SH"));
    static const QRegularExpression example(QStringLiteral("^(echo [^#\\n]*)# prints (\\S+)$"),
                                            QRegularExpression::MultilineOption);
    QTemporaryDir folder;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"),
               QStringLiteral(DIVODO_PROGRAM_FOLDER ":") + env.value(QStringLiteral("PATH")));
    int count = 0;
    for (auto match = example.globalMatch(examples); match.hasNext(); ++count) {
        const auto found = match.next();
        QProcess shell;
        shell.setProcessEnvironment(env);
        shell.setWorkingDirectory(folder.path());
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), found.captured(1)});
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(), found.captured(2));
    }
    QVERIFY(count > 0);
}

int main(int argc, char** argv) {
    TDivodoApp app(argc, argv);
    TestManPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_manpage.moc"
