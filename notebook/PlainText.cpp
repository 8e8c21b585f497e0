/*
 * Normalises line breaks coming in and swaps special characters for plain ones going out.
 */
#include "PlainText.h"

namespace PlainText {

QString AsLines(QString text) {
    // Pairs go first: the loop would make two breaks of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text)
        if (c == u'\r' || c == QChar::ParagraphSeparator)
            c = u'\n';
    return text;
}

QChar AsPlain(QChar c) {
    if (c == QChar::Nbsp)
        return u' ';
    return c == QChar::LineSeparator ? QChar(u'\n') : c;
}

QString AsPlain(QString text) {
    for (QChar& c : text)
        c = AsPlain(c);
    return text;
}

} // namespace PlainText
