#include "PathSprites.h"

const QPixmap* TPathSprites::Find(const QPainter& painter, const QRect& box, const QString& name) {
    const qreal ratio = painter.deviceTransform().m11();
    if (ratio != Ratio) {
        Pieces.clear();
        Ratio = ratio;
    }
    const auto found = Pieces.constFind(TKey{name, box});
    return found == Pieces.cend() ? nullptr : &*found;
}

// The box lies on whole logical pixels, and so on whole device pixels: the
// piece drawn at the picture's corner is the piece drawn at the box's.
const QPixmap& TPathSprites::Add(const QRect& box, const QString& name,
                                 const std::function<void(QPainter&)>& draw) {
    QPixmap piece(box.size() * Ratio);
    piece.setDevicePixelRatio(Ratio);
    piece.fill(Qt::transparent);
    QPainter painter(&piece);
    painter.translate(-box.topLeft());
    draw(painter);
    painter.end();
    return *Pieces.insert(TKey{name, box}, piece);
}
