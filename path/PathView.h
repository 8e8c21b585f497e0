#pragma once
// The drawing of the last press's path, kept until the next press; before
// the first, a note asks for one. The ground that stays from press to press
// (TPathGround) and the ring labels (TLabelStrips) are drawn once and kept
// as pictures, so that a press draws only what it changed. A screen reader
// reads the path as one line of text, the widget's accessible description,
// and the note in its place before the first press.
// The view paints at most once a frame of its screen: presses that follow
// one another faster (automatic typing, a held key's repeats) share the
// next frame's paint, which shows the last of them.

#include "LabelStrips.h"
#include "PathScene.h"
#include "PathSprites.h"
#include "WireList.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>

class TPathView : public QWidget {
    Q_OBJECT
  public:
    explicit TPathView(QWidget* parent = nullptr);

    // The press's path and the settings it left, with its line of text.
    void Show(const TMachineSettings& settings, const TPressPath& path, const QString& line);
    // Back to the note: the machine has gone on without telling.
    void Clear();
    bool HasPath() const { return Scene.has_value(); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void PaintNote(QPainter& painter);
    QString Note() const;
    // The kept pictures, drawn again when the ratio, the wheels or the
    // language changed.
    const QPixmap& Ground(qreal ratio);
    const TLabelStrips& Strips(qreal ratio);
    void ShowTexts();
    // Paints now, or once the frame that was just painted is over.
    void PaintInFrame();
    void PaintNow();
    int FrameTime() const; // ms

    std::optional<TPathScene> Scene;
    QTimer Frame;
    QElapsedTimer LastPaint;
    QPixmap GroundPicture;
    int GroundWheels = 0;
    TLabelStrips LabelPictures;
    TPathSprites Sprites;
    TWirePictures Wires;
};
