// One key press of the machine window with the click off: from the key event
// to the lamp lit and the letter in the notebook (and the key's release), on
// Divodo's own machine and on the M4; and
// automatic typing of a whole message, per letter, at three message lengths,
// in lines and as one long line: the time per letter must grow neither with
// the length nor with the lines' length; and a hand press at the end of a
// long page, which must cost what a press on an empty page does; and a hand
// press with the path window open, within 1.5 times one with it closed.
// Offscreen; the windows are built in a scratch working directory.

#include "Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Longer than a frame of a 60 Hz screen.
constexpr int FrameTime = 20;

class TBenchMachine : public TWindows {
  public:
    TBenchMachine() {
        Create(QFile::encodeName(Scratch.path()).toStdString());
        Machine->SetSoundOn(false);
        Machine->show();
        QTest::mouseClick(Machine->findChild<QWidget*>(QStringLiteral("imgDeck")), Qt::LeftButton);
        QApplication::processEvents();
    }
    ~TBenchMachine() { Destroy(); } // before the scratch folder goes

    // Chooses the model in the open chamber, then closes it again.
    void ChooseModel(int model) {
        const auto click = [this](const char* name) {
            QTest::mouseClick(Machine->findChild<QWidget*>(QString::fromLatin1(name)),
                              Qt::LeftButton);
        };
        click("imgLockBoltOpen");
        auto* list = Machine->findChild<QComboBox*>(QStringLiteral("cbMachine"));
        list->setCurrentIndex(model);
        emit list->activated(model);
        click("imgLockBoltClose");
        QApplication::processEvents();
    }

    // Messages stay short in use; keep the notebook from growing without end.
    void TrimNotebook() {
        if (Notes->Text().size() > 1000)
            Notes->SetText(QString());
    }

    QTemporaryDir Scratch;
};

void PressQ(benchmark::State& state, TBenchMachine& bench) {
    for (auto _ : state) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QApplication::sendEvent(bench.Machine.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QApplication::sendEvent(bench.Machine.get(), &up);
        bench.TrimNotebook();
    }
}

void PhysicalKey(benchmark::State& state) {
    TBenchMachine bench;
    PressQ(state, bench);
}

// The same press on the four-rotor M4, whose cipher is the historical model.
void PhysicalKeyM4(benchmark::State& state) {
    TBenchMachine bench;
    bench.ChooseModel(3);
    PressQ(state, bench);
}

void MouseClick(benchmark::State& state) {
    TBenchMachine bench;
    QWidget* key = bench.Machine->findChild<QWidget*>(QStringLiteral("imgKeyQ"));
    for (auto _ : state) {
        QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(5, 5));
        bench.TrimNotebook();
    }
}

// A message of the given length in lines as people write them.
QString Message(qsizetype length) {
    const QString line =
        QStringLiteral("Die Botschaft kommt um 0600 Uhr, Quadrat AB-1234; bitte bestaetigen.\n");
    QString text;
    while (text.size() < length)
        text += line;
    text.truncate(length);
    return text;
}

// The same message without its line breaks.
QString OneLine(qsizetype length) {
    return Message(length).replace(u'\n', u' ');
}

// Types the message and waits in the event loop, which types it, for the end.
void TypeToEnd(TfrmMain& machine, const QString& message) {
    bool ended = false;
    QEventLoop run;
    QObject::connect(&machine, &TfrmMain::typingEnded, &run, [&ended, &run] {
        ended = true;
        run.quit();
    });
    machine.AutoType(message);
    if (!ended)
        run.exec();
}

void TypeThrough(benchmark::State& state, const QString& message) {
    TBenchMachine bench;
    const auto letters =
        std::count_if(message.begin(), message.end(), [](QChar c) { return c.isLetter(); });
    for (auto _ : state)
        TypeToEnd(*bench.Machine, message);
    // Seconds per letter.
    state.counters["per_letter"] = benchmark::Counter(
        static_cast<double>(letters),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AutoType(benchmark::State& state) {
    TypeThrough(state, Message(state.range(0)));
}

void BM_AutoTypeOneLine(benchmark::State& state) {
    TypeThrough(state, OneLine(state.range(0)));
}

// A click on a key with that many letters already in the notebook, all on
// one line as presses leave them. The page goes back to its length now and
// then, outside the timing.
void BM_HandPress(benchmark::State& state) {
    TBenchMachine bench;
    const QString page(state.range(0), u'Q');
    bench.Notes->SetText(page);
    QWidget* key = bench.Machine->findChild<QWidget*>(QStringLiteral("imgKeyQ"));
    int pressed = 0;
    for (auto _ : state) {
        QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(5, 5));
        if (++pressed < 1000)
            continue;
        state.PauseTiming();
        bench.Notes->SetText(page);
        pressed = 0;
        state.ResumeTiming();
    }
}

// A click on a key, its paints done, with the path window closed (0) or open
// (1), where the press is traced and its path drawn. Clicks as fast as they
// come share a path paint a frame of the screen; spaced a frame apart (the
// second row), each is painted.
void ClickKeys(benchmark::State& state, bool spaced) {
    TBenchMachine bench;
    if (state.range(0) != 0)
        QTest::mouseClick(bench.Machine->findChild<QWidget*>(QStringLiteral("imgPath")),
                          Qt::LeftButton);
    QWidget* key = bench.Machine->findChild<QWidget*>(QStringLiteral("imgKeyQ"));
    for (auto _ : state) {
        QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        bench.TrimNotebook();
        if (!spaced)
            continue;
        state.PauseTiming();
        QTest::qWait(FrameTime);
        state.ResumeTiming();
    }
}

void BM_HandPressPath(benchmark::State& state) {
    ClickKeys(state, false);
}

void BM_HandPressPathEveryFrame(benchmark::State& state) {
    ClickKeys(state, true);
}

BENCHMARK(PhysicalKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicalKeyM4)->Unit(benchmark::kMicrosecond);
BENCHMARK(MouseClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoType)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoTypeOneLine)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandPress)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandPressPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandPressPathEveryFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

} // namespace
