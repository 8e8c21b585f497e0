// Key sheets: the machine's settings as a sheet, and a sheet set on the
// machine: Divodo's own sheet's lists as if the user had made each choice, a
// historical sheet whole or not at all. The sheets are read and applied by
// the settings core, the same code the batch mode applies a sheet with.

#include "main.h"

#include "ErrorReport.h"
#include "Keyboard.h"
#include "PlugboardView.h"
#include "RotorPanel.h"
#include "Utf8.h"

#include <QDate>

#include <string>

TKeySheet TfrmMain::KeySheet() const {
    return ComposeKeySheet(Settings);
}

QString TfrmMain::KeySheetName() const {
    const QString name = Rotors->CodeText();
    if (TrimName(name.toStdString()).empty())
        return QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    return name;
}

void TfrmMain::ApplyKeySheet(const QString& name, const TKeySheet& lists) {
    const auto shownName = QString::fromStdString(std::string(TrimName(name.toStdString())));
    // The cables are drawn on the board whether or not the flap shows it, so
    // the flap keeps its state throughout.
    if (IsHistoricSheet(lists)) {
        ApplyHistoricSheet(lists, Settings);
        ShowKeySheetName(shownName);
    } else {
        ShowKeySheetName(shownName);
        // The sheet applies as far as its values go, as it always has; the
        // value that stopped it is for the developer.
        if (const auto failed = ApplyLeniently([&] { ApplySheetLists(lists, Settings); }))
            qCWarning(lcDivodo) << "key sheet" << shownName << failed->Key.c_str()
                                << failed->what();
    }
    Rotors->Show(Settings);
    Plugboard->Show(Settings);
    Keyboard->ForgetHeldKey();
    SyncKernel();
}

void TfrmMain::ShowKeySheetName(const QString& name) {
    Rotors->SetCodeText(name);
}
