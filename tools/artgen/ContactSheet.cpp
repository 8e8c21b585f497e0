/*
 * Lays out the 2x renderings in rows under their captions and saves them as one PNG. The sheet
 * width is settled first, then packing yields the positions and the height, and only then can the
 * image be created and painted. The same font measures and draws the captions, so the space
 * reserved matches the text.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>

namespace {

const int MinimumWidth = 1640;
const int Gap = 24;
const int LabelHeight = 20;

QString Caption(const TArtWriter::TEntry& e) {
    QString size = QString("%1×%2").arg(e.Size.width()).arg(e.Size.height());
    if (e.Count > 1)
        size = QString("%1 × ").arg(e.Count) + size;
    return e.Name + "   " + size;
}

struct TPlace {
    // Points into the caller's vector, which must not change while the places are in use.
    const TArtWriter::TEntry* Entry;
    QPoint At;
};

// Shelf packing in the order written: items fill a row left to right and a
// new row starts when the next one does not fit.
int Width(const std::vector<TArtWriter::TEntry>& entries) {
    // The sheet grows when a strip with a gap on both sides would not fit: a 1,640 pixel strip
    // needs 1,688.
    int widest = 0;
    for (const auto& e : entries)
        widest = std::max(widest, e.Twin.width());
    return std::max(MinimumWidth, widest + 2 * Gap);
}

std::vector<TPlace> Pack(const std::vector<TArtWriter::TEntry>& entries, const QFont& font,
                         int sheetWidth, int& height) {
    const QFontMetrics metrics(font);
    std::vector<TPlace> places;
    int x = Gap, y = Gap, shelf = 0;
    for (const auto& e : entries) {
        // A caption wider than its picture reserves its own width, so it does not run into the
        // next one.
        const int w = std::max(e.Twin.width(), metrics.horizontalAdvance(Caption(e)));
        const int h = e.Twin.height() + LabelHeight;
        // On a 1,640 sheet the limit is 1,616: after an 800 wide item the next starts at 848, and
        // another 800 would end at 1,648, so it wraps. The test on x keeps the first item of a row
        // in place even if it is too wide, instead of leaving an empty row.
        if (x > Gap && x + w > sheetWidth - Gap) {
            x = Gap;
            y += shelf + Gap;
            shelf = 0;
        }
        places.push_back({&e, QPoint(x, y)});
        x += w + Gap;
        shelf = std::max(shelf, h);
    }
    height = y + shelf + Gap;
    return places;
}

} // namespace

bool WriteContactSheet(const std::vector<TArtWriter::TEntry>& entries, const QString& file) {
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    const int width = Width(entries);
    int height = 0;
    const std::vector<TPlace> places = Pack(entries, font, width, height);
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(196, 197, 194));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    for (const TPlace& place : places) {
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(place.At, QSize(600, LabelHeight)), Qt::AlignLeft | Qt::AlignTop,
                   Caption(*place.Entry));
        p.drawImage(place.At + QPoint(0, LabelHeight), place.Entry->Twin);
    }
    // The painter must let go of the image before it is saved.
    p.end();
    if (!sheet.save(file, "PNG", 9)) {
        QTextStream(stderr) << "cannot write " << file << "\n";
        return false;
    }
    return true;
}
