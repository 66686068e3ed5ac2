// The link of a window's picture controls: its sorted registry, the capture
// hand-over, and the imaging-service token kept for the top-level window.
#include "imaging/service/cGDIPlus.h"
#include "page_objects/picture/cCrossComm.h"
#include "page_objects/picture/ICrossComm.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using tavimo::cCrossComm;
using tavimo::ICrossComm;

namespace {

// Stands in for a picture control and counts how often it is told to let go of the mouse. It
// returns no link of its own because the tests hold the link directly.
class Probe : public ICrossComm {
public:
    cCrossComm* CrossTalkClass() override { return nullptr; }
    void ReleaseMouseCapture() override { ++released; }
    int released = 0;
};

TEST(cCrossComm, RegistryStaysSortedAndUnique)
{
    // Elements of one array lie at rising addresses, so the sorted order is known in advance;
    // separate variables would give no such promise.
    std::array<Probe, 3> probes; // ascending addresses
    Probe* const p10 = &probes[0];
    Probe* const p20 = &probes[1];
    Probe* const p30 = &probes[2];
    cCrossComm link;
    link.AddRef(p30);
    link.AddRef(p10);
    link.AddRef(p20);
    // A null pointer is ignored and takes no place in the registry.
    link.AddRef(nullptr);
    EXPECT_EQ(link.registered(), (std::vector<ICrossComm*>{p10, p20, p30}));
    link.AddRef(p20);
    EXPECT_EQ(link.registered(), (std::vector<ICrossComm*>{p10, p20, p30}));
    link.RemoveRef(p10);
    EXPECT_EQ(link.registered(), (std::vector<ICrossComm*>{p20, p30}));
    link.RemoveRef(p20);
    link.RemoveRef(p30);
    EXPECT_TRUE(link.registered().empty());
}

TEST(cCrossComm, ManyControlsInAnyOrder)
{
    std::vector<std::unique_ptr<Probe>> probes(40);
    for (auto& p : probes)
        p = std::make_unique<Probe>();
    cCrossComm link;
    // Steps through the indexes by 17 modulo 40: 0, 17, 34, 11 and so on. The two numbers share no
    // factor, so each probe is added exactly once, out of order.
    for (std::size_t i = 0; i < probes.size(); ++i)
        link.AddRef(probes[(i * 17) % probes.size()].get());
    ASSERT_EQ(link.registered().size(), probes.size());
    EXPECT_TRUE(std::is_sorted(link.registered().begin(), link.registered().end(), std::less<ICrossComm*>()));
}

TEST(cCrossComm, CaptureHandOverTellsTheOldHolderOnce)
{
    Probe a;
    Probe b;
    cCrossComm link;
    link.setCapturedControl(&a);
    link.setCapturedControl(&a);
    EXPECT_EQ(a.released, 0);
    link.setCapturedControl(&b);
    EXPECT_EQ(a.released, 1);
    EXPECT_EQ(link.CapturedControl(), &b);
    // Giving up the capture without a successor tells the old holder too.
    link.setCapturedControl(nullptr);
    EXPECT_EQ(b.released, 1);
}

TEST(cCrossComm, RemovingTheHolderDropsTheCaptureSilently)
{
    Probe registeredOne;
    Probe stranger;
    cCrossComm link;
    link.AddRef(&registeredOne);
    link.setCapturedControl(&stranger);
    link.RemoveRef(&stranger); // not registered: only the capture goes
    EXPECT_EQ(link.CapturedControl(), nullptr);
    EXPECT_EQ(stranger.released, 0);
    EXPECT_EQ(link.registered(), (std::vector<ICrossComm*>{&registeredOne}));
}

TEST(cCrossComm, OneTokenPerTopLevelWindowUntilItIsGone)
{
    // The count covers the whole process, so the checks are made relative to what was running
    // before.
    const int running = tavimo::cGDIPlus::runningTokens();
    auto* window = new QWidget;
    // Two levels below the window, so the link has to climb to the top-level window rather than
    // stop at the direct parent.
    auto* inner = new QWidget(new QWidget(window));
    cCrossComm first;
    cCrossComm second;
    first.ManageGDIToken(nullptr);
    EXPECT_EQ(first.gdiToken(), 0);
    first.ManageGDIToken(inner);
    EXPECT_NE(first.gdiToken(), 0);
    EXPECT_NE(first.gdiToken(), cCrossComm::TokenKeptElsewhere);
    EXPECT_EQ(tavimo::cGDIPlus::runningTokens(), running + 1);
    second.ManageGDIToken(window);
    EXPECT_EQ(second.gdiToken(), cCrossComm::TokenKeptElsewhere);
    EXPECT_EQ(tavimo::cGDIPlus::runningTokens(), running + 1);

    delete window;
    EXPECT_EQ(tavimo::cGDIPlus::runningTokens(), running + 1); // not inside the window's destruction
    // The token is given back later from the event loop, so the test keeps events running until
    // the count drops, for at most 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tavimo::cGDIPlus::runningTokens() == running; }, 5000));
}

} // namespace
