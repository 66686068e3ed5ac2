/*
 * Compares and hashes names by their folded code points. Both functions walk the text through
 * foldedAt, which is why names that compare equal also hash alike; folding must not be changed in
 * one of them alone.
 */
#include "platform/core/FoldedName.h"

#include <QByteArrayView>
#include <QHashFunctions>
#include <QVarLengthArray>

namespace tavimo::FoldedName {
namespace {

// The folded code point at *i; *i moves past it.
char32_t foldedAt(QStringView text, qsizetype* i)
{
    char32_t c = text[*i].unicode();
    if (c < 0x80) {
        ++*i;
        return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
    }
    // A surrogate without its partner is not joined and passes as a single unit.
    if (QChar::isHighSurrogate(c) && *i + 1 < text.size() && text[*i + 1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text[*i], text[*i + 1]);
        ++*i;
    }
    ++*i;
    return QChar::toCaseFolded(c);
}

} // namespace

bool same(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (foldedAt(a, &i) != foldedAt(b, &j))
            return false;
    }
    // Both texts must be used up: "ab" against "abc" stops with j at 2 of 3, so they differ.
    return i == a.size() && j == b.size();
}

std::size_t hash(QStringView name, std::size_t salt)
{
    // The folded code points as UTF-8, on the stack for short names.
    QVarLengthArray<char, 256> folded;
    for (qsizetype i = 0; i < name.size();) {
        const char32_t c = foldedAt(name, &i);
        if (c < 0x80) {
            folded.append(static_cast<char>(c));
            continue;
        }
        char bytes[4];
        const int count = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        for (int k = count - 1; k > 0; --k)
            bytes[k] = static_cast<char>(0x80 | ((c >> (6 * (count - 1 - k))) & 0x3F));
        // The cast keeps the low byte of the shifted marker: for U+00E9, count is 2 and 0x3C0 | 3
        // becomes 0xC3, followed by 0xA9.
        bytes[0] = static_cast<char>((0xF00 >> count) | (c >> (6 * (count - 1))));
        folded.append(bytes, count);
    }
    return qHash(QByteArrayView(folded.constData(), folded.size()), QHashSeed::globalSeed() ^ salt);
}

} // namespace tavimo::FoldedName
