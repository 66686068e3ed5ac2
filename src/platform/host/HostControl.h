#pragma once

#include "platform/host/AmbientProperties.h"
#include "platform/host/ControlSurface.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class QMouseEvent;

namespace tavimo {

class PropertyBag;

// The base of every visual control: what the containing window gives an
// instance (placement in twips, visibility, tab order, tool tip, default and
// cancel roles, ambient values), the life cycle the container drives, input
// translated into the codes the controls' events carry, access keys, and the
// control's own drawing surface.
//
// The container places a control anew with initNew() or from its persisted
// properties with readProperties(), saves it with writeProperties() and calls
// terminate() before deleting it. Derived controls override the on...()
// hooks; every hook may destroy the control (the host then stops touching
// it), and the control reports changes of persisted properties through
// PropertyChanged().
class HostControl : public QWidget {
    Q_OBJECT
    // The unit a child reads by name as its parent's (see parentScaleMode()).
    Q_PROPERTY(int ScaleMode READ scaleModeProperty)

public:
    enum class HitResult { Outside = 0, Transparent = 1, Close = 2, Hit = 3 };

    explicit HostControl(QWidget* parent = nullptr);
    ~HostControl() override;

    // Life cycle. Each runs its hook, then (for the first two) the resize
    // notification, as the container's placement follows.
    void initNew();
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag);
    // Runs the terminate hook once; the owner calls it before deleting.
    void terminate();

    const AmbientProperties& Ambient() const { return ambient_; }
    // Takes every value at once, then names each one that changed to the
    // control, in the order of the fields.
    void setAmbient(const AmbientProperties& ambient);

    // Placement in twips of the container. A write places the widget at the
    // nearest pixel (halves to even) and keeps the twips it was given, which
    // a read answers as long as the widget stands at that pixel: a page
    // object placed at 1000 twips reads 1000, not the 1005 of its pixel, so
    // documents and drags keep exact twips. A widget moved or sized by other
    // means reads its whole pixels times 15. A size change notifies the
    // control before the setter returns. Negative sizes, values beyond the
    // widget limits and NaN are ignored.
    float Left() const;
    void setLeft(float twips);
    float Top() const;
    void setTop(float twips);
    float Width() const;
    void setWidth(float twips);
    float Height() const;
    void setHeight(float twips);
    void Move(float left, float top);
    void Move(float left, float top, float width, float height);
    // The control's own flag; QWidget::setVisible() sets it.
    bool Visible() const { return !isHidden(); }
    // The control's own flag, whatever its container's state: a control set
    // disabled stays so while its window is disabled and enabled again, and
    // one set enabled inside a disabled window answers true (it still takes
    // no input until the window is enabled). QWidget::setEnabled() sets it.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabled(bool on) { QWidget::setEnabled(on); }
    // 0 is first. Setting an index moves the control to that place among
    // its sibling controls, which are numbered again from 0; negative
    // values are ignored.
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int index);
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }
    // 0 brings the control to the front of its siblings, 1 sends it to the
    // back; other values are ignored.
    void ZOrder(int position = 0);

    // The container's default button is told of Enter (13) and its cancel
    // button of Escape (27) through the access-key hook. One default and one
    // cancel button per window: setting one clears the other controls'.
    bool Default() const { return default_; }
    void setDefault(bool on);
    bool Cancel() const { return cancel_; }
    void setCancel(bool on);

    // Characters whose Alt chord is delivered to the access-key hook, with
    // the character as declared.
    QString AccessKeys() const { return accessKeys_; }
    void setAccessKeys(const QString& keys);

    ControlSurface& surface() { return surface_; }
    const ControlSurface& surface() const { return surface_; }

    // The parent's "ScaleMode" property read by name; the container-position
    // unit (9) when there is no parent or it has no such property.
    int parentScaleMode() const;

    // Whether a client point (pixels) belongs to the control. An opaque
    // control is hit everywhere; a see-through one asks its hit-test hook,
    // starting from Hit inside its mask picture and Outside elsewhere. Mouse
    // input at points that do not hit goes to what lies beneath.
    bool hitsAt(const QPointF& pixels);

    // While a hold lasts, a control may leave the layout and repaint its
    // changes ask for and do them once, when the last hold on it ends: for a
    // reader that sets many properties in a row. Holds are short: nothing
    // paints the control or reads what its layout gives while one lasts.
    class LayoutHold {
    public:
        explicit LayoutHold(HostControl& control);
        ~LayoutHold();
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;

    private:
        QPointer<HostControl> control_;
    };
    bool layoutHeld() const { return layoutHolds_ > 0; }

signals:
    void propertyChangeReported(const QString& propertyName);

protected:
    // Tells the container that the persisted property of this name changed.
    void PropertyChanged(const QString& propertyName);
    // A control that can be a default or cancel button: while it has the
    // focus it takes Enter as its own key, not the default button's.
    void setDefaultCancel(bool on) { defaultCancel_ = on; }

    // The last hold ended: the control does the work it left (it may
    // destroy itself).
    virtual void onLayoutReleased() { }
    virtual void onInitProperties() { }
    virtual void onReadProperties(const PropertyBag& /*bag*/) { }
    virtual void onWriteProperties(PropertyBag& /*bag*/) { }
    virtual void onResize() { }
    // Only while AutoRedraw is off; the back colour (when opaque) and the
    // background picture are already drawn.
    virtual void onPaint(QPainter& /*painter*/) { }
    virtual void onShow() { }
    virtual void onHide() { }
    virtual void onTerminate() { }
    virtual void onAmbientChanged(const QString& /*name*/) { }
    virtual void onAccessKeyPress(std::int16_t /*keyAscii*/) { }
    // x, y in the surface's unit.
    virtual void onHitTest(float /*x*/, float /*y*/, HitResult& /*result*/) { }

    // Mouse positions are in the surface's unit. Button is the one button
    // that changed (MouseDown, MouseUp) or every button held (MouseMove).
    virtual void onMouseDown(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) { }
    virtual void onMouseMove(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) { }
    virtual void onMouseUp(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) { }
    // After MouseUp of a press and release on the control; the release that
    // ends a double click gives DblClick (raised at the second press) instead.
    virtual void onClick() { }
    virtual void onDblClick() { }
    // Key codes are virtual-key codes; keys without one are not reported.
    // KeyPress carries the UTF-16 unit of each character typed (not with
    // Alt, which makes an access key); auto-repeat gives KeyDown again but
    // no KeyUp between. The arguments are references, so that a control can
    // hand them on to its handlers and act on what they leave (a KeyAscii
    // of 0 is a character swallowed).
    virtual void onKeyDown(std::int16_t& /*keyCode*/, std::int16_t& /*shift*/) { }
    virtual void onKeyPress(std::int16_t& /*keyAscii*/) { }
    virtual void onKeyUp(std::int16_t& /*keyCode*/, std::int16_t& /*shift*/) { }
    // Not when the window is deactivated or a pop-up takes the keyboard.
    virtual void onGotFocus() { }
    virtual void onLostFocus() { }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Shortcut {
        int id;
        std::int16_t keyAscii;
    };

    int scaleModeProperty() const { return surface_.ScaleMode(); }
    void place(const QRect& pixels);
    void notifyResize(bool always);
    // One control of a window holds the role: taking it clears the others'.
    void takeRoleFromOthers(bool HostControl::*role, void (HostControl::*clear)(bool));
    void grabShortcuts();
    void releaseShortcuts();
    bool deliverShortcut(int id);
    bool takesEnterWhileFocused(const QKeyEvent& event) const;
    bool routeMouseBeneath(QMouseEvent* event);
    // The focus for a press: the first of the widget and its containers
    // that takes it on a click.
    static void giveClickFocus(QWidget& target);
    QWidget* widgetBeneath(const QPointF& globalPos) const;
    void applyTabOrder(std::vector<HostControl*> ordered);

    // The twips last written for each edge of the placement.
    struct Twips {
        float left = 0, top = 0, width = 0, height = 0;
    };
    static float twipsAt(float kept, int pixels);

    AmbientProperties ambient_;
    Twips twips_;
    ControlSurface surface_; // starts with the ambient font
    QSize notifiedSize_{-1, -1};
    int tabIndex_ = 0;
    int layoutHolds_ = 0;
    bool default_ = false;
    bool cancel_ = false;
    bool defaultCancel_ = false;
    bool terminated_ = false;
    QString accessKeys_;
    std::vector<Shortcut> shortcuts_;
    // Buttons pressed on the control and not yet released; a click needs one.
    Qt::MouseButtons pressed_;
    bool inDoubleClick_ = false;
    // Receives the rest of a press that began on a see-through point.
    QPointer<QWidget> mouseBeneath_;
};

} // namespace tavimo
