/*
 * Converts text between the form a page holds and the forms one line of the document can carry,
 * and builds the keys of object entries. needsExactForm decides whether the lossy oneLineForm
 * needs exactForm beside it, and fromExactForm undoes the latter. The functions share no state.
 */
#include "editor/DocumentFormat.h"

#include "platform/core/IniProfile.h"

namespace tavimo::DocumentFormat {
namespace {

// Line breaks and the other characters a line of text cannot hold; a tab
// can.
bool breaksLine(QChar c) { return c.unicode() < 0x20 && c != u'\t'; }

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

QString objectKey(QStringView keyWord, int index) { return keyWord.toString() + QString::number(index); }

bool needsExactForm(QStringView text)
{
    for (const QChar c : text) {
        if (breaksLine(c))
            return true;
    }
    // Compares the text with what the INI reader would make of it, which catches losses other than
    // line breaks, such as blanks at the ends.
    return IniProfile::valueAsRead(text, static_cast<std::size_t>(text.size()) + 1) != text;
}

QString oneLineForm(QStringView text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only the CR is dropped; the LF after it supplies the blank, so "a", CR, LF, "b" becomes
        // "a b".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // CR LF is one break
        line.append(breaksLine(c) ? QChar(u' ') : c);
    }
    return line;
}

QString exactForm(QStringView text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    QString form;
    form.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool atEnd = i == 0 || i + 1 == text.size();
        // "%" must be escaped itself, or decoding would be ambiguous: " 5%" becomes "%205%25".
        // Tabs are escaped too, though breaksLine lets them pass. Each escaped character lies
        // below 0x28, so two digits suffice.
        if (c == u'%' || c.unicode() < 0x20 || c == u'"' || c == u'\'' || (c == u' ' && atEnd)) {
            form.append(u'%');
            form.append(QLatin1Char(Hex[c.unicode() >> 4]));
            form.append(QLatin1Char(Hex[c.unicode() & 0xF]));
        } else {
            form.append(c);
        }
    }
    return form;
}

std::optional<QString> fromExactForm(QStringView form)
{
    QString text;
    text.reserve(form.size());
    for (qsizetype i = 0; i < form.size(); ++i) {
        if (form[i] != u'%') {
            text.append(form[i]);
            continue;
        }
        // Both digits must lie within the form, so "%2" at its end fails while "%20" passes.
        if (i + 2 >= form.size())
            return std::nullopt;
        const int high = hexDigit(form[i + 1]);
        const int low = hexDigit(form[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        text.append(QChar(static_cast<char16_t>(high * 16 + low)));
        // Skips the two digits; the loop's own step skips the "%".
        i += 2;
    }
    return text;
}

} // namespace tavimo::DocumentFormat
