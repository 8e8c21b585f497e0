#pragma once
// A picture control: shows one pixmap, stretched to its size or at its own
// size, and raises mouse-down, mouse-up, click and double-click events. It
// takes the mouse, so clicks never fall through to the panel under it.

#include <QPixmap>
#include <QWidget>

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

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QPixmap Displayed;
    bool Stretched = true;
    bool DoubleClicks = false;
    bool LeftHeld = false;
};

// A new stretched picture on parent, named and placed, showing `picture`.
TImage* MakePicture(QWidget* parent, const QString& name, const QRect& geometry,
                    const QPixmap& picture = QPixmap());
