// The picture control's two timers: the fade that steps Opacity towards a
// target, and the hover poll that notices the cursor leaving the picture
// while the control holds its link's shared capture. The hover poll runs
// only while armed with the marker set, which needs a link; no window here
// gives a control one.
#include "page_objects/picture/ZuImage.h"

#include "page_objects/picture/cCrossComm.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cstdlib>

namespace tavimo {

namespace {

const QString kHoverMarker = QStringLiteral("Timer");

} // namespace

void ZuImage::FadeInOut(std::int32_t FinalOpacity, std::int32_t FadeStepPercent,
                        std::int32_t FadeDelayInterval)
{
    if (fadeStep_ != 0) {
        fadeTimer_.stop();
        fadeStep_ = 0;
    }
    const std::int32_t target = std::clamp(FinalOpacity, 0, 100);
    if (FadeStepPercent == 0 || target == opacity_)
        return;
    // A step beyond 100 reaches any target at once.
    const std::int32_t step = std::min(std::abs(std::max(FadeStepPercent, -100)), 100);
    fadeStep_ = target < opacity_ ? -step : step;
    fadeTarget_ = target;
    fadeDelay_ = std::max(FadeDelayInterval, MinimumFadeDelay);
    fadeTick();
}

void ZuImage::fadeTick()
{
    fadeTimer_.stop();
    const std::int32_t next = opacity_ + fadeStep_;
    if ((fadeStep_ >= 0 && next >= fadeTarget_) || (fadeStep_ < 0 && next <= fadeTarget_))
        fadeStep_ = 0;
    if (fadeStep_ != 0) {
        setOpacity(next);
        fadeTimer_.start(fadeDelay_);
        return;
    }
    setOpacity(fadeTarget_);
    FadeTerminated.raise(opacity_);
}

void ZuImage::hoverTick()
{
    hoverTimer_.stop();
    if (link_ == nullptr || link_->CapturedControl() != this) {
        hoverMarker_.clear();
        return;
    }
    const QPoint global = QCursor::pos();
    const QPoint local = mapFromGlobal(global);
    const bool over = QApplication::widgetAt(global) == this && hitArea().contains(local);
    if (over) {
        hoverTimer_.start(HoverInterval);
        return;
    }
    // Giving up the capture tells this control (ReleaseMouseCapture), which
    // clears the marker and raises MouseExit once.
    link_->setCapturedControl(nullptr);
}

void ZuImage::stopHoverTimer()
{
    if (hoverMarker_ != kHoverMarker)
        return;
    hoverTimer_.stop();
    hoverMarker_.clear();
}

void ZuImage::stopTimers()
{
    fadeTimer_.stop();
    fadeStep_ = 0;
    stopHoverTimer();
}

} // namespace tavimo
