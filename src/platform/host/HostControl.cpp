/*
 * Turns Qt's geometry, input, focus and paint events into the on...() hooks of a control.
 * Placement setters check and keep the twips, then move the widget; size changes meet in
 * notifyResize(), which drops repeats of a size already reported. Mouse events pass through
 * routeMouseBeneath() first, so the mouse handlers see just those the control keeps. Tab order and
 * the default and cancel roles are settled with the other controls by searching the parent or the
 * window. Since a hook may delete the control, state is updated before a hook runs, and code that
 * goes on afterwards in setAmbient(), mouse release or key press checks a QPointer.
 */
#include "platform/host/HostControl.h"

#include "platform/core/InputCodes.h"
#include "platform/core/Twips.h"
#include "platform/gui/PropertyBag.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QShortcutEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavimo {

namespace {

// Pixels for a twips value, or none for NaN and values beyond what a widget
// can take (the conversion would overflow).
std::optional<int> pixelsFor(float twips)
{
    // Computed in double: at 15 twips a pixel the limit is 251658225, which a float can't hold
    // exactly.
    constexpr double limit = static_cast<double>(QWIDGETSIZE_MAX) * TwipsPerPixel;
    if (!std::isfinite(twips) || std::fabs(static_cast<double>(twips)) > limit)
        return std::nullopt;
    return twipsToPixels(twips);
}

std::optional<int> sizePixelsFor(float twips)
{
    // The sign is tested on the twips, not on the pixels: -5 twips rounds to 0 pixels and would
    // otherwise pass as an empty size.
    const std::optional<int> pixels = pixelsFor(twips);
    if (!pixels || twips < 0.0f)
        return std::nullopt;
    return pixels;
}

std::vector<HostControl*> siblingControls(const QWidget* parent)
{
    if (parent == nullptr)
        return {};
    // Direct children only, so controls nested in a sibling keep a numbering of their own. The
    // caller itself is in the result, in child-list order, which raise() and lower() change.
    const QList<HostControl*> found = parent->findChildren<HostControl*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

bool ignoredFocusReason(Qt::FocusReason reason)
{
    // Focus-in and focus-out use this same test, so a switch to another window and back raises
    // neither LostFocus nor GotFocus.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool containsPoint(const QWidget& widget, const QPoint& local)
{
    // An empty mask means that no mask is set, so the whole rectangle counts.
    return widget.rect().contains(local) && (widget.mask().isEmpty() || widget.mask().contains(local));
}

} // namespace

// surface_ reads ambient_.font while being built, so ambient_ must stay declared before it. The
// tab index puts a new control last: the third sibling gets 3 - 1 = 2, and one without a parent
// gets max(0, -1) = 0.
HostControl::HostControl(QWidget* parent) : QWidget(parent), surface_(*this, ambient_.font)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // This control is already among its parent's children here.
    tabIndex_ = std::max(0, static_cast<int>(siblingControls(parent).size()) - 1);
}

HostControl::~HostControl() = default;

HostControl::LayoutHold::LayoutHold(HostControl& control) : control_(&control) { ++control.layoutHolds_; }

HostControl::LayoutHold::~LayoutHold()
{
    // Holds nest by counting, and the one that brings the count to 0 releases the layout. control_
    // is null if the control was deleted during the hold.
    if (control_ && --control_->layoutHolds_ == 0)
        control_->onLayoutReleased();
}

void HostControl::initNew()
{
    onInitProperties();
    // Forced, so the control hears of its size once its properties are set, even if that size was
    // reported before.
    notifyResize(true);
}

void HostControl::readProperties(const PropertyBag& bag)
{
    onReadProperties(bag);
    notifyResize(true);
}

void HostControl::writeProperties(PropertyBag& bag) { onWriteProperties(bag); }

void HostControl::terminate()
{
    if (terminated_)
        return;
    // Set before the hook, so a terminate() call made from inside onTerminate() returns at once.
    terminated_ = true;
    onTerminate();
}

void HostControl::PropertyChanged(const QString& propertyName) { emit propertyChangeReported(propertyName); }

void HostControl::setAmbient(const AmbientProperties& ambient)
{
    const AmbientProperties old = ambient_;
    // Stored before the first hook runs, so a control told of one change already reads the new
    // values of the others. The names are gathered beforehand too, and a nested setAmbient()
    // doesn't disturb this list.
    ambient_ = ambient;
    std::vector<QString> changed;
    if (old.userMode != ambient.userMode)
        changed.push_back(QStringLiteral("UserMode"));
    if (old.backColor != ambient.backColor)
        changed.push_back(QStringLiteral("BackColor"));
    if (old.foreColor != ambient.foreColor)
        changed.push_back(QStringLiteral("ForeColor"));
    if (old.font != ambient.font)
        changed.push_back(QStringLiteral("Font"));
    if (old.displayName != ambient.displayName)
        changed.push_back(QStringLiteral("DisplayName"));
    if (old.displayAsDefault != ambient.displayAsDefault)
        changed.push_back(QStringLiteral("DisplayAsDefault"));
    const QPointer<HostControl> self(this);
    for (const QString& name : changed) {
        onAmbientChanged(name);
        if (!self)
            return;
    }
}

float HostControl::twipsAt(float kept, int pixels)
{
    // The kept twips count while they still round to the widget's pixel. With 1000 kept, pixel 67
    // answers 1000; if a layout moves the widget to pixel 68, the answer is 68 * 15 = 1020.
    return pixelsFor(kept) == pixels ? kept : pixelsToTwips(pixels);
}

float HostControl::Left() const { return twipsAt(twips_.left, x()); }
float HostControl::Top() const { return twipsAt(twips_.top, y()); }
float HostControl::Width() const { return twipsAt(twips_.width, width()); }
float HostControl::Height() const { return twipsAt(twips_.height, height()); }

void HostControl::setLeft(float twips)
{
    if (const auto px = pixelsFor(twips)) {
        twips_.left = twips;
        move(*px, y());
    }
}

void HostControl::setTop(float twips)
{
    if (const auto px = pixelsFor(twips)) {
        twips_.top = twips;
        move(x(), *px);
    }
}

void HostControl::setWidth(float twips)
{
    if (const auto px = sizePixelsFor(twips)) {
        // Kept before place(), because onResize() runs inside it and may read Width(): for 1000
        // twips it would otherwise get 1005. The height setter and the four-value Move() follow
        // the same order.
        twips_.width = twips;
        place(QRect(pos(), QSize(*px, height())));
    }
}

void HostControl::setHeight(float twips)
{
    if (const auto px = sizePixelsFor(twips)) {
        twips_.height = twips;
        place(QRect(pos(), QSize(width(), *px)));
    }
}

void HostControl::Move(float left, float top)
{
    const auto l = pixelsFor(left);
    const auto t = pixelsFor(top);
    if (l && t) {
        twips_.left = left;
        twips_.top = top;
        move(*l, *t);
    }
}

void HostControl::Move(float left, float top, float width, float height)
{
    const auto l = pixelsFor(left);
    const auto t = pixelsFor(top);
    const auto w = sizePixelsFor(width);
    const auto h = sizePixelsFor(height);
    // One bad value rejects the whole call, so the control is never left half moved.
    if (l && t && w && h) {
        twips_ = {left, top, width, height};
        place(QRect(*l, *t, *w, *h));
    }
}

void HostControl::place(const QRect& pixels)
{
    // A visible widget gets its resize event inside this call, and resizeEvent() then notifies the
    // control; the notifyResize(false) below finds the size already reported and stays silent.
    setGeometry(pixels);
    // A hidden widget gets its resize event only when shown; the control
    // learns of the new size now.
    surface_.resize(size());
    notifyResize(false);
}

void HostControl::notifyResize(bool always)
{
    if (!always && size() == notifiedSize_)
        return;
    // Recorded before the hook, so an onResize() that sets the size again recurses only for a size
    // that really differs.
    notifiedSize_ = size();
    onResize();
}

void HostControl::setTabIndex(int index)
{
    if (index < 0)
        return;
    std::vector<HostControl*> ordered = siblingControls(parentWidget());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const HostControl* a, const HostControl* b) { return a->tabIndex_ < b->tabIndex_; });
    // Removed before the index is capped, so the cap is the last place. With A, B, C numbered 0,
    // 1, 2, moving C to 0 gives C, A, B; moving A to 9 caps at 2 and gives B, C, A. A control
    // without a parent is inserted alone and gets 0.
    std::erase(ordered, this);
    const auto at = std::min(static_cast<std::size_t>(index), ordered.size());
    ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(at), this);
    applyTabOrder(std::move(ordered));
}

void HostControl::applyTabOrder(std::vector<HostControl*> ordered)
{
    // setTabOrder() puts its second widget right after its first, so the chain has to be linked
    // from front to back.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ordered[i]->tabIndex_ = static_cast<int>(i);
        if (i > 0)
            QWidget::setTabOrder(ordered[i - 1], ordered[i]);
    }
}

void HostControl::ZOrder(int position)
{
    if (position == 0)
        raise();
    else if (position == 1)
        lower();
}

void HostControl::setDefault(bool on)
{
    if (on == default_)
        return;
    // The others give up the role first, so two controls don't hold the Enter shortcut at once.
    // They are cleared with false, which skips this branch and ends the recursion.
    if (on)
        takeRoleFromOthers(&HostControl::default_, &HostControl::setDefault);
    default_ = on;
    grabShortcuts();
    AmbientProperties ambient = ambient_;
    ambient.displayAsDefault = on;
    // Last, because the DisplayAsDefault notification may delete the control.
    setAmbient(ambient);
}

void HostControl::setCancel(bool on)
{
    if (on == cancel_)
        return;
    if (on)
        takeRoleFromOthers(&HostControl::cancel_, &HostControl::setCancel);
    cancel_ = on;
    grabShortcuts();
}

void HostControl::takeRoleFromOthers(bool HostControl::*role, void (HostControl::*clear)(bool))
{
    // Searches the whole window at any depth, not just siblings. Clearing through the setter, not
    // the flag, also makes the other control drop its shortcuts.
    for (HostControl* other : window()->findChildren<HostControl*>())
        if (other != this && other->*role)
            (other->*clear)(false);
}

void HostControl::setAccessKeys(const QString& keys)
{
    accessKeys_ = keys;
    grabShortcuts();
}

void HostControl::releaseShortcuts()
{
    for (const Shortcut& s : shortcuts_)
        releaseShortcut(s.id);
    shortcuts_.clear();
}

void HostControl::grabShortcuts()
{
    // The set is rebuilt from scratch whenever keys or roles change, so no id of an earlier state
    // stays registered.
    releaseShortcuts();
    const auto add = [this](QKeyCombination keys, std::int16_t keyAscii) {
        shortcuts_.push_back({grabShortcut(QKeySequence(keys), Qt::WindowShortcut), keyAscii});
    };
    for (const QChar c : std::as_const(accessKeys_)) {
        // The chord uses the upper-case key code, while the hook gets the character as declared:
        // "s" grabs Alt+S and delivers 115.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        add(QKeyCombination(Qt::AltModifier, key), static_cast<std::int16_t>(c.unicode()));
    }
    if (default_) {
        // Qt tells the main Enter key from the keypad's, so both are grabbed, and both deliver 13.
        add(QKeyCombination(Qt::Key_Return), InputCodes::KeyReturn);
        add(QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), InputCodes::KeyReturn);
    }
    if (cancel_)
        add(QKeyCombination(Qt::Key_Escape), InputCodes::KeyEscape);
}

bool HostControl::deliverShortcut(int id)
{
    const auto found
        = std::find_if(shortcuts_.begin(), shortcuts_.end(), [id](const Shortcut& s) { return s.id == id; });
    if (found == shortcuts_.end())
        return false;
    onAccessKeyPress(found->keyAscii);
    return true;
}

bool HostControl::takesEnterWhileFocused(const QKeyEvent& event) const
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Shift and the keypad flag are left out of the test: Shift+Enter still belongs to the focused
    // button, Ctrl+Enter does not.
    const auto chord = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return defaultCancel_ && enter && chord == Qt::NoModifier;
}

int HostControl::parentScaleMode() const
{
    const QWidget* parent = parentWidget();
    if (parent == nullptr)
        return ControlSurface::ScaleContainerPosition;
    bool ok = false;
    // A missing property gives an invalid variant, for which ok becomes false.
    const int unit = parent->property("ScaleMode").toInt(&ok);
    return ok ? unit : ControlSurface::ScaleContainerPosition;
}

bool HostControl::hitsAt(const QPointF& pixels)
{
    if (surface_.BackStyle() == ControlSurface::Opaque)
        return true;
    const bool inShape = !surface_.MaskPicture().isNull() && containsPoint(*this, pixels.toPoint());
    // The hook gets this as a starting value and may change it. Only Hit counts in the end;
    // Transparent and Close are misses like Outside.
    HitResult result = inShape ? HitResult::Hit : HitResult::Outside;
    onHitTest(surface_.toScale(static_cast<float>(pixels.x())),
              surface_.toScale(static_cast<float>(pixels.y())), result);
    return result == HitResult::Hit;
}

QWidget* HostControl::widgetBeneath(const QPointF& globalPos) const
{
    QWidget* parent = parentWidget();
    if (parent == nullptr)
        return nullptr;
    const QObjectList& siblings = parent->children();
    // Children are stacked in list order, the last on top.
    for (auto i = siblings.indexOf(this) - 1; i >= 0; --i) {
        auto* sibling = qobject_cast<QWidget*>(siblings.at(i));
        if (sibling == nullptr || sibling->isWindow() || sibling->isHidden()
            || sibling->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QPoint local = sibling->mapFromGlobal(globalPos).toPoint();
        if (!containsPoint(*sibling, local))
            continue;
        // childAt() finds the deepest child at the point, so the event reaches a button inside a
        // frame rather than the frame.
        QWidget* child = sibling->childAt(local);
        return child != nullptr ? child : sibling;
    }
    return parent;
}

void HostControl::giveClickFocus(QWidget& target)
{
    for (QWidget* widget = &target; widget != nullptr; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) != 0) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        // Stops at the window, so a click in a dialog can't hand the focus to the window that owns
        // it.
        if (widget->isWindow())
            return;
    }
}

bool HostControl::routeMouseBeneath(QMouseEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    // Set while an earlier press is being passed on, so its moves and releases skip the hit test.
    // It turns null by itself if that widget is deleted.
    QWidget* target = mouseBeneath_;
    if (target == nullptr) {
        // The control keeps the event if it holds a pressed button itself, even when dragged over
        // a see-through point, and also a release whose press was not passed on.
        if (pressed_ != Qt::NoButton || (!press && type != QEvent::MouseMove) || hitsAt(event->position()))
            return false;
        target = widgetBeneath(event->globalPosition());
        if (target == nullptr)
            return false;
        // A press makes the rest of its sequence go there too; a move
        // without buttons goes there alone.
        if (press) {
            mouseBeneath_ = target;
            // The platform gave the focus where the press landed; it
            // belongs where the press goes.
            if (event->spontaneous())
                giveClickFocus(*target);
        }
    }
    // Cleared before sending, since the receiver may delete this control; no member is touched
    // after sendEvent(). While another button is still down the target stays.
    if (type == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
        mouseBeneath_ = nullptr;
    QMouseEvent forwarded(type, target->mapFromGlobal(event->globalPosition()), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                          event->pointingDevice());
    QCoreApplication::sendEvent(target, &forwarded);
    return true;
}

bool HostControl::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
        if (deliverShortcut(static_cast<QShortcutEvent*>(event)->shortcutId()))
            return true;
        break;
    case QEvent::ShortcutOverride:
        if (takesEnterWhileFocused(*static_cast<QKeyEvent*>(event))) {
            // Accepting the override makes Qt send Enter as an ordinary key press instead of
            // firing the default button's shortcut.
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // Checked ahead of QWidget::event(), which would call the control's own mouse handlers.
        if (routeMouseBeneath(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void HostControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (surface_.AutoRedraw()) {
        surface_.paint(painter, event->rect());
        return;
    }
    surface_.paintBackground(painter);
    onPaint(painter);
}

void HostControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before the notification, so a control that redraws in onResize() finds an image of the new
    // size.
    surface_.resize(size());
    notifyResize(false);
}

void HostControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as minimising and restoring; they
    // change nothing about the control's own visibility and are not reported.
    if (!event->spontaneous())
        onShow();
}

void HostControl::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        onHide();
}

void HostControl::mousePressEvent(QMouseEvent* event)
{
    pressed_ |= event->button();
    inDoubleClick_ = false;
    onMouseDown(InputCodes::button(event->button()), InputCodes::shift(event->modifiers()),
                surface_.toScale(static_cast<float>(event->position().x())),
                surface_.toScale(static_cast<float>(event->position().y())));
}

void HostControl::mouseMoveEvent(QMouseEvent* event)
{
    onMouseMove(InputCodes::buttons(event->buttons()), InputCodes::shift(event->modifiers()),
                surface_.toScale(static_cast<float>(event->position().x())),
                surface_.toScale(static_cast<float>(event->position().y())));
}

void HostControl::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = pressed_.testFlag(event->button());
    pressed_ &= ~event->button();
    // Worked out before onMouseUp(), which may delete the control. A double click thus gives
    // MouseDown, MouseUp, Click, DblClick, MouseUp: the second release finds inDoubleClick_ set
    // and raises no Click.
    const bool clicks = wasPressed && !inDoubleClick_ && rect().contains(event->position().toPoint());
    if (pressed_ == Qt::NoButton)
        inDoubleClick_ = false;
    const QPointer<HostControl> self(this);
    onMouseUp(InputCodes::button(event->button()), InputCodes::shift(event->modifiers()),
              surface_.toScale(static_cast<float>(event->position().x())),
              surface_.toScale(static_cast<float>(event->position().y())));
    if (self && clicks)
        onClick();
}

void HostControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so the button is noted here; onMouseDown()
    // isn't called for it.
    pressed_ |= event->button();
    inDoubleClick_ = true;
    onDblClick();
}

void HostControl::keyPressEvent(QKeyEvent* event)
{
    const QPointer<HostControl> self(this);
    if (std::int16_t code = InputCodes::virtualKey(event->key(), event->modifiers()); code != 0) {
        std::int16_t shift = InputCodes::shift(event->modifiers());
        // The hook gets local copies, so changing the code or setting it to 0 doesn't stop the
        // characters below.
        onKeyDown(code, shift);
        if (!self)
            return;
    }
    if (event->modifiers() & Qt::AltModifier)
        return;
    const QString text = event->text();
    for (const QChar c : text) {
        if (c.unicode() == 0x7F) // Delete is a key, not a character
            continue;
        // A character outside the basic plane arrives as two units, and units above 0x7FFF turn
        // negative: 0xD83D is passed as -10179.
        auto keyAscii = static_cast<std::int16_t>(c.unicode());
        onKeyPress(keyAscii);
        if (!self)
            return;
    }
}

void HostControl::keyReleaseEvent(QKeyEvent* event)
{
    // Qt also sends a release for each repeat of a held key; dropping those leaves one KeyUp at
    // the real release.
    if (event->isAutoRepeat())
        return;
    if (std::int16_t code = InputCodes::virtualKey(event->key(), event->modifiers()); code != 0) {
        std::int16_t shift = InputCodes::shift(event->modifiers());
        onKeyUp(code, shift);
    }
}

void HostControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!ignoredFocusReason(event->reason()))
        onGotFocus();
}

void HostControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (!ignoredFocusReason(event->reason()))
        onLostFocus();
}

} // namespace tavimo
