<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TErrorReport</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Unable to write to %1</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>TPathView</name>
    <message>
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation>Fourth</translation>
    </message>
    <message>
        <source>Press a key: the path of its current shows here.</source>
        <translation>Press a key: the path of its current shows here.</translation>
    </message>
    <message>
        <source>Current path</source>
        <translation>Current path</translation>
    </message>
    <message>
        <source>Reflector</source>
        <translation>Reflector</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Plugboard</source>
        <translation>Plugboard</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Lamps</source>
        <translation>Lamps</translation>
    </message>
    <message>
        <source>Double step</source>
        <translation>Double step</translation>
    </message>
    <message>
        <source>Stepped</source>
        <translation>Stepped</translation>
    </message>
    <message>
        <source>Never steps</source>
        <translation>Never steps</translation>
    </message>
    <message>
        <source>Notch %1</source>
        <translation>Notch %1</translation>
    </message>
    <message>
        <source>Turnover %1</source>
        <translation>Turnover %1</translation>
    </message>
    <message>
        <source>key</source>
        <translation>key</translation>
    </message>
    <message>
        <source>lamp</source>
        <translation>lamp</translation>
    </message>
</context>
<context>
    <name>TRotorPanel</name>
    <message>
        <source>Turnovers of the rotors</source>
        <translation>Turnovers of the rotors</translation>
    </message>
    <message>
        <source>Notches</source>
        <translation>Notches</translation>
    </message>
</context>
<context>
    <name>TSheetFault</name>
    <message>
        <source>or</source>
        <translation>or</translation>
    </message>
    <message>
        <source>missing: expected one number 1-%1</source>
        <translation>missing: expected one number 1-%1</translation>
    </message>
    <message>
        <source>missing: expected %1 numbers 1-%2 separated by commas</source>
        <translation>missing: expected %1 numbers 1-%2 separated by commas</translation>
    </message>
    <message>
        <source>expected one number 1-%1</source>
        <translation>expected one number 1-%1</translation>
    </message>
    <message>
        <source>expected %1 numbers 1-%2 separated by commas</source>
        <translation>expected %1 numbers 1-%2 separated by commas</translation>
    </message>
    <message>
        <source>missing: expected %1</source>
        <translation>missing: expected %1</translation>
    </message>
    <message>
        <source>expected %1</source>
        <translation>expected %1</translation>
    </message>
    <message>
        <source>the %1 takes %2</source>
        <translation>the %1 takes %2</translation>
    </message>
    <message>
        <source>the %1 had no rotor %2</source>
        <translation>the %1 had no rotor %2</translation>
    </message>
    <message>
        <source>rotor %1 is used twice</source>
        <translation>rotor %1 is used twice</translation>
    </message>
    <message>
        <source>socket %1 is joined to %2, which is not joined back</source>
        <translation>socket %1 is joined to %2, which is not joined back</translation>
    </message>
    <message>
        <source>socket %1 is joined to %2, which is no socket</source>
        <translation>socket %1 is joined to %2, which is no socket</translation>
    </message>
    <message>
        <source>the %1 had no Greek wheel</source>
        <translation>the %1 had no Greek wheel</translation>
    </message>
    <message>
        <source>given twice</source>
        <translation>given twice</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>holds a control character</translation>
    </message>
</context>
<context>
    <name>TfrmKeyCodes</name>
    <message>
        <source>Key sheet %1 was not applied: %2</source>
        <translation>Key sheet %1 was not applied: %2</translation>
    </message>
    <message>
        <source>Key sheet %1 was stored as %2, replacing the sheet of that name.</source>
        <translation>Key sheet %1 was stored as %2, replacing the sheet of that name.</translation>
    </message>
    <message>
        <source>Key sheet %1 was stored as %2.</source>
        <translation>Key sheet %1 was stored as %2.</translation>
    </message>
    <message>
        <source>No key sheet is selected.</source>
        <translation>No key sheet is selected.</translation>
    </message>
    <message>
        <source>Codebook</source>
        <translation>Codebook</translation>
    </message>
    <message>
        <source>Rotors</source>
        <translation>Rotors</translation>
    </message>
    <message>
        <source>Rotor settings / ring settings</source>
        <translation>Rotor settings / ring settings</translation>
    </message>
    <message>
        <source>Rotor settings / notches</source>
        <translation>Rotor settings / notches</translation>
    </message>
    <message>
        <source>Rotor settings / start positions</source>
        <translation>Rotor settings / start positions</translation>
    </message>
    <message>
        <source>Plugboard settings</source>
        <translation>Plugboard settings</translation>
    </message>
    <message>
        <source>Add/update</source>
        <translation>Add/update</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>the codebook file no longer holds it</source>
        <translation>the codebook file no longer holds it</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Open the flap</source>
        <translation>Open the flap</translation>
    </message>
    <message>
        <source>Close the flap</source>
        <translation>Close the flap</translation>
    </message>
    <message>
        <source>Halt the process!</source>
        <translation>Halt the process!</translation>
    </message>
    <message>
        <source>Left click: +1,  right click: -1</source>
        <translation>Left click: +1,  right click: -1</translation>
    </message>
    <message>
        <source>Rotor chamber</source>
        <translation>Rotor chamber</translation>
    </message>
    <message>
        <source>Close the rotor chamber</source>
        <translation>Close the rotor chamber</translation>
    </message>
    <message>
        <source>Open the rotor chamber</source>
        <translation>Open the rotor chamber</translation>
    </message>
    <message>
        <source>No.:</source>
        <translation>No.:</translation>
    </message>
    <message>
        <source>Rotors</source>
        <translation>Rotors</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>R:</source>
        <translation>R:</translation>
    </message>
    <message>
        <source>Ring setting against the wiring</source>
        <translation>Ring setting against the wiring</translation>
    </message>
    <message>
        <source>N:</source>
        <translation>N:</translation>
    </message>
    <message>
        <source>Position of the slow rotor</source>
        <translation>Position of the slow rotor</translation>
    </message>
    <message>
        <source>Position of the middle rotor</source>
        <translation>Position of the middle rotor</translation>
    </message>
    <message>
        <source>Position of the fast rotor</source>
        <translation>Position of the fast rotor</translation>
    </message>
    <message>
        <source>Slow rotor</source>
        <translation>Slow rotor</translation>
    </message>
    <message>
        <source>Middle rotor</source>
        <translation>Middle rotor</translation>
    </message>
    <message>
        <source>Fast rotor</source>
        <translation>Fast rotor</translation>
    </message>
    <message>
        <source>Position of the fourth rotor</source>
        <translation>Position of the fourth rotor</translation>
    </message>
    <message>
        <source>Fourth rotor</source>
        <translation>Fourth rotor</translation>
    </message>
    <message>
        <source>Reflector</source>
        <translation>Reflector</translation>
    </message>
    <message>
        <source>Machine model</source>
        <translation>Machine model</translation>
    </message>
    <message>
        <source>Fourth rotor: Beta or Gamma</source>
        <translation>Fourth rotor: Beta or Gamma</translation>
    </message>
    <message>
        <source>Ring setting of the fourth rotor</source>
        <translation>Ring setting of the fourth rotor</translation>
    </message>
    <message>
        <source>Turnover of the slow rotor</source>
        <translation>Turnover of the slow rotor</translation>
    </message>
    <message>
        <source>Turnover of the middle rotor</source>
        <translation>Turnover of the middle rotor</translation>
    </message>
    <message>
        <source>Turnover of the fast rotor</source>
        <translation>Turnover of the fast rotor</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Lampboard</source>
        <translation>Lampboard</translation>
    </message>
    <message>
        <source>Plugboard</source>
        <translation>Plugboard</translation>
    </message>
    <message>
        <source>The current&apos;s path through the machine</source>
        <translation>The current&apos;s path through the machine</translation>
    </message>
    <message>
        <source>Open the lid</source>
        <translation>Open the lid</translation>
    </message>
</context>
<context>
    <name>TfrmNotes</name>
    <message>
        <source>No letter groups</source>
        <translation>No letter groups</translation>
    </message>
    <message>
        <source>Groups of five letters</source>
        <translation>Groups of five letters</translation>
    </message>
    <message>
        <source>Groups of four letters</source>
        <translation>Groups of four letters</translation>
    </message>
    <message>
        <source>Notebook</source>
        <translation>Notebook</translation>
    </message>
    <message>
        <source>Automatic typist</source>
        <translation>Automatic typist</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Sound on or off</source>
        <translation>Sound on or off</translation>
    </message>
    <message>
        <source>Language (Finnish, German or English)</source>
        <translation>Language (Finnish, German or English)</translation>
    </message>
    <message>
        <source>Letter groups: none, 5 or 4</source>
        <translation>Letter groups: none, 5 or 4</translation>
    </message>
</context>
<context>
    <name>TfrmPath</name>
    <message>
        <source>Current path</source>
        <translation>Current path</translation>
    </message>
</context>
</TS>
