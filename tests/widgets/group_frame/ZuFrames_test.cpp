/*
 * Checks where ZuFrames puts its outline, fill and caption by reading single pixels of its
 * surface, and how its properties are read, written and defaulted. The fixture holds one window,
 * and frame() adds a configured control of 200 x 80 pixels to it; at() turns a pixel back into the
 * number form the colour properties take, so the two can be compared directly. Expected caption
 * positions are worked out from the text engine's own measurements, so they follow whatever font
 * is in use.
 */
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "platform/gui/TextEngine.h"
#include "widgets/group_frame/ZuFrames.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the global namespace
// beside QString; a failed comparison then prints readable text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

using tavimo::PropertyBag;
using tavimo::ZuFrames;

namespace {

constexpr std::uint32_t Frame = 0xC3C3C3;
constexpr std::uint32_t Fill = 0xEBEBEB;
constexpr std::uint32_t Back = 0xFFFFFF;
// Red sits in the low byte: red 0x03, green 0x36, blue 0xCF.
constexpr std::uint32_t Caption = 0xCF3603;

// Halves go to the even neighbour in the default rounding mode: 6.5 gives 6, 7.5 gives 8.
int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

class Frames : public ::testing::Test {
public:
    static constexpr int W = 200;
    static constexpr int H = 80;

    void SetUp() override
    {
        tavimo::FontSubstitutes::install();
        window.resize(400, 300);
    }

    // The window is the parent and deletes the frame, so the tests do not. Move takes 15 units per
    // pixel: 200 pixels are 3000.
    ZuFrames& frame(const QString& caption, int alignment)
    {
        auto* f = new ZuFrames(&window);
        f->readProperties(PropertyBag{{"FrameColor", Frame},
                                      {"BackColor", Back},
                                      {"FillColor", Fill},
                                      {"Caption", caption},
                                      {"TextColor", Caption},
                                      {"Alignment", alignment}});
        f->Move(0, 0, W * 15, H * 15);
        return *f;
    }

    // surface() is not const, hence the cast; the result has red in the low byte, as the property
    // values do.
    static std::uint32_t at(const ZuFrames& f, int x, int y)
    {
        const QRgb p = const_cast<ZuFrames&>(f).surface().image().pixel(x, y);
        return static_cast<std::uint32_t>(qRed(p)) | static_cast<std::uint32_t>(qGreen(p)) << 8
            | static_cast<std::uint32_t>(qBlue(p)) << 16;
    }

    QWidget window;
};

} // namespace

TEST_F(Frames, TheTopEdgeRunsThroughTheCaptionAndBreaksBehindIt)
{
    const QString text = QStringLiteral("Paper Size");
    struct Case {
        int alignment;
        const char* where;
    };
    // 7 stands for a value outside 0 to 2, which centres like 2.
    for (const Case c : {Case{0, "left"}, Case{1, "right"}, Case{2, "centre"}, Case{7, "centre"}}) {
        SCOPED_TRACE(c.alignment);
        ZuFrames& f = frame(text, c.alignment);
        const QFont font = f.Font()->toQFont();
        const int cw = tavimo::TextEngine::textWidth(font, text);
        const int ch = tavimo::TextEngine::textHeight(font, text);
        // The top edge runs at half the caption's height: 14 high puts it on row 7.
        const int m = nearest(ch / 2.0);
        // x is the gap's left end and the caption starts 3 further on. With cw = 60 the centred
        // gap covers columns 70 to 135 and the caption 73 to 132.
        int x = nearest((W - cw) / 2.0);
        if (c.alignment == 0)
            x = 5; // the gap runs from 5 to cw + 11, the caption from 8
        else if (c.alignment == 1)
            x = nearest(W - cw - 11.0); // the gap ends 5 pixels before the right edge
        EXPECT_EQ(f.captionGap(), QRect(x, m, cw + 6, 1));
        EXPECT_EQ(f.captionRect(), QRect(x + 3, 0, cw, ch));

        // The gap's ends beside the caption, and the edge just outside it.
        for (const int gx : {x, x + 1, x + 2, x + cw + 3, x + cw + 4, x + cw + 5})
            EXPECT_EQ(at(f, gx, m), Fill) << gx;
        EXPECT_EQ(at(f, x - 1, m), Frame);
        EXPECT_EQ(at(f, x + cw + 6, m), Frame);
        // Above the edge is the back colour; the caption is drawn in its colour.
        EXPECT_EQ(at(f, x - 1, m - 1), Back);
        // Smoothed glyph edges may blend with the fill, so one pixel of the exact colour is
        // enough.
        bool inked = false;
        for (int y = 0; y < ch; ++y)
            for (int gx = x + 3; gx < x + 3 + cw; ++gx)
                inked = inked || at(f, gx, y) == Caption;
        EXPECT_TRUE(inked);
        // The rest of the frame: outlined, filled, rounded.
        EXPECT_EQ(at(f, W / 2, H / 2), Fill);
        EXPECT_EQ(at(f, W - 1, H / 2), Frame);
        EXPECT_EQ(at(f, 0, H / 2), Frame);
        EXPECT_EQ(at(f, W / 2, H - 1), Frame);
        // The outline begins at row m, so this is its top left corner, left in the back colour by
        // the rounding.
        EXPECT_EQ(at(f, 0, m), Back);
        EXPECT_EQ(at(f, W - 1, H - 1), Back);
    }
}

TEST_F(Frames, WithoutACaptionTheOutlineStartsAtTheTopRowAndSquareCornersAreSquare)
{
    ZuFrames& f = frame(QString(), 2);
    EXPECT_TRUE(f.captionGap().isNull());
    for (int x = 5; x < W - 5; ++x)
        ASSERT_EQ(at(f, x, 0), Frame) << x;
    EXPECT_EQ(at(f, W / 2, 1), Fill);
    EXPECT_EQ(at(f, 0, 0), Back);

    f.setRoundedCorner(false);
    EXPECT_EQ(at(f, 0, 0), Frame);
    EXPECT_EQ(at(f, W - 1, H - 1), Frame);
}

TEST_F(Frames, TheTextBoxSettingsAreKeptAndChangeNothing)
{
    ZuFrames& f = frame(QStringLiteral("Background:"), 0);
    QStringList reports;
    QObject::connect(&f, &tavimo::HostControl::propertyChangeReported,
                     [&](const QString& name) { reports << name; });
    // A deep copy, so that later drawing cannot change the picture compared against.
    const QImage before = f.surface().image().copy();
    f.setTextBoxHeight(40);
    f.setRoundedCornerTxtBox(true);
    EXPECT_EQ(f.surface().image(), before);
    EXPECT_EQ(reports, QStringList({"TextBoxHeight", "RoundedCornerTxtBox"}));
    EXPECT_EQ(f.TextBoxHeight(), 40);
}

TEST_F(Frames, AFontIsCopiedWithoutItsUnderline)
{
    ZuFrames& f = frame(QStringLiteral("Month Name:"), 0);
    const auto own = f.Font();
    tavimo::StdFont underlined({QStringLiteral("Tahoma"), 120000, true, false, true, true});
    // The values go into the frame's own font object, which keeps its identity; name and weight
    // carry over, underline and strikethrough do not.
    f.setFont(underlined);
    EXPECT_EQ(f.Font(), own); // still the frame's own object
    EXPECT_EQ(own->Name(), "Tahoma");
    EXPECT_TRUE(own->Bold());
    EXPECT_FALSE(own->Underline());
    EXPECT_FALSE(own->Strikethrough());

    ZuFrames& plain = frame(QStringLiteral("Month Name:"), 0);
    plain.setFont(tavimo::StdFont({QStringLiteral("Tahoma"), 120000, true}));
    EXPECT_EQ(f.surface().image(), plain.surface().image());
}

TEST_F(Frames, PlacedAnewItShowsItsNameRightAligned)
{
    auto* f = new ZuFrames(&window);
    tavimo::AmbientProperties ambient;
    ambient.displayName = QStringLiteral("ZuFrames1");
    ambient.backColor = 0xF0F0F0;
    // The ambient values must be set first: initNew takes the caption and back colour from them.
    f->setAmbient(ambient);
    f->initNew();
    f->Move(0, 0, W * 15, H * 15);
    EXPECT_EQ(f->Caption(), "ZuFrames1");
    EXPECT_EQ(f->Alignment(), 1);
    EXPECT_EQ(f->TextColor(), 0xCF3603u);
    EXPECT_EQ(f->FrameColor(), 0xC3C3C3u);
    EXPECT_EQ(f->FillColor(), 0x8000000Fu);
    EXPECT_EQ(f->BackColor(), 0xF0F0F0u);
    EXPECT_TRUE(f->RoundedCorner());
    // The property keeps the system colour's number; drawing translates it.
    EXPECT_EQ(at(*f, W / 2, H / 2), tavimo::SystemColors::translate(0x8000000F));
    EXPECT_EQ(f->captionGap().right(), W - 6);

    // Written: what differs from the reading defaults, in the reading order.
    PropertyBag out;
    f->writeProperties(out);
    QStringList names;
    for (const auto& e : out.entries())
        names << e.name;
    // Caption and BackColor are missing because they equal the ambient values, which the copy
    // below gets as well.
    EXPECT_EQ(names, QStringList({"FrameColor", "FillColor", "TextColor", "Alignment"}));
    auto* copy = new ZuFrames(&window);
    copy->setAmbient(ambient);
    copy->readProperties(out);
    EXPECT_EQ(copy->Caption(), "ZuFrames1");
    EXPECT_EQ(copy->Alignment(), 1);
    EXPECT_EQ(copy->FillColor(), 0x8000000Fu);

    // An empty bag reads the container's values and a centred caption.
    auto* empty = new ZuFrames(&window);
    empty->setAmbient(ambient);
    empty->readProperties(PropertyBag{});
    EXPECT_EQ(empty->Alignment(), 2);
    EXPECT_EQ(empty->FrameColor(), 0u);
    EXPECT_EQ(empty->FillColor(), 0xF0F0F0u);
    EXPECT_EQ(empty->Font()->description(), tavimo::StdFont(ambient.font).description());
}
