#include "WaveOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>

#include <cstdint>

namespace {

// A loop is topped up this often; the sink's buffer holds far more, so a
// late top-up does not starve it.
constexpr int FeedIntervalMs = 10;

// A sound played once counts as ended at the latest this long after its own
// length, should the output never report its end: its latency plus a margin
// for a busy machine.
constexpr std::int64_t EndMarginMs = 1000;

std::unique_ptr<TWaveOutput>& Instance() {
    static std::unique_ptr<TWaveOutput> channel;
    return channel;
}

bool ShutDown = false;

QAudioFormat FormatOf(const TWaveImage& image) {
    QAudioFormat format;
    format.setSampleRate(image.SampleRate());
    format.setChannelCount(image.Channels());
    format.setSampleFormat(image.BitsPerSample() == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

} // namespace

TWaveOutput* TWaveOutput::Channel() {
    if (ShutDown || QCoreApplication::instance() == nullptr)
        return nullptr;
    auto& channel = Instance();
    if (!channel) {
        channel.reset(new TWaveOutput);
        // A safety net for a program that forgets Shutdown: the sink must not
        // outlive the application object.
        qAddPostRoutine(&TWaveOutput::Shutdown);
    }
    return channel.get();
}

void TWaveOutput::Shutdown() {
    ShutDown = true;
    Instance().reset();
}

TWaveOutput::TWaveOutput() {
    FeedTimer.setInterval(FeedIntervalMs);
    connect(&FeedTimer, &QTimer::timeout, this, &TWaveOutput::Feed);
    EndTimer.setSingleShot(true);
    connect(&EndTimer, &QTimer::timeout, this, &TWaveOutput::Finish);
}

TWaveOutput::~TWaveOutput() {
    ReleaseSink();
}

bool TWaveOutput::Start(const void* owner, const TWaveImage& format, const QByteArray& samples,
                        bool loop) {
    ReleaseSink();
    if (!format.Valid() || samples.isEmpty())
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    Samples = samples;
    Written = 0;
    Looping = loop;
    Ended = false;
    CurrentOwner = owner;
    Sink = std::make_unique<QAudioSink>(device, FormatOf(format));
    connect(Sink.get(), &QAudioSink::stateChanged, this, &TWaveOutput::StateChanged);
    // Push mode: the sink turns idle only when the pushed samples have been
    // played, not when they have been handed over.
    Io = Sink->start();
    if (Io == nullptr || Sink->error() != QAudio::NoError) {
        ReleaseSink();
        return false;
    }
    Feed();
    if (Playing() && (Looping || Written < Samples.size()))
        FeedTimer.start();
    if (Playing() && !Looping)
        EndTimer.start(std::chrono::milliseconds(format.DurationMs() + EndMarginMs));
    return Playing();
}

void TWaveOutput::Stop() {
    ReleaseSink();
}

void TWaveOutput::WaitForEnd() {
    if (!Playing() || Looping)
        return;
    QEventLoop loop;
    connect(this, &TWaveOutput::ended, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The sink takes every pushed byte, however many: a sound played once is
// pushed whole, a loop one more pass whenever less than the sink's buffer is
// left to play.
void TWaveOutput::Feed() {
    if (!Playing() || Io == nullptr)
        return;
    for (;;) {
        if (Written == Samples.size()) {
            if (!Looping || Sink->bytesFree() <= 0) {
                if (!Looping)
                    FeedTimer.stop();
                return;
            }
            Written = 0;
        }
        const qint64 accepted = Io->write(Samples.constData() + Written, Samples.size() - Written);
        if (accepted <= 0)
            return;
        Written += accepted;
    }
}

void TWaveOutput::StateChanged(QAudio::State state) {
    if (Ended || Sink == nullptr)
        return;
    const bool failed = Sink->error() == QAudio::OpenError || Sink->error() == QAudio::FatalError;
    if (state == QAudio::StoppedState || failed) {
        Finish();
        return;
    }
    if (state != QAudio::IdleState)
        return;
    // Idle before the last sample was pushed is a starved buffer, not the end.
    if (Looping || Written < Samples.size()) {
        Feed();
        return;
    }
    Finish();
}

// The sound has ended on its own. The sink is not freed inside its own
// signal; the next start, stop or a queued call frees it.
void TWaveOutput::Finish() {
    Ended = true;
    FeedTimer.stop();
    EndTimer.stop();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Ended)
                ReleaseSink();
        },
        Qt::QueuedConnection);
    emit ended();
}

void TWaveOutput::ReleaseSink() {
    FeedTimer.stop();
    EndTimer.stop();
    const bool cutOff = !Ended;
    Ended = true;
    CurrentOwner = nullptr;
    Io = nullptr;
    if (Sink) {
        Sink->disconnect(this);
        Sink->stop();
        Sink.reset();
    }
    if (cutOff)
        emit ended();
}
