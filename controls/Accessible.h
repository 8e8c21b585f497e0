#pragma once
// How the drawn controls appear to assistive technology such as a screen
// reader. A picture that takes clicks is a button, any other a graphic; a
// button offers its press, pressed while a key or that press holds it. A
// two-picture button the mouse may press is a button, pressed while down; one
// the mouse may not press, a lamp, is a text that screen readers read, checked
// while lit, and then its value is its name: lighting it reports the lamp's
// letter. Names are the controls' accessible names; descriptions are their
// hints, so they follow the interface language.

class TEnigmaBtn;

// Once per program; the pictures call it when the first of them is made.
void InstallAccessibleControls();

// Tells assistive technology that the button went down or up.
void ReportDownChange(TEnigmaBtn& button);
