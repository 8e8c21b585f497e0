#pragma once
// Holds one sound, a complete WAVE file image, in memory and plays it:
// waiting for its end or not, once or looped, cutting off a playing sound or not.
// All players share the process's one sound channel: Play first stops this
// player's own sound; a sound of another player that is still playing is cut
// off when StopOthers is on, and otherwise makes the play fail quietly.
// A looped play never waits; a waited one blocks the calling thread, handling
// no events, until the sound has been heard. Without an audio output nothing
// plays and Active stays false; nothing is reported.

#include <QByteArray>
#include <QObject>

class TWavePlayer : public QObject {
    Q_OBJECT
  public:
    explicit TWavePlayer(QObject* owner = nullptr);
    ~TWavePlayer() override;

    bool Active() const { return IsActive; }
    void SetActive(bool active);

    bool StopOthers = false;
    bool WaitToStop = false;
    bool Loop = false;

    // The WAVE image, header included.
    const QByteArray& Sound() const { return Bytes; }
    void SetSound(const QByteArray& waveImage);

    // "Data" storage: the bytes are stored only when there are any.
    bool HasData() const { return !Bytes.isEmpty(); }

    void Play();
    void Stop();

    // Stops any sound and frees the audio output; no sound plays afterwards.
    // Must run before the application object goes away.
    static void ShutdownAudio();
    // Ends the process with the status: ShutdownAudio, flushes the standard
    // streams, then exits without any static teardown. main() calls it last,
    // once the windows are gone and every file is written.
    [[noreturn]] static void ExitProcess(int status);

  private:
    QByteArray Bytes;
    bool IsActive = false;
};
