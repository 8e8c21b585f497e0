#include "Panel.h"

#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget* parent, const QColor& colour) : QWidget(parent), Colour(colour) {}

void TPanel::SetColour(const QColor& colour) {
    Colour = colour;
    update();
}

void TPanel::SetBackground(const QPixmap& background) {
    Background = background;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (Background.isNull())
        painter.fillRect(rect(), Colour);
    else
        painter.drawPixmap(rect(), Background);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
