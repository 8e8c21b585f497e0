#pragma once
// The application object. Every handler that can fail runs through the error
// guard; the event dispatch reports an error that escaped one all the same,
// as a last resort, and the program goes on.

#include <QApplication>

class TDivodoApp : public QApplication {
    Q_OBJECT
  public:
    TDivodoApp(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
