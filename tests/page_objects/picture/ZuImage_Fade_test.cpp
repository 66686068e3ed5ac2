// The picture control's fade: its steps, its end event, and what stops it;
// and the hover poll and MouseExit through a link.
#include "page_objects/picture/ZuImageTestSupport.h"

#include "page_objects/picture/cCrossComm.h"
#include "page_objects/picture/ZuImage.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using tavimo::ZuImage;
using zutest::Host;

namespace {

// Records every Opacity the control takes and each FadeTerminated.
struct FadeLog {
    // Build it only after the starting opacity has been set, or that value is recorded as a step.
    // Both handlers hold `this`, so a log must not be copied or moved once it is connected.
    explicit FadeLog(ZuImage& control)
    {
        QObject::connect(&control, &tavimo::HostControl::propertyChangeReported,
                         [this, &control](const QString& n) {
                             // The report carries only the property's name, so the value is read
                             // back from the control, as the control has stored it.
                             if (n == QLatin1String("Opacity"))
                                 steps.push_back(control.Opacity());
                         });
        control.FadeTerminated.connect([this](std::int32_t opacity) { ended.push_back(opacity); });
    }

    // Runs the event loop until the fade ends; false when it never does.
    bool waitForEnd() const
    {
        // The steps after the first come from a timer, which needs a running event loop. The wait
        // returns as soon as the event has been recorded, and at once when it came inside
        // FadeInOut.
        return QTest::qWaitFor([this] { return !ended.empty(); }, 5000);
    }

    std::vector<std::int32_t> steps;
    std::vector<std::int32_t> ended;
};

// Whether the control's fade timer is armed: once it is not, no further step
// can come, so "nothing after the end" needs no waiting.
bool fading(ZuImage& control)
{
    // The timer is found by its object name, so this string and the name the control gives it have
    // to stay the same. No such timer counts as not fading.
    const auto* timer = control.findChild<QTimer*>(QStringLiteral("fadeTimer"));
    return timer != nullptr && timer->isActive();
}

struct FadeCase {
    int from;
    int finalOpacity, step, delay;
    std::vector<std::int32_t> firstInsideCall; // Opacity values set before FadeInOut returns
    // Every step in order, including those in firstInsideCall. The last one is also the value
    // FadeTerminated must report.
    std::vector<std::int32_t> all;
    bool endsInsideCall;
};

TEST(ZuImageFade, StepsToTheTargetAndEndsOnce)
{
    // The first step is taken inside the call and the last one is cut to the target: 0 to 100 by
    // 30 gives 30, 60, 90, then 100 instead of 120. Targets are held to 0..100, and the sign of
    // the step is ignored: 40 to -5 by -25 gives 15, then 0. A step of 200 towards 50 arrives at
    // once, so that fade ends before the call returns.
    const FadeCase cases[] = {
        {100, 0, 10, 5, {90}, {90, 80, 70, 60, 50, 40, 30, 20, 10, 0}, false},
        {0, 100, 30, 50, {30}, {30, 60, 90, 100}, false},
        {0, 50, 200, 50, {50}, {50}, true},
        {40, 150, 30, 10, {70}, {70, 100}, false},
        {40, -5, -25, 10, {15}, {15, 0}, false},
    };
    for (const FadeCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.from << " -> " << test.finalOpacity << " by " << test.step);
        Host host;
        ZuImage& control = host.control(10, 10);
        control.setOpacity(test.from);
        FadeLog log(control);
        control.FadeInOut(test.finalOpacity, test.step, test.delay);
        // Checked before the event loop runs, so only what FadeInOut did itself can be in the log.
        EXPECT_EQ(log.steps, test.firstInsideCall);
        EXPECT_EQ(log.ended.size(), test.endsInsideCall ? 1u : 0u);
        ASSERT_TRUE(log.waitForEnd());
        EXPECT_EQ(log.steps, test.all);
        // An ASSERT, because front() below needs an element.
        ASSERT_EQ(log.ended.size(), 1u);
        EXPECT_EQ(log.ended.front(), test.all.back());
        EXPECT_FALSE(fading(control)); // nothing after the end
    }
}

TEST(ZuImageFade, NothingToDoChangesNothing)
{
    Host host;
    ZuImage& control = host.control(10, 10);
    control.setOpacity(60);
    FadeLog log(control);
    // A step of 0 could never arrive, and the next call's target is the present opacity. Neither
    // may set the opacity, raise the event or arm the timer.
    control.FadeInOut(30, 0, 10);
    control.FadeInOut(60, 10, 10);
    EXPECT_FALSE(fading(control));
    EXPECT_TRUE(log.steps.empty());
    EXPECT_TRUE(log.ended.empty());
    EXPECT_EQ(control.Opacity(), 60);
}

TEST(ZuImageFade, ASecondFadeReplacesTheFirst)
{
    Host host;
    ZuImage& control = host.control(10, 10);
    FadeLog log(control);
    control.FadeInOut(0, 10, 10);  // 100 -> 90 ...
    control.FadeInOut(100, 5, 10); // from 90 back up
    ASSERT_TRUE(log.waitForEnd());
    ASSERT_EQ(log.ended.size(), 1u);
    EXPECT_EQ(log.ended.front(), 100);
    // The second fade starts from the 90 that the first has reached. A first fade still running
    // would add values of its own to this list.
    EXPECT_EQ(log.steps, (std::vector<std::int32_t>{90, 95, 100}));
    EXPECT_FALSE(fading(control));
    EXPECT_EQ(control.Opacity(), 100);
}

TEST(ZuImageFade, HidingEndsItWithoutTheEvent)
{
    Host host;
    ZuImage& control = host.control(10, 10);
    // The control has to be visible first, since hiding a widget that is not shown sends no hide
    // event.
    host.window.show();
    FadeLog log(control);
    control.FadeInOut(0, 10, 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.steps.size() >= 2; }, 5000)); // a step of the timer
    control.hide();
    EXPECT_FALSE(fading(control));
    // The fade stops where it was and does not jump to its target of 0.
    EXPECT_GT(control.Opacity(), 0);
    EXPECT_TRUE(log.ended.empty());
}

TEST(ZuImageFade, FadeTerminatedMayDestroyTheControl)
{
    Host host;
    auto* control = &host.control(10, 10);
    const QPointer<ZuImage> watch(control);
    control->setOpacity(20);
    // The handler can be connected after this call because 20 + 30 = 50 is short of 80, so the
    // event cannot have been raised yet.
    control->FadeInOut(80, 30, 10); // 50, then the timer's step ends it
    // The control is deleted while it is still raising its own event, so it must not touch its
    // members once the handlers have run.
    control->FadeTerminated.connect([&](std::int32_t) { delete control; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, 5000));
}

// --- The link ---------------------------------------------------------------

TEST(ZuImageLink, WithoutALinkNothingIsShared)
{
    Host host;
    ZuImage& control = host.control(50, 50);
    EXPECT_EQ(control.CrossTalkClass(), nullptr);
    EXPECT_FALSE(control.isMouseOver());
    EXPECT_FALSE(control.GDIplusInitialized());
}

TEST(ZuImageLink, LosingTheCaptureRaisesMouseExit)
{
    Host host;
    ZuImage& first = host.control(20, 20);
    ZuImage& second = host.control(20, 20);
    int firstExits = 0;
    int secondExits = 0;
    first.MouseExit.connect([&] { ++firstExits; });
    second.MouseExit.connect([&] { ++secondExits; });
    tavimo::cCrossComm link;
    link.setCapturedControl(&first);
    // Giving the capture to the control that already has it is no loss, so no MouseExit follows.
    link.setCapturedControl(&first);
    EXPECT_EQ(firstExits, 0);
    link.setCapturedControl(&second);
    EXPECT_EQ(firstExits, 1);
    EXPECT_EQ(secondExits, 0);
}

} // namespace
