<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi_FI">
<context>
    <name>TErrorReport</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Tiedostoon %1 ei voi kirjoittaa</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Tuntematon virhe</translation>
    </message>
</context>
<context>
    <name>TPathView</name>
    <message>
        <source>Slow</source>
        <translation>Hidas</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Keski</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Nopea</translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation>Neljäs</translation>
    </message>
    <message>
        <source>Press a key: the path of its current shows here.</source>
        <translation>Paina näppäintä: sen virran kulku näkyy tässä.</translation>
    </message>
    <message>
        <source>Current path</source>
        <translation>Virran kulku</translation>
    </message>
    <message>
        <source>Reflector</source>
        <translation>Kääntötela</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Tulo</translation>
    </message>
    <message>
        <source>Plugboard</source>
        <translation>Kytkentäpöytä</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Näppäimistö</translation>
    </message>
    <message>
        <source>Lamps</source>
        <translation>Lamput</translation>
    </message>
    <message>
        <source>Double step</source>
        <translation>Kaksoisaskel</translation>
    </message>
    <message>
        <source>Stepped</source>
        <translation>Askelsi</translation>
    </message>
    <message>
        <source>Never steps</source>
        <translation>Ei askella</translation>
    </message>
    <message>
        <source>Notch %1</source>
        <translation>Kääntökohta %1</translation>
    </message>
    <message>
        <source>Turnover %1</source>
        <translation>Kääntökohta %1</translation>
    </message>
    <message>
        <source>key</source>
        <translation>näppäin</translation>
    </message>
    <message>
        <source>lamp</source>
        <translation>lamppu</translation>
    </message>
</context>
<context>
    <name>TRotorPanel</name>
    <message>
        <source>Turnovers of the rotors</source>
        <translation>Kiekkojen kääntökohdat</translation>
    </message>
    <message>
        <source>Notches</source>
        <translation>Kääntimet</translation>
    </message>
</context>
<context>
    <name>TSheetFault</name>
    <message>
        <source>or</source>
        <translation>tai</translation>
    </message>
    <message>
        <source>missing: expected one number 1-%1</source>
        <translation>puuttuu: odotettiin yhtä lukua 1-%1</translation>
    </message>
    <message>
        <source>missing: expected %1 numbers 1-%2 separated by commas</source>
        <translation>puuttuu: odotettiin %1 lukua 1-%2 pilkuin erotettuina</translation>
    </message>
    <message>
        <source>expected one number 1-%1</source>
        <translation>odotettiin yhtä lukua 1-%1</translation>
    </message>
    <message>
        <source>expected %1 numbers 1-%2 separated by commas</source>
        <translation>odotettiin %1 lukua 1-%2 pilkuin erotettuina</translation>
    </message>
    <message>
        <source>missing: expected %1</source>
        <translation>puuttuu: odotettiin %1</translation>
    </message>
    <message>
        <source>expected %1</source>
        <translation>odotettiin %1</translation>
    </message>
    <message>
        <source>the %1 takes %2</source>
        <translation>%1 ottaa vain %2</translation>
    </message>
    <message>
        <source>the %1 had no rotor %2</source>
        <translation>koneessa %1 ei ollut kiekkoa %2</translation>
    </message>
    <message>
        <source>rotor %1 is used twice</source>
        <translation>kiekko %1 on käytössä kahdesti</translation>
    </message>
    <message>
        <source>socket %1 is joined to %2, which is not joined back</source>
        <translation>liitin %1 on kytketty liittimeen %2, jota ei ole kytketty takaisin</translation>
    </message>
    <message>
        <source>socket %1 is joined to %2, which is no socket</source>
        <translation>liitin %1 on kytketty liittimeen %2, jota ei ole</translation>
    </message>
    <message>
        <source>the %1 had no Greek wheel</source>
        <translation>koneessa %1 ei ollut neljättä kiekkoa</translation>
    </message>
    <message>
        <source>given twice</source>
        <translation>annettu kahdesti</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>sisältää ohjausmerkin</translation>
    </message>
</context>
<context>
    <name>TfrmKeyCodes</name>
    <message>
        <source>Key sheet %1 was not applied: %2</source>
        <translation>Avainlehteä %1 ei otettu käyttöön: %2</translation>
    </message>
    <message>
        <source>Key sheet %1 was stored as %2, replacing the sheet of that name.</source>
        <translation>Avainlehti %1 tallennettiin nimellä %2 samannimisen lehden tilalle.</translation>
    </message>
    <message>
        <source>Key sheet %1 was stored as %2.</source>
        <translation>Avainlehti %1 tallennettiin nimellä %2.</translation>
    </message>
    <message>
        <source>No key sheet is selected.</source>
        <translation>Avainlehteä ei ole valittu.</translation>
    </message>
    <message>
        <source>Codebook</source>
        <translation>Koodikirja</translation>
    </message>
    <message>
        <source>Rotors</source>
        <translation>Kiekot</translation>
    </message>
    <message>
        <source>Rotor settings / ring settings</source>
        <translation>Kiekkoasetukset / numerorengas</translation>
    </message>
    <message>
        <source>Rotor settings / notches</source>
        <translation>Kiekkoasetukset / kääntimet</translation>
    </message>
    <message>
        <source>Rotor settings / start positions</source>
        <translation>Kiekkoasetukset / aloituspositiot</translation>
    </message>
    <message>
        <source>Plugboard settings</source>
        <translation>Kytkentäpöydän asetukset</translation>
    </message>
    <message>
        <source>Add/update</source>
        <translation>Lisää/päivitä</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Poista</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sisällysluettelo</translation>
    </message>
    <message>
        <source>the codebook file no longer holds it</source>
        <translation>koodikirjan tiedostossa sitä ei enää ole</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Open the flap</source>
        <translation>Avaa päätylauta</translation>
    </message>
    <message>
        <source>Close the flap</source>
        <translation>Sulje päätylauta</translation>
    </message>
    <message>
        <source>Halt the process!</source>
        <translation>Keskeytä prosessi!</translation>
    </message>
    <message>
        <source>Left click: +1,  right click: -1</source>
        <translation>HiiriVasen: +1,  HiiriOikea: -1</translation>
    </message>
    <message>
        <source>Rotor chamber</source>
        <translation>Sekoituskiekot</translation>
    </message>
    <message>
        <source>Close the rotor chamber</source>
        <translation>Sulje kiekkokammio</translation>
    </message>
    <message>
        <source>Open the rotor chamber</source>
        <translation>Avaa kiekkokammio</translation>
    </message>
    <message>
        <source>No.:</source>
        <translation>Nro:</translation>
    </message>
    <message>
        <source>Rotors</source>
        <translation>Kiekot</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Hidas</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Keski</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Nopea</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Koodi</translation>
    </message>
    <message>
        <source>R:</source>
        <translation>R:</translation>
    </message>
    <message>
        <source>Ring setting against the wiring</source>
        <translation>Numerorenkaan suhde johdotuksiin</translation>
    </message>
    <message>
        <source>N:</source>
        <translation>K:</translation>
    </message>
    <message>
        <source>Position of the slow rotor</source>
        <translation>Hitaan kiekon asento</translation>
    </message>
    <message>
        <source>Position of the middle rotor</source>
        <translation>Keskikiekon asento</translation>
    </message>
    <message>
        <source>Position of the fast rotor</source>
        <translation>Nopean kiekon asento</translation>
    </message>
    <message>
        <source>Slow rotor</source>
        <translation>Hidas kiekko</translation>
    </message>
    <message>
        <source>Middle rotor</source>
        <translation>Keskimmäinen kiekko</translation>
    </message>
    <message>
        <source>Fast rotor</source>
        <translation>Nopea kiekko</translation>
    </message>
    <message>
        <source>Position of the fourth rotor</source>
        <translation>Neljännen kiekon asento</translation>
    </message>
    <message>
        <source>Fourth rotor</source>
        <translation>Neljäs kiekko</translation>
    </message>
    <message>
        <source>Reflector</source>
        <translation>Kääntötela</translation>
    </message>
    <message>
        <source>Machine model</source>
        <translation>Konemalli</translation>
    </message>
    <message>
        <source>Fourth rotor: Beta or Gamma</source>
        <translation>Neljäs kiekko: Beta tai Gamma</translation>
    </message>
    <message>
        <source>Ring setting of the fourth rotor</source>
        <translation>Neljännen kiekon numerorengas</translation>
    </message>
    <message>
        <source>Turnover of the slow rotor</source>
        <translation>Hitaan kiekon kääntökohta</translation>
    </message>
    <message>
        <source>Turnover of the middle rotor</source>
        <translation>Keskikiekon kääntökohta</translation>
    </message>
    <message>
        <source>Turnover of the fast rotor</source>
        <translation>Nopean kiekon kääntökohta</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Näppäimistö</translation>
    </message>
    <message>
        <source>Lampboard</source>
        <translation>Lamppupaneeli</translation>
    </message>
    <message>
        <source>Plugboard</source>
        <translation>Kytkentäpöytä</translation>
    </message>
    <message>
        <source>The current&apos;s path through the machine</source>
        <translation>Virran kulku koneen läpi</translation>
    </message>
    <message>
        <source>Open the lid</source>
        <translation>Avaa kansi</translation>
    </message>
</context>
<context>
    <name>TfrmNotes</name>
    <message>
        <source>No letter groups</source>
        <translation>Ei kirjainryhmiä</translation>
    </message>
    <message>
        <source>Groups of five letters</source>
        <translation>Viiden kirjaimen ryhmät</translation>
    </message>
    <message>
        <source>Groups of four letters</source>
        <translation>Neljän kirjaimen ryhmät</translation>
    </message>
    <message>
        <source>Notebook</source>
        <translation>Muistikirja</translation>
    </message>
    <message>
        <source>Automatic typist</source>
        <translation>Automaattikirjuri</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Viestialue</translation>
    </message>
    <message>
        <source>Sound on or off</source>
        <translation>Äänekäs tai äänetön</translation>
    </message>
    <message>
        <source>Language (Finnish, German or English)</source>
        <translation>Kieli (suomi, saksa tai englanti)</translation>
    </message>
    <message>
        <source>Letter groups: none, 5 or 4</source>
        <translation>Kirjainryhmät: ei, 5 tai 4</translation>
    </message>
</context>
<context>
    <name>TfrmPath</name>
    <message>
        <source>Current path</source>
        <translation>Virran kulku</translation>
    </message>
</context>
</TS>
