// Key sheets: the machine's settings as five comma lists, and a sheet's
// lists set on the machine as if the user had made each choice. The lists are read and applied by
// the settings core, the same code the batch mode applies a sheet with.

#include "main.h"

#include "Image.h"
#include "Keyboard.h"
#include "PlugboardView.h"
#include "Utf8.h"

#include <QDate>
#include <QLineEdit>

#include <exception>
#include <string>

TKeySheet TfrmMain::KeySheet() const {
    return ComposeKeySheet(Settings);
}

QString TfrmMain::KeySheetName() const {
    const QString name = edtCodeId->text();
    if (TrimName(name.toStdString()).empty())
        return QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    return name;
}

void TfrmMain::ApplyKeySheet(const QString& name, const TKeySheet& lists) {
    // The cables are drawn on the board whether or not the flap shows it, so
    // the flap keeps its state throughout.
    ApplyLeniently([&] {
        ShowKeySheetName(QString::fromStdString(std::string(TrimName(name.toStdString()))));
        ApplySheetLists(lists, Settings);
    });
    ShowRotorSettings();
    for (TImage* sign : Signs)
        sign->repaint();
    Plugboard->Show(Settings);
    Keyboard->ForgetHeldKey();
    SyncKernel();
}

void TfrmMain::ShowKeySheetName(const QString& name) {
    edtCodeId->setText(name);
}

bool TfrmMain::NextListNumber(QString& list, qint32& value, qint32 defaultValue) {
    const std::string text = list.toStdString();
    std::string_view rest = text;
    const bool found = ::NextListNumber(rest, value, defaultValue);
    list = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
    return found;
}
