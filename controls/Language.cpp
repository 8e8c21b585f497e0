#include "Language.h"

#include "ErrorReport.h"

#include <QLabel>
#include <QWidget>

namespace {

using enum TTextWindow;
using enum TTextProperty;

const TLanguageRow Rows[] = {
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
    {Machine, "imgRotatorGreek", Hint, "HiiriVasen: +1,  HiiriOikea: -1",
     "MausLinks: +1,  MausRecht: -1"},
    {Machine, "imgGreekPosition", Hint, "Neljännen kiekon asento", "Position der Griechenwalze"},
    {Machine, "imgRotatorGreekSign", Hint, "Neljäs kiekko", "Griechenwalze"},
    {Machine, "imgReflector", Hint, "Kääntötela", "Umkehrwalze"},
    {Machine, "cbMachine", Hint, "Konemalli", "Maschinenmodell"},
    {Machine, "cbReflector", Hint, "Kääntötela", "Umkehrwalze"},
    {Machine, "cbRotatorGreek", Hint, "Neljäs kiekko: Beta tai Gamma",
     "Griechenwalze: Beta oder Gamma"},
    {Machine, "cbZRgreek", Hint, "Neljännen kiekon numerorengas", "Zahlenring der Griechenwalze"},
    {Machine, "lblTurnoverSlow", Hint, "Hitaan kiekon kääntökohta",
     "Übertragskerbe des langsames Rades"},
    {Machine, "lblTurnoverMiddle", Hint, "Keskikiekon kääntökohta",
     "Übertragskerbe des mittles Rades"},
    {Machine, "lblTurnoverFast", Hint, "Nopean kiekon kääntökohta",
     "Übertragskerbe des schnelles Rades"},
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
    {Notebook, "imgGroups", Hint, "Kirjainryhmät: ei, 5 tai 4",
     "Buchstabengruppen: keine, 5 oder 4"},
    {Notebook, "GroupsNone", Field, "Ei kirjainryhmiä", "Keine Gruppen"},
    {Notebook, "GroupsFive", Field, "Viiden kirjaimen ryhmät", "Fünfergruppen"},
    {Notebook, "GroupsFour", Field, "Neljän kirjaimen ryhmät", "Vierergruppen"},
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

// The control of that name in the window; the window itself for "".
QWidget* Target(QWidget& window, const char* name) {
    if (*name == '\0')
        return &window;
    return window.findChild<QWidget*>(QString::fromUtf8(name));
}

void SetText(QWidget& control, TTextProperty property, const QString& text) {
    if (property == Hint) {
        control.setToolTip(text);
        // Not every control's accessible face falls back on its hint.
        control.setAccessibleDescription(text);
        return;
    }
    auto* label = qobject_cast<QLabel*>(&control);
    if (!label) {
        control.setWindowTitle(text);
        return;
    }
    label->setText(text);
    // A label keeps the width it was first shown with; the other language's
    // caption may be longer.
    label->adjustSize();
}

} // namespace

std::span<const TLanguageRow> LanguageRows() {
    return Rows;
}

QString LanguageText(const TLanguageRow& row, int language) {
    return QString::fromUtf8(language == 1 ? row.German : row.Finnish);
}

QString LanguageText(TTextWindow which, const char* target, int language) {
    for (const auto& row : Rows) {
        if (row.Window == which && qstrcmp(row.Target, target) == 0)
            return LanguageText(row, language);
    }
    return QString();
}

void ApplyLanguage(QWidget& window, TTextWindow which, int language) {
    for (const auto& row : Rows) {
        if (row.Window != which || row.Property == Field)
            continue;
        QWidget* control = Target(window, row.Target);
        if (!control) {
            qCWarning(lcDivodo, "%s has no control %s for its text",
                      qPrintable(window.objectName()), row.Target);
            continue;
        }
        SetText(*control, row.Property, LanguageText(row, language));
    }
}
