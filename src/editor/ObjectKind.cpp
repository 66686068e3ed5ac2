/*
 * Maps each object kind to its two names, one for documents and the z-order and one for the object
 * list, and reads the first form back. Both directions use the table in names(), so a word changed
 * there changes what is written and what is recognised together.
 */
#include "editor/ObjectKind.h"

namespace tavimo {

namespace {

struct KindNames {
    const char* word;
    const char* listStem;
};

constexpr KindNames names(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Calendar:
        return {"Calendar", "Calendar "};
    case ObjectKind::Label:
        return {"Label", "Custom Text "};
    case ObjectKind::LabelClassic:
        return {"LabelClassic", "Text "};
    case ObjectKind::Pic:
        return {"Pic", "Picture "};
    case ObjectKind::Shape:
        return {"Shape", "Shape "};
    }
    // Reached only by a value outside the enumeration.
    return {"", ""};
}

// The index of a name's tail when it is written as zOrderName writes it.
std::optional<int> canonicalIndex(QStringView digits)
{
    // Five digits are enough for 32767 and keep the sum below at 99999 or less, so it cannot
    // overflow. Refusing a leading zero refuses "0" itself as well.
    if (digits.isEmpty() || digits.size() > 5 || digits.front() == u'0')
        return std::nullopt;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    // Catches five-digit numbers beyond the range, such as 40000.
    if (value > LastObjectIndex)
        return std::nullopt;
    return value;
}

} // namespace

QString kindWord(ObjectKind kind) { return QLatin1String(names(kind).word); }

std::optional<ObjectKind> kindOfWord(const QString& word)
{
    for (const ObjectKind kind : AllObjectKinds)
        if (word == QLatin1String(names(kind).word))
            return kind;
    return std::nullopt;
}

QString displayName(ObjectKind kind, int index)
{
    return QLatin1String(names(kind).listStem) + QString::number(index);
}

QString zOrderName(ObjectKind kind, int index) { return kindWord(kind) + QString::number(index); }

std::optional<ObjectRef> parseZOrderName(const QString& name)
{
    // "Label" starts "LabelClassic" too, but "Classic3" is no index.
    for (const ObjectKind kind : AllObjectKinds) {
        const QLatin1String word(names(kind).word);
        if (!name.startsWith(word))
            continue;
        // A tail that is no index moves on to the next kind instead of ending the search:
        // "LabelClassic3" fails as Label and is then found as LabelClassic with index 3.
        if (const std::optional<int> index = canonicalIndex(QStringView(name).mid(word.size())))
            return ObjectRef{kind, *index};
    }
    return std::nullopt;
}

} // namespace tavimo
