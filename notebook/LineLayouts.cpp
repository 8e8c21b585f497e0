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

const TLineLayouts::TLaid& TLineLayouts::Get(const QString& text, qsizetype lead, qsizetype first,
                                             bool next, bool rightToLeft, qsizetype preeditAt,
                                             const QString& preedit) {
    TKey key{text, lead, first, next, rightToLeft, preedit.isEmpty() ? -1 : preeditAt, preedit};
    if (TLaid* kept = Kept.object(key))
        return *kept;
    TLaid* laid = Lay(key);
    Kept.insert(std::move(key), laid);
    return *laid;
}

// The paragraph's character before the line goes on a line of its own above
// it, so that the line's letters take their directions as in the paragraph
// laid out whole. Where that character cannot stand alone (it joins the
// line's first into one glyph) the line is laid out without it. The first
// line takes all the text when the font cannot shape some of it: then there
// is no second line to place.
TLineLayouts::TLaid* TLineLayouts::Lay(const TKey& key) const {
    auto* laid = new TLaid;
    QTextLayout& layout = laid->Layout;
    layout.setText(key.Text);
    layout.setFont(Font);
    // Its glyphs stay shaped for each time the line is drawn.
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(key.RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    if (key.PreeditAt >= 0)
        layout.setPreeditArea(static_cast<int>(key.Lead + key.PreeditAt), key.Preedit);
    layout.beginLayout();
    if (!LayLead(layout, key.Lead)) {
        delete laid;
        TKey alone = key;
        alone.Text = key.Text.sliced(key.Lead);
        alone.Lead = 0;
        return Lay(alone);
    }
    laid->Lead = key.Lead;
    laid->Index = key.Lead > 0 ? 1 : 0;
    QTextLine line = layout.createLine();
    LayFirst(line, key.First + key.Preedit.size());
    QTextLine second = key.Next ? layout.createLine() : QTextLine();
    if (second.isValid()) {
        second.setLineWidth(Width);
        second.setLeadingIncluded(true);
        second.setPosition(QPointF(Margin, LineHeight));
    }
    layout.endLayout();
    return laid;
}

// The character before stands alone on a line a pixel wide, which breaks
// after it: a letter that far, a blank hanging off it.
bool TLineLayouts::LayLead(QTextLayout& layout, qsizetype lead) const {
    if (lead == 0)
        return true;
    QTextLine before = layout.createLine();
    before.setLineWidth(1);
    before.setLeadingIncluded(true);
    before.setPosition(QPointF(Margin, -LineHeight));
    if (before.textLength() == lead)
        return true;
    layout.endLayout();
    return false;
}

// Wrapped at the page's width from its start, the line ends where the screen
// line does, tabs at their stops. Only where it would not (a pre-edit text
// longer than the room left) is it cut by characters: a tab there counts as
// the letters its room would hold.
void TLineLayouts::LayFirst(QTextLine& line, qsizetype size) const {
    line.setLineWidth(Width);
    if (line.textLength() != size)
        line.setNumColumns(static_cast<int>(size), Width);
    line.setLeadingIncluded(true);
    line.setPosition(QPointF(Margin, 0));
}
