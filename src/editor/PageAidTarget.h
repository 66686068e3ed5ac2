#pragma once

#include "platform/core/Event.h"
#include "platform/host/HostControl.h"

#include <cstdint>
#include <functional>

#include <QPointF>

namespace tavimo {

// Where an editing aid takes the mouse: a selection handle or the calendar
// drag overlay. A control that draws nothing (the overlay above the page
// draws the aid), placed over its aid by PageOverlay, with the aid's pointer
// and the mouse raised in twips of the aid.
//
// A press keeps the target where it is, shown, until its buttons are up,
// even when its aid is hidden meanwhile: the press goes on receiving the
// moves and the release, as the platform's mouse capture would have it.
class PageAidTarget : public HostControl {
    Q_OBJECT

public:
    // Decides whether a point (twips of the target) belongs to the target;
    // the mouse at a point that does not goes to what lies beneath.
    using HitTest = std::function<bool(float x, float y)>;

    explicit PageAidTarget(QWidget* parent);

    void setHitTest(HitTest test) { hitTest_ = std::move(test); }
    // Where the aid starts, in twips from the target's first pixel: the
    // mouse is raised relative to the aid's exact place, which the target's
    // whole pixels only come near.
    void setAidOrigin(QPointF twips) { origin_ = twips; }
    bool isPressed() const { return pressed_ != 0; }

    Event<1> DblClick;
    Event<2, std::int16_t, std::int16_t, float, float> MouseDown;
    Event<3, std::int16_t, std::int16_t, float, float> MouseMove;
    // isPressed() already answers for the buttons still down.
    Event<4, std::int16_t, std::int16_t, float, float> MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void onHitTest(float x, float y, HitResult& result) override;
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onDblClick() override;

private:
    HitTest hitTest_;
    QPointF origin_;
    std::int16_t pressed_ = 0;
};

} // namespace tavimo
