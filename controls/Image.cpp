#include "Image.h"

#include "Accessible.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    InstallAccessibleControls();
}

bool TImage::TakesClicks() const {
    for (const QMetaMethod signal :
         {QMetaMethod::fromSignal(&TImage::clicked), QMetaMethod::fromSignal(&TImage::mouseDown),
          QMetaMethod::fromSignal(&TImage::doubleClicked)}) {
        if (isSignalConnected(signal))
            return true;
    }
    return false;
}

void TImage::SetPicture(const QPixmap& picture) {
    Displayed = picture;
    update();
}

void TImage::SetStretch(bool stretch) {
    Stretched = stretch;
    update();
}

void TImage::MouseDown(Qt::MouseButton) {}

void TImage::MouseUp(Qt::MouseButton) {}

void TImage::paintEvent(QPaintEvent*) {
    if (Displayed.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (Stretched)
        painter.drawPixmap(rect(), Displayed);
    else
        painter.drawPixmap(0, 0, Displayed);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        LeftHeld = true;
    MouseDown(event->button());
    emit mouseDown(event->button());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = event->button() == Qt::LeftButton && LeftHeld &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        LeftHeld = false;
    // The click comes before the control's own mouse-up, so a key is still
    // seen down while its press is handled.
    if (click)
        emit clicked();
    MouseUp(event->button());
    emit mouseUp(event->button());
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!DoubleClicks) {
        mousePressEvent(event);
        return;
    }
    event->accept();
    MouseDown(event->button());
    emit mouseDown(event->button());
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

TImage* MakePicture(QWidget* parent, const QString& name, const QRect& geometry,
                    const QPixmap& picture) {
    auto* image = new TImage(parent);
    image->setObjectName(name);
    image->setGeometry(geometry);
    image->SetStretch(true);
    image->SetPicture(picture);
    return image;
}
