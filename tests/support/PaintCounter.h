#pragma once
// Counts the paint events of the widgets it is installed on: a picture that
// must repaint at once shows a paint before the event loop runs again.

#include <QEvent>
#include <QObject>

class TPaintCounter : public QObject {
  public:
    int Paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};
