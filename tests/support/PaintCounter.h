#pragma once
// Counts the paint events of the widgets it is installed on: a picture that
// must repaint at once shows a paint before the event loop runs again. It
// keeps the region they painted, and tells each paint before the widget
// paints, when asked to.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

#include <functional>

class TPaintCounter : public QObject {
  public:
    int Paints = 0;
    QRegion Region;
    std::function<void()> Painting;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        ++Paints;
        Region += static_cast<QPaintEvent*>(event)->region();
        if (Painting)
            Painting();
        return false;
    }
};
