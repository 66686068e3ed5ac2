// The special text's properties, persistence, events and auto-size.
#include "page_objects/special_text/LabelTestSupport.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/TextEngine.h"

#include <QTest>

#include <functional>
#include <vector>

using labeltest::Host;
using tavimo::Label;
using tavimo::PropertyBag;

namespace {

TEST(Label, ANewControlHasItsCreationValues)
{
    // Without a size given, the control keeps the size its own auto-size gave it, which is what
    // the width and height checks at the end rely on.
    Host host;
    Label& label = host.control();
    EXPECT_EQ(label.Text(), QStringLiteral("KAVENORIX"));
    EXPECT_TRUE(label.AutoSize());
    // The high bit marks a system colour number rather than plain red, green and blue. The outline
    // colour does not take values of this form, as a later test shows.
    EXPECT_EQ(label.BackColor(), 0x8000000Fu);
    EXPECT_EQ(label.ForeColor(), 0u);
    EXPECT_EQ(label.BorderColor(), 0u);
    EXPECT_EQ(label.BorderStyle(), 0);
    EXPECT_EQ(label.BorderSize(), 1);
    EXPECT_FALSE(label.WordWrap());
    EXPECT_TRUE(label.TiengViet());
    EXPECT_TRUE(label.Transparent());
    EXPECT_EQ(label.EdgeSpace(), 1);
    EXPECT_EQ(label.OutlineColor(), 0xFFFFFFu);
    EXPECT_FALSE(label.Shadow());
    EXPECT_EQ(label.ShadowDepth(), 0);
    EXPECT_EQ(label.ShadowStyle(), 0);
    EXPECT_EQ(label.Alignment(), 0);
    EXPECT_EQ(label.BackColorStyle(), 0);
    EXPECT_EQ(label.GradientBackColorEnd(), 0u);
    EXPECT_EQ(label.LineCount(), 1);
    // One font object, shared with the surface, at 20 points.
    EXPECT_EQ(label.Font(), label.surface().Font());
    EXPECT_EQ(label.Font()->Size().toDouble(), 20.0);
    // Sized to its text: text width plus twice border and edge space.
    const QFont font = label.Font()->toQFont();
    // The 4 is twice the border size of 1 plus twice the edge space of 1. The shadow depth is 0
    // and the shadow is off, so neither adds anything here.
    EXPECT_EQ(label.width(), tavimo::TextEngine::textWidth(font, label.Text()) + 4);
    EXPECT_EQ(label.height(), tavimo::TextEngine::lineHeight(font) + 4);
}

TEST(Label, SettersReportTheirNameAndLayTheTextOut)
{
    // Pairs the property name a setter must report with the call that changes that property, so
    // one loop can put the same two demands on each setter.
    struct Case {
        const char* name;
        std::function<void(Label&)> set;
    };
    // A new setter that reports its name and lays out belongs in this table. The name must match
    // the reported string exactly, as the loop compares the whole report list with it.
    const Case cases[] = {
        {"Text", [](Label& l) { l.setText(QStringLiteral("x")); }},
        {"BackColor", [](Label& l) { l.setBackColor(0x123456); }},
        {"ForeColor", [](Label& l) { l.setForeColor(0x123456); }},
        {"BorderColor", [](Label& l) { l.setBorderColor(0x123456); }},
        {"BorderSize", [](Label& l) { l.setBorderSize(2); }},
        {"WordWrap", [](Label& l) { l.setWordWrap(true); }},
        {"TiengViet", [](Label& l) { l.setTiengViet(false); }},
        {"BorderStyle", [](Label& l) { l.setBorderStyle(1); }},
        {"Transparent", [](Label& l) { l.setTransparent(false); }},
        {"EdgeSpace", [](Label& l) { l.setEdgeSpace(3); }},
        {"OutlineColor", [](Label& l) { l.setOutlineColor(0x00FF00); }},
        {"Shadow", [](Label& l) { l.setShadow(true); }},
        {"ShadowDepth", [](Label& l) { l.setShadowDepth(2); }},
        {"ShadowStyle", [](Label& l) { l.setShadowStyle(1); }},
        {"ShadowColorStart", [](Label& l) { l.setShadowColorStart(1); }},
        {"ShadowColorEnd", [](Label& l) { l.setShadowColorEnd(1); }},
        {"Alignment", [](Label& l) { l.setAlignment(2); }},
        {"BackColorStyle", [](Label& l) { l.setBackColorStyle(1); }},
        {"GradientBackColorStyle", [](Label& l) { l.setGradientBackColorStyle(3); }},
        {"GradientBackColorStart", [](Label& l) { l.setGradientBackColorStart(1); }},
        {"GradientBackColorEnd", [](Label& l) { l.setGradientBackColorEnd(1); }},
        {"Font", [](Label& l) { l.setFont(tavimo::StdFont::create()); }},
        {"AutoSize", [](Label& l) { l.setAutoSize(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host and control for each case keep one setter's effect, such as turning word
        // wrap on, out of the next case.
        Host host;
        Label& label = host.control(200, 60);
        // Whatever creating and placing the control reported is dropped here, so what follows
        // counts the one setter call alone.
        host.reports.clear();
        host.changes = 0;
        c.set(label);
        // Comparing whole lists also fails when a setter reports twice or reports a second
        // property along with its own.
        EXPECT_EQ(host.reports, QStringList{QLatin1String(c.name)});
        // One call must give exactly one layout pass. A setter that calls another laying-out
        // setter internally would show up here as 2.
        EXPECT_EQ(host.changes, 1);
    }
}

TEST(Label, MembersThatDoNotPaintOnlyReport)
{
    Host host;
    Label& label = host.control(200, 60);
    host.reports.clear();
    host.changes = 0;
    label.setEnabled(false);
    label.setMousePointer(5);
    label.setMouseIcon(QImage(8, 8, QImage::Format_ARGB32));
    // The list keeps the order of the calls, so each member must report at once and not in a
    // batch.
    EXPECT_EQ(host.reports, (QStringList{"Enabled", "MousePointer", "MouseIcon"}));
    // None of the three alters what is painted, so they must not start a layout pass.
    EXPECT_EQ(host.changes, 0);
    EXPECT_FALSE(label.Enabled());
    EXPECT_EQ(label.MousePointer(), 5);
}

TEST(Label, NegativeSizesAndSystemOutlineColoursAreNotTaken)
{
    Host host;
    Label& label = host.control(200, 60);
    // These starting values differ from the creation values of 1, 1, 0 and white. A refused value
    // that reset the property to its creation value would therefore be noticed, and not only one
    // that was stored.
    label.setBorderSize(4);
    label.setEdgeSpace(5);
    label.setShadowDepth(6);
    label.setOutlineColor(0x00FF00);
    host.reports.clear();
    host.changes = 0;
    // The refusal keeps the last good value: after 4, a call with -1 leaves 4. It is neither
    // clamped to 0 nor negated.
    label.setBorderSize(-1);
    label.setEdgeSpace(-1);
    label.setShadowDepth(-1);
    // The high bit makes this a system colour number, so the green set above must stay.
    label.setOutlineColor(0x80000008);
    EXPECT_EQ(label.BorderSize(), 4);
    EXPECT_EQ(label.EdgeSpace(), 5);
    EXPECT_EQ(label.ShadowDepth(), 6);
    EXPECT_EQ(label.OutlineColor(), 0x00FF00u);
    // Still reported and laid out.
    EXPECT_EQ(host.reports, (QStringList{"BorderSize", "EdgeSpace", "ShadowDepth", "OutlineColor"}));
    // Four refused calls still give four layout passes. Code that counts on one report and one
    // layout per setter call holds for refused values too.
    EXPECT_EQ(host.changes, 4);
}

TEST(Label, AChangeMadeThroughTheFontShowsAtTheNextLayoutPass)
{
    Host host;
    Label& label = host.control();
    const int plain = label.width();
    // The font object is changed behind the control's back. Nothing tells the control, so its
    // width is still that of the plain text on the next line.
    label.Font()->setBold(true);
    EXPECT_EQ(label.width(), plain);
    // Refresh runs a layout pass, which reads the font again and lets the auto-size widen the
    // control for the bold text.
    label.Refresh();
    EXPECT_GT(label.width(), plain);

    const std::shared_ptr<tavimo::StdFont> font = tavimo::StdFont::create();
    label.setFont(font);
    // Pointers are compared, not font values: the control must adopt the very object it is given
    // and hand the same one to its surface, or later changes through it would reach only one of
    // them.
    EXPECT_EQ(label.Font(), font);
    EXPECT_EQ(label.surface().Font(), font);
    // A null font is refused and the one set before stays, so Font() can still be dereferenced
    // afterwards.
    label.setFont(nullptr);
    EXPECT_EQ(label.Font(), font);
}

TEST(Label, AutoSizeFitsTheTextItsMarginsAndTheShadow)
{
    Host host;
    Label& label = host.control();
    label.setBorderSize(3);
    label.setEdgeSpace(2);
    label.setShadowDepth(4);
    label.setShadow(true);
    // The first line is the wider one, so the width must come from it and not from the whole
    // string or the last line. The text is set last, and its layout pass uses the margins and
    // shadow set above.
    label.setText(QStringLiteral("wide first line\r\nsecond"));
    const QFont font = label.Font()->toQFont();
    const int line = tavimo::TextEngine::lineHeight(font);
    // Without word wrap: the widest line, and the height of one line.
    EXPECT_EQ(label.width(),
              tavimo::TextEngine::textWidth(font, QStringLiteral("wide first line")) + 6 + 4 + 4);
    // Twice the border of 3 is 6, twice the edge space of 2 is 4, and the shadow depth of 4 is
    // added once. The second line adds no height, as word wrap is off.
    EXPECT_EQ(label.height(), line + 6 + 4 + 4);

    // With it: the width stays, the height takes whole wrapped lines.
    label.setAutoSize(false);
    // Move takes twips, 15 to a pixel, so this is a box 90 pixels wide and 20 high. Auto-size is
    // turned off first so that the box keeps the size given here.
    label.Move(0, 0, 90 * 15, 20 * 15);
    label.setWordWrap(true);
    label.setText(QStringLiteral("one two three four five six"));
    label.setAutoSize(true);
    // With word wrap on, fitting must leave the width alone, because the width is what decides
    // where the lines break.
    EXPECT_EQ(label.width(), 90);
    // The space left for text is 90 - 5 - 5 - 4 = 76 pixels: border 3 plus edge space 2 on each
    // side, and the shadow depth once. Dividing the measured height by the line height gives the
    // number of wrapped lines.
    const int lines = tavimo::TextEngine::measure(font, label.Text(), QRect(0, 0, 90 - 5 - 5 - 4, 100),
                                                  {tavimo::TextEngine::Align::Left, true})
                          .height()
        / line;
    // Guards the checks below: if the text fitted on one line, they would hold without any
    // wrapping having taken place.
    EXPECT_GT(lines, 1);
    EXPECT_EQ(label.height(), lines * line + 6 + 4 + 4);
    EXPECT_EQ(label.LineCount(), lines);

    // True and then False fits it once.
    label.setAutoSize(false);
    label.setText(QStringLiteral("x"));
    EXPECT_EQ(label.width(), 90);
}

TEST(Label, EveryStoredMemberSurvivesTheBag)
{
    Host host;
    Label& source = host.control(120, 40);
    // Persian letters and a line break in one string show that neither the script nor the CR LF is
    // lost on the way through the bag.
    source.setText(QString::fromUtf8("متن ویژه\r\nsecond"));
    source.setWordWrap(true);
    source.setTiengViet(false);
    source.setBackColor(0x010203);
    source.setForeColor(0x040506);
    source.setBorderColor(0x070809);
    // The members are given values unlike their read defaults where the two are known from the
    // next test, for instance a shadow depth of 9 against 3. A member left out on writing or
    // reading would then come back different.
    source.setBorderSize(7);
    source.setBorderStyle(2);
    source.setTransparent(false);
    source.setEdgeSpace(4);
    source.setOutlineColor(0x0A0B0C);
    source.setShadow(true);
    source.setShadowDepth(9);
    source.setShadowStyle(1);
    source.setShadowColorStart(0x0D0E0F);
    source.setShadowColorEnd(0x101112);
    source.setAlignment(2);
    source.setBackColorStyle(1);
    source.setGradientBackColorStyle(8);
    source.setGradientBackColorStart(0x131415);
    source.setGradientBackColorEnd(0x161718);
    source.Font()->setName(QStringLiteral("DejaVu Sans"));
    source.Font()->setItalic(true);
    // Setting this last matters: the font was changed through its object, which lays nothing out,
    // so this call is the pass that sizes and paints the source with the new font.
    source.setAutoSize(true);
    PropertyBag bag;
    source.writeProperties(bag);

    // Placement is the host's, not the control's: place the copy alike.
    Label& copy = host.control(120, 40);
    copy.readProperties(bag);
    EXPECT_EQ(copy.Text(), source.Text());
    EXPECT_EQ(copy.AutoSize(), source.AutoSize());
    EXPECT_EQ(copy.WordWrap(), source.WordWrap());
    EXPECT_EQ(copy.TiengViet(), source.TiengViet());
    EXPECT_EQ(copy.BackColor(), source.BackColor());
    EXPECT_EQ(copy.ForeColor(), source.ForeColor());
    EXPECT_EQ(copy.BorderColor(), source.BorderColor());
    // Both sides are read from the controls and not compared with the literal 7, since a border
    // style may settle the border size itself.
    EXPECT_EQ(copy.BorderSize(), source.BorderSize());
    EXPECT_EQ(copy.BorderStyle(), source.BorderStyle());
    EXPECT_EQ(copy.Transparent(), source.Transparent());
    EXPECT_EQ(copy.EdgeSpace(), source.EdgeSpace());
    EXPECT_EQ(copy.OutlineColor(), source.OutlineColor());
    EXPECT_EQ(copy.Shadow(), source.Shadow());
    EXPECT_EQ(copy.ShadowDepth(), source.ShadowDepth());
    EXPECT_EQ(copy.ShadowStyle(), source.ShadowStyle());
    EXPECT_EQ(copy.ShadowColorStart(), source.ShadowColorStart());
    EXPECT_EQ(copy.ShadowColorEnd(), source.ShadowColorEnd());
    EXPECT_EQ(copy.Alignment(), source.Alignment());
    EXPECT_EQ(copy.BackColorStyle(), source.BackColorStyle());
    EXPECT_EQ(copy.GradientBackColorStyle(), source.GradientBackColorStyle());
    EXPECT_EQ(copy.GradientBackColorStart(), source.GradientBackColorStart());
    EXPECT_EQ(copy.GradientBackColorEnd(), source.GradientBackColorEnd());
    // The descriptions are compared, not the pointers: the copy has to end up with an equal font,
    // not with the source's own object.
    EXPECT_EQ(copy.Font()->description(), source.Font()->description());
    // After reading, the copy's surface must use the font object the copy hands out, or a later
    // change through Font() would not reach what is painted.
    EXPECT_EQ(copy.surface().Font(), copy.Font());
    // The height comes from wrapping the text at 120 pixels, so equal sizes show that text, font,
    // margins and shadow were all in force when the copy was laid out.
    EXPECT_EQ(copy.size(), source.size());
    // Equal pictures catch a member that is stored correctly on reading but not used for painting.
    EXPECT_EQ(copy.surface().Picture(), source.surface().Picture());
}

TEST(Label, ReadDefaultsDifferFromTheCreationValues)
{
    Host host;
    {
        Label& label = host.control();
        // An empty bag has no entry for any member, so each one falls back to its read default.
        // AutoSize, for example, goes from the created True to False, and ShadowDepth from 0 to 3.
        label.readProperties(PropertyBag{});
        EXPECT_FALSE(label.AutoSize());
        EXPECT_EQ(label.ForeColor(), Label::WindowText);
        EXPECT_EQ(label.BorderColor(), Label::WindowText);
        EXPECT_EQ(label.ShadowDepth(), 3);
        EXPECT_EQ(label.ShadowStyle(), 3);
        EXPECT_EQ(label.ShadowColorStart(), Label::WindowText);
        EXPECT_EQ(label.GradientBackColorEnd(), 0xFFFFFFu);
        // The text is an exception to the difference this test is about: its read default equals
        // its creation value.
        EXPECT_EQ(label.Text(), QStringLiteral("KAVENORIX"));
    }
    {
        // The near shadow colour defaults to the record's text colour.
        Label& label = host.control();
        // The text colour is the only entry here. ShadowColorStart has none of its own, so it must
        // follow to 0x123456 and not fall back to WindowText as with the empty bag above. This
        // needs the text colour to be known before the shadow colour is settled.
        label.readProperties(PropertyBag{{"forecolor", 0x123456u}});
        EXPECT_EQ(label.ShadowColorStart(), 0x123456u);
    }
    {
        // Values equal to their defaults are not written; the shadow's near
        // colour equal to the text colour is one of them.
        Label& label = host.control();
        // Reading an empty bag first brings the members to their read defaults. A control fresh
        // from creation would not do, as its values differ from those defaults and would be
        // written.
        label.readProperties(PropertyBag{});
        PropertyBag bag;
        label.writeProperties(bag);
        QStringList keys;
        for (const PropertyBag::Entry& e : bag.entries())
            keys << e.name;
        // The font is the one entry written even when nothing was changed. A default altered in
        // only one of the reading and writing methods would add another name here.
        EXPECT_EQ(keys, QStringList{"Font"});
    }
}

TEST(Label, MouseEventsReportTwipsAndKeysArePassedByReference)
{
    Host host;
    Label& label = host.control(100, 40);
    label.setTransparent(false);
    host.window.show();
    // No click position gives -1, so an event that never arrives cannot pass for a reported
    // position.
    float x = -1, y = -1;
    int clicks = 0, doubles = 0;
    label.MouseDown.connect([&](std::int16_t, std::int16_t, float px, float py) { x = px, y = py; });
    label.Click.connect([&] { ++clicks; });
    label.DblClick.connect([&] { ++doubles; });
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    // Positions arrive in twips at 15 to the pixel: the click at (10, 5) is reported as (150, 75).
    EXPECT_FLOAT_EQ(x, 150.0f);
    EXPECT_FLOAT_EQ(y, 75.0f);
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_EQ(doubles, 1);

    std::int16_t seen = 0;
    label.KeyDown.connect([](std::int16_t& keyCode, std::int16_t&) { keyCode = 0; });
    label.KeyDown.connect([&](std::int16_t& keyCode, std::int16_t&) { seen = keyCode; });
    label.setFocus();
    QTest::keyClick(&label, Qt::Key_Down);
    EXPECT_EQ(seen, 0); // the first handler's change reached the second
}

TEST(Label, AResizeLaysOutThenRaisesResize)
{
    Host host;
    Label& label = host.control(100, 40);
    QStringList order;
    label.Change.connect([&] { order << "Change"; });
    label.Resize.connect([&] { order << "Resize"; });
    label.setWidth(150 * 15);
    // The layout pass, and with it Change, must be complete before Resize is raised, so that a
    // Resize handler already finds a picture of the new size.
    EXPECT_EQ(order, (QStringList{"Change", "Resize"}));
    // The 2250 twips set above are 150 pixels, and the picture has followed from the 100 it
    // started with.
    EXPECT_EQ(label.surface().Picture().width(), 150);
}

TEST(Label, AHandlerMayDestroyTheControl)
{
    Host host;
    Label* label = &host.control();
    // The pointer is captured by reference, so the handler can both destroy the control and clear
    // the test's own pointer to it.
    label->Change.connect([&label] {
        delete label;
        label = nullptr;
    });
    // The control is deleted while its own setText is still running. After raising an event, a
    // setter must touch no member unless it knows that the control is still there. The longer text
    // also calls for a new size, which leaves more work that must then be dropped.
    label->setText(QStringLiteral("a longer text that resizes"));
    EXPECT_EQ(label, nullptr);
}

// What a control shows and keeps once its layout was held through a run of
// changes is what it shows and keeps after the same changes laid out one by
// one, also where a change sizes the control or settles its border.
TEST(Label, ChangesMadeWhileTheLayoutIsHeldShowAsIfLaidOutOneByOne)
{
    using Steps = std::function<void(Label&)>;
    // Each run of steps is applied to two controls. The steps are chosen so that later ones depend
    // on what earlier ones left behind, which is where a held layout could lose an intermediate
    // result.
    const std::vector<std::pair<const char*, Steps>> cases{
        {"colours, gradient and shadow",
         [](Label& l) {
             l.setTransparent(false);
             l.setBackColorStyle(1);
             l.setGradientBackColorStyle(4);
             l.setGradientBackColorStart(0x00FF00);
             l.setShadow(true);
             l.setShadowDepth(4);
             l.setForeColor(0x4080C0);
             l.setAlignment(2);
         }},
        {"a text that sizes itself, then a fixed size",
         [](Label& l) {
             l.setAutoSize(true);
             l.setText(QStringLiteral("grown"));
             // This change goes through the font object and starts no layout by itself. The
             // setText after it has to pick up the new size in both controls.
             l.Font()->setSize(30);
             l.setText(QStringLiteral("a longer line\r\nand a second"));
             l.setAutoSize(false);
             // Once auto-size is off, the width set here, 1350 twips or 90 pixels, must win over
             // the width the longer text gave the control.
             l.setWidth(90 * 15);
             l.setBorderStyle(1);
             l.setBorderSize(3);
         }},
        {"a border that settles its size",
         [](Label& l) {
             l.setBorderSize(6);
             l.setBorderStyle(3);
             l.setBorderStyle(0);
             // Passing through several styles matters: each may settle the border size, so a hold
             // that looked only at the last style could end with a different size.
             l.setBorderStyle(5);
             l.setBorderSize(1);
             l.setOutlineColor(0x00FFFF);
         }},
        {"wrapped lines that size the height",
         [](Label& l) {
             l.setWordWrap(true);
             l.setText(QStringLiteral("words that wrap onto several lines here"));
             l.setAutoSize(true);
             // Narrowing to 70 pixels makes the text wrap onto more lines, so a change of width
             // has to change the height as well.
             l.setWidth(70 * 15);
             l.setBorderStyle(2);
             l.setBorderSize(2);
         }},
    };
    for (const auto& [name, steps] : cases) {
        Host host;
        // Both controls start with the same size and text in the same host, so a difference at the
        // end can only come from the hold.
        Label& plain = host.control(120, 50);
        Label& held = host.control(120, 50);
        plain.setText(QStringLiteral("Text"));
        held.setText(QStringLiteral("Text"));
        steps(plain);
        {
            // The hold lasts to the end of this block. Painting may wait until then, but the size
            // may not, since the steps themselves and the checks inside the block depend on it.
            const tavimo::HostControl::LayoutHold hold(held);
            steps(held);
            // A size the auto-size gives is there at once.
            EXPECT_EQ(held.Width(), plain.Width()) << name;
            EXPECT_EQ(held.Height(), plain.Height()) << name;
        }
        // These comparisons stand outside the block because the delayed layout is only sure to
        // have run once the hold is gone.
        EXPECT_TRUE(held.surface().Picture() == plain.surface().Picture()) << name;
        EXPECT_TRUE(held.surface().image() == plain.surface().image()) << name;
        EXPECT_EQ(held.mask(), plain.mask()) << name;
        EXPECT_EQ(held.LineCount(), plain.LineCount()) << name;
        EXPECT_EQ(held.BorderSize(), plain.BorderSize()) << name;
        // Two null pictures would compare equal, so this makes sure that the comparison above was
        // between painted ones.
        EXPECT_FALSE(plain.surface().Picture().isNull()) << name;
    }
}

} // namespace
