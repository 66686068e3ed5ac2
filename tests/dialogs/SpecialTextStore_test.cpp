// The special-text store: a text per special-text index, kept exactly as
// written, for every index an object can have.
#include "dialogs/SpecialTextStore.h"

#include "editor/ObjectKind.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using tavimo::SpecialTextStore;

// Global, as QString itself is, so that GoogleTest finds it by argument-dependent lookup and a
// failed comparison prints the text in quotes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

TEST(SpecialTextStore, SlotsUpToFiftyExistAndHigherOnesGrowTheStore)
{
    SpecialTextStore store;
    // Slots 0 to 50 make 51.
    EXPECT_EQ(store.slotCount(), 51);
    EXPECT_EQ(store.text(50), "");
    // CR LF, doubled blanks, a tab and a trailing blank: trimming or a change of line ends would
    // show here.
    const QString written = QStringLiteral("Two lines\r\nand  a tab\t, kept ");
    EXPECT_TRUE(store.setText(50, written));
    EXPECT_EQ(store.text(50), written);
    EXPECT_EQ(store.slotCount(), 51);

    // A special text above 50 keeps its text.
    EXPECT_TRUE(store.setText(51, QStringLiteral("fifty-one")));
    EXPECT_TRUE(store.setText(tavimo::LastObjectIndex, QStringLiteral("last")));
    EXPECT_EQ(store.text(51), "fifty-one");
    EXPECT_EQ(store.text(tavimo::LastObjectIndex), "last");
    EXPECT_EQ(store.text(50), written);
    // An index that was not written reads as empty text.
    EXPECT_EQ(store.text(1000), "");

    // Indexes outside 0 to LastObjectIndex are refused on writing and read as empty.
    EXPECT_FALSE(store.setText(-1, QStringLiteral("x")));
    EXPECT_FALSE(store.setText(tavimo::LastObjectIndex + 1, QStringLiteral("x")));
    EXPECT_EQ(store.text(-1), "");
    EXPECT_EQ(store.text(tavimo::LastObjectIndex + 1), "");
}

TEST(SpecialTextStore, OnlyAChangedSlotIsReported)
{
    SpecialTextStore store;
    std::vector<int> changed;
    store.Changed.connect([&](int index) { changed.push_back(index); });
    store.setText(3, QStringLiteral("Text 3"));
    store.setText(3, QStringLiteral("Text 3"));
    store.setText(0, QString());
    store.setText(70, QStringLiteral("far"));
    store.setText(3, QString());
    // Five writes give three reports: the second "Text 3" equals what slot 3 holds, and the null
    // text for slot 0 equals its empty start.
    EXPECT_EQ(changed, (std::vector<int>{3, 70, 3}));
}

} // namespace
