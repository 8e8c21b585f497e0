#pragma once
// A button drawn entirely by two pictures, one for its up state and one for
// its down state. It decides only which picture is shown; what a press means
// is up to the owner's click handler and its calls of Press and Release.

#include "Image.h"

class TEnigmaBtn : public TImage {
    Q_OBJECT
  public:
    explicit TEnigmaBtn(QWidget* parent = nullptr);

    bool DipSwitch() const { return Latching; }
    void SetDipSwitch(bool latching) { Latching = latching; }

    const QPixmap& GlyphUp() const { return Up; }
    // Copies the picture and shows it at once, whatever the down state.
    void SetGlyphUp(const QPixmap& picture);
    const QPixmap& GlyphDown() const { return Down; }
    // Copies the picture; shows nothing.
    void SetGlyphDown(const QPixmap& picture);

    // Reading gives the control's own enabled flag, which writing always
    // leaves true; writing stores the value as the mouse flag.
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // Whether the mouse may press it; a lamp's may not.
    bool TakesMouse() const { return MouseFlag; }

    bool IsDown() const { return DownState; }
    void SetDown(bool state);
    void Press();
    void Release();
    void Redraw();
    void ShowGlyph(const QPixmap& picture);

  protected:
    void MouseDown(Qt::MouseButton button) override;
    void MouseUp(Qt::MouseButton button) override;

  private:
    QPixmap Down;
    QPixmap Up;
    bool DownState = false;
    bool Latching = false;
    bool MouseFlag = true;
};
