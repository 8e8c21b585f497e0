/*
 * Paints the paper side of the artwork: the note strip with its header, footer stamps and seal,
 * the leather book cover, the open pages and small typed words. DrawPaperArt hands the writer a
 * callback for each picture or list of pictures; in a list the index picks the state drawn. Inked
 * parts go through Ink, which takes a nested drawing callback and wears the result by seed, so
 * states that share a seed share their wear. Stamp repeats the footer's paper and seal at the same
 * coordinates, so those values must change together.
 */
#include "PaperArt.h"

#include "ArtWriter.h"
#include "Paint.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

using namespace Paint;

namespace {

const QColor Cream(246, 239, 214);
const QColor InfoTip(0xFF, 0xFF, 0xE1);
const QColor BlueInk(28, 48, 150);
const QColor SealInk(78, 52, 140);
const QColor LeatherBrown(54, 38, 30);
const QColor Gold(214, 176, 96);

// A strip of notepaper with a faint ruled line and a torn-off shadow edge.
void NotePaper(QPainter& p, const QRectF& r) {
    FillShader(p, r, Paper(Cream, 500));
    p.setPen(QPen(QColor(120, 90, 60, 60), 1.0));
    p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
}

void Header(QPainter& p, bool pale) {
    NotePaper(p, {0, 0, 250, 30});
    // The pale state mixes the inks 0.6 of the way to the paper colour instead of making them
    // transparent: the red part of black goes from 20 to about 156.
    const double fade = pale ? 0.6 : 0.0;
    const QColor black = Mix(QColor(20, 16, 12), Cream, fade);
    const QColor blue = Mix(BlueInk, Cream, fade);
    Ink(p, black, 0.15, 510, [](QPainter& ink) {
        Text(ink, QRectF(6, 0, 128, 30), Qt::AlignLeft | Qt::AlignVCenter, "Der Nachricht",
             "Blankenburg_UNZ1A", 22);
    });
    Ink(p, blue, 0.25, 511, [](QPainter& ink) {
        const char* const lines[] = {"Klick", "Autoschreiber", "hierbei!"};
        for (int k = 0; k < 3; ++k)
            Text(ink, QRectF(150 + 9 * k, -1 + 9.5 * k, 100, 12), Qt::AlignLeft | Qt::AlignVCenter,
                 lines[k], "Z003", 12.5);
    });
}

// A rubber stamp: a word in a double frame, tilted.
void RubberStamp(QPainter& p, const QRectF& r, double angle, const QString& word,
                 const QColor& colour, int seed) {
    Ink(p, colour, 0.55, seed, [&](QPainter& ink) {
        // Moving the origin to the centre first makes the stamp turn about its own middle; box and
        // word are then laid out around (0, 0).
        ink.translate(r.center());
        ink.rotate(angle);
        const QRectF box(-r.width() / 2, -r.height() / 2, r.width(), r.height());
        ink.setBrush(Qt::NoBrush);
        ink.setPen(QPen(colour, 2.0));
        ink.drawRoundedRect(box, 3, 3);
        ink.setPen(QPen(colour, 0.8));
        ink.drawRoundedRect(box.adjusted(3, 3, -3, -3), 2, 2);
        // The word is an outline path because Text renders untransformed and would not tilt with
        // the frame.
        QPainterPath text = TextPath(
            word,
            [] {
                QFont f("DejaVu Sans Condensed");
                f.setPixelSize(15);
                f.setBold(true);
                return f;
            }(),
            QPointF(0, 0));
        ink.setPen(Qt::NoPen);
        ink.setBrush(colour);
        ink.drawPath(text);
    });
}

// Letters set around a circle, reading clockwise from the top.
void RingText(QPainter& p, QPointF c, double radius, const QString& text, double size) {
    QFont font("DejaVu Sans Condensed");
    // Pixel sizes are whole numbers, so the font is set four times larger and scaled back by 0.25:
    // 5.2 becomes 21 and draws as 5.25, where setting it directly would give 5.
    font.setPixelSize(static_cast<int>(std::lround(size * 4)));
    font.setBold(true);
    // The spacing is even per character whatever its width; the seal's 23 characters stand about
    // 15.65 degrees apart.
    const double step = 360.0 / text.size();
    for (int k = 0; k < text.size(); ++k) {
        p.save();
        // The calls act on a letter in reverse: it is shrunk, lifted by radius, turned to its
        // place and moved to c, so its foot points to the centre.
        p.translate(c);
        p.rotate(k * step);
        p.translate(0, -radius);
        p.scale(0.25, 0.25);
        p.drawPath(TextPath(text.mid(k, 1), font, QPointF(0, 0)));
        p.restore();
    }
}

// A rotor wheel of 26 teeth, from the outer radius down to the inner one,
// with a hole of the hub's radius.
QPainterPath ToothedWheel(QPointF c, double outer, double inner, double hub) {
    QPainterPath wheel;
    for (int k = 0; k < 26; ++k) {
        // Angles run clockwise from the top. Tips sit at a0 on the outer radius and valleys half a
        // step later, about 6.9 degrees, on the inner one, which gives 52 corners.
        const double a0 = k * 2 * std::numbers::pi / 26;
        const double a1 = a0 + std::numbers::pi / 26;
        const QPointF o0 = c + QPointF(std::sin(a0), -std::cos(a0)) * outer;
        const QPointF o1 = c + QPointF(std::sin(a1), -std::cos(a1)) * inner;
        if (k == 0)
            wheel.moveTo(o0);
        else
            wheel.lineTo(o0);
        wheel.lineTo(o1);
    }
    wheel.closeSubpath();
    wheel.addEllipse(c, hub, hub);
    // With the odd-even rule the ellipse inside the wheel cuts a hole instead of being filled.
    wheel.setFillRule(Qt::OddEvenFill);
    return wheel;
}

// The round seal: lettered ring around a rotor wheel.
void Seal(QPainter& p, QPointF c) {
    Ink(p, SealInk, 0.5, 520, [c](QPainter& ink) {
        ink.setBrush(Qt::NoBrush);
        ink.setPen(QPen(SealInk, 1.6));
        ink.drawEllipse(c, 21, 21);
        ink.setPen(QPen(SealInk, 0.8));
        ink.drawEllipse(c, 13.5, 13.5);
        ink.setPen(Qt::NoPen);
        ink.setBrush(SealInk);
        // The radius of 17.3 sets the letters midway between the circles at 13.5 and 21. Decoding
        // as UTF-8 keeps the umlaut and the bullets single characters, which the even spacing
        // counts on.
        RingText(ink, c, 17.3, QString::fromUtf8("SCHLÜSSELSTELLE•DIVODO•"), 5.2);
        // A rotor wheel with its teeth.
        ink.setBrush(SealInk);
        ink.drawPath(ToothedWheel(c, 10.5, 9.0, 5.5));
        ink.drawEllipse(c, 2.2, 2.2);
    });
}

void Footer(QPainter& p, bool silent) {
    NotePaper(p, {0, 0, 250, 50});
    RubberStamp(p, QRectF(10, 10, 86, 30), -5, "Geheim", QColor(150, 22, 24), 530);
    // The silent state changes the colour of this stamp alone; the seed stays the same, so grey
    // and red show the same wear.
    RubberStamp(p, QRectF(104, 11, 88, 28), 3, "Lautlos",
                silent ? QColor(232, 22, 18) : QColor(112, 112, 112), 531);
    Seal(p, QPointF(225, 25));
}

void Stamp(QPainter& p) {
    // The same paper and seal as the footer's right end, so it lies over it
    // without a seam.
    p.translate(-200, 0);
    // Shifted by 200, the 50 x 50 picture shows the footer from x = 200 to 250, beyond the tilted
    // stamps, which end before 195. The shift is still in force on return.
    NotePaper(p, {0, 0, 250, 50});
    Seal(p, QPointF(225, 25));
}

// The letter groups control on the strip under the header: a small stamp,
// grey while no groups are chosen (as the footer's Lautlos while the click
// sounds), in the seal's ink with the letters of a group otherwise.
void GroupsStamp(QPainter& p, int k) {
    const QRectF r(0, 0, 80, 15);
    p.fillRect(r, InfoTip);
    // k indexes this table, so it must stay within 0 to 2, matching the count of 3 given to the
    // imlGroups list.
    const char* const words[] = {"ohne Gruppen", "5er-Gruppen", "4er-Gruppen"};
    const QColor colour = k == 0 ? QColor(140, 140, 140) : SealInk;
    Ink(p, colour, 0.3, 570 + k, [&](QPainter& ink) {
        const QRectF box = r.adjusted(1.5, 1.5, -1.5, -1.5);
        ink.setBrush(Qt::NoBrush);
        ink.setPen(QPen(colour, 1.1));
        ink.drawRoundedRect(box, 2, 2);
        ink.setPen(colour);
        Text(ink, box, Qt::AlignCenter, words[k], "DejaVu Sans Condensed", 8.6, QFont::Bold);
    });
}

// Blind-tooled border lines pressed into leather.
void Tooling(QPainter& p, const QRectF& r) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    // A dark line with a light one a unit below and to the right reads as a groove lit from the
    // top left.
    p.drawRect(r);
    p.setPen(QPen(QColor(255, 230, 200, 40), 1.0));
    p.drawRect(r.translated(1, 1));
}

void Emblem(QPainter& p, QPointF c) {
    p.save();
    p.translate(c);
    const QPainterPath wheel = ToothedWheel(QPointF(0, 0), 22.0, 19.5, 16);
    // A key across the wheel: bow, shank and bit.
    QPainterPath key;
    key.addEllipse(QPointF(-9, 0), 5, 5);
    key.addEllipse(QPointF(-9, 0), 2.4, 2.4);
    key.addRect(QRectF(-4.2, -1.2, 16, 2.4));
    // The bits start at y = 1.2, where the shank ends; an overlap would be cut out by the odd-even
    // rule, as the hole in the bow is.
    key.addRect(QRectF(7, 1.2, 2.2, 4.5));
    key.addRect(QRectF(10, 1.2, 2.2, 3.2));
    key.setFillRule(Qt::OddEvenFill);
    for (const QPainterPath& path : {wheel, key}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 140));
        p.drawPath(path.translated(0.6, 0.8));
        // Both shapes use the same gradient coordinates, so the gilt runs on from wheel to key.
        QLinearGradient gilt(QPointF(-20, -20), QPointF(20, 20));
        gilt.setColorAt(0.0, QColor(246, 220, 150));
        gilt.setColorAt(0.5, Gold);
        gilt.setColorAt(1.0, QColor(140, 100, 40));
        p.setBrush(gilt);
        p.drawPath(path);
    }
    p.restore();
}

void Cover(QPainter& p) {
    const QRectF r(0, 0, 125, 165);
    FillShader(p, r, Leather(LeatherBrown, 540));
    // The spine: a darker, rounded band at the left with raised bands.
    QLinearGradient spine(QPointF(0, 0), QPointF(12, 0));
    spine.setColorAt(0.0, QColor(0, 0, 0, 160));
    spine.setColorAt(0.6, QColor(255, 230, 200, 25));
    spine.setColorAt(1.0, QColor(0, 0, 0, 120));
    p.fillRect(QRectF(0, 0, 12, 165), spine);
    Tooling(p, QRectF(17.5, 6.5, 100, 151));
    Tooling(p, QRectF(21.5, 10.5, 92, 143));
    Emblem(p, QPointF(67.5, 66));
    const QRectF title(14, 104, 108, 22);
    p.setPen(QColor(0, 0, 0, 160));
    Text(p, title.translated(0.6, 0.8), Qt::AlignCenter, QString::fromUtf8("Schlüssel"), "C059", 16,
         QFont::Bold);
    p.setPen(Gold);
    Text(p, title, Qt::AlignCenter, QString::fromUtf8("Schlüssel"), "C059", 16, QFont::Bold);
    // Laid last, so that light and shade pass over the gilt as well as the leather.
    QLinearGradient sheen(r.topLeft(), r.bottomRight());
    sheen.setColorAt(0.0, QColor(255, 240, 220, 30));
    sheen.setColorAt(0.5, QColor(0, 0, 0, 0));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 60));
    p.fillRect(r, sheen);
}

// A page; shade darkens towards the gutter side.
void Page(QPainter& p, const QRectF& page, bool gutterRight, int seed) {
    FillShader(p, page, [seed, page, gutterRight](double x, double y) {
        const double toGutter = gutterRight ? page.right() - x : x - page.left();
        // The shadow fades exponentially from the gutter: brightness is 0.65 at the edge, about
        // 0.87 at 5 units and 0.98 at 15.
        const double fall = std::exp(-toGutter / 5.0);
        const QColor paper = Paper(InfoTip, seed)(x, y);
        return Shade(paper, 1.0 - 0.35 * fall);
    });
    p.setPen(QPen(QColor(120, 100, 60, 90), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(page.adjusted(0.4, 0.4, -0.4, -0.4));
}

void OpenPages(QPainter& p) {
    FillShader(p, QRectF(0, 0, 257, 165), Leather(LeatherBrown, 541));
    // Stacked leaves under the top pages.
    for (int k = 3; k >= 1; --k) {
        p.setPen(QPen(QColor(180, 170, 140), 0.8));
        p.setBrush(Qt::NoBrush);
        // k counts down so the outermost leaf is drawn first. With k = 3 it shows 2.5 units beyond
        // the page's outer edge, and the pages painted next hide the rest.
        p.drawRect(QRectF(6.5 - k, 4.5 + k * 0.6, 121, 156));
        p.drawRect(QRectF(129.5 + k, 4.5 + k * 0.6, 121, 156));
    }
    Page(p, QRectF(6, 4, 122, 157), true, 550);
    Page(p, QRectF(129, 4, 122, 157), false, 551);
    // The band is centred on 128.5, the middle of the one-unit gap between the pages.
    QLinearGradient gutter(QPointF(124, 0), QPointF(133, 0));
    gutter.setColorAt(0.0, QColor(0, 0, 0, 0));
    gutter.setColorAt(0.5, QColor(40, 20, 0, 110));
    gutter.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(124, 4, 9, 157), gutter);
    p.setPen(QColor(24, 20, 16));
    Text(p, QRectF(16, 4, 100, 16), Qt::AlignLeft | Qt::AlignVCenter, "Der Inhalt",
         "Blankenburg_UNZ1A", 16);
    p.setPen(QPen(QColor(24, 20, 16, 150), 0.8));
    p.drawLine(QPointF(16, 18.5), QPointF(101, 18.5));
}

// A word typed on the page's own colour.
void Typed(QPainter& p, const QRectF& r, const QStringList& lines, int seed) {
    p.fillRect(r, InfoTip);
    Ink(p, QColor(24, 24, 28), 0.3, seed, [&](QPainter& ink) {
        const double height = r.height() / lines.size();
        for (int k = 0; k < lines.size(); ++k)
            Text(ink, QRectF(r.left() + 1, r.top() + k * height, r.width(), height),
                 Qt::AlignLeft | Qt::AlignVCenter, lines.at(k), "Liberation Mono", 11, QFont::Bold);
    });
}

} // namespace

void DrawPaperArt(TArtWriter& writer) {
    writer.List("imlHeader", {250, 30}, 2, [](QPainter& p, int k) { Header(p, k == 1); });
    writer.List("imlFooter", {250, 50}, 2, [](QPainter& p, int k) { Footer(p, k == 1); });
    writer.Picture("imgStamp", {50, 50}, [](QPainter& p, int) { Stamp(p); });
    writer.List("imlGroups", {80, 15}, 3, [](QPainter& p, int k) { GroupsStamp(p, k); });
    writer.Picture("imgCover", {125, 165}, [](QPainter& p, int) { Cover(p); });
    writer.Picture("imgOpenPages", {257, 165}, [](QPainter& p, int) { OpenPages(p); });
    struct TWord {
        const char* Name;
        QSize Size;
        QStringList Lines;
    };
    const TWord words[] = {
        {"imgRotator", {40, 17}, {"Walz.:"}},
        {"ImgPositionen", {40, 12}, {"Pos.:"}},
        {"imgRingsetting", {30, 15}, {"Zr.:"}},
        {"imgNotch", {50, 15}, {QString::fromUtf8("Knöpfe:")}},
        {"imgPlugboard", {100, 25}, {"Stecker-", "verbindungen:"}},
    };
    int seed = 560;
    for (const TWord& w : words) {
        // Word and seed are captured by value, since both change with the loop. The seeds run from
        // 560 to 564, so a new entry in the middle would alter the wear of those after it.
        writer.Picture(w.Name, w.Size, [w, seed](QPainter& p, int) {
            Typed(p, QRectF(QPointF(0, 0), QSizeF(w.Size)), w.Lines, seed);
        });
        ++seed;
    }
}
