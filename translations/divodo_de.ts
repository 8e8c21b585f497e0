<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TErrorReport</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TPathView</name>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation>Vierte</translation>
    </message>
    <message>
        <source>Press a key: the path of its current shows here.</source>
        <translation>Drücken Sie eine Taste: hier zeigt sich der Weg ihres Stroms.</translation>
    </message>
    <message>
        <source>Current path</source>
        <translation>Stromweg</translation>
    </message>
    <message>
        <source>Reflector</source>
        <translation>Umkehrwalze</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>ETW</translation>
    </message>
    <message>
        <source>Plugboard</source>
        <translation>Steckerbrett</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Lamps</source>
        <translation>Lampen</translation>
    </message>
    <message>
        <source>Double step</source>
        <translation>Doppelschritt</translation>
    </message>
    <message>
        <source>Stepped</source>
        <translation>Geschaltet</translation>
    </message>
    <message>
        <source>Never steps</source>
        <translation>Steht fest</translation>
    </message>
    <message>
        <source>Notch %1</source>
        <translation>Kerbe %1</translation>
    </message>
    <message>
        <source>Turnover %1</source>
        <translation>Übertrag %1</translation>
    </message>
    <message>
        <source>key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>lamp</source>
        <translation>Lampe</translation>
    </message>
</context>
<context>
    <name>TRotorPanel</name>
    <message>
        <source>Turnovers of the rotors</source>
        <translation>Übertragskerben der Räder</translation>
    </message>
    <message>
        <source>Notches</source>
        <translation>Knöpfe</translation>
    </message>
</context>
<context>
    <name>TSheetFault</name>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>missing: expected one number 1-%1</source>
        <translation>fehlt: erwartet eine Zahl 1-%1</translation>
    </message>
    <message>
        <source>missing: expected %1 numbers 1-%2 separated by commas</source>
        <translation>fehlt: erwartet %1 Zahlen 1-%2, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>expected one number 1-%1</source>
        <translation>erwartet eine Zahl 1-%1</translation>
    </message>
    <message>
        <source>expected %1 numbers 1-%2 separated by commas</source>
        <translation>erwartet %1 Zahlen 1-%2, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>missing: expected %1</source>
        <translation>fehlt: erwartet %1</translation>
    </message>
    <message>
        <source>expected %1</source>
        <translation>erwartet %1</translation>
    </message>
    <message>
        <source>the %1 takes %2</source>
        <translation>die %1 nimmt %2</translation>
    </message>
    <message>
        <source>the %1 had no rotor %2</source>
        <translation>die %1 hatte keine Walze %2</translation>
    </message>
    <message>
        <source>rotor %1 is used twice</source>
        <translation>Walze %1 ist zweimal eingesetzt</translation>
    </message>
    <message>
        <source>socket %1 is joined to %2, which is not joined back</source>
        <translation>Buchse %1 ist mit %2 verbunden, die nicht zurück verbunden ist</translation>
    </message>
    <message>
        <source>socket %1 is joined to %2, which is no socket</source>
        <translation>Buchse %1 ist mit %2 verbunden, die es nicht gibt</translation>
    </message>
    <message>
        <source>the %1 had no Greek wheel</source>
        <translation>die %1 hatte keine Griechenwalze</translation>
    </message>
    <message>
        <source>given twice</source>
        <translation>zweimal angegeben</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>enthält ein Steuerzeichen</translation>
    </message>
</context>
<context>
    <name>TfrmKeyCodes</name>
    <message>
        <source>Key sheet %1 was not applied: %2</source>
        <translation>Schlüsselblatt %1 wurde nicht übernommen: %2</translation>
    </message>
    <message>
        <source>Key sheet %1 was stored as %2, replacing the sheet of that name.</source>
        <translation>Schlüsselblatt %1 wurde als %2 gespeichert und ersetzt das Blatt dieses Namens.</translation>
    </message>
    <message>
        <source>Key sheet %1 was stored as %2.</source>
        <translation>Schlüsselblatt %1 wurde als %2 gespeichert.</translation>
    </message>
    <message>
        <source>No key sheet is selected.</source>
        <translation>Kein Schlüsselblatt ist gewählt.</translation>
    </message>
    <message>
        <source>Codebook</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Rotors</source>
        <translation>Walzen</translation>
    </message>
    <message>
        <source>Rotor settings / ring settings</source>
        <translation>Ringstellung / Zahlenring</translation>
    </message>
    <message>
        <source>Rotor settings / notches</source>
        <translation>Ringstellung / Knöpfe</translation>
    </message>
    <message>
        <source>Rotor settings / start positions</source>
        <translation>Ringstellung / Positionen</translation>
    </message>
    <message>
        <source>Plugboard settings</source>
        <translation>Steckerverbindungen</translation>
    </message>
    <message>
        <source>Add/update</source>
        <translation>Aufnehmen/erneuert</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Streichen</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>the codebook file no longer holds it</source>
        <translation>die Schlüsseldatei enthält es nicht mehr</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Open the flap</source>
        <translation>Klappe öffnen</translation>
    </message>
    <message>
        <source>Close the flap</source>
        <translation>Klappe schliessen</translation>
    </message>
    <message>
        <source>Halt the process!</source>
        <translation>Halt Prozess!</translation>
    </message>
    <message>
        <source>Left click: +1,  right click: -1</source>
        <translation>MausLinks: +1,  MausRecht: -1</translation>
    </message>
    <message>
        <source>Rotor chamber</source>
        <translation>Radkammer</translation>
    </message>
    <message>
        <source>Close the rotor chamber</source>
        <translation>Radkammer schliessen</translation>
    </message>
    <message>
        <source>Open the rotor chamber</source>
        <translation>Radkammer öffnen</translation>
    </message>
    <message>
        <source>No.:</source>
        <translation> W:</translation>
    </message>
    <message>
        <source>Rotors</source>
        <translation>Walzen</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mittle</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Der Kode</translation>
    </message>
    <message>
        <source>R:</source>
        <translation> Zr:</translation>
    </message>
    <message>
        <source>Ring setting against the wiring</source>
        <translation>Zahlenringrelation</translation>
    </message>
    <message>
        <source>N:</source>
        <translation> K:</translation>
    </message>
    <message>
        <source>Position of the slow rotor</source>
        <translation>Position des langsames Rades</translation>
    </message>
    <message>
        <source>Position of the middle rotor</source>
        <translation>Position des mittles Rades</translation>
    </message>
    <message>
        <source>Position of the fast rotor</source>
        <translation>Position des schnelles Rades</translation>
    </message>
    <message>
        <source>Slow rotor</source>
        <translation>Langsam Rad</translation>
    </message>
    <message>
        <source>Middle rotor</source>
        <translation>Mittle Rad</translation>
    </message>
    <message>
        <source>Fast rotor</source>
        <translation>Schnell Rad</translation>
    </message>
    <message>
        <source>Position of the fourth rotor</source>
        <translation>Position der Griechenwalze</translation>
    </message>
    <message>
        <source>Fourth rotor</source>
        <translation>Griechenwalze</translation>
    </message>
    <message>
        <source>Reflector</source>
        <translation>Umkehrwalze</translation>
    </message>
    <message>
        <source>Machine model</source>
        <translation>Maschinenmodell</translation>
    </message>
    <message>
        <source>Fourth rotor: Beta or Gamma</source>
        <translation>Griechenwalze: Beta oder Gamma</translation>
    </message>
    <message>
        <source>Ring setting of the fourth rotor</source>
        <translation>Zahlenring der Griechenwalze</translation>
    </message>
    <message>
        <source>Turnover of the slow rotor</source>
        <translation>Übertragskerbe des langsames Rades</translation>
    </message>
    <message>
        <source>Turnover of the middle rotor</source>
        <translation>Übertragskerbe des mittles Rades</translation>
    </message>
    <message>
        <source>Turnover of the fast rotor</source>
        <translation>Übertragskerbe des schnelles Rades</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Lampboard</source>
        <translation>Lampenprüfung</translation>
    </message>
    <message>
        <source>Plugboard</source>
        <translation>Steckerplatte</translation>
    </message>
    <message>
        <source>The current&apos;s path through the machine</source>
        <translation>Der Weg des Stroms durch die Maschine</translation>
    </message>
    <message>
        <source>Open the lid</source>
        <translation>Deckel öffnen</translation>
    </message>
</context>
<context>
    <name>TfrmNotes</name>
    <message>
        <source>No letter groups</source>
        <translation>Keine Gruppen</translation>
    </message>
    <message>
        <source>Groups of five letters</source>
        <translation>Fünfergruppen</translation>
    </message>
    <message>
        <source>Groups of four letters</source>
        <translation>Vierergruppen</translation>
    </message>
    <message>
        <source>Notebook</source>
        <translation>Notizbuch</translation>
    </message>
    <message>
        <source>Automatic typist</source>
        <translation>Autoschreiber</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Sound on or off</source>
        <translation>Laut oder lautlos</translation>
    </message>
    <message>
        <source>Language (Finnish, German or English)</source>
        <translation>Sprache (Finnisch, Deutsch oder Englisch)</translation>
    </message>
    <message>
        <source>Letter groups: none, 5 or 4</source>
        <translation>Buchstabengruppen: keine, 5 oder 4</translation>
    </message>
</context>
<context>
    <name>TfrmPath</name>
    <message>
        <source>Current path</source>
        <translation>Stromweg</translation>
    </message>
</context>
</TS>
