/*
 * Draws each picture through a callback into a transparent strip and saves it as PNG. Pictures and
 * lists share one path that renders twice, at 1x and 2x, while icons render once at their own
 * size. Each result is also kept in the list of entries, and a failed write prints a message and
 * clears the success flag for good, so the caller can check once at the end.
 */
#include "ArtWriter.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

TArtWriter::TArtWriter(const QString& folder) : Folder(folder) {
    QDir().mkpath(folder);
}

QImage TArtWriter::Render(QSize size, int count, double scale, const TDraw& draw) {
    // The cell is rounded before the strip is sized, so each picture starts on a whole pixel.
    const QSize cell(qRound(size.width() * scale), qRound(size.height() * scale));
    QImage strip(cell.width() * count, cell.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    for (int k = 0; k < count; ++k) {
        QPainter painter(&strip);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        // The clip is set before translate and scale, so it is in strip pixels. It keeps a
        // picture's shadows out of its neighbours.
        painter.setClipRect(QRect(QPoint(k * cell.width(), 0), cell));
        painter.translate(k * cell.width(), 0);
        painter.scale(scale, scale);
        draw(painter, k);
    }
    return strip;
}

void TArtWriter::Picture(const QString& name, QSize size, const TDraw& draw) {
    List(name, size, 1, draw);
}

void TArtWriter::List(const QString& name, QSize size, int count, const TDraw& draw) {
    Save(Render(size, count, 1.0, draw), name + ".png");
    QImage twin = Render(size, count, 2.0, draw);
    Save(twin, name + "@2x.png");
    Written.push_back({name, size, count, twin});
}

void TArtWriter::Icon(const QString& name, int pixels, const TDraw& draw) {
    // The 16-unit frame is stretched to the icon: 32 pixels give a scale of 2.
    QImage icon = Render(QSize(16, 16), 1, pixels / 16.0, draw);
    Save(icon, name + ".png");
    Written.push_back({name, QSize(pixels, pixels), 1, icon});
}

void TArtWriter::Bytes(const QString& file, const QByteArray& bytes) {
    QFile out(QDir(Folder).filePath(file));
    // A short write counts as a failure too.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        QTextStream(stderr) << "cannot write " << out.fileName() << "\n";
        Success = false;
    }
}

void TArtWriter::Save(const QImage& image, const QString& file) {
    const QString path = QDir(Folder).filePath(file);
    if (!image.save(path, "PNG", 9)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        Success = false;
    }
}
