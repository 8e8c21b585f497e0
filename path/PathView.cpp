#include "PathView.h"

#include "PathGround.h"
#include "PathLayout.h"
#include "PathPainter.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int ThreeWheels = 3;
constexpr qreal CommonRefreshRate = 60;

} // namespace

TPathView::TPathView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pathView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    Frame.setSingleShot(true);
    connect(&Frame, &QTimer::timeout, this, &TPathView::PaintNow);
    ShowTexts();
}

void TPathView::Show(const TMachineSettings& settings, const TPressPath& path,
                     const QString& line) {
    const QSize before = sizeHint();
    Scene = MakePathScene(settings, path);
    setAccessibleDescription(line);
    if (sizeHint() != before)
        updateGeometry();
    PaintInFrame();
}

// Painted within the press, as its lamp is: the click that follows keeps
// the event loop waiting. A press within a frame of the last paint waits
// for the frame's end, which the running frame timer tells; one after a
// longer while, though the loop never ran (the click's wait), paints at once.
void TPathView::PaintInFrame() {
    const int frame = FrameTime();
    if (LastPaint.isValid() && LastPaint.elapsed() < frame) {
        if (!Frame.isActive())
            Frame.start(frame - int(LastPaint.elapsed()));
        return;
    }
    PaintNow();
}

void TPathView::PaintNow() {
    Frame.stop();
    LastPaint.start();
    repaint();
}

int TPathView::FrameTime() const {
    const qreal rate = screen() ? screen()->refreshRate() : CommonRefreshRate;
    return qRound(1000 / (rate > 0 ? rate : CommonRefreshRate));
}

void TPathView::Clear() {
    Scene.reset();
    setAccessibleDescription(Note());
    updateGeometry();
    update();
}

QSize TPathView::sizeHint() const {
    return PathLayout::SizeFor(Scene ? Scene->WheelCount() : ThreeWheels);
}

void TPathView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!Scene) {
        PaintNote(painter);
        return;
    }
    // The painter's own scale: a grab into a picture of another ratio than
    // the screen's draws at the picture's.
    const qreal ratio = painter.deviceTransform().m11();
    painter.drawPixmap(0, 0, Ground(ratio));
    TPathPainter(*Scene, Strips(ratio), Sprites, Wires).Paint(painter);
}

void TPathView::PaintNote(QPainter& painter) {
    painter.fillRect(rect(), QColor(0x52, 0x55, 0x59));
    painter.setPen(PathLayout::Heading);
    painter.setFont(PathLayout::FaceOf(13));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, Note());
}

QString TPathView::Note() const {
    return tr("Press a key: the path of its current shows here.");
}

const QPixmap& TPathView::Ground(qreal ratio) {
    const QSize size = PathLayout::SizeFor(Scene->WheelCount());
    if (GroundWheels == Scene->WheelCount() && !GroundPicture.isNull() &&
        GroundPicture.devicePixelRatio() == ratio)
        return GroundPicture;
    GroundPicture = QPixmap(size * ratio);
    GroundPicture.setDevicePixelRatio(ratio);
    QPainter painter(&GroundPicture);
    TPathGround(*Scene).Paint(painter);
    GroundWheels = Scene->WheelCount();
    return GroundPicture;
}

const TLabelStrips& TPathView::Strips(qreal ratio) {
    if (LabelPictures.Ratio != ratio)
        LabelPictures = MakeLabelStrips(ratio);
    return LabelPictures;
}

void TPathView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
    QWidget::changeEvent(event);
}

// The headings are in the ground: it is drawn again in the new language.
void TPathView::ShowTexts() {
    setAccessibleName(tr("Current path"));
    if (!Scene)
        setAccessibleDescription(Note());
    GroundPicture = QPixmap();
    update();
}
