#pragma once
// The screen lines in view, laid out once and kept: painting, the caret, the
// pointer and the keys ask for the same few lines again and again, and
// shaping their text is what costs. A layout is found by what it shows (its
// text, where its first line ends, an input method's pre-edit), never by
// where it stands: an edit leaves every line it did not change laid out, a
// line it changed is laid out anew, and lines scrolled by stay as they were.

#include <QCache>
#include <QFont>
#include <QString>
#include <QTextLayout>

class TLineLayouts {
  public:
    // A screen line laid out: the layout's line `Index` shows it, from the
    // layout's character `Lead` on.
    struct TLaid {
        QTextLayout Layout;
        qsizetype Lead = 0;
        int Index = 0;
        QTextLine Line() const { return Layout.lineAt(Index); }
    };
    // The page's look and width; every layout kept is dropped.
    void SetPage(const QFont& font, qreal width, qreal lineHeight);
    // `text` holds the `lead` characters of the paragraph before a screen
    // line, the line's `first` characters, and when `next` the line after it
    // in the same paragraph, which reads right to left or not. A pre-edit
    // text, if any, goes in at `preeditAt` of the line. What is returned
    // stays until the next call.
    const TLaid& Get(const QString& text, qsizetype lead, qsizetype first, bool next,
                     bool rightToLeft, qsizetype preeditAt, const QString& preedit);

  private:
    struct TKey {
        QString Text;
        qsizetype Lead;
        qsizetype First;
        bool Next;
        bool RightToLeft;
        qsizetype PreeditAt;
        QString Preedit;
        bool operator==(const TKey& other) const = default;
    };
    friend size_t qHash(const TKey& key, size_t seed) {
        return qHashMulti(seed, key.Text, key.Lead, key.First, key.Next, key.RightToLeft,
                          key.PreeditAt, key.Preedit);
    }
    TLaid* Lay(const TKey& key) const;
    bool LayLead(QTextLayout& layout, qsizetype lead) const;
    void LayFirst(QTextLine& line, qsizetype size) const;

    QFont Font;
    qreal Width = 0;
    qreal LineHeight = 0;
    // Enough for a page of lines twice over: a page up or down and back again
    // finds the lines it left.
    QCache<TKey, TLaid> Kept{256};
};
