// Makes the gallery's ten templates: each page is put together in code,
// written by the page window's own writer into
// <resources>/Gallery/Template/Template_<n>.Zuvk, read back by its reader and
// painted into the wizard's thumbnail Template_<n>.png beside it. Run by
// scripts/make-templates:
//
//     templates <resources folder> [--pages <folder>]
//
// --pages also writes each page as read back, at full size, to look at.
#include "common/ToolArguments.h"
#include "TemplatePage.h"

#include "page_objects/calendar/PCalendar.h"
#include "page_objects/picture/ZuImage.h"
#include "page_objects/plain_text/LabelAngle.h"
#include "page_objects/shape/ZuShape.h"
#include "page_objects/special_text/Label.h"
#include "platform/core/AppFolders.h"
#include "platform/gui/StdFont.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace templates {
namespace {

using tavimo::Label;
using tavimo::LabelAngle;
using tavimo::PCalendar;
using tavimo::ZuImage;
using tavimo::ZuShape;

// The calendar dialog's four presets, and free choices of ours.
constexpr Bands BlackGreen{"BGTop-2", "BG-38", "0", rgb(150, 230, 150)};
constexpr Bands BlackBlue{"BGTop-20", "BG-38", "1", rgb(150, 200, 255)};
constexpr Bands BlackRed{"BGTop-7", "BG-5", "2", rgb(255, 150, 150)};
constexpr Bands BlackYellow{"BGTop-49", "BG-5", "3", rgb(255, 235, 90)};

QString programFolder;

void font(tavimo::StdFont& font, const char* name, double size, bool bold = false)
{
    font.setName(QLatin1String(name));
    font.setSize(size);
    font.setBold(bold);
}

// The first months of the year in columns x rows cells over the area.
void months(TemplatePage& page, int count, int columns, int left, int top, int width, int height,
            const std::function<void(PCalendar&, int month)>& style)
{
    const int rows = (count + columns - 1) / columns;
    const int cellWidth = width / columns;
    const int cellHeight = height / rows;
    for (int month = 1; month <= count; ++month) {
        const int column = (month - 1) % columns;
        const int row = (month - 1) / columns;
        page.calendar(month, left + column * cellWidth, top + row * cellHeight, cellWidth, cellHeight,
                      [&](PCalendar& calendar) { style(calendar, month); });
    }
}

void dayFonts(PCalendar& calendar, double days, double title)
{
    font(*calendar.Font(), "Tahoma", days);
    font(*calendar.FontShamsiMonth(), "Tahoma", title, true);
}

// A month of a year planner: columns wide enough for the weekday names.
void plannerMonth(PCalendar& calendar, double days, double title, std::int16_t gap = 56)
{
    dayFonts(calendar, days, title);
    calendar.setFaselehLeft(gap);
    calendar.setFaselehTop(6);
    calendar.setForeColorNumber(rgb(40, 40, 60));
}

// The month title's colour, and the holiday's for its name and numbers.
void monthColours(PCalendar& calendar, std::uint32_t title, std::uint32_t holiday)
{
    calendar.setForeColorShamsi(title);
    calendar.setForeColorJom(holiday);
    calendar.setForeColorJomNum(holiday);
}

void gradientTitle(Label& label, std::uint32_t start, std::uint32_t end, int direction)
{
    label.setTransparent(false);
    label.setBackColorStyle(1);
    label.setGradientBackColorStart(start);
    label.setGradientBackColorEnd(end);
    label.setGradientBackColorStyle(direction);
    label.setAlignment(2);
}

// A centred title on the page itself, its shadow a ramp between two colours.
void shadowTitle(Label& label, std::uint32_t colour, std::uint32_t shadowStart, std::uint32_t shadowEnd,
                 std::int16_t depth)
{
    label.setTransparent(true);
    label.setShadow(true);
    label.setShadowColorStart(shadowStart);
    label.setShadowColorEnd(shadowEnd);
    label.setShadowDepth(depth);
    label.setForeColor(colour);
    label.setAlignment(2);
}

// 1: the plain year planner on white, a gradient title and the logo.
void template1(TemplatePage& page)
{
    page.colourBackground(rgb(255, 255, 255));
    Label& title = page.specialText(QStringLiteral("2027"), 3000, 600, 10845, 1800);
    gradientTitle(title, rgb(30, 60, 140), rgb(120, 180, 240), 1);
    title.setForeColor(rgb(255, 255, 255));
    font(*title.Font(), "Arial", 54, true);
    page.picture(QStringLiteral("KAVENORIX-Logo"), 900, 600, 1800, 1800);
    months(page, 12, 2, 600, 3000, 15645, 20400, [](PCalendar& calendar, int) {
        plannerMonth(calendar, 9, 14);
        monthColours(calendar, rgb(30, 60, 140), rgb(200, 30, 30));
    });
}

// 2: a grey page of calendars in the "Black - Blue" preset under a plain title.
void template2(TemplatePage& page)
{
    page.colourBackground(rgb(228, 228, 232));
    LabelAngle& title = page.normalText(QStringLiteral("Calendar 2027"), 600, 700, 15645, 1500);
    font(*title.Font(), "Arial", 40, true);
    title.setForeColor(rgb(40, 40, 70));
    months(page, 12, 2, 600, 2700, 15645, 20700, [](PCalendar& calendar, int) {
        plannerMonth(calendar, 9, 14);
        TemplatePage::applyBands(calendar, BlackBlue, programFolder);
        calendar.setForeColorShamsi(rgb(20, 40, 110));
    });
}

// 3: a picture page with "Black - Green" calendars, a tree and flowers.
void template3(TemplatePage& page)
{
    page.pictureBackground(QStringLiteral("BG3"));
    page.picture(QStringLiteral("Tree1"), 600, 300, 2700, 2700);
    page.picture(QStringLiteral("Flower2"), 13545, 300, 2700, 2700);
    Label& title = page.specialText(QString::fromUtf8("تقویم ۱۴۰۶ · 2027"), 3600, 750, 9645, 1650);
    shadowTitle(title, rgb(255, 255, 255), rgb(20, 70, 20), rgb(160, 220, 160), 4);
    font(*title.Font(), "Tahoma", 40, true);
    months(page, 12, 2, 600, 3300, 15645, 20100, [](PCalendar& calendar, int) {
        plannerMonth(calendar, 9, 14);
        TemplatePage::applyBands(calendar, BlackGreen, programFolder);
        calendar.setForeColorShamsi(rgb(255, 255, 255));
    });
}

// 4: a single-month poster: a photograph in a rounded frame over January.
void template4(TemplatePage& page)
{
    page.colourBackground(rgb(250, 246, 236));
    ZuShape& frame = page.shape(4, 705, 705, 10485, 7230);
    frame.setFillStyle(0);
    frame.setFillColor(rgb(236, 222, 196));
    frame.setBorderWidth(4);
    frame.setBorderColor(rgb(120, 90, 50));
    ZuImage& photo = page.picture(QStringLiteral("Nature1"), 1005, 1005, 9885, 6630);
    photo.setScaleMethod(1);
    photo.setShadowEnabled(true);
    photo.setShadowDepth(6);
    photo.setShadowOffsetX(6);
    photo.setShadowOffsetY(6);
    Label& title = page.specialText(QStringLiteral("January 2027"), 705, 8100, 10485, 1350);
    shadowTitle(title, rgb(120, 70, 20), rgb(160, 130, 90), rgb(250, 246, 236), 3);
    font(*title.Font(), "Arial", 36, true);
    PCalendar& month = page.calendar(1, 705, 9450, 10485, 7050, [](PCalendar& calendar) {
        dayFonts(calendar, 14, 1);
        calendar.setShamsiMonthStyle(0);
        calendar.setFaselehLeft(84);
        calendar.setFaselehTop(22);
        calendar.setForeColorNumber(rgb(70, 50, 30));
        calendar.setForeColorWord(rgb(120, 70, 20));
        calendar.setForeColorJom(rgb(190, 40, 30));
        calendar.setForeColorJomNum(rgb(190, 40, 30));
    });
    // A poster's month takes its whole place: its grid measures short at large sizes.
    month.Move(705, 9450, 10485, 7050);
}

// 5: half a year across: weekday columns from Monday, playful pictures and
// round shapes.
void template5(TemplatePage& page)
{
    page.colourBackground(rgb(255, 250, 225));
    for (const auto& [left, top, size, colour] :
         {std::tuple{300, 300, 1800, rgb(255, 200, 120)}, std::tuple{14700, 10050, 1500, rgb(150, 210, 255)},
          std::tuple{14400, 450, 1200, rgb(190, 230, 160)},
          std::tuple{600, 10200, 1200, rgb(255, 170, 190)}}) {
        ZuShape& dot = page.shape(3, left, top, size, size);
        dot.setFillStyle(0);
        dot.setFillColor(colour);
        dot.setBorderColor(colour);
    }
    ZuShape& oval = page.shape(2, 4500, 300, 7845, 1800);
    oval.setFillStyle(0);
    oval.setFillColor(rgb(255, 235, 170));
    oval.setBorderColor(rgb(230, 160, 60));
    oval.setBorderWidth(3);
    Label& title = page.specialText(QStringLiteral("Happy 2027"), 4800, 450, 7245, 1500);
    title.setTransparent(true);
    title.setBorderStyle(1);
    title.setBorderSize(2);
    title.setOutlineColor(rgb(200, 90, 0));
    title.setBorderColor(rgb(200, 90, 0));
    title.setForeColor(rgb(255, 140, 0));
    title.setAlignment(2);
    font(*title.Font(), "Arial", 40, true);
    ZuImage& kid = page.picture(QStringLiteral("Kids1"), 2100, 300, 1800, 1800);
    kid.setRotateEnabled(true);
    kid.setRotation(-12);
    ZuImage& animal = page.picture(QStringLiteral("Animal2"), 12600, 10050, 1650, 1650);
    animal.setRotateEnabled(true);
    animal.setRotation(15);
    months(page, 2, 2, 300, 2250, 16245, 7800, [](PCalendar& calendar, int) {
        plannerMonth(calendar, 12, 18, 70);
        calendar.setStartDayOfTheWeek(QStringLiteral("0"));
        monthColours(calendar, rgb(200, 90, 0), rgb(30, 120, 200));
    });
}

// 6: a black wall planner, red and yellow presets in turn, a slanted title.
void template6(TemplatePage& page)
{
    page.colourBackground(rgb(0, 0, 0));
    LabelAngle& title = page.normalText(QStringLiteral("2027"), 900, 450, 4500, 3000);
    title.setAngle(-15);
    title.setForeColor(rgb(255, 220, 60));
    font(*title.Font(), "Arial", 60, true);
    LabelAngle& subtitle = page.normalText(QStringLiteral("a year on the wall"), 5100, 1050, 9000, 1200);
    subtitle.setForeColor(rgb(240, 240, 240));
    font(*subtitle.Font(), "Arial", 28);
    months(page, 12, 3, 600, 3300, 22620, 13200, [](PCalendar& calendar, int month) {
        plannerMonth(calendar, 9, 14);
        TemplatePage::applyBands(calendar, month % 2 == 1 ? BlackRed : BlackYellow, programFolder);
        calendar.setForeColorShamsi(rgb(255, 255, 255));
        calendar.setMontAlignment(QStringLiteral("1"));
    });
}

// 7: one month on a tall decorated page: a border picture, a frame and
// flowers, bands chosen freely.
void template7(TemplatePage& page)
{
    page.pictureBackground(QStringLiteral("BG Template1"));
    page.picture(QStringLiteral("Frame1"), 2400, 2400, 12045, 9600).setScaleMethod(1);
    page.picture(QStringLiteral("Floral1"), 4500, 3900, 7845, 6600);
    Label& title = page.specialText(QStringLiteral("March 2027"), 2400, 12600, 12045, 2100);
    gradientTitle(title, rgb(120, 20, 60), rgb(250, 170, 200), 0);
    title.setForeColor(rgb(255, 255, 255));
    font(*title.Font(), "Arial", 48, true);
    PCalendar& month = page.calendar(3, 2400, 15300, 12045, 6300, [](PCalendar& calendar) {
        dayFonts(calendar, 16, 1);
        calendar.setShamsiMonthStyle(0);
        calendar.setFaselehLeft(96);
        calendar.setFaselehTop(30);
        TemplatePage::applyBands(calendar, Bands{"BGTop-33", "BG-12", "-1", rgb(30, 80, 50)}, programFolder);
        calendar.setForeColorJom(rgb(150, 20, 60));
    });
    // A poster's month takes its whole place: its grid measures short at large sizes.
    month.Move(2400, 15300, 12045, 6300);
}

// 8: ornaments at 60 % over a patterned page, titles to the right.
void template8(TemplatePage& page)
{
    page.pictureBackground(QStringLiteral("BG9"));
    page.picture(QStringLiteral("besmellah1"), 5400, 300, 6045, 1500).setOpacity(60);
    page.picture(QStringLiteral("Tazhib1"), 600, 300, 2700, 2700).setOpacity(60);
    page.picture(QStringLiteral("Islamic2"), 13545, 300, 2700, 2700).setOpacity(60);
    Label& title = page.specialText(QString::fromUtf8("سال نو ۱۴۰۶"), 4200, 1800, 8445, 1500);
    gradientTitle(title, rgb(0, 90, 90), rgb(200, 170, 60), 1);
    title.setForeColor(rgb(255, 255, 240));
    font(*title.Font(), "Tahoma", 32, true);
    months(page, 12, 2, 600, 3600, 15645, 19800, [](PCalendar& calendar, int) {
        plannerMonth(calendar, 9, 14);
        calendar.setMontAlignment(QStringLiteral("2"));
        calendar.setForeColorWord(rgb(120, 90, 20));
        monthColours(calendar, rgb(0, 90, 90), rgb(0, 120, 60));
    });
}

// 9: an office year: small months, gadgets, dashed separators.
void template9(TemplatePage& page)
{
    page.colourBackground(rgb(236, 244, 252));
    LabelAngle& title = page.normalText(QStringLiteral("Office planner 2027"), 3600, 300, 9645, 1200);
    font(*title.Font(), "Arial", 30, true);
    title.setForeColor(rgb(20, 60, 120));
    const char* gadgets[] = {"Computer1", "mobile1", "Clock1", "Car1"};
    for (int i = 0; i < 4; ++i)
        page.picture(QLatin1String(gadgets[i]), i < 2 ? 300 + i * 1500 : 13545 + (i - 2) * 1500, 150, 1350,
                     1350);
    for (int row = 1; row < 3; ++row) {
        // A shape is at least 100 twips high.
        ZuShape& line = page.shape(0, 600, 1800 + row * 3300 - 50, 15645, 100);
        line.setFillStyle(1);
        line.setBorderStyle(2);
        line.setBorderColor(rgb(80, 120, 180));
    }
    months(page, 6, 2, 600, 1800, 15645, 9900, [](PCalendar& calendar, int) {
        plannerMonth(calendar, 9, 12);
        monthColours(calendar, rgb(20, 60, 120), rgb(220, 80, 0));
    });
}

// 10: a cheerful family page: music, love and smiles, centred titles.
void template10(TemplatePage& page)
{
    page.colourBackground(rgb(255, 240, 245));
    const char* pictures[] = {"Music1", "Love1", "Happy1", "Other21", "Other31"};
    for (int i = 0; i < 5; ++i)
        page.picture(QLatin1String(pictures[i]), 600 + i * 3180, 300, 2100, 2100);
    Label& title = page.specialText(QStringLiteral("Our year 2027"), 2400, 2550, 12045, 1650);
    shadowTitle(title, rgb(220, 40, 110), rgb(180, 40, 100), rgb(255, 200, 220), 4);
    title.setShadowStyle(1);
    font(*title.Font(), "Arial", 40, true);
    months(page, 12, 2, 600, 4350, 15645, 19200, [](PCalendar& calendar, int) {
        plannerMonth(calendar, 9, 14);
        calendar.setMontAlignment(QStringLiteral("1"));
        monthColours(calendar, rgb(180, 40, 100), rgb(220, 40, 110));
    });
}

struct Template {
    Paper paper;
    void (*build)(TemplatePage&);
};
const Template templateList[] = {
    {A3Portrait, template1},  {A3Portrait, template2},  {A3Portrait, template3}, {A4Portrait, template4},
    {A4Landscape, template5}, {A3Landscape, template6}, {A3Portrait, template7}, {A3Portrait, template8},
    {A4Landscape, template9}, {A3Portrait, template10},
};

} // namespace
} // namespace templates

int main(int argc, char** argv)
{
    using namespace templates;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto [root, pages] = tools::parseToolArguments(app.arguments(), QLatin1String("--pages"));
    if (root.isEmpty()) {
        std::fprintf(stderr, "usage: templates <resources folder> [--pages <folder>]\n");
        return 2;
    }
    programFolder = QFileInfo(root).absoluteFilePath();
    // The writer turns gallery files back into keys against the program folder.
    qputenv(tavimo::AppFolders::ProgramFolderVariable, programFolder.toUtf8());
    const QDir folder(programFolder + QStringLiteral("/Gallery/Template"));
    if (!QDir().mkpath(folder.path()))
        return 1;
    int failed = 0;
    int number = 0;
    for (const Template& t : templateList) {
        ++number;
        const QString file = folder.filePath(QStringLiteral("Template_%1.Zuvk").arg(number));
        {
            TemplatePage page(programFolder, t.paper);
            t.build(page);
            if (!page.write(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++failed;
                continue;
            }
        }
        const QImage shown = renderDocument(file);
        if (shown.isNull()) {
            std::fprintf(stderr, "Template_%d does not load cleanly\n", number);
            ++failed;
            continue;
        }
        if (!preview(shown).save(folder.filePath(QStringLiteral("Template_%1.png").arg(number)))) {
            ++failed;
            continue;
        }
        if (!pages.isEmpty())
            shown.save(QDir(pages).filePath(QStringLiteral("Template_%1.png").arg(number)));
    }
    return failed == 0 ? 0 : 1;
}
