#include "PathView.h"

#include "PathPainter.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int ThreeWheels = 3;

} // namespace

TPathView::TPathView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pathView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    ShowTexts();
}

void TPathView::Show(const TMachineSettings& settings, const TPressPath& path,
                     const QString& line) {
    const QSize before = sizeHint();
    Scene = MakePathScene(settings, path);
    setAccessibleDescription(line);
    if (sizeHint() != before)
        updateGeometry();
    update();
}

void TPathView::Clear() {
    Scene.reset();
    setAccessibleDescription(QString());
    updateGeometry();
    update();
}

QSize TPathView::sizeHint() const {
    return TPathPainter::SizeFor(Scene ? Scene->WheelCount() : ThreeWheels);
}

void TPathView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBackground(painter);
    if (Scene) {
        TPathPainter(*Scene).Paint(painter);
        return;
    }
    painter.setPen(QColor(0xF6, 0xF1, 0xE4));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     tr("Press a key: the path of its current shows here."));
}

// The machine's grey steel, darkened under the light wires, with a dark
// line round its edge.
void TPathView::PaintBackground(QPainter& painter) const {
    QLinearGradient steel(0, 0, 0, height());
    steel.setColorAt(0, QColor(0x5E, 0x61, 0x65));
    steel.setColorAt(1, QColor(0x45, 0x48, 0x4C));
    painter.fillRect(rect(), steel);
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPathView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
    QWidget::changeEvent(event);
}

void TPathView::ShowTexts() {
    setAccessibleName(tr("Current path"));
    update();
}
