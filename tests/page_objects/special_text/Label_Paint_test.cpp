// Pixels of painted special texts: gradient backs, shadow layers, the
// outline, borders, the see-through back, and what happens to a text of
// spaces and to sizes no page can hold.
#include "page_objects/special_text/LabelTestSupport.h"

#include "page_objects/color/mColor.h"
#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/TextEngine.h"

#include <QElapsedTimer>
#include <QPainter>

#include <vector>

using labeltest::distance;
using labeltest::Host;
using labeltest::pixel;
using labeltest::rgb;
using tavimo::Label;

namespace {

// Label colours are 0x00BBGGRR numbers. Black and white read the same in either byte order, so
// they can go to the ramp and to rgb() alike.
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;

// Gets the expected colours from the ramp builder itself, so the tests below check where each
// entry is painted and not how it is computed. A builder that reports failure is recorded as a
// test failure, but the function still returns what it has.
std::vector<std::uint32_t> ramp(std::uint32_t a, std::uint32_t b, int n)
{
    std::vector<std::uint32_t> colours;
    EXPECT_TRUE(tavimo::mColor::BuildColorRamp(a, b, n, colours));
    return colours;
}

// Builds a control that shows nothing but its gradient from black to white; blank() has moved the
// text off the surface and removed the border. Callers read the surface straight away, without a
// paint event, so they rely on the setters having redrawn it.
Label& gradient(Host& host, int width, int height, int layout)
{
    Label& label = host.blank(width, height);
    label.setGradientBackColorStart(Black);
    label.setGradientBackColorEnd(White);
    label.setGradientBackColorStyle(layout);
    label.setBackColorStyle(1);
    return label;
}

// Compares exact pixels for three layouts on controls so small that each column or row has its own
// ramp entry.
TEST(LabelPaint, GradientColumnsTakeTheirRampEntries)
{
    Host host;
    {
        // Three columns of a four-colour ramp: the end colour never shows.
        Label& label = gradient(host, 3, 2, 0);
        const std::vector<std::uint32_t> colours = ramp(Black, White, 3);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y)
                EXPECT_EQ(pixel(label, x, y), rgb(colours[static_cast<std::size_t>(x)])) << x << "," << y;
    }
    {
        // From the middle column outward: ramp[2], [1], [0], [1], [2].
        Label& label = gradient(host, 5, 2, 6);
        const std::vector<std::uint32_t> colours = ramp(Black, White, 3);
        // The entry is the distance from the middle column: x = 0 is two columns away and takes
        // entry 2, x = 2 takes entry 0. Five columns therefore need three steps, not five.
        const int expected[] = {2, 1, 0, 1, 2};
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixel(label, x, 1), rgb(colours[static_cast<std::size_t>(expected[x])])) << x;
    }
    {
        // Rows, and the reverse directions.
        Label& label = gradient(host, 2, 4, 3);
        // Layout 3 runs upward: row y takes entry 3 - y, so the bottom row has the start colour.
        const std::vector<std::uint32_t> colours = ramp(Black, White, 4);
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(pixel(label, 1, y), rgb(colours[static_cast<std::size_t>(3 - y)])) << y;
    }
}

// Checks the direction of each layout by sampling corners, edge middles and the centre. The limits
// 40 and 215 leave room because the end colour itself is not reached. With even steps, the outer
// rows of layout 7 are entry 10 of 11, a grey of about 232.
TEST(LabelPaint, GradientLayoutsRunInTheirDirections)
{
    // Which of the sampled places are dark (near the start colour, black)
    // and which light (near the end colour, white) on a 41 x 21 control.
    struct Sample {
        const char* where;
        int x, y;
    };
    // Both sides are odd, so (20, 10) is the exact middle, with 20 columns and 10 rows on either
    // side of it.
    const Sample tl{"top left", 0, 0}, tr{"top right", 40, 0}, bl{"bottom left", 0, 20},
        br{"bottom right", 40, 20}, middle{"middle", 20, 10}, left{"left middle", 0, 10},
        right{"right middle", 40, 10}, top{"top middle", 20, 0}, bottom{"bottom middle", 20, 20};
    struct Case {
        int layout;
        std::vector<Sample> dark;
        std::vector<Sample> light;
    };
    const Case cases[] = {
        {0, {tl, bl, left}, {tr, br, right}},
        {1, {tr, br, right}, {tl, bl, left}},
        {2, {tl, tr, top}, {bl, br, bottom}},
        {3, {bl, br, bottom}, {tl, tr, top}},
        {4, {tl}, {br}},
        {5, {bl}, {tr}},
        {6, {top, middle, bottom}, {left, right}},
        {7, {left, middle, right}, {top, bottom}},
        {8, {bl, middle, tr}, {tl, br}},
        {9, {tl, middle, br}, {tr, bl}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Host host;
        Label& label = gradient(host, 41, 21, c.layout);
        for (const Sample& s : c.dark)
            EXPECT_LT(qGray(pixel(label, s.x, s.y)), 40) << s.where;
        for (const Sample& s : c.light)
            EXPECT_GT(qGray(pixel(label, s.x, s.y)), 215) << s.where;
    }
    // Any other layout leaves the solid back colour.
    Host host;
    // Layout 10 is one past the last known one. BackColorStyle still asks for a gradient, yet the
    // solid colour has to show in both far corners.
    Label& label = gradient(host, 41, 21, 10);
    label.setBackColor(0x336699);
    EXPECT_EQ(pixel(label, 0, 0), rgb(0x336699));
    EXPECT_EQ(pixel(label, 40, 20), rgb(0x336699));
}

TEST(LabelPaint, AGradientOnNothingPaintsWithoutFailing)
{
    Host host;
    Label& label = gradient(host, 0, 10, 2);
    // The setters in gradient() have already raised Change, so the count starts again here. The
    // one setter that follows must raise it exactly once.
    host.changes = 0;
    label.setGradientBackColorStyle(7);
    EXPECT_EQ(host.changes, 1);
    Label& flat = gradient(host, 10, 0, 3);
    // A control 10 wide and 0 high has no pixels to hold, so its picture is null.
    EXPECT_TRUE(flat.surface().Picture().isNull());
}

// The text drawn as the layers are specified: every layer a drawing of the
// text in its colour at its offset, the text over them, on a white back.
QImage drawnByHand(const Label& label, int dx, int dy, bool outline)
{
    const QFont font = label.Font()->toQFont();
    // The text starts inside the border plus the edge space, the same distance from the left and
    // from the top.
    const int inset = label.BorderSize() + label.EdgeSpace();
    const int depth = label.Shadow() ? label.ShadowDepth() : 0;
    const int style = label.ShadowStyle();
    // Styles 0 and 2 throw the shadow left and styles 0 and 1 throw it up. On those sides the text
    // moves in by the full depth, so the farthest layer still begins at the inset. Other styles, 7
    // among them, leave the text in place.
    const QRect r(inset + ((style == 0 || style == 2) ? depth : 0),
                  inset + ((style == 0 || style == 1) ? depth : 0),
                  label.width() - inset - (inset + ((style == 0 || style == 2) ? depth : 0)), 100);
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const std::vector<std::uint32_t> colours
        = ramp(label.ShadowColorEnd(), label.ShadowColorStart(), depth + 1);
    // Draws the farthest layer first so that nearer ones cover it. With depth 3, k = 3 takes entry
    // 0, the ShadowColorEnd side of the ramp, and k = 1 takes entry 2. With the shadow off, depth
    // is 0 and the loop does not run.
    for (int k = depth; k >= 1; --k) {
        painter.setPen(QColor(rgb(colours[static_cast<std::size_t>(depth - k)])));
        tavimo::TextEngine::drawText(painter, font, label.Text(), r.translated(k * dx, k * dy), {});
    }
    painter.setPen(QColor(rgb(label.ForeColor())));
    tavimo::TextEngine::drawText(painter, font, label.Text(), r, {});
    // Draws the outline as one copy of the text for every offset in a square: 25 copies for radius
    // 2 and 289 for radius 8. The copies cover the text drawn before them, so it has to be drawn
    // once more on top.
    if (outline) {
        const int radius = label.BorderSize();
        painter.setPen(QColor(rgb(label.OutlineColor())));
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x)
                tavimo::TextEngine::drawText(painter, font, label.Text(), r.translated(x, y), {});
        painter.setPen(QColor(rgb(label.ForeColor())));
        tavimo::TextEngine::drawText(painter, font, label.Text(), r, {});
    }
    return image;
}

// Returns the largest difference in a single colour channel over all pixels, leaving alpha out. It
// walks the size of a, so b must be at least as large; an empty a gives 0.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, distance(a.pixel(x, y), b.pixel(x, y)));
    return largest;
}

// A label with dark red text on opaque white, the same white that drawnByHand starts from. Each
// call adds another control to the host, and each has a surface of its own, so two labels can be
// compared side by side.
Label& opaqueText(Host& host)
{
    Label& label = host.control(140, 60);
    label.setTransparent(false);
    label.setBackColor(White);
    label.setForeColor(0x0000C0);
    label.setText(QStringLiteral("Ag 1405"));
    return label;
}

// Compares the painted shadow with layers drawn one by one, for each direction and for the unknown
// style 7, whose layers all lie exactly under the text. The second part checks by position alone
// that the text makes room for its shadow.
TEST(LabelPaint, ShadowLayersLieAtTheirOffsetsInTheirRampColours)
{
    struct Case {
        int style, dx, dy;
    };
    for (const Case c : {Case{0, -1, -1}, Case{1, 1, -1}, Case{2, -1, 1}, Case{3, 1, 1}, Case{7, 0, 0}}) {
        SCOPED_TRACE(c.style);
        Host host;
        Label& label = opaqueText(host);
        label.setShadowColorEnd(0x00FF00);
        label.setShadowColorStart(0xFF0000);
        label.setShadowStyle(c.style);
        label.setShadowDepth(3);
        label.setShadow(true);
        EXPECT_LE(largestDifference(label.surface().Picture(), drawnByHand(label, c.dx, c.dy, false)), 2);
    }
    // Left and up: the text moves 3 pixels right and down, into the room
    // kept for the layers.
    Host host;
    Label& plain = opaqueText(host);
    Label& shadowed = opaqueText(host);
    shadowed.setShadowDepth(3);
    shadowed.setShadowStyle(0);
    shadowed.setShadowColorEnd(0x00FF00);
    shadowed.setShadow(true);
    const QRgb fore = rgb(0x0000C0);
    // These rectangles start empty and grow to enclose each pixel that has exactly the text
    // colour. Smoothed edge pixels and shadow colours do not match and are passed over.
    QRect plainInk, shadowedInk;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 140; ++x) {
            if (pixel(plain, x, y) == fore)
                plainInk |= QRect(x, y, 1, 1);
            if (pixel(shadowed, x, y) == fore)
                shadowedInk |= QRect(x, y, 1, 1);
        }
    EXPECT_EQ(shadowedInk, plainInk.translated(3, 3));
}

// Compares the control's outline with the plain method of drawing every copy, at a small and a
// larger radius. The limit is 4 here against 2 for the shadows, so small differences in the
// smoothed edges are accepted.
TEST(LabelPaint, TheOutlineLooksLikeItsCopies)
{
    for (const int radius : {2, 8}) {
        SCOPED_TRACE(radius);
        Host host;
        Label& label = opaqueText(host);
        label.setOutlineColor(0x00C0FF);
        label.setBorderSize(radius);
        label.setBorderStyle(2);
        // Turned on after the border size is set, so the control fits the text together with its
        // outline. drawnByHand takes its image size from the label, so the two pictures match in
        // size.
        label.setAutoSize(true);
        EXPECT_LE(largestDifference(label.surface().Picture(), drawnByHand(label, 0, 0, true)), 4);
    }
}

// Samples corners and the pixels next to them on a 20 x 10 control, where (19, 9) is the last
// pixel. Style 1 at size 2 paints columns 0, 1, 18 and 19, so (2, 2) and (17, 7) are back colour
// again. Style 6 draws no border.
TEST(LabelPaint, BordersHaveTheirEdgeColours)
{
    const QRgb back = rgb(0x336699);
    // The bevel edges have fixed colours and do not follow BorderColor, which is set to blue for
    // every case.
    const QRgb grey = qRgb(167, 166, 170), white = qRgb(255, 255, 255);
    struct Case {
        int style;
        int size;
        std::vector<std::pair<QPoint, QRgb>> pixels;
        // Differs from size where the style sets its own width: the bevels 3 and 4 turn 7 into 2,
        // and the double frame 5 turns 1 into 3.
        int sizeAfter;
    };
    const QRgb frame = rgb(0xFF0000);
    const Case cases[] = {
        {1,
         2,
         {{{0, 0}, frame},
          {{1, 1}, frame},
          {{2, 2}, back},
          {{19, 9}, frame},
          {{18, 8}, frame},
          {{17, 7}, back}},
         2},
        {3,
         7,
         {{{0, 0}, grey},
          {{18, 0}, grey},
          {{19, 0}, white},
          {{0, 9}, white},
          {{1, 1}, qRgb(133, 135, 140)},
          {{18, 1}, qRgb(220, 223, 228)},
          {{1, 8}, qRgb(220, 223, 228)},
          {{19, 9}, white},
          {{2, 2}, back}},
         2},
        {4,
         7,
         {{{0, 0}, grey}, {{1, 1}, white}, {{18, 1}, grey}, {{1, 8}, grey}, {{19, 9}, white}, {{2, 2}, back}},
         2},
        {5,
         1,
         {{{0, 0}, white},
          {{1, 1}, grey},
          {{2, 2}, white},
          {{17, 7}, white},
          {{3, 3}, back},
          {{19, 9}, white}},
         3},
        {6, 1, {{{0, 0}, back}, {{19, 9}, back}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Host host;
        Label& label = host.blank(20, 10);
        label.setBackColor(0x336699);
        label.setBorderColor(0xFF0000);
        // Has to come before the style. Styles 3 to 5 replace the size, and a later call would
        // hide that.
        label.setBorderSize(c.size);
        // Setting the size may be reported as well, so the list is emptied to leave the reports of
        // setBorderStyle alone.
        host.reports.clear();
        label.setBorderStyle(c.style);
        for (const auto& [at, colour] : c.pixels)
            EXPECT_EQ(pixel(label, at.x(), at.y()), colour) << at.x() << "," << at.y();
        // The bevels and the double frame take their own size, and say so.
        EXPECT_EQ(label.BorderSize(), c.sizeAfter);
        EXPECT_EQ(host.reports.contains("BorderSize"), c.style >= 3 && c.style <= 5);
    }
}

// Compares the label's own surface with the window it is rendered into. The surface holds
// button-face grey around the text, but that grey must not reach the page while the back is
// see-through.
TEST(LabelPaint, ASeeThroughBackShowsWhatLiesBehind)
{
    Host host;
    host.window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(255, 0, 0));
    host.window.setPalette(palette);
    Label& label = host.control(120, 50);
    label.setText(QStringLiteral("█"));
    label.setForeColor(0x00FF00);
    // A gradient back is not drawn while the back is see-through.
    label.setBackColorStyle(1);
    label.setGradientBackColorStart(Black);
    // Places the label at pixel (30, 20), which is why each page position below is that offset
    // plus a place in the label.
    label.Move(30 * 15, 20 * 15);
    host.window.show();
    QImage page(host.window.size(), QImage::Format_ARGB32_Premultiplied);
    host.window.render(&page);
    EXPECT_EQ(pixel(label, 100, 40), rgb(0xC0C0C0)); // painted on button face
    EXPECT_EQ(page.pixel(30 + 100, 20 + 40) | 0xFF000000u, qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(30 + 1, 20 + 1) | 0xFF000000u, qRgb(255, 0, 0));
    // The block's middle is the text colour.
    const int line = tavimo::TextEngine::lineHeight(label.Font()->toQFont());
    EXPECT_EQ(page.pixel(30 + 4, 20 + 2 + line / 2) | 0xFF000000u, qRgb(0, 255, 0));

    label.setTransparent(false);
    label.setBackColorStyle(0);
    label.setBackColor(0x0000FF);
    host.window.render(&page);
    EXPECT_EQ(page.pixel(30 + 100, 20 + 40) | 0xFF000000u, qRgb(255, 0, 0)); // opaque red back colour
    // The red back just checked looks the same as the red window behind it. Blue cannot come from
    // the window, so this step shows that the back really is painted.
    label.setBackColor(0xFF0000);
    host.window.render(&page);
    EXPECT_EQ(page.pixel(30 + 100, 20 + 40) | 0xFF000000u, qRgb(0, 0, 255));
}

// A text made of spaces leaves the label without a picture. The yellow window then shows in its
// place, although the label is opaque with a red back.
TEST(LabelPaint, ATextOfSpacesClearsWhatTheLastTextDrew)
{
    Host host;
    host.window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    host.window.setPalette(palette);
    Label& label = host.control(120, 50);
    label.setTransparent(false);
    label.setBackColor(0x0000FF);
    host.window.show();
    // The setup above has already raised Change; from here on, the new text must raise it once.
    host.changes = 0;
    label.setText(QStringLiteral("   "));
    EXPECT_EQ(host.changes, 1);
    EXPECT_TRUE(label.surface().Picture().isNull());
    EXPECT_EQ(label.LineCount(), 0);
    QImage page(host.window.size(), QImage::Format_ARGB32_Premultiplied);
    host.window.render(&page);
    EXPECT_EQ(page.pixel(60, 25) | 0xFF000000u, qRgb(255, 255, 0));
    // Line breaks are not spaces: that text is painted.
    label.setText(QStringLiteral("\r\n"));
    EXPECT_FALSE(label.surface().Picture().isNull());
    EXPECT_EQ(label.LineCount(), 1);
}

// Checks that each CR LF pair ends one line, so three words give a count of 3, and that switching
// TiengViet off leaves the painted pixels of this plain text as they were.
TEST(LabelPaint, LineCountAndTiengViet)
{
    Host host;
    Label& label = opaqueText(host);
    label.setText(QStringLiteral("one\r\ntwo\r\nthree"));
    EXPECT_EQ(label.LineCount(), 3);
    // Keeps a QImage by value. QImage copies its data on write, so a repaint of the label cannot
    // change the picture held here.
    const QImage before = label.surface().Picture();
    label.setTiengViet(false);
    EXPECT_EQ(label.surface().Picture(), before);
}

// Drives sizes to the limits of their types and checks whether a picture results. One clock covers
// all blocks, so a paint whose time grows with the square of the radius fails at the end: radius
// 32767 would mean 65535 x 65535, over four billion, copies.
TEST(LabelPaint, SizesAndRadiiNoPageHoldsFailQuietly)
{
    Host host;
    QElapsedTimer clock;
    clock.start();
    {
        // The largest radius a 16-bit value holds, on a small control: one
        // pass over the surface, not (2r + 1)^2 copies.
        Label& label = opaqueText(host);
        label.setOutlineColor(0x00FF00);
        label.setBorderSize(32767);
        label.setBorderStyle(2);
        EXPECT_FALSE(label.surface().Picture().isNull());
        // The text lies beyond the surface, 32768 pixels in: the outline
        // reaches all but the first column and row.
        EXPECT_EQ(pixel(label, 0, 0), rgb(White));
        // The last pixel of the 140 x 60 surface. The text begins at 32768 and the outline reaches
        // 32767 back, so columns and rows from 1 onward are covered and 0 is not.
        EXPECT_EQ(pixel(label, 139, 59), rgb(0x00FF00));
        // Past it, the radius cannot be taken and the paint stops.
        label.setBorderSize(40000);
        // A paint that stops leaves no picture at all, not the one from the radius before.
        EXPECT_TRUE(label.surface().Picture().isNull());
    }
    {
        Label& label = opaqueText(host);
        // The largest 16-bit depth. Style 3 throws the shadow right and down, so the text keeps
        // its place near the corner while most layers fall outside the surface.
        label.setShadowDepth(32767);
        label.setShadow(true);
        label.setShadowStyle(3);
        EXPECT_FALSE(label.surface().Picture().isNull());
    }
    {
        // Auto-size past any page leaves the size alone; the margins
        // overflow the text rectangle and the paint stops.
        Label& label = host.control();
        // control() without a size leaves AutoSize on, so the label could resize itself when the
        // border changes. This is the size it has to keep.
        const QSize size = label.size();
        label.setBorderSize(2147483647);
        EXPECT_EQ(label.size(), size);
        EXPECT_TRUE(label.surface().Picture().isNull());
        // A failed paint must not stick: a border size that fits brings the picture back.
        label.setBorderSize(1);
        EXPECT_FALSE(label.surface().Picture().isNull());
    }
    {
        Label& label = host.control(100, 40);
        // 20000 pixels each way at four bytes a pixel would take 1.6 GB. The label has to end up
        // without a picture and without failing.
        label.Move(0, 0, 20000 * 15, 20000 * 15);
        EXPECT_TRUE(label.surface().Picture().isNull());
    }
    {
        // A damaged record can hold what no setter takes: a text rectangle
        // far wider than any layout, centred and wrapped.
        Label& label = host.control(100, 40);
        label.readProperties(
            tavimo::PropertyBag{{"EdgeSpace", -1000000000}, {"WordWrap", true}, {"Alignment", 2}});
        EXPECT_FALSE(label.surface().Picture().isNull());
        // The margins count twice, so an edge space of minus a billion gives a text width of about
        // 2,000,000,100, still under the 32-bit limit of 2,147,483,647. The empty text is laid out
        // and counted as one line.
        EXPECT_EQ(label.LineCount(), 1);
    }
    EXPECT_LT(clock.elapsed(), 20000);
}

} // namespace
