#pragma once
// The application object. Its event dispatch is the general error handler: a
// failure that escapes an event handler is reported in a message box, and the
// program goes on.

#include <QApplication>

class TDivodoApp : public QApplication {
    Q_OBJECT
  public:
    TDivodoApp(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
