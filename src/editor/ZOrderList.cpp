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

void ZOrderList::RemoveItem(int index)
{
    if (index < 0 || index >= ListCount())
        return;
    entries_.removeAt(index);
    changed();
}

void ZOrderList::Clear()
{
    if (entries_.isEmpty())
        return;
    entries_.clear();
    changed();
}

void ZOrderList::sendToFront(int index)
{
    if (index < 0 || index >= ListCount() - 1)
        return;
    entries_.move(index, ListCount() - 1);
    changed();
}

void ZOrderList::sendToBack(int index)
{
    if (index <= 0 || index >= ListCount())
        return;
    entries_.move(index, 0);
    changed();
}

} // namespace tavimo
