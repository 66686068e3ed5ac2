// The general item list of the chooser: numbering, finding, sorting,
// removing, selecting, the errors of bad indexes, auto-complete, item
// pictures and the rows of the panel.
#include "ColorPickerTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

using namespace cptest;

namespace {

class List : public ChooserTest {
protected:
    void fill(const QStringList& texts)
    {
        picker->Clear();
        for (const QString& text : texts)
            picker->AddItem(text);
    }

    // The texts in slot order, read without selecting anything.
    QStringList texts()
    {
        QStringList result;
        for (std::int32_t i = 1; i <= picker->newIndex(); ++i)
            result << picker->ItemTag(i);
        return result;
    }

    void fillTagged(const QStringList& texts)
    {
        picker->Clear();
        for (const QString& text : texts)
            picker->AddItem(text, 0, {}, true, {}, 0, text);
    }
};

tavimo::StdPicture redPicture()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return tavimo::StdPicture::fromImage(image, tavimo::StdPicture::Bitmap);
}

} // namespace

TEST_F(List, FindItemText)
{
    fill({"Red", "Dark red"});
    const struct {
        const char* text;
        int compare;
        int found;
    } cases[] = {
        {"RED", 0, 1},   {"k r", 0, 2}, {"red", 2, -1}, {"Red", 2, 1},   {"dark RED", 1, 2},
        {"Dark", 1, -1}, {"", 0, -1},   {"Red", 3, -1}, {"Red", -1, -1}, {"blue", 0, -1},
    };
    for (const auto& [text, compare, found] : cases)
        EXPECT_EQ(picker->FindItemText(QString::fromLatin1(text), compare), found) << text << " " << compare;
    picker->Clear();
    EXPECT_EQ(picker->FindItemText(QStringLiteral("Red"), 0), -1);
}

TEST_F(List, OrderListSortsTextsAndLeavesTheNumbersWithThePositions)
{
    const struct {
        int order;
        QStringList sorted;
    } cases[] = {
        {1, {"a", "b", "c"}},
        {2, {"c", "b", "a"}},
        {0, {"b", "a", "c"}},
        {3, {"b", "a", "c"}},
    };
    for (const auto& [order, sorted] : cases) {
        fillTagged({"b", "a", "c"});
        picker->OrderList(order);
        EXPECT_EQ(texts(), sorted) << order;
        // The numbers 1, 2, 3 stay in place: slot 1's item is found first.
        EXPECT_EQ(picker->FindItemText(sorted[0], 2), 1);
    }
    fillTagged({"b", "B", "a"}); // exact comparison: capitals first
    picker->OrderList(1);
    EXPECT_EQ(texts(), (QStringList{"B", "a", "b"}));
}

TEST_F(List, RemoveItemDropsOnlyTheItemItNames)
{
    const struct {
        int index;
        QStringList left;
    } cases[] = {
        {2, {"a", "c"}},
        {1, {"b", "c"}},
        {3, {"a", "b"}},
        // An index that names no item changes nothing (it would drop the last).
        {4, {"a", "b", "c"}},
        {0, {"a", "b", "c"}},
        {-1, {"a", "b", "c"}},
    };
    for (const auto& [index, left] : cases) {
        fillTagged({"a", "b", "c"});
        picker->RemoveItem(index);
        EXPECT_EQ(texts(), left) << index;
        EXPECT_EQ(picker->ListCount(), left.size());
        EXPECT_EQ(picker->MaxListLength(), static_cast<int>(left.size()));
    }
    picker->Clear();
    picker->RemoveItem(1);
    EXPECT_EQ(picker->ListCount(), -1);
}

TEST_F(List, ClearEmptiesTheListAndKeepsTheRest)
{
    fill({"a", "b", "c"});
    ASSERT_EQ(picker->setListIndex(2), tavimo::ListError::None);
    picker->Clear();
    EXPECT_EQ(picker->ListCount(), -1);
    EXPECT_EQ(picker->newIndex(), -1);
    EXPECT_EQ(picker->Text(), QStringLiteral("b"));
    EXPECT_EQ(picker->MaxListLength(), 3);
    EXPECT_EQ(picker->ItemTag(1), QString());
}

TEST_F(List, NumbersAndDisabledItems)
{
    fill({"a"});
    picker->AddItem(QStringLiteral("b"), 0x0000FF, {}, true, {}, 1);  // 1 is taken: the count
    picker->AddItem(QStringLiteral("c"), 0x0000FF, {}, false, {}, 9); // out of range: the count
    EXPECT_EQ(picker->ListCount(), 3);
    // The numbers are the slots, so sorting by number leaves the order.
    picker->OrderList(0);
    EXPECT_EQ(picker->FindItemText(QStringLiteral("c"), 2), 3);
    // Bad indexes are ignored by ItemEnabled and ItemTag.
    picker->ItemEnabled(7, true);
    picker->ItemEnabled(-2, true);
    EXPECT_EQ(picker->ItemTag(0), QString());
    EXPECT_EQ(picker->ItemTag(4), QString());
}

TEST_F(List, SelectingAndTheErrorsOfBadIndexes)
{
    fill({"one", "two", "three"});
    EXPECT_EQ(picker->ListIndex(), -1);
    EXPECT_EQ(picker->setListIndex(2), tavimo::ListError::None);
    EXPECT_EQ(picker->Text(), QStringLiteral("two"));
    picker->setText(QStringLiteral("something else"));
    EXPECT_EQ(picker->ListIndex(), 2); // reading applies the selection again
    EXPECT_EQ(picker->Text(), QStringLiteral("two"));
    EXPECT_EQ(picker->setListIndex(4), tavimo::ListError::IndexOutOfRange);
    EXPECT_EQ(picker->setListIndex(0), tavimo::ListError::None); // changes nothing
    EXPECT_EQ(picker->ListIndex(), 2);

    const tavimo::ListEntry third = picker->List(3);
    EXPECT_TRUE(third.ok());
    EXPECT_EQ(third.text, QStringLiteral("three"));
    EXPECT_EQ(picker->Text(), QStringLiteral("two")); // List leaves Text
    EXPECT_EQ(picker->List(4).error, tavimo::ListError::IndexOutOfRange);
    EXPECT_EQ(picker->List(-1).error, tavimo::ListError::IndexOutOfRange);
    EXPECT_EQ(picker->ChangeItem(4, QStringLiteral("x")), tavimo::ListError::IndexOutOfRange);
    EXPECT_EQ(picker->ChangeItem(1, QStringLiteral("uno")), tavimo::ListError::None);
    EXPECT_EQ(picker->FindItemText(QStringLiteral("uno"), 2), 1);
    EXPECT_EQ(tavimo::ListErrorText(tavimo::ListError::IndexOutOfRange), "Subscript out of range");
}

TEST_F(List, AutoCompleteGoesOnFromWhatWasTyped)
{
    picker->setStyle(0);
    QLineEdit& edit = picker->editField();
    struct Case {
        bool autoComplete;
        const char* typed;
        const char* text;     // the edit field afterwards
        const char* selected; // its selected part
        int listIndex;
    };
    const Case cases[] = {
        // "da" keeps the two typed letters and appends the rest, selected;
        // the result differs from the item in case, so nothing is selected.
        {true, "da", "dark red", "rk red", -1},
        {true, "Dar", "Dark red", "k red", 1},
        {true, "red", "red", "", -1}, // only an item that begins with it completes
        {true, "x", "x", "", -1},
        {false, "Dark red", "Dark red", "", 1},
        {false, "dark red", "dark red", "", -1},
    };
    for (const Case& c : cases) {
        fill({"Dark red", "Blue"});
        picker->setAutoCompleteWord(c.autoComplete);
        edit.clear();
        edit.setFocus();
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text)) << c.typed;
        EXPECT_EQ(edit.selectedText(), QString::fromLatin1(c.selected)) << c.typed;
        EXPECT_EQ(picker->ListIndex(), c.listIndex) << c.typed;
    }
    // Backspace completes nothing.
    fill({"Dark red"});
    picker->setAutoCompleteWord(false);
    edit.setText(QStringLiteral("Da"));
    picker->setAutoCompleteWord(true);
    edit.setCursorPosition(2);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("D"));
}

TEST_F(List, ItemPicturesShowOnTheFaceAndAreGreyedWhenDisabled)
{
    picker->setBackColor(0xFFFFFF);
    picker->AddItem(QStringLiteral("Red"), 0, redPicture());
    EXPECT_TRUE(picker->List(1).ok());
    // Drawn 16 x 16 at (5, |h/2 - 7|) over the chosen colour.
    EXPECT_EQ(facePixel(12, 10), 0x0000FFu);
    picker->setEnabled(false);
    EXPECT_NE(facePixel(12, 10), 0x0000FFu);
    keep(painted(*window), "colorpicker_item_disabled");
    // Converted in memory: no scratch file beside the program or here.
    for (const QString& folder : {QCoreApplication::applicationDirPath(), QDir::currentPath()})
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/~ConvIcon2Bmp.tmp")));
}

TEST_F(List, TheOpenPanelShowsTheRowsWithTheSelectedOneHighlighted)
{
    fill({"one", "two", "three"});
    ASSERT_EQ(picker->setListIndex(2), tavimo::ListError::None);
    openByMouse();
    ASSERT_TRUE(picker->isDropped());
    EXPECT_EQ(panel().height(), 60);      // three rows of 300 twips
    EXPECT_FALSE(swatch(23).isVisible()); // the rows show, not the swatches
    const QImage rows = panel().image();
    keep(withPanel(*window, *picker), "colorpicker_rows");
    const int secondRow = (40 + 295) / 15 + 10;
    EXPECT_EQ(tavimo::ComboColors::fromRgb(rows.pixel(120, secondRow)), 0xC56A31u);
    EXPECT_EQ(tavimo::ComboColors::fromRgb(rows.pixel(120, 8)), 0xFFFFFFu);
    // The list keys move nothing that shows.
    key(Qt::Key_Down);
    key(Qt::Key_End);
    key(Qt::Key_PageUp);
    EXPECT_EQ(picker->Text(), QStringLiteral("two"));
    EXPECT_TRUE(picker->isDropped());
    // Opening read ListIndex, which made the selection the hot row; a click
    // on the panel takes the item after it.
    QStringList taken;
    picker->Click.connect([&taken](const QString& item, std::int32_t index) {
        taken << QStringLiteral("%1 %2").arg(item).arg(index);
    });
    click(panel(), Qt::LeftButton, {120, 50});
    EXPECT_EQ(taken, QStringList{"three 3"});
    EXPECT_EQ(picker->Text(), QStringLiteral("three"));
    EXPECT_FALSE(picker->isDropped());
    // With the last item selected, the take stays on it.
    openByMouse();
    click(panel(), Qt::LeftButton, {120, 50});
    EXPECT_EQ(taken, (QStringList{"three 3", "three 3"}));
    EXPECT_EQ(selections, 0);
}

TEST_F(List, AfterTheListIsClearedThePanelShowsTheSwatchesAgain)
{
    fill({"one"});
    openByMouse();
    EXPECT_FALSE(swatch(23).isVisible());
    key(Qt::Key_F4);
    picker->Clear();
    openByMouse();
    EXPECT_TRUE(swatch(23).isVisible());
    EXPECT_EQ(panel().height(), 134);
    click(swatch(23));
    EXPECT_EQ(picker->BackColor(), 0xFF0000u);
    EXPECT_EQ(selections, 1);
}
