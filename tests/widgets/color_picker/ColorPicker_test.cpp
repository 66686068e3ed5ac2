// The chooser's properties: colour translation, the disabled colour, the
// look, the list-length rules, the persisted properties and their defaults,
// and that no property write raises SelectionMade.
#include "ColorPickerTestSupport.h"

#include "platform/gui/StdFont.h"

#include <QLineEdit>
#include <QStringList>

#include <functional>

using namespace cptest;

namespace {

using Properties = ChooserTest;

// One row of the table that lets a single test cover every colour property listed. The member
// pointers in it become callables that take the chooser as first argument, so
// property.set(*picker, value) calls the setter on that object.
struct ColourProperty {
    const char* key;
    std::function<void(ColorPicker&, std::uint32_t)> set;
    std::function<std::uint32_t(const ColorPicker&)> get;
};

// Each key has to match the name the chooser reports when that property is written, since the test
// compares the two. A colour property added here is run through all the written and stored pairs
// with no further code.
const ColourProperty kColours[] = {
    {"BackColor", &ColorPicker::setBackColor, &ColorPicker::BackColor},
    {"ArrowColor", &ColorPicker::setArrowColor, &ColorPicker::ArrowColor},
    {"DisabledColor", &ColorPicker::setDisabledColor, &ColorPicker::DisabledColor},
    {"GradientColor1", &ColorPicker::setGradientColor1, &ColorPicker::GradientColor1},
    {"ListColor", &ColorPicker::setListColor, &ColorPicker::ListColor},
    {"SelectListColor", &ColorPicker::setSelectListColor, &ColorPicker::SelectListColor},
    {"HighLightBorderColor", &ColorPicker::setHighLightBorderColor, &ColorPicker::HighLightBorderColor},
};

} // namespace

TEST_F(Properties, ColourWritesStorePlainColoursAndRaiseNothing)
{
    QStringList reports;
    // Collects the names the chooser reports as changed, in order, so that each write can be
    // matched with its own report.
    QObject::connect(picker, &tavimo::HostControl::propertyChangeReported,
                     [&reports](const QString& name) { reports << name; });
    // What a getter must return after each write. The top byte decides: 0x80 looks up a system
    // colour, 0x00 and 0x02 are dropped and leave the lower three bytes (0x02345678 gives
    // 0x345678), and 0x12 gives black.
    const struct {
        std::uint32_t written;
        std::uint32_t stored;
    } values[] = {
        {0x8000000F, 0xC0C0C0}, // button face, as the plain colour
        {0x80000005, 0xFFFFFF}, {0x00123456, 0x123456}, {0x02345678, 0x345678}, // palette-relative
        {0x8000001F, 0x000000}, // no such system colour: black
        {0x12345678, 0x000000}, // no such kind of colour
    };
    for (const ColourProperty& property : kColours) {
        for (const auto& [written, stored] : values) {
            // Cleared before each write so that a name left by the previous one cannot satisfy the
            // check. Only the last report is compared, so a setter may report other names first.
            // With no report at all the index is -1, for which value() returns an empty string,
            // and the check fails without reading out of range.
            reports.clear();
            property.set(*picker, written);
            EXPECT_EQ(property.get(*picker), stored) << property.key << " " << std::hex << written;
            EXPECT_EQ(reports.value(reports.size() - 1), QLatin1String(property.key));
        }
    }
    EXPECT_EQ(selections, 0);
    // The loop left BackColor at black, its last pair, so the button face is written once more to
    // show that the face is painted with the translated colour and not with the system code.
    picker->setBackColor(0x8000000F);
    EXPECT_EQ(facePixel(30, 10), 0xC0C0C0u);
}

TEST_F(Properties, TheDisabledColourReadsBackAsStoredAndDoesNotDriftWhenAssignedToItself)
{
    picker->setDisabledColor(0x808080);
    // If the getter returned a colour adjusted for display, or the setter adjusted what it stores,
    // each pass would shift the value a little further. Five passes make even a small shift
    // visible.
    for (int i = 0; i < 5; ++i)
        picker->setDisabledColor(picker->DisabledColor());
    EXPECT_EQ(picker->DisabledColor(), 0x808080u);
    picker->setDisabledColor(0x404040);
    tavimo::PropertyBag bag;
    // The bag must receive the stored colour too, or each save and load would change it.
    picker->writeProperties(bag);
    EXPECT_EQ(bag.readProperty(QStringLiteral("DisabledColor")).toUInt(), 0x404040u);
}

TEST_F(Properties, TheLookIsAtLeastOne)
{
    // Values below 1 become 1. Nothing is cut at the upper end as far as 25.
    const struct {
        std::int16_t written, read;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {20, 20}, {25, 25}};
    for (const auto& [written, read] : cases) {
        picker->setAppearanceCombo(written);
        EXPECT_EQ(picker->AppearanceCombo(), read) << written;
    }
}

TEST_F(Properties, ANewChooserHasTheDefaultsAndItsOwnNameAsText)
{
    auto* fresh = new ColorPicker(window.get());
    tavimo::AmbientProperties ambient;
    ambient.displayName = QStringLiteral("ColorPicker2");
    // The display name is handed over before initNew, because Text is expected to equal it
    // straight afterwards.
    fresh->setAmbient(ambient);
    fresh->initNew();
    EXPECT_EQ(fresh->Text(), QStringLiteral("ColorPicker2"));
    EXPECT_EQ(fresh->MaxListLength(), 10);
    EXPECT_EQ(fresh->NumberItemsToShow(), 7);
    // An empty list counts as -1, not 0, and the code that reads ListCount has to allow for that.
    EXPECT_EQ(fresh->ListCount(), -1);
    EXPECT_EQ(fresh->newIndex(), -1);
    EXPECT_EQ(fresh->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(fresh->AppearanceCombo(), 1);
    EXPECT_EQ(fresh->style(), 0);
    EXPECT_TRUE(fresh->Enabled());
    // Written and read back with no items, both list lengths follow the
    // empty list.
    tavimo::PropertyBag bag;
    fresh->writeProperties(bag);
    EXPECT_FALSE(bag.contains(QStringLiteral("Text"))); // its default: the name
    auto* copy = new ColorPicker(window.get());
    // The bag holds no Text, so the copy needs the same ambient name before it reads, or it would
    // have nothing to fall back on that equals "ColorPicker2".
    copy->setAmbient(ambient);
    copy->readProperties(bag);
    EXPECT_EQ(copy->Text(), QStringLiteral("ColorPicker2"));
    // The fresh chooser had 10 and 7 here. Reading replaces both with the count of the empty list,
    // and the second bag shows that -1 is then what gets written.
    EXPECT_EQ(copy->MaxListLength(), -1);
    EXPECT_EQ(copy->NumberItemsToShow(), -1);
    EXPECT_EQ(copy->ListCount(), -1);
    tavimo::PropertyBag again;
    copy->writeProperties(again);
    EXPECT_EQ(again.readProperty(QStringLiteral("MaxListLength")).toInt(), -1);
    EXPECT_EQ(again.readProperty(QStringLiteral("NumberItemsToShow")).toInt(), -1);
    // The windows' choosers were read with Text "": they show no text.
    EXPECT_EQ(picker->Text(), QString());
}

TEST_F(Properties, ListLengthRules)
{
    // The items are added first, then the properties are read, then write runs. The last two
    // fields are the lengths expected after that.
    struct Case {
        int items;
        std::function<void(ColorPicker&)> write;
        std::int32_t maxListLength;
        std::int32_t numberItemsToShow;
    };
    // Leaves the lengths just as the read worked them out.
    const auto nothing = [](ColorPicker&) {};
    const Case cases[] = {
        // Read back with -1 stored, both follow the count (rows: count - 8 above 8).
        {5, nothing, 5, 5},
        {12, nothing, 12, 4},
        {0, nothing, -1, -1},
        // MaxListLength takes 1 ... ListCount, else ListCount.
        {5, [](ColorPicker& c) { c.setMaxListLength(3); }, 3, 5},
        {5, [](ColorPicker& c) { c.setMaxListLength(5); }, 5, 5},
        {5, [](ColorPicker& c) { c.setMaxListLength(0); }, 5, 5},
        {5, [](ColorPicker& c) { c.setMaxListLength(6); }, 5, 5},
        {5, [](ColorPicker& c) { c.setMaxListLength(-2); }, 5, 5},
        {0, [](ColorPicker& c) { c.setMaxListLength(4); }, -1, -1},
        // NumberItemsToShow takes 2 ... MaxListLength - 1, else MaxListLength - 8
        // above 8, else ListCount.
        {5, [](ColorPicker& c) { c.setNumberItemsToShow(3); }, 5, 3},
        {5, [](ColorPicker& c) { c.setNumberItemsToShow(1); }, 5, 5},
        {5, [](ColorPicker& c) { c.setNumberItemsToShow(5); }, 5, 5},
        {12, [](ColorPicker& c) { c.setNumberItemsToShow(11); }, 12, 11},
        {12, [](ColorPicker& c) { c.setNumberItemsToShow(20); }, 12, 4},
        {12, [](ColorPicker& c) { c.setNumberItemsToShow(-3); }, 12, 4},
    };
    // The read has to follow the filling, because it derives both lengths from the count at that
    // moment. With 12 items it gives 12 and 12 - 8 = 4; with 5, which is not above 8, both are 5.
    // It also undoes what the previous case wrote. Setting MaxListLength to 3 leaves the rows at
    // 5, so that setter does not refit the rows.
    for (const Case& c : cases) {
        picker->Clear();
        for (int i = 1; i <= c.items; ++i)
            picker->AddItem(QStringLiteral("item %1").arg(i));
        placeAs(windowsBag());
        c.write(*picker);
        EXPECT_EQ(picker->MaxListLength(), c.maxListLength) << c.items;
        EXPECT_EQ(picker->NumberItemsToShow(), c.numberItemsToShow) << c.items;
        EXPECT_EQ(picker->ListCount(), c.items == 0 ? -1 : c.items);
    }
}

TEST_F(Properties, RowsStoredBelowZeroAreReplacedWhenRead)
{
    // Read with -1 rows while empty, then filled: the first read stores 7.
    for (int i = 1; i <= 12; ++i)
        picker->AddItem(QString::number(i));
    // MaxListLength still follows the count after the read, but the rows do not. The same 12 items
    // give 4 rows in ListLengthRules, where the read comes after the filling.
    EXPECT_EQ(picker->MaxListLength(), 12);
    EXPECT_EQ(picker->NumberItemsToShow(), 7);
    tavimo::PropertyBag bag;
    picker->writeProperties(bag);
    // The fallback of 7 makes the check hold whether the bag stores the value or leaves it out as
    // a default.
    EXPECT_EQ(bag.readProperty(QStringLiteral("NumberItemsToShow"), 7).toInt(), 7);
}

TEST_F(Properties, PersistedPropertiesRoundTripAndDefaultsAreNotStored)
{
    tavimo::PropertyBag defaults;
    picker->writeProperties(defaults);
    for (const char* key :
         {"BackColor", "ArrowColor", "Enabled", "ListColor", "DisabledColor", "Picture", "MouseIcon"})
        EXPECT_FALSE(defaults.contains(QLatin1String(key))) << key;
    // "" is not the instance's name, its default.
    EXPECT_EQ(defaults.readProperty(QStringLiteral("Text"), QStringLiteral("none")).toString(), QString());
    // These two differ from a new chooser's 1 and 0, so they have to be in the bag.
    EXPECT_EQ(defaults.readProperty(QStringLiteral("AppearanceCombo")).toInt(), 3);
    EXPECT_EQ(defaults.readProperty(QStringLiteral("Style")).toInt(), 1);

    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // The values written from here on differ from the defaults, so a property lost on the way
    // would show up in the copy.
    picker->setBackColor(0x00FF00);
    picker->setArrowColor(0x010203);
    picker->setEnabled(false);
    picker->setText(QStringLiteral("Fill"));
    picker->setXpAppearance(7);
    picker->setAlignment(1);
    picker->setAutoCompleteWord(true);
    picker->setMousePointer(3);
    picker->setNormalPictureUser(tavimo::StdPicture::fromImage(picture, tavimo::StdPicture::Bitmap));
    tavimo::StdFont font;
    font.setName(QStringLiteral("Arial"));
    font.setBold(true);
    picker->setFont(&font);
    tavimo::PropertyBag bag;
    picker->writeProperties(bag);

    // No ambient name is set this time, as Text is in the bag.
    auto* copy = new ColorPicker(window.get());
    copy->readProperties(bag);
    EXPECT_EQ(copy->BackColor(), 0x00FF00u);
    EXPECT_EQ(copy->ArrowColor(), 0x010203u);
    EXPECT_FALSE(copy->Enabled());
    EXPECT_EQ(copy->Text(), QStringLiteral("Fill"));
    EXPECT_EQ(copy->XpAppearance(), 7);
    EXPECT_EQ(copy->Alignment(), 1);
    EXPECT_TRUE(copy->AutoCompleteWord());
    EXPECT_EQ(copy->MousePointer(), 3);
    EXPECT_EQ(copy->NormalPictureUser().image().pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(copy->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_TRUE(copy->Font()->Bold());
    // Style and look were not written above; they must travel as the picker already had them.
    EXPECT_EQ(copy->style(), 1);
    EXPECT_EQ(copy->AppearanceCombo(), 3);
}

TEST_F(Properties, FontCopiesEachAttributeAndGivesTheEditFieldItsName)
{
    tavimo::StdFont font;
    font.setName(QStringLiteral("Arial"));
    font.setSize(12.0);
    font.setItalic(true);
    picker->setFont(&font);
    EXPECT_EQ(picker->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(picker->Font()->Size().toDouble(), 12.0);
    EXPECT_TRUE(picker->Font()->Italic());
    // Both sides go through the same conversion to a QFont, so the check does not depend on how
    // the platform resolves the family.
    EXPECT_EQ(picker->editField().font().family(), tavimo::StdFont::toQFont(font.description()).family());
    // The chooser keeps its own object: a later change of the given one is not seen.
    font.setName(QStringLiteral("Tahoma"));
    EXPECT_EQ(picker->Font()->Name(), QStringLiteral("Arial"));
    // A null font is ignored and the current one stays.
    picker->setFont(nullptr);
    EXPECT_EQ(picker->Font()->Name(), QStringLiteral("Arial"));
}

TEST_F(Properties, NoPropertyWriteRaisesSelectionMade)
{
    // The order matters: the chooser is disabled and then enabled again, because a disabled one
    // cannot be opened and the later entries would otherwise run with the panel closed.
    const std::function<void(ColorPicker&)> writes[] = {
        [](ColorPicker& c) { c.setBackColor(0xFF0000); },
        [](ColorPicker& c) { c.setEnabled(false); },
        [](ColorPicker& c) { c.setEnabled(true); },
        [](ColorPicker& c) { c.setText(QStringLiteral(" ")); },
        [](ColorPicker& c) { c.setStyle(0); },
        [](ColorPicker& c) { c.setAppearanceCombo(6); },
        [](ColorPicker& c) { c.setListColor(0x00FF00); },
        [](ColorPicker& c) { c.readProperties(windowsBag()); },
        [](ColorPicker& c) { c.Move(0, 0, 3000, 330); },
    };
    for (const auto& write : writes) {
        // Several of these writes close the panel, so it is opened again before each one. That
        // closing is where a write could be mistaken for a choice.
        openByMouse();
        write(*picker);
    }
    EXPECT_EQ(selections, 0);
}

TEST_F(Properties, TheVersionEndsInTheCurrentYear)
{
    // The year comes from the clock service, so a fixed date keeps the result independent of the
    // day the test runs.
    services.clock.set(QDateTime(QDate(2031, 3, 4), QTime(9, 0)));
    const QString version = picker->GetControlVersion();
    EXPECT_TRUE(version.endsWith(QStringLiteral(" 2031."))) << version.toStdString();
    EXPECT_FALSE(version.contains(QLatin1Char('\n')));
}
