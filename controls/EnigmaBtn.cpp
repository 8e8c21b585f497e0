#include "EnigmaBtn.h"

#include "Accessible.h"

namespace {

constexpr int DefaultSide = 25;

} // namespace

TEnigmaBtn::TEnigmaBtn(QWidget* parent) : TImage(parent) {
    // The machine's keys take their letters through the window, whichever
    // control has the focus; 26 stops of the Tab key would only stand in the
    // way of the other controls.
    SetTabStop(false);
    resize(DefaultSide, DefaultSide);
    // Visible within its parent; a control without a parent is not made a
    // window of its own.
    if (parent != nullptr)
        show();
    SetEnabled(true);
}

void TEnigmaBtn::SetGlyphUp(const QPixmap& picture) {
    Up = picture;
    ShowGlyph(Up);
}

void TEnigmaBtn::SetGlyphDown(const QPixmap& picture) {
    Down = picture;
}

// The widget's own flag: a disabled parent makes isEnabled() false and sets
// WA_Disabled on its children, yet a key on a disabled keyboard must still
// show its pressed picture. Only an explicit setEnabled(false) sets
// WA_ForceDisabled.
bool TEnigmaBtn::Enabled() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

void TEnigmaBtn::SetEnabled(bool enabled) {
    MouseFlag = enabled;
    setEnabled(true);
}

void TEnigmaBtn::SetDown(bool state) {
    const bool changed = state != DownState;
    DownState = state;
    if (changed)
        ReportDownChange(*this);
    if (!Enabled())
        return;
    ShowGlyph(state ? Down : Up);
}

void TEnigmaBtn::Press() {
    if (!DownState)
        SetDown(true);
}

void TEnigmaBtn::Release() {
    if (DownState)
        SetDown(false);
}

void TEnigmaBtn::Redraw() {
    SetDown(DownState);
}

void TEnigmaBtn::ShowGlyph(const QPixmap& picture) {
    if (picture.isNull())
        return;
    // A failed copy leaves the picture shown before.
    try {
        SetPicture(picture);
    } catch (...) {
    }
}

void TEnigmaBtn::MouseDown(Qt::MouseButton) {
    if (!MouseFlag)
        return;
    if (Latching)
        SetDown(!DownState);
    else
        SetDown(true);
}

void TEnigmaBtn::MouseUp(Qt::MouseButton) {
    if (MouseFlag && !Latching && DownState)
        SetDown(false);
}
