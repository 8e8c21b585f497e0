#pragma once
// Start-up figures of a window program, printed on standard output: the wall
// clock (ns since the epoch) when the window's first paint is done, and after
// a second of idling the process's anonymous resident memory (kB), which is
// the memory the program itself has made private.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

// The wall clock now, in ns since the epoch, after a label.
inline void PrintNow(const char* label) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf(
        "%s %lld\n", label,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

class TFirstPaint : public QObject {
  public:
    explicit TFirstPaint(QWidget& window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || Done)
            return false;
        Done = true;
        // The paint itself runs after this filter: report once it is through.
        QTimer::singleShot(0, this, [] {
            PrintNow("first-paint-ns");
            QTimer::singleShot(1000, [] {
                std::printf("anonymous-kb %lld\n", AnonymousKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
        return QObject::eventFilter(watched, event);
    }

  private:
    static long long AnonymousKb() {
        QFile file(QStringLiteral("/proc/self/smaps_rollup"));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        for (const auto& line : file.readAll().split('\n')) {
            if (line.startsWith("Anonymous:"))
                return line.mid(10).trimmed().split(' ').first().toLongLong();
        }
        return -1;
    }

    bool Done = false;
};
