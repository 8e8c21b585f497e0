#include "Image.h"

#include "Accessible.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>

namespace {

// How long a press of assistive technology shows the picture down.
constexpr int AnimatedPressMs = 100;
constexpr int FocusMarkWidth = 2;

bool IsClickSignal(const QMetaMethod& signal) {
    return signal == QMetaMethod::fromSignal(&TImage::clicked) ||
           signal == QMetaMethod::fromSignal(&TImage::mouseDown) ||
           signal == QMetaMethod::fromSignal(&TImage::doubleClicked);
}

bool IsPressKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Select;
}

} // namespace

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

// The first listener to its mouse makes it a button, which the keyboard
// reaches by Tab only: a click leaves the keys with the window or the field
// that had them.
void TImage::connectNotify(const QMetaMethod& signal) {
    QWidget::connectNotify(signal);
    if (TabStop && IsClickSignal(signal))
        setFocusPolicy(Qt::TabFocus);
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
    QPainter painter(this);
    if (!Displayed.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (Stretched)
            painter.drawPixmap(rect(), Displayed);
        else
            painter.drawPixmap(0, 0, Displayed);
    }
    if (hasFocus())
        PaintFocusMark(painter);
}

// The style's focus frame suits a field's plain ground and is lost on wood
// and brass: a frame in the highlight colour with a light line inside it
// shows on any picture. It goes round the part that shows: the lid reaches
// past the window's edges.
void TImage::PaintFocusMark(QPainter& painter) const {
    QRect shown = rect().intersected(visibleRegion().boundingRect());
    if (shown.isEmpty())
        shown = rect();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), FocusMarkWidth));
    painter.drawRect(QRectF(shown).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(
        shown.adjusted(FocusMarkWidth, FocusMarkWidth, -FocusMarkWidth - 1, -FocusMarkWidth - 1));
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

// Every other key goes on to the window: the machine's letter keys type
// whichever of its pictures has the focus.
void TImage::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (IsPressKey(key) && !event->isAutoRepeat()) {
        HoldDown();
        return;
    }
    if (key == Qt::Key_Enter || key == Qt::Key_Return) {
        const QPointer<TImage> alive(this);
        HoldDown();
        if (alive)
            LetUp(true);
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Down) {
        const bool leftToRight = layoutDirection() == Qt::LeftToRight;
        const bool back = key == Qt::Key_Up || (key == Qt::Key_Left && leftToRight) ||
                          (key == Qt::Key_Right && !leftToRight);
        focusNextPrevChild(!back);
        return;
    }
    if (Held && event->matches(QKeySequence::Cancel)) {
        LetUp(false);
        return;
    }
    event->ignore();
}

void TImage::keyReleaseEvent(QKeyEvent* event) {
    if (IsPressKey(event->key()) && !event->isAutoRepeat() && Held) {
        LetUp(true);
        return;
    }
    event->ignore();
}

void TImage::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason)
        LetUp(false);
    QWidget::focusOutEvent(event);
}

void TImage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        LetUp(false);
    QWidget::changeEvent(event);
}

void TImage::AnimateClick() {
    if (!isEnabled())
        return;
    HoldDown();
    PressTimer.start(AnimatedPressMs, this);
}

void TImage::timerEvent(QTimerEvent* event) {
    if (event->timerId() != PressTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    LetUp(true);
}

void TImage::HoldDown() {
    if (Held)
        return;
    Held = true;
    MouseDown(Qt::LeftButton);
    emit mouseDown(Qt::LeftButton);
}

void TImage::LetUp(bool click) {
    if (!Held)
        return;
    Held = false;
    PressTimer.stop();
    // A handler may free the picture.
    const QPointer<TImage> alive(this);
    if (click)
        EmitClick();
    if (!alive)
        return;
    MouseUp(Qt::LeftButton);
    emit mouseUp(Qt::LeftButton);
}

void TImage::EmitClick() {
    if (DoubleClicks && !isSignalConnected(QMetaMethod::fromSignal(&TImage::clicked)))
        emit doubleClicked();
    else
        emit clicked();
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
