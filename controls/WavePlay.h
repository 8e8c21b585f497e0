#pragma once
// Holds one sound, a complete WAVE file image, in memory and plays it:
// waiting for its end or not, once or looped, cutting off a playing sound or not.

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

  private:
    QByteArray Bytes;
    bool IsActive = false;
};
