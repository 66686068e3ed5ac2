// The chooser's general item list: adding, changing, finding, sorting and
// removing items, selecting, the list keys, auto-complete of the edit field,
// taking an item from the panel and the rows the panel shows. No window adds
// items, so in this program the list stays empty.
#include "widgets/color_picker/ColorPicker.h"

#include "platform/core/InputCodes.h"
#include "platform/core/Twips.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "platform/gui/TextEngine.h"
#include "widgets/color_picker/ColorPickerPanel.h"
#include "widgets/color_picker/ComboColors.h"
#include "widgets/color_picker/ComboEdit.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tavimo {

using ComboColors::LightenColor;

namespace {

// Rows of the panel, in twips.
constexpr int kFirstRowTwips = 40;
constexpr int kRowPitchTwips = 295;

} // namespace

void ColorPicker::setItemFields(ComboItem& item, const QString& Item, std::uint32_t ColorTextItem,
                                const StdPicture& ImageItem, bool EnabledItem, const QString& ToolTipTextItem,
                                const QString& ItemTag, const StdPicture& MouseIcon, bool SeparatorLine)
{
    item.ColorTextItem = ColorTextItem;
    item.EnabledItem = EnabledItem;
    item.ImageItem = ImageItem;
    item.MouseIcon = MouseIcon;
    item.SeparatorLine = SeparatorLine;
    item.ItemTag = ItemTag;
    item.Item = Item;
    item.ToolTipTextItem = ToolTipTextItem;
    // Only ever raised here: replacing or removing the item with the picture leaves it up, and
    // Clear() lowers it. PaintListRows() uses it to indent the text of all rows alike.
    if (ImageItem.Handle() != 0)
        anyPicture_ = true;
}

bool ColorPicker::IndexItemInUse(std::int32_t number) const
{
    // Slot 0 is a placeholder and holds no item, so the search starts at slot 1. This needs items_
    // to have at least that one element, which Clear() and RemoveItem() keep true.
    return std::any_of(items_.begin() + 1, items_.end(),
                       [number](const ComboItem& item) { return item.IndexItem == number; });
}

void ColorPicker::AddItem(const QString& Item, std::uint32_t ColorTextItem, const StdPicture& ImageItem,
                          bool EnabledItem, const QString& ToolTipTextItem, std::int32_t IndexItem,
                          const QString& ItemTag, const StdPicture& MouseIcon, bool SeparatorLine)
{
    // Raised before the item is stored, so newIndex_ is already the slot that push_back() will
    // fill. The two must stay in step, as positions from 1 to newIndex_ index items_ directly.
    ++newIndex_;
    // A requested number counts only if it lies between 1 and the former item count and no item
    // holds it. With items numbered 1 to 3, asking for 2 finds it taken, and the new item gets 4.
    const bool freeNumber = IndexItem >= 1 && IndexItem <= newIndex_ - 1 && !IndexItemInUse(IndexItem);
    ComboItem item;
    item.IndexItem = freeNumber ? IndexItem : newIndex_;
    setItemFields(item, Item, EnabledItem ? ColorTextItem : disabledPaintColor(), ImageItem, EnabledItem,
                  ToolTipTextItem, ItemTag, MouseIcon, SeparatorLine);
    items_.push_back(std::move(item));
    // Compared by character count, not by drawn width. PaintListRows() measures this one text to
    // place the column of rows.
    if (Item.size() > longestText_.size())
        longestText_ = Item;
    setMaxListLength(newIndex_);
}

ListError ColorPicker::ChangeItem(std::int32_t Index, const QString& Item, std::uint32_t ColorTextItem,
                                  const StdPicture& ImageItem, bool EnabledItem,
                                  const QString& ToolTipTextItem, std::int32_t IndexItem,
                                  const QString& ItemTag, const StdPicture& MouseIcon, bool SeparatorLine)
{
    if (Index < 0 || Index > newIndex_)
        return ListError::IndexOutOfRange;
    // Without a free number in range the item simply keeps the one it has.
    const bool freeNumber = IndexItem >= 1 && IndexItem <= newIndex_ - 1 && !IndexItemInUse(IndexItem);
    ComboItem& item = items_[static_cast<std::size_t>(Index)];
    if (freeNumber)
        item.IndexItem = IndexItem;
    // A disabled item ignores the colour passed in. Here it gets the disabled colour lightened by
    // 176, while AddItem() uses that colour as it is.
    setItemFields(item, Item, EnabledItem ? ColorTextItem : LightenColor(disabledPaintColor(), 176),
                  ImageItem, EnabledItem, ToolTipTextItem, ItemTag, MouseIcon, SeparatorLine);
    return ListError::None;
}

void ColorPicker::Clear()
{
    newIndex_ = 0;
    // One default item stays behind as slot 0, so that the first real item lands in slot 1 again.
    items_.assign(1, ComboItem{});
    anyPicture_ = false;
    update();
}

// Returns the lowest matching position or -1. Compare 0 looks for the text anywhere in the item
// and 1 for the whole item, both ignoring case; 2 wants an exact match. Searching "red" finds
// "Dark Red" with 0 only.
std::int32_t ColorPicker::FindItemText(const QString& Text, std::int32_t Compare) const
{
    if (Text.isEmpty() || Compare < 0 || Compare > 2)
        return -1;
    for (std::int32_t i = 1; i <= newIndex_; ++i) {
        const QString& item = items_[static_cast<std::size_t>(i)].Item;
        const bool matches = Compare == 0 ? item.contains(Text, Qt::CaseInsensitive)
            : Compare == 1                ? item.compare(Text, Qt::CaseInsensitive) == 0
                                          : item == Text;
        if (matches)
            return i;
    }
    return -1;
}

void ColorPicker::ItemEnabled(std::int32_t ListIndex, bool ItemEnabled)
{
    if (isItem(ListIndex))
        items_[static_cast<std::size_t>(ListIndex)].EnabledItem = ItemEnabled;
}

// More than a read: the entry asked for also becomes the hot row and the selection, and the face
// is repainted.
ListEntry ColorPicker::List(std::int32_t ListIndex)
{
    if (ListIndex < 0 || ListIndex > newIndex_)
        return {QString(), ListError::IndexOutOfRange};
    hotRow_ = ListIndex;
    selected_ = ListIndex;
    RepaintState();
    return {items_[static_cast<std::size_t>(ListIndex)].Item, ListError::None};
}

// Passing -1 asks for the current selection, and gives -1 back if there is none. When an item is
// selected, its text is also written into the field again.
std::int32_t ColorPicker::ListIndex() { return SelectItemIndex(-1); }

ListError ColorPicker::setListIndex(std::int32_t value)
{
    // Only the upper end is refused. A value of -1 applies the current selection again, and other
    // values that name no item change nothing.
    if (value > newIndex_)
        return ListError::IndexOutOfRange;
    SelectItemIndex(value);
    return ListError::None;
}

std::int32_t ColorPicker::SelectItemIndex(std::int32_t value)
{
    // Here -1 stands for the current selection, and a selected_ of 0 means none. With selected_ at
    // 3, the value becomes 3 and item 3 is applied again; with 0 it stays -1 and is passed back
    // unchanged.
    if (value == -1 && newIndex_ > 0)
        value = selected_ == 0 ? -1 : selected_;
    if (isItem(value)) {
        hotRow_ = value;
        selected_ = value;
        setText(items_[static_cast<std::size_t>(value)].Item);
    }
    return value;
}

void ColorPicker::SwapItems(ComboItem& a, ComboItem& b)
{
    // Every field but the number, which stays with its position.
    std::swap(a, b);
    // The swap above moved the numbers along with the rest; this one puts them back.
    std::swap(a.IndexItem, b.IndexItem);
}

void ColorPicker::OrderList(std::int32_t Order)
{
    if (Order != 1 && Order != 2)
        return;
    std::vector<ComboItem> scratch = items_;
    // Exchange sort on a copy: after pass i, slot i holds the first of the remaining texts in the
    // wanted order. For "c", "a", "b" ascending, pass 1 gives "a", "c", "b" and pass 2 gives "a",
    // "b", "c". The time grows with the square of the item count.
    for (std::int32_t i = 1; i <= newIndex_; ++i) {
        for (std::int32_t j = i + 1; j <= newIndex_; ++j) {
            const QString& first = scratch[static_cast<std::size_t>(i)].Item;
            const QString& later = scratch[static_cast<std::size_t>(j)].Item;
            if (Order == 1 ? later < first : later > first)
                SwapItems(scratch[static_cast<std::size_t>(i)], scratch[static_cast<std::size_t>(j)]);
        }
    }
    items_ = std::move(scratch);
}

void ColorPicker::RemoveItem(std::int32_t Index)
{
    // An index that names no item would drop the last one: the call is ignored.
    if (!isItem(Index))
        return;
    // Starts with a fresh placeholder in slot 0, so the kept items begin at slot 1.
    std::vector<ComboItem> kept(1);
    for (std::int32_t slot = 1; slot <= newIndex_; ++slot) {
        if (slot == Index)
            continue;
        ComboItem item = items_[static_cast<std::size_t>(slot)];
        // The size before the push is the slot the item is about to take. Removing item 2 of 3
        // gives the former item 3 number 2, which closes the gap.
        item.IndexItem = static_cast<std::int32_t>(kept.size());
        kept.push_back(std::move(item));
    }
    --newIndex_;
    items_ = std::move(kept);
    update();
    setMaxListLength(std::abs(MaxListLength() - 1));
    // Looks in the shortened list, one slot past the present maximum length. The selection and the
    // text are dropped only if an item stands there and the field shows its text.
    const std::int32_t position = MaxListLength() + 1;
    if (isItem(position) && Text() == items_[static_cast<std::size_t>(position)].Item) {
        selected_ = 0;
        setText(QString());
        RepaintState();
    }
}

// Takes the row after hotRow_, not hotRow_ itself. With 5 items and hotRow_ at 2, item 3 is taken;
// with hotRow_ at 5, it first steps back to 4 so that item 5 is taken. A disabled item ends the
// call with text and selection unchanged.
void ColorPicker::takeItem()
{
    // The bounds come first: the row after the hot row must be a slot.
    if (hotRow_ + 1 > newIndex_)
        --hotRow_;
    const std::int32_t next = hotRow_ + 1;
    if (next < 0 || next > newIndex_ || !items_[static_cast<std::size_t>(next)].EnabledItem)
        return;
    selected_ = next;
    setText(items_[static_cast<std::size_t>(next)].Item);
    PaintCombo(appearanceCombo_, StateNormal);
    panel_->scrollBar()->hide();
    followPointer();
    // Brings hotRow_ up to the item just taken, through the -1 that stands for the current
    // selection.
    SelectItemIndex(-1);
    // Slot 0 can pass the bounds above but is no item, so no Click is raised for it.
    if (!isItem(selected_))
        return;
    Click.raise(items_[static_cast<std::size_t>(selected_)].Item, selected_);
}

// Sets the range and the starting value that PaintListRows() reads to find its first row, so it
// has to run before the rows are painted.
void ColorPicker::prepareListScroll()
{
    QScrollBar& scroll = *panel_->scrollBar();
    if (newIndex_ <= 0) {
        scroll.setRange(0, 0);
        scroll.setValue(0);
        return;
    }
    const std::int32_t shown = NumberItemsToShow();
    const std::int32_t maximum = std::max(0, MaxListLength() - shown);
    scroll.setRange(0, maximum);
    const std::int32_t s = selected_;
    std::int32_t value;
    // Chooses the first view from the selection. With 20 items, 8 rows shown and a maximum of 12:
    // selection 10 gives 12 - 8 = 4, which shows rows 5 to 12; selection 5 gives 1; selection 15
    // lies past the maximum and gives 12; selection 1 gives 0.
    if (ListCount() > shown && s > 1 && s < maximum)
        value = shown < s - 1 ? std::abs(maximum - shown) : 1;
    else
        value = maximum < s ? maximum : 0;
    scroll.setValue(value);
}

void ColorPicker::PaintListRows()
{
    // Comes before the canvas is made, because clearing may replace the image with one of the
    // panel's new size.
    panel_->clear();
    QImage& image = panel_->image();
    ComboCanvas canvas(image);
    canvas.outline(0, 0, image.width() - 1, image.height() - 1, panelBorderColor_);
    if (ListCount() == -1) {
        panel_->update();
        return;
    }
    const QScrollBar& scroll = *panel_->scrollBar();
    const std::int32_t first = scroll.value();
    const std::int32_t shown = NumberItemsToShow();
    QFont font = StdFont::toQFont(surface().Font()->description());
    font.setFamily(txtCombo_->font().family());
    const int rowHeight = twipsToPixels(kRowPitchTwips);
    const int right = scroll.isVisible() ? scroll.x() : image.width() - 1;
    // The wider lead leaves room for the 16-pixel picture at x = 4. One item with a picture is
    // enough to indent every row, which keeps the texts in line.
    const QString lead = anyPicture_ ? QStringLiteral("        ") : QStringLiteral("  ");
    const int longest = TextEngine::textWidth(font, lead + longestText_);
    int textLeft = twipsToPixels(11);
    // The rows move as one block, placed by the longest text, so their left edges stay aligned.
    // With a width of 200 and a longest text of 100, alignment 1 starts at 78 and alignment 2 at
    // 41; neither goes below 2.
    if (alignment_ == 1)
        textLeft = std::max(2, width() - 22 - longest);
    else if (alignment_ == 2)
        textLeft = std::max(2, (width() - 18 - longest) / 2);

    QPainter painter(&image);
    for (std::int32_t k = 1; k <= shown; ++k) {
        const std::int32_t index = first + k;
        if (!isItem(index))
            break;
        const ComboItem& item = items_[static_cast<std::size_t>(index)];
        // Multiplied in twips before converting, so that rounding does not add up from row to row:
        // row 3 starts at 40 + 2 * 295 = 630 twips.
        const int top = twipsToPixels(kFirstRowTwips + (k - 1) * kRowPitchTwips);
        // closingLock_ picks the rule. While it is down, the selected item is marked if the field
        // shows its text; this method raises it at its end, so later paints mark the hot row
        // instead. A disabled item is marked in neither case.
        const bool highlighted = (index == selected_ && item.EnabledItem && !Text().isEmpty()
                                  && Text() == item.Item && !closingLock_)
            || (index == hotRow_ && item.EnabledItem && closingLock_);
        std::uint32_t textColor = item.ColorTextItem;
        std::uint32_t pictureBack = listColor_;
        if (highlighted) {
            const GdiRect row{1, top, right, top + rowHeight};
            canvas.fill(row, selectListColor_);
            canvas.frame(row, selectListBorderColor_);
            textColor = highLightColorText_;
            pictureBack = selectBorderColor_;
            panel_->setToolTip(item.ToolTipTextItem);
            if (item.MouseIcon.Handle() != 0)
                panel_->setCursor(QCursor(QPixmap::fromImage(item.MouseIcon.image())));
            else
                panel_->unsetCursor();
        } else if (item.SeparatorLine && index < newIndex_) {
            // No separator is drawn under a highlighted row or under the last item.
            canvas.line(2, top + rowHeight - 1, right - 1, top + rowHeight - 1,
                        SystemColors::translate(0x80000010));
        }
        if (item.ImageItem.Handle() != 0)
            DrawItemPicture(image, item.ImageItem, QRect(4, top + 3, 16, 16), pictureBack, !item.EnabledItem);
        painter.setPen(QColor::fromRgb(ComboColors::toRgb(textColor)));
        TextEngine::drawText(painter, font, lead + item.Item,
                             QRect(textLeft, top + 3, image.width(), rowHeight), {});
    }
    painter.end();
    closingLock_ = true;
    panel_->update();
}

// Moves the keyboard row and the scroll value together on local copies. A key that is not handled
// returns before either is written back.
void ColorPicker::listKey(std::int16_t keyCode)
{
    QScrollBar& scroll = *panel_->scrollBar();
    const std::int32_t maximum = scroll.maximum();
    const std::int32_t page = NumberItemsToShow();
    std::int32_t row = keyboardRow_;
    std::int32_t value = scroll.value();
    const auto home = [&] { row = 1, value = 0; };
    const auto end = [&] { row = newIndex_, value = maximum; };
    switch (keyCode) {
    case InputCodes::KeyHome:
        home();
        break;
    case InputCodes::KeyEnd:
        end();
        break;
    case InputCodes::KeyPageDown:
        if (row < newIndex_) {
            // A page moves by one row less than is shown, so one row stays in view. With 8 rows
            // shown, 20 items and a maximum of 12, row 3 at value 0 goes to row 10 at value 7.
            row = std::min(row + page - 1, newIndex_);
            value = std::min(value + page - 1, maximum);
        } else {
            end();
        }
        break;
    case InputCodes::KeyPageUp:
        if (row > page) {
            row = std::max(1, row - (page - 1));
            value = std::max(0, value - (page - 1));
        } else {
            home();
        }
        break;
    case InputCodes::KeyUp:
        if (row > 0) {
            --row;
            // The view follows only once the row is below two pages: with 8 rows shown, going from
            // row 16 to 15 takes the value from 12 to 11, while going from 20 to 19 leaves it.
            if (value > 0 && row < 2 * page)
                --value;
        }
        break;
    case InputCodes::KeyDown:
        if (row < newIndex_) {
            ++row;
            // Scrolls only when the row has passed the first page: with 8 rows shown, stepping to
            // row 9 moves the value from 0 to 1.
            if (value < maximum && row > page)
                ++value;
        }
        break;
    default:
        return;
    }
    // Stored first, because setValue() signals a change at once and a listener should find the new
    // row.
    keyboardRow_ = row;
    scroll.setValue(value);
}

void ColorPicker::autoComplete()
{
    // completing_ is up while this method writes the field itself, so a change notice from that
    // write cannot start another completion.
    if (completing_ || style_ != 0)
        return;
    const QString typed = txtCombo_->text();
    if (autoCompleteWord_) {
        // Code 8 is backspace. Completing after it would put back the letters just deleted.
        if (txtCombo_->lastTyped() == 8)
            return;
        // Completing means going on from what was typed: only an item that
        // begins with it (ignoring case) can complete it.
        const auto found = std::find_if(items_.begin() + 1, items_.end(), [&typed](const ComboItem& item) {
            // Every text starts with an empty one, so an empty field is ruled out explicitly;
            // otherwise it would be filled with the first item.
            return !typed.isEmpty() && item.Item.startsWith(typed, Qt::CaseInsensitive);
        });
        if (found == items_.end()) {
            selected_ = 0;
            return;
        }
        completing_ = true;
        // Keeps the letters as typed and adds only the item's tail: "Re" with the item "Red" gives
        // "Red" with the "d" selected, so the next key typed replaces the suggestion.
        txtCombo_->setText(typed + found->Item.mid(typed.size()));
        txtCombo_->setSelection(static_cast<int>(typed.size()),
                                static_cast<int>(found->Item.size() - typed.size()));
        completing_ = false;
    }
    // Read again, since the completion may just have changed it. The match below is exact,
    // including case.
    const QString text = txtCombo_->text();
    for (std::int32_t i = 1; i <= newIndex_; ++i) {
        const ComboItem& item = items_[static_cast<std::size_t>(i)];
        if (item.Item != text)
            continue;
        if (item.EnabledItem) {
            selected_ = i;
            keyboardRow_ = i;
        }
        // Only the first item with this text counts; if it is disabled, the selection stays as it
        // was.
        return;
    }
    selected_ = 0;
}

} // namespace tavimo
