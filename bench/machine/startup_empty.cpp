// An empty Qt Widgets window, the yardstick of the machine window's start-up.
#include "FirstPaint.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    const TFirstPaint paint(window);
    window.show();
    return app.exec();
}
