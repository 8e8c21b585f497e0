#pragma once
// A picture control: shows one pixmap, stretched to its size or at its own
// size, and raises mouse-down, mouse-up, click and double-click events. It
// takes the mouse, so clicks never fall through to the panel under it.
//
// A picture that takes clicks is a button for the keyboard too, as a push
// button is: Tab reaches it and marks it with a focus frame, Space
// holds it down and clicks on its release, Enter clicks, Escape lets it up
// unclicked, the arrow keys move the focus on; a mouse click leaves the
// focus where it was. What the keyboard or a press of assistive technology
// does is what a left click does.

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

class QPainter;

class TImage : public QWidget {
    Q_OBJECT
  public:
    explicit TImage(QWidget* parent = nullptr);

    const QPixmap& Picture() const { return Displayed; }
    void SetPicture(const QPixmap& picture);
    bool Stretch() const { return Stretched; }
    void SetStretch(bool stretch);
    // A control with a double-click handler gets double-click events; any
    // other control sees the second click of a double-click as a click.
    void SetAcceptsDoubleClick(bool accepts) { DoubleClicks = accepts; }
    // Whether anything listens to its mouse: such a picture acts as a button.
    bool TakesClicks() const;

    // Whether a key or a press of assistive technology holds it down.
    bool KeyHeld() const { return Held; }
    // A button's press action: down at once, its click and release a moment
    // later, as the eye can follow. Nothing while disabled.
    void AnimateClick();

  signals:
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);
    void clicked();
    void doubleClicked();

  protected:
    // Called before the signals of the same name; the button control
    // changes its picture here.
    virtual void MouseDown(Qt::MouseButton button);
    virtual void MouseUp(Qt::MouseButton button);
    // Whether a picture that takes clicks is a stop of the Tab key; it is
    // unless told otherwise before its clicks are joined.
    void SetTabStop(bool stop) { TabStop = stop; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

  private:
    // A press by key or by assistive technology: down as under a left
    // button, then up, with its click or without.
    void HoldDown();
    void LetUp(bool click);
    // A picture that answers only double-clicks takes the click as one.
    void EmitClick();
    void PaintFocusMark(QPainter& painter) const;

    QPixmap Displayed;
    bool Stretched = true;
    bool DoubleClicks = false;
    bool LeftHeld = false;
    bool TabStop = true;
    bool Held = false;
    QBasicTimer PressTimer;
};

// A new stretched picture on parent, named and placed, showing `picture`.
TImage* MakePicture(QWidget* parent, const QString& name, const QRect& geometry,
                    const QPixmap& picture = QPixmap());
