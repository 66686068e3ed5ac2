// Kind words, the object list's names and the z-order names, read back.
#include "editor/ObjectKind.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using tavimo::ObjectKind;
using tavimo::ObjectRef;

// gtest finds this by the argument's namespace, so it stands in the global one, where QString
// lives; with it a failed comparison shows the text in quotes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tavimo {
// Has to sit in the namespace of ObjectRef to be found by gtest. A reference to the twelfth
// picture prints as Pic#12.
inline void PrintTo(const ObjectRef& ref, std::ostream* out)
{
    *out << kindWord(ref.kind).toStdString() << "#" << ref.index;
}
} // namespace tavimo

namespace {

TEST(ObjectKind, EachKindHasItsWordAndItsNames)
{
    // Three spellings of one kind: its plain word, the name with a blank that the object list
    // shows, and the name without a blank that the z-order uses. They can differ in the word too,
    // as Custom Text 12 and Label12 do.
    struct Case {
        ObjectKind kind;
        const char* word;
        const char* listed;
        const char* stacked;
    };
    const Case cases[] = {
        {ObjectKind::Calendar, "Calendar", "Calendar 12", "Calendar12"},
        {ObjectKind::Label, "Label", "Custom Text 12", "Label12"},
        {ObjectKind::LabelClassic, "LabelClassic", "Text 12", "LabelClassic12"},
        {ObjectKind::Pic, "Pic", "Picture 12", "Pic12"},
        {ObjectKind::Shape, "Shape", "Shape 12", "Shape12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(tavimo::kindWord(c.kind), QLatin1String(c.word));
        EXPECT_EQ(tavimo::kindOfWord(QLatin1String(c.word)), c.kind);
        EXPECT_EQ(tavimo::displayName(c.kind, 12), QLatin1String(c.listed));
        EXPECT_EQ(tavimo::zOrderName(c.kind, 12), QLatin1String(c.stacked));
        // Closes the circle: the name just built from kind and index must give back the same pair.
        EXPECT_EQ(tavimo::parseZOrderName(QLatin1String(c.stacked)), (ObjectRef{c.kind, 12}));
    }
    // Words match whole and with their case, so a small first letter, a trailing blank or an empty
    // text gives no kind.
    for (const char* other : {"Form", "pic", "Stop", "", "Change", "Pic "})
        EXPECT_EQ(tavimo::kindOfWord(QLatin1String(other)), std::nullopt) << other;
}

TEST(ObjectKind, OnlyAnObjectsOwnNameReadsBack)
{
    struct Case {
        const char* name;
        std::optional<ObjectRef> expected;
    };
    // The accepted indexes run from 1 to 32767, so 32768 is the first one refused, and the
    // eleven-digit number would not even fit a 32-bit int. LabelClassic7 must not be taken for a
    // Label with a strange tail, and Picture1 fails because the list's word is no z-order word.
    const Case cases[] = {
        {"Pic1", ObjectRef{ObjectKind::Pic, 1}},
        {"LabelClassic7", ObjectRef{ObjectKind::LabelClassic, 7}},
        {"Label7", ObjectRef{ObjectKind::Label, 7}},
        {"Shape32767", ObjectRef{ObjectKind::Shape, 32767}},
        {"Pic0", std::nullopt},  // the hidden template
        {"Pic01", std::nullopt}, // written otherwise than the writer writes it
        {"Pic+1", std::nullopt},
        {"Pic-1", std::nullopt},
        {"Pic 1", std::nullopt},
        {"pic1", std::nullopt},
        {"Pic32768", std::nullopt},
        {"Pic99999999999", std::nullopt},
        {"Pic", std::nullopt},
        {"LabelClassic", std::nullopt},
        {"Picture1", std::nullopt},
        {"Pic1x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tavimo::parseZOrderName(QLatin1String(c.name)), c.expected) << c.name;
}

} // namespace
