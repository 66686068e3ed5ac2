/*
 * Keeps the names and a current index that follows its entry. Removing, clearing and moving adjust
 * the index before the entries, while the old positions still hold; Changed comes last, so its
 * handlers see both in step.
 */
#include "editor/ZOrderList.h"

namespace tavimo {

QString ZOrderList::List(int index) const
{
    if (index < 0 || index >= ListCount())
        return {};
    return entries_[index];
}

void ZOrderList::AddItem(const QString& name)
{
    entries_.append(name);
    changed();
}

void ZOrderList::setListIndex(int index)
{
    if (index >= -1 && index < ListCount())
        listIndex_ = index;
}

void ZOrderList::RemoveItem(int index)
{
    if (index < 0 || index >= ListCount())
        return;
    if (index == listIndex_)
        listIndex_ = -1;
    else if (index < listIndex_)
        --listIndex_;
    entries_.removeAt(index);
    changed();
}

void ZOrderList::Clear()
{
    listIndex_ = -1;
    if (entries_.isEmpty())
        return;
    entries_.clear();
    changed();
}

void ZOrderList::sendToFront(int index)
{
    if (index < 0 || index >= ListCount() - 1)
        return;
    // With five entries and entry 1 sent forward, a current 3 becomes 2 and a current 1 becomes 4.
    if (index == listIndex_)
        listIndex_ = ListCount() - 1;
    else if (index < listIndex_)
        --listIndex_;
    entries_.move(index, ListCount() - 1);
    changed();
}

void ZOrderList::sendToBack(int index)
{
    if (index <= 0 || index >= ListCount())
        return;
    // The test against 0 keeps -1 (none) from becoming 0.
    if (index == listIndex_)
        listIndex_ = 0;
    else if (index > listIndex_ && listIndex_ >= 0)
        ++listIndex_;
    entries_.move(index, 0);
    changed();
}

} // namespace tavimo
