#pragma once

#include "editor/PageAid.h"
#include "editor/PageLine.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <variant>
#include <vector>

namespace tavimo {

class PageAidTarget;

// One transparent layer over a surface of the page window (the page canvas,
// the ruler strip) that paints the editing aids the window holds as plain
// values: rectangles (PageAid) and lines (PageLine), in twips of the surface,
// in the order they were added, later ones on top. It lets the mouse through
// to the objects beneath; an aid that takes the mouse gets a PageAidTarget,
// a sibling that follows it.
//
// The aids are the window's values, changed in place; sync() compares them
// with what was painted last and repaints only where one changed, so a drag
// step repaints the strips it moved and nothing of the page beneath.
class PageOverlay : public QWidget {
    Q_OBJECT

public:
    // A child of `window` over `surface`, which is a child of `window` too;
    // the overlay follows the surface's place and size.
    PageOverlay(QWidget& window, QWidget& surface);
    ~PageOverlay() override;

    // The aids outlive the overlay.
    void paint(const PageAid& aid);
    void paint(const PageLine& line);
    // The target that takes the mouse over the aid (which must be painted
    // here too); owned by the window.
    PageAidTarget& takeMouse(const PageAid& aid);
    PageAidTarget* targetOf(const PageAid& aid);
    // Paints the aid above the others (and its target above theirs).
    void bringToFront(const PageAid& aid);

    // Repaints where an aid changed since the last call and places the
    // targets on their aids.
    void sync();

    // The pixels of the surface that the aid or line covers; empty when it
    // shows nothing.
    static QRect pixelsOf(const PageAid& aid);
    static QRect pixelsOf(const PageLine& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What was painted for an item; a change of any of it repaints.
    struct Look {
        QRect pixels;
        // A line's ends, which its dots count from.
        QPoint from, to;
        std::uint32_t colour = 0;
        int style = 0;
        bool invert = false;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Item {
        std::variant<const PageAid*, const PageLine*> value;
        Look painted;
        PageAidTarget* target = nullptr;
    };

    static Look lookOf(const Item& item);
    std::vector<Item>::iterator itemOf(const PageAid& aid);
    void placeTarget(Item& item);
    void follow();

    QWidget& surface_;
    std::vector<Item> items_;
};

} // namespace tavimo
