/*
 * Paints the editing aids and lines in a transparent widget kept over the page surface, and places
 * the mouse targets of those aids. The items are held by address in painting order, the last on
 * top, so aids and lines must stay where they are while the overlay uses them. Their owner changes
 * them freely and then calls sync(), which compares each with the look last recorded, requests
 * repaints and moves the targets. paintEvent() draws from the recorded looks, so a change shows
 * only after sync().
 */
#include "editor/PageOverlay.h"

#include "editor/PageAidTarget.h"
#include "platform/core/Twips.h"
#include "platform/gui/SystemColors.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cstdlib>

namespace tavimo {

namespace {

// The pixels an aid stands on, shown or not; empty without a size.
QRect placeOf(const PageAid& aid)
{
    // A side that comes to less than one pixel makes the rectangle invalid, and the aid then has
    // no place.
    const QRect pixels(twipsToPixels(aid.Left), twipsToPixels(aid.Top), twipsToPixels(aid.Width),
                       twipsToPixels(aid.Height));
    return pixels.isValid() ? pixels : QRect();
}

// Axis-parallel lines pixel by pixel, so that a dotted line has every other
// pixel from its start and an inverted one inverts each pixel once; other
// lines with the painter's pen.
void drawLine(QPainter& painter, QPoint from, QPoint to, bool dotted, const QColor& colour)
{
    if (from.x() != to.x() && from.y() != to.y()) {
        // Width 0 is Qt's cosmetic pen, one pixel wide under any scaling.
        QPen pen(colour, 0);
        if (dotted)
            pen.setDashPattern({1, 1});
        painter.setPen(pen);
        painter.drawLine(from, to);
        return;
    }
    const QPoint step(to.x() > from.x() ? 1 : (to.x() < from.x() ? -1 : 0),
                      to.y() > from.y() ? 1 : (to.y() < from.y() ? -1 : 0));
    // Both end points count: from x 10 to 14 gives 5, and the dots fall on 10, 12 and 14.
    const int count = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) + 1;
    if (!dotted) {
        painter.fillRect(QRect(from, to).normalized(), colour);
        return;
    }
    QPoint at = from;
    for (int i = 0; i < count; i += 2, at += 2 * step)
        painter.fillRect(QRect(at, QSize(1, 1)), colour);
}

} // namespace

PageOverlay::PageOverlay(QWidget& window, QWidget& surface) : QWidget(&window), surface_(surface)
{
    // The mouse passes through this widget and any children it had, so the targets have to be its
    // siblings.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    surface_.installEventFilter(this);
    // Takes the surface's present place at once, since the filter reports only later changes. The
    // geometry is copied unconverted, so the surface must be a direct child of the window.
    follow();
    raise();
}

PageOverlay::~PageOverlay() = default;

void PageOverlay::paint(const PageAid& aid) { items_.push_back({&aid, {}, nullptr}); }

void PageOverlay::paint(const PageLine& line) { items_.push_back({&line, {}, nullptr}); }

std::vector<PageOverlay::Item>::iterator PageOverlay::itemOf(const PageAid& aid)
{
    return std::find_if(items_.begin(), items_.end(), [&aid](const Item& i) {
        const auto* held = std::get_if<const PageAid*>(&i.value);
        return held != nullptr && *held == &aid;
    });
}

PageAidTarget& PageOverlay::takeMouse(const PageAid& aid)
{
    auto item = itemOf(aid);
    if (item == items_.end()) {
        paint(aid);
        // Adding an item may move the vector's storage, so the iterator is fetched again.
        item = std::prev(items_.end());
    }
    if (item->target == nullptr) {
        // The window owns the target. Raising it puts it above this overlay and above targets made
        // earlier.
        item->target = new PageAidTarget(parentWidget());
        item->target->raise();
        placeTarget(*item);
    }
    return *item->target;
}

// Null both for an aid that was never added and for one that takes no mouse.
PageAidTarget* PageOverlay::targetOf(const PageAid& aid)
{
    const auto item = itemOf(aid);
    return item == items_.end() ? nullptr : item->target;
}

void PageOverlay::bringToFront(const PageAid& aid)
{
    const auto item = itemOf(aid);
    if (item == items_.end())
        return;
    // Done before the early return, because an item already last in the list may still have its
    // target beneath another widget.
    if (item->target != nullptr)
        item->target->raise();
    if (std::next(item) == items_.end())
        return;
    // What it now covers shows through again where it was.
    update(item->painted.pixels);
    // Moves the item to the end and keeps the order of the rest: A B C becomes B C A.
    std::rotate(item, std::next(item), items_.end());
    // Forgetting the look makes the next sync() see a change and paint a visible aid in its new
    // position on top.
    items_.back().painted = {};
}

QRect PageOverlay::pixelsOf(const PageAid& aid)
{
    if (!aid.Visible || aid.BackStyle == 0)
        return {};
    return placeOf(aid);
}

QRect PageOverlay::pixelsOf(const PageLine& line)
{
    if (!line.Visible || line.BorderStyle == 0)
        return {};
    return QRect(QPoint(twipsToPixels(line.X1), twipsToPixels(line.Y1)),
                 QPoint(twipsToPixels(line.X2), twipsToPixels(line.Y2)))
        .normalized();
}

PageOverlay::Look PageOverlay::lookOf(const Item& item)
{
    Look look;
    if (const auto* aid = std::get_if<const PageAid*>(&item.value)) {
        look.pixels = pixelsOf(**aid);
        look.colour = (*aid)->BackColor;
        look.invert = (*aid)->invert;
    } else {
        const PageLine& line = *std::get<const PageLine*>(item.value);
        look.pixels = pixelsOf(line);
        look.colour = line.BorderColor;
        look.from = QPoint(twipsToPixels(line.X1), twipsToPixels(line.Y1));
        look.to = QPoint(twipsToPixels(line.X2), twipsToPixels(line.Y2));
        look.style = line.BorderStyle;
        look.invert = line.invert;
    }
    // Everything that shows nothing has the same empty look, so recolouring a hidden aid causes no
    // repaint.
    if (look.pixels.isEmpty())
        return {};
    return look;
}

void PageOverlay::sync()
{
    for (Item& item : items_) {
        const Look now = lookOf(item);
        if (!(now == item.painted)) {
            // Both the old and the new place are repainted, or a moved aid would leave its picture
            // behind.
            update(item.painted.pixels);
            update(now.pixels);
            item.painted = now;
        }
        // Outside the comparison, since a see-through aid has an empty look wherever it stands,
        // yet its target must follow it.
        placeTarget(item);
    }
}

void PageOverlay::placeTarget(Item& item)
{
    if (item.target == nullptr)
        return;
    // Only takeMouse() creates targets, and it does so for aids, so this item cannot hold a line.
    const PageAid& aid = *std::get<const PageAid*>(item.value);
    const QRect place = placeOf(aid);
    PageAidTarget& target = *item.target;
    // An aid without a size leaves the target where it was, which keeps a press in progress in
    // place.
    if (!place.isEmpty()) {
        target.setGeometry(place.translated(surface_.pos()));
        // Makes up for rounding to pixels: at 15 twips a pixel, an aid at 100 placed on pixel 7
        // (105 twips) gets the origin -5, and a press at the target's 0 is raised as 5.
        target.setAidOrigin(
            QPointF(aid.Left - pixelsToTwips(place.left()), aid.Top - pixelsToTwips(place.top())));
    }
    if (target.surface().MousePointer() != aid.MousePointer)
        static_cast<void>(target.surface().setMousePointer(aid.MousePointer));
    // A pressed target keeps the mouse until its release, shown or not.
    const bool shown = aid.Visible && !place.isEmpty() && !surface_.isHidden();
    // The release itself hides nothing; a target kept only by its press disappears at the next
    // placement.
    target.setVisible(shown || target.isPressed());
}

void PageOverlay::follow()
{
    setGeometry(surface_.geometry());
    setVisible(!surface_.isHidden());
}

bool PageOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &surface_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        // These two arrive when the surface's own shown state changes, even under a hidden parent,
        // which matches the isHidden() tests.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            follow();
            for (Item& item : items_)
                placeTarget(item);
            break;
        default:
            break;
        }
    }
    // The event is only observed and still reaches the surface.
    return QWidget::eventFilter(watched, event);
}

void PageOverlay::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    QPainter painter(this);
    for (const Item& item : items_) {
        const Look& look = item.painted;
        if (look.pixels.isEmpty() || !look.pixels.intersects(area))
            continue;
        // Inverting ignores the colour; the platform inverts the pixels.
        painter.setCompositionMode(look.invert ? QPainter::RasterOp_NotDestination
                                               : QPainter::CompositionMode_SourceOver);
        const QColor colour = SystemColors::toQColor(look.colour);
        if (std::holds_alternative<const PageAid*>(item.value))
            painter.fillRect(look.pixels, colour);
        else
            drawLine(painter, look.from, look.to, look.style == PageLine::Dot, colour);
    }
}

} // namespace tavimo
