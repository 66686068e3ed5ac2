// The turned plain text: angle reduction, the auto-size arithmetic and what
// it does to a measured caption at each quarter turn, the colours and the
// see-through key, a font without a name, the members' reports and events,
// and the property bag.
#include "page_objects/plain_text/LabelAngle.h"

#include "page_objects/PageTestSupport.h"
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/TextEngine.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using pagetest::inkOf;
using pagetest::painted;
using tavimo::FontDescription;
using tavimo::LabelAngle;
using tavimo::PropertyBag;
using tavimo::StdFont;

namespace {

const QColor White(255, 255, 255);

std::shared_ptr<StdFont> arial(double points)
{
    FontDescription d;
    d.name = QStringLiteral("Arial");
    d.sizeUnits = static_cast<std::int64_t>(points * FontDescription::SizeScale);
    return StdFont::create(d);
}

class Page : public pagetest::Page {
public:
    Page() { tavimo::FontSubstitutes::install(); }

    // A fresh control named as the page names its plain texts, white on
    // nothing: own colours, black text on an opaque white back.
    LabelAngle& text(const QString& caption, float angle, double points = 20)
    {
        auto* label = new LabelAngle(&window);
        tavimo::AmbientProperties ambient;
        ambient.displayName = QStringLiteral("LabelClassic1");
        label->setAmbient(ambient);
        label->initNew();
        watch(*label);
        label->setBackColor(0xFFFFFF);
        label->setBackStyle(1);
        label->setFont(arial(points));
        label->setCaption(caption);
        label->setAngle(angle);
        reports.clear();
        return *label;
    }
};

} // namespace

TEST(LabelAngle, TheAngleIsPaintedAsAWholeNumberFromMinus180To180)
{
    struct Case {
        float angle;
        int painted;
    };
    const Case cases[] = {
        {180, -180},
        {-180, 180},
        {0.5f, 0},
        {1.5f, 2},
        {270, -90},
        {450, 90},
        {-290, 70},
        {0, 0},
        {-0.5f, 0},
        {90, 90},
        {-90, -90},
        {359.6f, 0},
        {-181, 179},
        {720, 0},
        // Single precision: 1e9 + 180 is 1000000192, 112 past a whole turn.
        {1e9f, -68},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelAngle::ReduceAngle(c.angle), c.painted) << c.angle;
    EXPECT_EQ(LabelAngle::ReduceAngle(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(LabelAngle::ReduceAngle(std::numeric_limits<float>::infinity()), std::nullopt);
}

TEST(LabelAngle, AutoSizePlacesTheOriginSoThatTheTurnedTextLiesInside)
{
    // A text 1500 twips wide and 300 high.
    struct Case {
        int angle;
        bool border;
        LabelAngle::Placement placement; // origin, then size
    };
    const Case cases[] = {
        {0, false, {0, 0, 1500, 300}},
        {90, false, {0, 1500, 300, 1500}}, // reads upward from the bottom-left corner
        {-90, false, {300, 0, 300, 1500}},
        {-180, false, {1500, 300, 1500, 300}},
        {180, false, {1500, 300, 1500, 300}},
        // sin 45 = cos 45: 1500 x 0.7071 = 1060.66, 300 x 0.7071 = 212.13.
        {45, false, {0, 1061, 1273, 1273}},
        {135, false, {1061, 1273, 1273, 1273}},
        {-45, false, {212, 0, 1273, 1273}},
        {-135, false, {1273, 212, 1273, 1273}},
        // The border grows the box by two pixels each side; the origin stays.
        {0, true, {0, 0, 1560, 360}},
        {90, true, {0, 1500, 360, 1560}},
    };
    for (const Case& c : cases) {
        const LabelAngle::Placement p = LabelAngle::AutoSizePlacement(c.angle, 1500, 300, c.border);
        EXPECT_EQ(p.posX, c.placement.posX) << c.angle;
        EXPECT_EQ(p.posY, c.placement.posY) << c.angle;
        EXPECT_EQ(p.width, c.placement.width) << c.angle;
        EXPECT_EQ(p.height, c.placement.height) << c.angle;
    }
}

TEST(LabelAngle, AutoSizeFitsTheMeasuredCaptionAtEachQuarterTurn)
{
    const QString caption = QStringLiteral("Tavimo 1404");
    struct Case {
        float angle;
        bool upright;  // the box is as wide as the text
        QPoint origin; // in text widths and heights: (1, 0) is (w, 0)
    };
    const Case cases[] = {
        {0, true, {0, 0}},   {90, false, {0, 1}},  {-90, false, {2, 0}},
        {180, true, {1, 2}}, {-180, true, {1, 2}},
    };
    for (const Case& c : cases) {
        Page page;
        LabelAngle& t = page.text(caption, c.angle);
        const int w = tavimo::TextEngine::textWidth(t.captionFont(), caption);
        const int h = tavimo::TextEngine::lineHeight(t.captionFont());
        ASSERT_GT(w, 3 * h);
        EXPECT_EQ(t.size(), c.upright ? QSize(w, h) : QSize(h, w)) << c.angle;
        // origin.x/y: 0 none, 1 the text's width, 2 its height.
        const auto part = [&](int code) { return code == 0 ? 0 : (code == 1 ? w : h) * 15; };
        EXPECT_EQ(t.PosX(), part(c.origin.x())) << c.angle;
        EXPECT_EQ(t.PosY(), float(part(c.origin.y()))) << c.angle;
        // The ink fills the box along the text and lies inside it.
        const QRect ink = inkOf(painted(t), White);
        ASSERT_FALSE(ink.isEmpty()) << c.angle;
        EXPECT_TRUE(t.rect().contains(ink)) << c.angle;
        const int along = c.upright ? ink.width() : ink.height();
        EXPECT_GT(along, w * 9 / 10) << c.angle;
    }
}

TEST(LabelAngle, TurnedHalfwayTheTextIsUpsideDownInTheSameBox)
{
    // The caption's ink at 180 is its ink at 0 turned about the box's middle.
    Page one;
    Page other;
    const QString caption = QStringLiteral("L");
    LabelAngle& upright = one.text(caption, 0, 30);
    LabelAngle& turned = other.text(caption, 180, 30);
    ASSERT_EQ(upright.size(), turned.size());
    const QRect a = inkOf(painted(upright), White);
    const QRect b = inkOf(painted(turned), White);
    const int W = upright.width();
    const int H = upright.height();
    EXPECT_NEAR(b.left(), W - 1 - a.right(), 1);
    EXPECT_NEAR(b.right(), W - 1 - a.left(), 1);
    EXPECT_NEAR(b.top(), H - 1 - a.bottom(), 1);
    EXPECT_NEAR(b.bottom(), H - 1 - a.top(), 1);
    // "L" has its foot at the bottom-left upright, so the ink's densest
    // corner moves from bottom-left to top-right.
    const QImage up = painted(upright);
    const QImage down = painted(turned);
    EXPECT_NE(up.pixelColor(a.left() + 1, a.bottom() - 1), White);
    EXPECT_NE(down.pixelColor(b.right() - 1, b.top() + 1), White);
}

TEST(LabelAngle, AnEmptyCaptionIsOneTwipAndTheBorderAddsTwoPixelsEachSide)
{
    Page page;
    LabelAngle& t = page.text(QString(), 0);
    EXPECT_EQ(t.size(), QSize(0, 0)); // 1 twip is no whole pixel
    t.setBorderStyle(1);
    EXPECT_EQ(t.Width(), 61.0f); // the twip and the border's 4 pixels
    EXPECT_EQ(t.Height(), 61.0f);

    Page other;
    LabelAngle& framed = other.text(QStringLiteral("Abc"), 90);
    const QSize plain = framed.size();
    const std::int32_t x = framed.PosX();
    const float y = framed.PosY();
    framed.setBorderStyle(1);
    EXPECT_EQ(framed.size(), plain + QSize(4, 4));
    EXPECT_EQ(framed.PosX(), x);
    EXPECT_EQ(framed.PosY(), y);
    // A sunken edge: dark grey at the top-left, white at the bottom-right.
    const QImage image = painted(framed);
    EXPECT_EQ(image.pixelColor(0, 5), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixelColor(framed.width() - 1, 5), White);
}

TEST(LabelAngle, ASeeThroughBackKeysOutAShadeNextToTheForeColour)
{
    Page page;
    LabelAngle& t = page.text(QStringLiteral("Key"), 0);
    t.setBackStyle(0);
    EXPECT_EQ(t.surface().MaskColor(), 3u); // red 3 for a black text
    EXPECT_EQ(t.surface().BackStyle(), 0);
    const QColor green(0, 160, 0);
    const QImage image = painted(t, green);
    EXPECT_EQ(image.pixelColor(0, 0), green);
    const QRect ink = inkOf(image, green);
    ASSERT_FALSE(ink.isEmpty());
    int dark = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            dark += image.pixelColor(x, y).lightness() < 40;
    EXPECT_GT(dark, 20);
    // Only the text takes the mouse.
    EXPECT_FALSE(t.hitsAt({0, 0}));

    // With the container's colours the text takes the container's fore
    // colour, while the key still comes from ForeColor.
    tavimo::AmbientProperties ambient = t.Ambient();
    ambient.foreColor = 0xFF0000; // blue
    t.setAmbient(ambient);
    t.setColorStyle(2);
    EXPECT_EQ(t.surface().MaskColor(), 3u);
    const QImage blue = painted(t, White);
    int bluish = 0;
    for (int y = 0; y < blue.height(); ++y)
        for (int x = 0; x < blue.width(); ++x)
            bluish += blue.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_GT(bluish, 10);
}

TEST(LabelAngle, ColourStylesTakeTheContainersColoursAndFollowThem)
{
    Page page;
    LabelAngle& t = page.text(QStringLiteral("Back"), 0);
    t.setBackColor(0x00FFFF); // yellow
    EXPECT_EQ(painted(t).pixelColor(0, 0), QColor(255, 255, 0));
    t.setColorStyle(1);
    EXPECT_EQ(painted(t).pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0)); // the container's button face
    tavimo::AmbientProperties ambient = t.Ambient();
    ambient.backColor = 0x00FF00;
    t.setAmbient(ambient);
    EXPECT_EQ(painted(t).pixelColor(0, 0), QColor(0, 255, 0));
    // Own colours on an opaque back do not follow the container.
    t.setColorStyle(0);
    ambient.backColor = 0x0000FF;
    t.setAmbient(ambient);
    EXPECT_EQ(painted(t).pixelColor(0, 0), QColor(255, 255, 0));
}

TEST(LabelAngle, AFontWithoutANameFallsBackToArialAndKeepsEverythingElse)
{
    Page page;
    LabelAngle& t = page.text(QStringLiteral("Keep me"), 30);
    t.setForeColor(0x0000FF);
    t.setPosX(555);
    FontDescription nameless;
    nameless.name.clear();
    nameless.sizeUnits = 240000; // 24 pt
    nameless.bold = true;
    t.setFont(StdFont::create(nameless));
    EXPECT_EQ(t.Caption(), QStringLiteral("Keep me"));
    EXPECT_EQ(t.Angle(), 30.0f);
    EXPECT_EQ(t.ForeColor(), 0x0000FFu);
    EXPECT_EQ(t.BackStyle(), 1);
    EXPECT_EQ(t.BackColor(), 0xFFFFFFu);
    ASSERT_TRUE(t.Font());
    EXPECT_EQ(t.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(t.Font()->Size().scaled, 240000);
    EXPECT_TRUE(t.Font()->Bold());
    EXPECT_FALSE(inkOf(painted(t), White).isEmpty());

    // No font object at all: the creation font, nothing else.
    t.setFont(nullptr);
    ASSERT_TRUE(t.Font());
    EXPECT_EQ(t.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(t.Caption(), QStringLiteral("Keep me"));
}

TEST(LabelAngle, AFreshControlTakesItsNameAndTheCreationValues)
{
    Page page;
    auto* t = new LabelAngle(&page.window);
    tavimo::AmbientProperties ambient;
    ambient.displayName = QStringLiteral("LabelClassic7");
    t->setAmbient(ambient);
    t->initNew();
    EXPECT_EQ(t->Caption(), QStringLiteral("LabelClassic7"));
    EXPECT_EQ(t->Angle(), 90.0f);
    EXPECT_TRUE(t->AutoSize());
    EXPECT_EQ(t->ColorStyle(), 0);
    EXPECT_EQ(t->BackColor(), 0x8000000Fu);
    EXPECT_EQ(t->ForeColor(), 0u);
    EXPECT_EQ(t->BackStyle(), 0);
    EXPECT_EQ(t->BorderStyle(), 0);
    EXPECT_EQ(t->Font()->Name(), QStringLiteral("Arial"));
    // AutoSize placed the origin for 90 degrees: (0, w).
    EXPECT_EQ(t->PosX(), 0);
    EXPECT_EQ(t->PosY(), t->Height());
}

TEST(LabelAngle, MembersReportTheirNames)
{
    struct Case {
        const char* member;
        std::function<void(LabelAngle&)> set;
    };
    const Case cases[] = {
        {"Angle", [](LabelAngle& t) { t.setAngle(12); }},
        {"Caption", [](LabelAngle& t) { t.setCaption("x"); }},
        {"AutoSize", [](LabelAngle& t) { t.setAutoSize(false); }},
        {"ColorStyle", [](LabelAngle& t) { t.setColorStyle(1); }},
        {"BackColor", [](LabelAngle& t) { t.setBackColor(1); }},
        {"ForeColor", [](LabelAngle& t) { t.setForeColor(1); }},
        {"Enabled", [](LabelAngle& t) { t.setEnabled(false); }},
        {"Font", [](LabelAngle& t) { t.setFont(arial(9)); }},
        {"BackStyle", [](LabelAngle& t) { t.setBackStyle(0); }},
        {"BorderStyle", [](LabelAngle& t) { t.setBorderStyle(1); }},
        {"PosX", [](LabelAngle& t) { t.setPosX(7); }},
        {"PosY", [](LabelAngle& t) { t.setPosY(7); }},
        {"MousePointer", [](LabelAngle& t) { t.setMousePointer(5); }},
    };
    for (const Case& c : cases) {
        Page page;
        LabelAngle& t = page.text(QStringLiteral("Abc"), 0);
        c.set(t);
        EXPECT_EQ(page.reports, QStringList{c.member});
    }

    Page page;
    LabelAngle& t = page.text(QStringLiteral("Abc"), 0);
    t.setAutoSize(false);
    t.setPosY(1000.5f);
    EXPECT_EQ(t.PosY(), 1000.0f);
    t.setPosY(1001.5f);
    EXPECT_EQ(t.PosY(), 1002.0f);
    page.reports.clear();
    t.setPosY(std::numeric_limits<float>::quiet_NaN());
    t.setPosY(3e9f);
    EXPECT_EQ(t.PosY(), 1002.0f);
    EXPECT_TRUE(page.reports.isEmpty());
    // Auto-size overwrites the origin without a report.
    t.setAutoSize(true);
    EXPECT_EQ(page.reports, QStringList{"AutoSize"});
    EXPECT_EQ(t.PosY(), 0.0f);
}

TEST(LabelAngle, EveryStoredMemberSurvivesTheBag)
{
    struct Case {
        const char* key;
        std::function<void(LabelAngle&)> set;
        std::function<QString(const LabelAngle&)> get;
    };
    const auto number = [](double v) { return QString::number(v); };
    const Case cases[] = {
        {"Angle", [](LabelAngle& t) { t.setAngle(-37.5f); },
         [&](const LabelAngle& t) { return number(t.Angle()); }},
        {"Caption", [](LabelAngle& t) { t.setCaption(QStringLiteral("سلام")); },
         [](const LabelAngle& t) { return t.Caption(); }},
        {"AutoSize", [](LabelAngle& t) { t.setAutoSize(false); },
         [&](const LabelAngle& t) { return number(t.AutoSize()); }},
        {"ColorStyle", [](LabelAngle& t) { t.setColorStyle(1); },
         [&](const LabelAngle& t) { return number(t.ColorStyle()); }},
        {"BackColor", [](LabelAngle& t) { t.setBackColor(0x123456); },
         [&](const LabelAngle& t) { return number(t.BackColor()); }},
        {"ForeColor", [](LabelAngle& t) { t.setForeColor(0x654321); },
         [&](const LabelAngle& t) { return number(t.ForeColor()); }},
        {"Font", [](LabelAngle& t) { t.setFont(arial(13.5)); },
         [&](const LabelAngle& t) { return t.Font()->Name() + number(t.Font()->Size().toDouble()); }},
        {"BackStyle", [](LabelAngle& t) { t.setBackStyle(1); },
         [&](const LabelAngle& t) { return number(t.BackStyle()); }},
        {"BorderStyle", [](LabelAngle& t) { t.setBorderStyle(1); },
         [&](const LabelAngle& t) { return number(t.BorderStyle()); }},
        {"PosX", [](LabelAngle& t) { t.setPosX(321); },
         [&](const LabelAngle& t) { return number(t.PosX()); }},
        {"PosY", [](LabelAngle& t) { t.setPosY(-654); },
         [&](const LabelAngle& t) { return number(t.PosY()); }},
    };
    for (const Case& c : cases) {
        Page page;
        LabelAngle& from = page.text(QStringLiteral("Abc"), 0);
        from.setAutoSize(false); // keeps PosX and PosY as set
        c.set(from);
        PropertyBag bag;
        from.writeProperties(bag);
        EXPECT_TRUE(bag.contains(QLatin1String(c.key))) << c.key;
        auto* to = new LabelAngle(&page.window);
        to->setAmbient(from.Ambient());
        to->readProperties(bag);
        EXPECT_EQ(c.get(*to), c.get(from)) << c.key;
    }

    // The stored Enabled flag travels on its own.
    Page page;
    auto* t = new LabelAngle(&page.window);
    t->readProperties(PropertyBag{{QStringLiteral("Enabled"), false}});
    PropertyBag bag;
    t->writeProperties(bag);
    EXPECT_EQ(bag.readProperty(QStringLiteral("Enabled"), true), QVariant(false));
}

TEST(LabelAngle, TheRecordHasItsOwnKeysOrderAndDefaults)
{
    Page page;
    auto* fresh = new LabelAngle(&page.window);
    tavimo::AmbientProperties ambient;
    ambient.displayName = QStringLiteral("LabelClassic2");
    fresh->setAmbient(ambient);
    fresh->initNew();
    fresh->setCaption(QStringLiteral("Title"));
    fresh->setAngle(0);
    PropertyBag bag;
    fresh->writeProperties(bag);
    QStringList keys;
    for (const PropertyBag::Entry& e : bag.entries())
        keys << e.name;
    // Caption is written twice, in one place; ColorStyle 0 differs from the
    // record's default, the Arial font from the container's; auto-size put
    // the origin of an upright text at (0, 0).
    EXPECT_EQ(keys, (QStringList{"Angle", "Caption", "ColorStyle", "Font", "PosX", "PosY"}));

    // A record without keys reads the defaults: the container's colours
    // (ColorStyle 2), its font and its name for the control. AutoSize is
    // read under "Autosize".
    auto* read = new LabelAngle(&page.window);
    read->setAmbient(ambient);
    read->readProperties(PropertyBag{{QStringLiteral("AUTOSIZE"), false}});
    EXPECT_EQ(read->ColorStyle(), 2);
    EXPECT_EQ(read->Caption(), QStringLiteral("LabelClassic2"));
    EXPECT_EQ(read->Font()->Name(), ambient.font.name);
    EXPECT_FALSE(read->AutoSize());
    EXPECT_EQ(read->Angle(), 90.0f);
    EXPECT_EQ(read->PosX(), 100);
    EXPECT_EQ(read->PosY(), 1000.0f);
    EXPECT_EQ(read->BackColor(), 0x8000000Fu);
}

TEST(LabelAngle, MouseEventsReportClientTwipsAndAResizeHandlerMayCloseTheControl)
{
    Page page;
    LabelAngle& t = page.text(QStringLiteral("Mouse"), 0);
    page.window.show();
    QStringList log;
    t.MouseDown.connect([&](std::int16_t& b, std::int16_t&, float& x, float& y) {
        log << QStringLiteral("down %1 %2 %3").arg(b).arg(x).arg(y);
    });
    t.DblClick.connect([&] { log << "dbl"; });
    int clicks = 0;
    t.Click.connect([&] { ++clicks; });
    QTest::mousePress(&t, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseRelease(&t, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    t.setBorderStyle(1);
    QTest::mousePress(&t, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseRelease(&t, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseDClick(&t, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(log.mid(0, 2), (QStringList{"down 1 75 90", "down 1 45 60"}));
    EXPECT_TRUE(log.contains("dbl"));
    EXPECT_EQ(clicks, 0); // declared, never raised

    Page other;
    QPointer<LabelAngle> gone(&other.text(QStringLiteral("Gone"), 0));
    gone->Resize.connect([&] { delete gone.data(); });
    gone->setCaption(QStringLiteral("A longer caption"));
    EXPECT_TRUE(gone.isNull());
}

// Changes made while the layout is held show, once the hold ends, as they do
// painted one by one: an auto-size on the way still places the text for the
// caption it had then.
TEST(LabelAngle, ChangesMadeWhileTheLayoutIsHeldShowAsIfPaintedOneByOne)
{
    using Steps = std::function<void(LabelAngle&)>;
    const std::vector<std::pair<const char*, Steps>> cases{
        {"colours, border and a see-through back",
         [](LabelAngle& t) {
             t.setAutoSize(false);
             t.setForeColor(0x3366CC);
             t.setBorderStyle(1);
             t.setBackStyle(0);
             t.setAngle(33.5f);
             t.setPosX(300);
             t.setPosY(450);
         }},
        {"a fit for the caption of the moment, then a fixed size",
         [](LabelAngle& t) {
             t.setColorStyle(2);
             t.Font()->setSize(14);
             t.setAngle(-120);
             t.setAutoSize(true);
             t.setAutoSize(false);
             t.setCaption(QStringLiteral("Another caption"));
             t.setWidth(1500);
             t.setBackStyle(0);
         }},
    };
    for (const auto& [name, steps] : cases) {
        Page page;
        LabelAngle& plain = page.text(QStringLiteral("Caption"), 0);
        LabelAngle& held = page.text(QStringLiteral("Caption"), 0);
        steps(plain);
        {
            const tavimo::HostControl::LayoutHold hold(held);
            steps(held);
        }
        EXPECT_TRUE(held.surface().image() == plain.surface().image()) << name;
        EXPECT_EQ(held.mask(), plain.mask()) << name;
        EXPECT_EQ(held.size(), plain.size()) << name;
        EXPECT_EQ(held.PosX(), plain.PosX()) << name;
        EXPECT_EQ(held.PosY(), plain.PosY()) << name;
        EXPECT_FALSE(inkOf(painted(plain), Qt::white).isEmpty()) << name;
    }
}
