#pragma once
// The process's one sound channel: plays PCM samples through the default
// audio output, once or looped, and tells when they have been heard to their
// end. At most one sound plays at a time; starting a sound cuts off the one
// playing. Every failure (no server, no device, a refused format) is quiet.

#include "WaveImage.h"

#include <QAudio>
#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>

class QAudioSink;
class QIODevice;

class TWaveOutput : public QObject {
    Q_OBJECT
  public:
    // The channel, made on first use; null without an application object or
    // after Shutdown.
    static TWaveOutput* Channel();
    // Stops the sound and frees the audio sink. Must run before the
    // application object goes away; later calls of Channel give null.
    static void Shutdown();

    ~TWaveOutput() override;

    // Plays the sample bytes in the image's format on behalf of owner.
    // Returns false when no output could take them.
    bool Start(const void* owner, const TWaveImage& format, const QByteArray& samples, bool loop);
    void Stop();
    bool Playing() const { return Sink != nullptr && !Ended; }
    const void* Owner() const { return Playing() ? CurrentOwner : nullptr; }
    // Handles events other than user input until a sound played once has
    // ended or was cut off; returns at once for a loop.
    void WaitForEnd();

  signals:
    void ended();

  private:
    TWaveOutput();
    void Feed();
    void StateChanged(QAudio::State state);
    void Finish();
    void ReleaseSink();

    std::unique_ptr<QAudioSink> Sink;
    QIODevice* Io = nullptr; // owned by Sink
    QByteArray Samples;
    qsizetype Written = 0;
    bool Looping = false;
    bool Ended = true;
    const void* CurrentOwner = nullptr;
    QTimer FeedTimer;
    QTimer EndTimer;
};
