#pragma once
// A flat panel: a background colour, optionally a background picture, and a
// double-click event for its free area. A disabled panel passes no mouse
// input to its children.

#include <QPixmap>
#include <QWidget>

class TPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TPanel(QWidget* parent = nullptr, const QColor& colour = Qt::gray);

    void SetColour(const QColor& colour);
    void SetBackground(const QPixmap& background);

  signals:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QColor Colour;
    QPixmap Background;
};
