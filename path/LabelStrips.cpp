/*
 * Paints the letters A to Z and the numbers 01 to 26, each in three looks, into tall pixmaps at a
 * given device pixel ratio.
 */
#include "LabelStrips.h"

#include "PathLayout.h"

#include <QPainter>

using namespace PathLayout;

namespace {

enum class TLook { Plain, Lit, Turnover };

QString LabelText(int label, bool numbered) {
    if (numbered)
        return QStringLiteral("%1").arg(label % Rows + 1, 2, 10, QLatin1Char('0'));
    return QString(QChar(u'A' + label % Rows));
}

QPixmap Strip(bool numbered, TLook look, qreal ratio) {
    const QSize size(StripWidth, 2 * Rows * Pitch);
    QPixmap strip(size * ratio);
    // With the ratio set before the painter starts, everything below is placed in logical pixels.
    strip.setDevicePixelRatio(ratio);
    strip.fill(look == TLook::Lit ? QColor(Qt::transparent) : Cream);
    QPainter painter(&strip);
    painter.setFont(FaceOf(10, look != TLook::Plain));
    painter.setPen(look == TLook::Plain ? Ink
                   : look == TLook::Lit ? QColor(Qt::white)
                                        : TurnoverRed);
    // Label 26 is A or 01 again, so a window of 26 rows from label 25 ends at 51 * 15 = 765,
    // inside the strip's 780 pixels.
    for (int label = 0; label < 2 * Rows; ++label)
        painter.drawText(QRect(0, label * Pitch, StripWidth, Pitch), Qt::AlignCenter,
                         LabelText(label, numbered));
    return strip;
}

TLabelStrip StripsOf(bool numbered, qreal ratio) {
    return {Strip(numbered, TLook::Plain, ratio), Strip(numbered, TLook::Lit, ratio),
            Strip(numbered, TLook::Turnover, ratio)};
}

} // namespace

TLabelStrips MakeLabelStrips(qreal ratio) {
    return {StripsOf(false, ratio), StripsOf(true, ratio), ratio};
}
