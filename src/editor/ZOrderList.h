#pragma once

#include "platform/core/Event.h"

#include <QString>
#include <QStringList>

namespace tavimo {

// The page's stacking order as z-order names ("Pic3"), back to front: the
// first entry is the backmost object. A hidden list box in the window's
// terms: entries are matched whole and case-sensitively, from the first.
class ZOrderList {
public:
    int ListCount() const { return static_cast<int>(entries_.size()); }
    // Entry i, or "" past either end.
    QString List(int index) const;
    // -1 when the name is not listed.
    int indexOf(const QString& name) const { return static_cast<int>(entries_.indexOf(name)); }
    bool contains(const QString& name) const { return entries_.contains(name); }
    const QStringList& entries() const { return entries_; }
    // The current entry, -1 for none: the entry of the object last pressed.
    // Removing it leaves none; entries added, removed or moved around it
    // keep it on its entry, and a moved current entry stays current.
    int ListIndex() const { return listIndex_; }
    // -1 to ListCount() - 1; other values are ignored.
    void setListIndex(int index);

    void AddItem(const QString& name);
    // Entry i leaves; nothing happens for an index past either end.
    void RemoveItem(int index);
    void Clear();
    // The entry moves to the front (the end) or the back (the start).
    void sendToFront(int index);
    void sendToBack(int index);

    // After every change of the entries.
    Event<1> Changed;

private:
    void changed() { static_cast<void>(Changed.raise()); }

    QStringList entries_;
    int listIndex_ = -1;
};

} // namespace tavimo
