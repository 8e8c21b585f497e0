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
    // What the page lays out with; every layout kept is dropped.
    void SetPage(const QFont& font, qreal width, qreal lineHeight);
    // `text` holds a screen line, its first `first` characters, and when
    // `next` the line after it in the same paragraph. A pre-edit text, if
    // any, goes in at `preeditAt`. The layout stays until the next call.
    const QTextLayout& Get(const QString& text, qsizetype first, bool next, qsizetype preeditAt,
                           const QString& preedit);

  private:
    struct TKey {
        QString Text;
        qsizetype First;
        bool Next;
        qsizetype PreeditAt;
        QString Preedit;
        bool operator==(const TKey& other) const = default;
    };
    friend size_t qHash(const TKey& key, size_t seed) {
        return qHashMulti(seed, key.Text, key.First, key.Next, key.PreeditAt, key.Preedit);
    }
    QTextLayout* Lay(const TKey& key) const;

    QFont Font;
    qreal Width = 0;
    qreal LineHeight = 0;
    // Enough for a page of lines twice over: a page up or down and back again
    // finds the lines it left.
    QCache<TKey, QTextLayout> Kept{256};
};
