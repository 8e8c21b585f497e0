#pragma once
// The pieces of a press's drawing that come back from press to press, its
// lines of text and its lit key and lamp caps, each drawn once into a
// picture of its own and copied after: laying out a line of text costs
// many times what copying its picture does. A piece is known by its place
// and a name that tells what it shows there, its text for a line of text;
// the pictures hold the device pixel ratio they were drawn for.

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>

class TPathSprites {
  public:
    // Copies the piece into `box`; the first time, `draw` paints it as it
    // would into the drawing, over nothing.
    template <typename TDraw>
    void Draw(QPainter& painter, const QRect& box, const QString& name, TDraw&& draw) {
        const QPixmap* piece = Find(painter, box, name);
        painter.drawPixmap(box.topLeft(), piece ? *piece : Add(box, name, draw));
    }

  private:
    struct TKey {
        QString Name;
        QRect Box;
        bool operator==(const TKey&) const = default;
        friend size_t qHash(const TKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.Name, key.Box.x(), key.Box.y(), key.Box.width(),
                              key.Box.height());
        }
    };

    const QPixmap* Find(const QPainter& painter, const QRect& box, const QString& name);
    const QPixmap& Add(const QRect& box, const QString& name,
                       const std::function<void(QPainter&)>& draw);

    QHash<TKey, QPixmap> Pieces;
    qreal Ratio = 0;
};
