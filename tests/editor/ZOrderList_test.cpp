// The stacking order list: whole, case-sensitive entries; moves to either
// end; every change reported.
#include "editor/ZOrderList.h"

#include <gtest/gtest.h>

#include <functional>

using tavimo::ZOrderList;

namespace {

TEST(ZOrderList, EntriesMoveAndLeaveAndEachChangeIsReported)
{
    struct Case {
        const char* what;
        std::function<void(ZOrderList&)> change;
        QStringList after;
        bool reported;
    };
    // Index 0 is the back and the last index the front. Sending entry 0 of Pic1, Pic2, Label1 to
    // the front therefore puts Pic1 last, and the other two each move down one place. A move to
    // where the entry already stands, or a removal at 3 in a list of three, changes nothing and
    // must stay unreported.
    const Case cases[] = {
        {"to the front", [](ZOrderList& z) { z.sendToFront(0); }, {"Pic2", "Label1", "Pic1"}, true},
        {"to the back", [](ZOrderList& z) { z.sendToBack(2); }, {"Label1", "Pic1", "Pic2"}, true},
        {"front-most to the front",
         [](ZOrderList& z) { z.sendToFront(2); },
         {"Pic1", "Pic2", "Label1"},
         false},
        {"backmost to the back", [](ZOrderList& z) { z.sendToBack(0); }, {"Pic1", "Pic2", "Label1"}, false},
        {"removed", [](ZOrderList& z) { z.RemoveItem(1); }, {"Pic1", "Label1"}, true},
        {"removed past the end", [](ZOrderList& z) { z.RemoveItem(3); }, {"Pic1", "Pic2", "Label1"}, false},
        {"cleared", [](ZOrderList& z) { z.Clear(); }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, so no change carries over into the next one.
        ZOrderList list;
        for (const char* name : {"Pic1", "Pic2", "Label1"})
            list.AddItem(QLatin1String(name));
        int reports = 0;
        // Connected after the list is filled, so the three additions are not counted.
        list.Changed.connect([&] { ++reports; });
        c.change(list);
        EXPECT_EQ(list.entries(), c.after);
        EXPECT_EQ(reports, c.reported ? 1 : 0);
    }
}

TEST(ZOrderList, NamesAreMatchedWholeAndWithTheirCase)
{
    ZOrderList list;
    list.AddItem(QStringLiteral("LabelClassic1"));
    list.AddItem(QStringLiteral("Label1"));
    EXPECT_EQ(list.indexOf(QStringLiteral("Label1")), 1);
    EXPECT_FALSE(list.contains(QStringLiteral("label1")));
    // A common beginning is no match, though both entries start with it.
    EXPECT_FALSE(list.contains(QStringLiteral("Label")));
    EXPECT_EQ(list.List(1), "Label1");
    // With two entries the valid indexes are 0 and 1; one past the end or below zero reads as an
    // empty text.
    EXPECT_EQ(list.List(2), "");
    EXPECT_EQ(list.List(-1), "");
}

} // namespace
