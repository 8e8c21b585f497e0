#pragma once
// Artwork from the program's resources. A picture is ":/assets/<name>.png";
// an image list is one horizontal strip of equal pictures in the same place.
// On a high-DPI screen the "<name>@2x.png" twin is taken instead.

#include <QPixmap>
#include <QSize>
#include <QString>

// The named picture at the screen's pixel ratio (1 or 2).
QPixmap LoadAsset(const QString& name);
QPixmap LoadAsset(const QString& name, int pixelRatio);

class TImageList {
  public:
    // imageSize is the size of one picture in device-independent pixels.
    TImageList(const QString& name, QSize imageSize);
    TImageList(const QString& name, QSize imageSize, int pixelRatio);

    int Count() const;
    QSize ImageSize() const { return Size; }
    // Picture k (0-based); an empty picture for a k outside the list (the
    // artwork missing, or a value out of range), which shows nothing.
    QPixmap Image(int k) const;

  private:
    QPixmap Strip;
    QSize Size;
};
