#pragma once
// Renders pictures and image lists at 1x and 2x and writes them as PNG files
// into the asset folder. Each size is drawn afresh at its own resolution.
// Keeps the 2x renderings for the contact sheet.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class TArtWriter {
  public:
    // Draws picture index of a list (0 for a single picture) in 1x
    // coordinates; the painter is already scaled and clipped to the picture.
    using TDraw = std::function<void(QPainter& painter, int index)>;

    struct TEntry {
        QString Name;
        QSize Size;
        int Count = 1;
        QImage Twin; // the 2x rendering (for icons the picture itself)
    };

    explicit TArtWriter(const QString& folder);

    // A single picture: "<name>.png" and "<name>@2x.png".
    void Picture(const QString& name, QSize size, const TDraw& draw);
    // An image list: count pictures side by side in one strip, 1x and 2x.
    void List(const QString& name, QSize size, int count, const TDraw& draw);
    // A window icon of pixels x pixels; draw works in a 16 x 16 frame.
    void Icon(const QString& name, int pixels, const TDraw& draw);
    // Writes raw bytes (the click) into the folder.
    void Bytes(const QString& file, const QByteArray& bytes);

    const std::vector<TEntry>& Entries() const { return Written; }
    // False when any file could not be written.
    bool Ok() const { return Success; }

  private:
    static QImage Render(QSize size, int count, double scale, const TDraw& draw);
    void Save(const QImage& image, const QString& file);

    QString Folder;
    std::vector<TEntry> Written;
    bool Success = true;
};
