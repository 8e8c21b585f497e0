// One key press of the machine window with the click off: from the key event
// to the lamp lit and the letter in the notebook (and the key's release).
// Offscreen; the windows are built in a scratch working directory.

#include "EnigmaBtn.h"
#include "Windows.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class TBenchMachine : public TWindows {
  public:
    TBenchMachine() {
        QDir::setCurrent(Scratch.path());
        Create();
        Machine->SoundOn = false;
        Machine->show();
        Machine->imgDeckClick();
        QApplication::processEvents();
    }
    ~TBenchMachine() { Destroy(); } // before the scratch folder goes

    // Messages stay short in use; keep the notebook from growing without end.
    void TrimNotebook() {
        if (Notes->mmoMessage->document()->characterCount() > 1000)
            Notes->mmoMessage->clear();
    }

    QTemporaryDir Scratch;
};

void PhysicalKey(benchmark::State& state) {
    TBenchMachine bench;
    for (auto _ : state) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QApplication::sendEvent(bench.Machine.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QApplication::sendEvent(bench.Machine.get(), &up);
        bench.TrimNotebook();
    }
}

void MouseClick(benchmark::State& state) {
    TBenchMachine bench;
    TEnigmaBtn* key = bench.Machine->Keys.at(0).Button;
    const QPointF inside(5, 5);
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, inside, key->mapToGlobal(inside),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(key, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, key->mapToGlobal(inside),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(key, &release);
        bench.TrimNotebook();
    }
}

BENCHMARK(PhysicalKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(MouseClick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
