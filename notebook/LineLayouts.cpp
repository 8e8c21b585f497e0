#include "LineLayouts.h"

namespace {

// The page's margin on the left: where each line starts.
constexpr qreal Margin = 4;

} // namespace

void TLineLayouts::SetPage(const QFont& font, qreal width, qreal lineHeight) {
    Font = font;
    Width = width;
    LineHeight = lineHeight;
    Kept.clear();
}

const QTextLayout& TLineLayouts::Get(const QString& text, qsizetype first, bool next,
                                     qsizetype preeditAt, const QString& preedit) {
    TKey key{text, first, next, preedit.isEmpty() ? -1 : preeditAt, preedit};
    if (QTextLayout* kept = Kept.object(key))
        return *kept;
    QTextLayout* layout = Lay(key);
    Kept.insert(std::move(key), layout);
    return *layout;
}

// The first line takes all the text when the font cannot shape some of it:
// then there is no second line to place.
QTextLayout* TLineLayouts::Lay(const TKey& key) const {
    auto* layout = new QTextLayout(key.Text, Font);
    // Its glyphs stay shaped for each time the line is drawn.
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    if (key.PreeditAt >= 0)
        layout->setPreeditArea(static_cast<int>(key.PreeditAt), key.Preedit);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setNumColumns(static_cast<int>(key.First + key.Preedit.size()), Width);
    line.setLeadingIncluded(true);
    line.setPosition(QPointF(Margin, 0));
    QTextLine second = key.Next ? layout->createLine() : QTextLine();
    if (second.isValid()) {
        second.setNumColumns(static_cast<int>(key.Text.size() - key.First), Width);
        second.setLeadingIncluded(true);
        second.setPosition(QPointF(Margin, LineHeight));
    }
    layout->endLayout();
    return layout;
}
