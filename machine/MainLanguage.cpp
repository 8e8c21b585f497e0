#include "main.h"

#include "Image.h"
#include "codebook/KeyCodes.h"
#include "notebook/Notes.h"

#include <QLabel>

namespace {

enum class TWindow { Machine, Notebook, Codebook };
enum class TProperty { Hint, Caption, Field };

struct TLanguageRow {
    TWindow Window;
    const char* Target; // object name, a field of the machine window, or "" for the window
    TProperty Property;
    const char* Finnish;
    const char* German;
};

using enum TWindow;
using enum TProperty;

const TLanguageRow LanguageTable[] = {
    {Machine, "pnlRotatorOpen", Hint, "Sekoituskiekot", "Radkammer"},
    {Machine, "imgLockBoltClose", Hint, "Sulje kiekkokammio", "Radkammer schliessen"},
    {Machine, "imgLockBoltOpen", Hint, "Avaa kiekkokammio", "Radkammer öffnen"},
    {Machine, "lblRotator", Caption, "Nro:", " W:"},
    {Machine, "lblRotator", Hint, "Kiekot", "Walzen"},
    {Machine, "lblSlow", Caption, "Hidas", "Langsam"},
    {Machine, "lblMiddle", Caption, "Keski", "Mittle"},
    {Machine, "lblFast", Caption, "Nopea", "Schnell"},
    {Machine, "lblCode", Caption, "Koodi", "Der Kode"},
    {Machine, "lblZahlenRing", Caption, "R:", " Zr:"},
    {Machine, "lblZahlenRing", Hint, "Numerorenkaan suhde johdotuksiin", "Zahlenringrelation"},
    {Machine, "lblNotch", Caption, "K:", " K:"},
    {Machine, "lblNotch", Hint, "Kääntimet", "Knöpfe"},
    {Machine, "imgRotatorSlow", Hint, "HiiriVasen: +1,  HiiriOikea: -1",
     "MausLinks: +1,  MausRecht: -1"},
    {Machine, "imgRotatorMiddle", Hint, "HiiriVasen: +1,  HiiriOikea: -1",
     "MausLinks: +1,  MausRecht: -1"},
    {Machine, "imgRotatorFast", Hint, "HiiriVasen: +1,  HiiriOikea: -1",
     "MausLinks: +1,  MausRecht: -1"},
    {Machine, "imgSlowPosition", Hint, "Hitaan kiekon asento", "Position des langsames Rades"},
    {Machine, "imgMiddlePosition", Hint, "Keskikiekon asento", "Position des mittles Rades"},
    {Machine, "imgFastPosition", Hint, "Nopean kiekon asento", "Position des schnelles Rades"},
    {Machine, "imgRotatorSlowSign", Hint, "Hidas kiekko", "Langsam Rad"},
    {Machine, "imgRotatorMiddleSign", Hint, "Keskimmäinen kiekko", "Mittle Rad"},
    {Machine, "imgRotatorFastSign", Hint, "Nopea kiekko", "Schnell Rad"},
    {Machine, "HaltHint", Field, "Keskeytä prosessi!", "Halt Prozess!"},
    {Machine, "pnlKeyBoard", Hint, "Näppäimistö", "Tastatur"},
    {Machine, "pnlLampboard", Hint, "Lamppupaneeli", "Lampenprüfung"},
    {Machine, "pnlPlugboard", Hint, "Kytkentäpöytä", "Steckerplatte"},
    {Machine, "FlapOpenHint", Field, "Avaa päätylauta", "Klappe öffnen"},
    {Machine, "FlapCloseHint", Field, "Sulje päätylauta", "Klappe schliessen"},
    {Notebook, "", Caption, "Muistikirja", "Notizbuch"},
    {Notebook, "imgHeader", Hint, "Automaattikirjuri", "Autoschreiber"},
    {Notebook, "mmoMessage", Hint, "Viestialue", "Nachricht"},
    {Notebook, "imgFooter", Hint, "Äänekäs tai äänetön", "Laut oder lautlos"},
    {Notebook, "imgStamp", Hint, "Kieli (suomi tai saksa)", "Die Sprache"},
    {Codebook, "", Caption, "Koodikirja", "Schlüssel"},
    {Codebook, "imgRotator", Hint, "Kiekot", "Walzen"},
    {Codebook, "imgRingsetting", Hint, "Kiekkoasetukset / numerorengas",
     "Ringstellung / Zahlenring"},
    {Codebook, "imgNotch", Hint, "Kiekkoasetukset / kääntimet", "Ringstellung / Knöpfe"},
    {Codebook, "ImgPositionen", Hint, "Kiekkoasetukset / aloituspositiot",
     "Ringstellung / Positionen"},
    {Codebook, "imgPlugboard", Hint, "Kytkentäpöydän asetukset", "Steckerverbindungen"},
    {Codebook, "cmdSave", Hint, "Lisää/päivitä", "Aufnehmen/erneuert"},
    {Codebook, "cmdDelete", Hint, "Poista", "Streichen"},
    {Codebook, "lbxKeyCodes", Hint, "Sisällysluettelo", "Inhalt"},
};

struct TFieldRow {
    const char* Name;
    QString TfrmMain::*Field;
};

const TFieldRow FieldRows[] = {
    {"HaltHint", &TfrmMain::HaltHint},
    {"FlapOpenHint", &TfrmMain::FlapOpenHint},
    {"FlapCloseHint", &TfrmMain::FlapCloseHint},
};

// The control of that name in the window; the window itself for "".
QWidget* Target(QWidget* window, const QString& name) {
    if (!window || name.isEmpty())
        return window;
    return window->findChild<QWidget*>(name);
}

void SetText(QWidget* control, TProperty property, const QString& text) {
    if (property == Hint) {
        control->setToolTip(text);
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else
        control->setWindowTitle(text);
}

} // namespace

void TfrmMain::SetLanguage(int language) {
    Language = language;
    const bool german = language == 1;
    QWidget* windows[] = {this, frmNotes, frmKeyCodes};
    for (const auto& row : LanguageTable) {
        const QString text = QString::fromUtf8(german ? row.German : row.Finnish);
        if (row.Property == Field) {
            for (const auto& field : FieldRows) {
                if (qstrcmp(field.Name, row.Target) == 0)
                    this->*field.Field = text;
            }
            continue;
        }
        QWidget* window = windows[static_cast<int>(row.Window)];
        if (QWidget* control = Target(window, QString::fromUtf8(row.Target)))
            SetText(control, row.Property, text);
    }
    imgLathBottom->setToolTip(imgLathBottom->Tag == 1 ? FlapCloseHint : FlapOpenHint);
    for (QWidget* window : windows) {
        if (window)
            window->repaint();
    }
}
