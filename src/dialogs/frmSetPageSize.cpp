/*
 * Lets the user set the size and colour of the paper and applies them to the page window. Choosing
 * a format fills the two size boxes, and a change in either box converts both texts to twips in
 * pageWidth_ and pageHeight_; OK checks the texts and gives those two values to the page. The
 * hidden label lbl(0) is the mode and must be set before the dialog is shown: with Exist the boxes
 * start from the page's present size, otherwise from the second format. tmrSize can apply the
 * first format with no user action.
 */
#include "dialogs/frmSetPageSize.h"

#include "editor/frmMain.h"
#include "main_window/Forms.h"
#include "main_window/MDIForm1.h"
#include "main_window/Placement.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"
#include "platform/core/Twips.h"
#include "platform/core/vb.h"
#include "platform/gui/SystemColors.h"
#include "platform/host/TypingLimit.h"
#include "widgets/button/kwbutton.h"
#include "widgets/color_picker/ColorPicker.h"
#include "widgets/group_frame/ZuFrames.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace tavimo {

const QString frmSetPageSize::Caption = QStringLiteral("Paper Size");

namespace {

// An inch is 1440 twips and 2.54 cm, which makes about 566.93 twips to the centimetre.
constexpr double TwipsPerCentimetre = TwipsPerInch / 2.54;
constexpr float MinimumCentimetres = 10;
constexpr float MaximumCentimetres = 50;
constexpr std::uint32_t White = 0xFFFFFF;
// Colours here hold red in the lowest byte, so 0x00FFFF is red plus green, which is yellow.
constexpr std::uint32_t Yellow = 0x00FFFF;
// The list index of Custom Size, which is added after the five formats. It must equal the number
// of ListFormats, as it is also the limit for indexing that table.
constexpr int CustomSize = 5;

struct Format {
    const char* name;
    double width; // cm
    double height;
};

// The list's formats, in its order.
constexpr Format ListFormats[] = {
    {"A3", 29.7, 42.0}, {"A4", 21.0, 29.7}, {"A5", 14.8, 21.0}, {"B4", 25.0, 35.3}, {"B5", 17.6, 25.0},
};

// The formats a page's size is recognised as, in the order of the comparison.
constexpr Format KnownFormats[] = {
    {"A0", 84.1, 118.9}, {"A1", 59.4, 84.1}, {"A2", 42.0, 59.4}, {"A3", 29.7, 42.0}, {"A4", 21.0, 29.7},
    {"A5", 14.8, 21.0},  {"A6", 10.5, 14.8}, {"A7", 7.4, 10.5},  {"A8", 5.2, 7.4},   {"B0", 100.0, 141.4},
    {"B1", 70.7, 100.0}, {"B2", 50.0, 70.7}, {"B3", 35.3, 50.0}, {"B4", 25.0, 35.3}, {"B5", 17.6, 25.0},
    {"B6", 12.5, 17.6},  {"B7", 8.8, 12.5},  {"B8", 6.2, 8.8},
};

// Sizes are compared and converted in whole pixels, so small differences from rounding or from
// shortened texts do not matter.
int wholePixels(double centimetres) { return twipsToPixels(centimetres * TwipsPerCentimetre); }

// The number of a box: its text read with "." or ",".
std::optional<float> numberOf(const QLineEdit& box)
{
    const vb::Converted<float> number = vb::toSingle(box.text());
    if (!number)
        return std::nullopt;
    return number.value();
}

// Writes the decimal sign of the user's locale, so 29.7 may appear as 29,7; numberOf reads both
// forms back.
QString localText(double value) { return QLocale().toString(value, 'g', 7); }

void warn(const QString& text)
{
    MessageBoxRequest request;
    request.icon = MessageIcon::Warning;
    request.title = Forms::AppTitle;
    request.text = text;
    static_cast<void>(services().messageBox->show(request));
}

QLabel* caption(QWidget* parent, const char* text, float left, float top)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->adjustSize();
    Placement::move(*label, left, top);
    return label;
}

kwbutton* dialogButton(QWidget* parent, const char* name, const char* text, float left, float top)
{
    auto* button = new kwbutton(parent);
    button->initNew();
    button->setObjectName(QLatin1String(name));
    button->setButtonStyle(kwbutton::DialogStyle);
    button->setCaption(QLatin1String(text));
    button->Move(left, top, 1455, 375);
    return button;
}

} // namespace

frmSetPageSize::frmSetPageSize(Forms& forms, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      tmrSize([this] { tmrSize_Timer(); }), forms_(forms)
{
    setObjectName(QStringLiteral("frmSetPageSize"));
    setWindowTitle(Caption);
    setModal(true);
    Placement::setDialogSize(*this, 3585, 4815);

    FramePageSettings = new ZuFrames(this);
    FramePageSettings->initNew();
    FramePageSettings->setCaption(QStringLiteral("Paper Size"));
    FramePageSettings->setFrameColor(0xC3C3C3);
    FramePageSettings->setTextColor(0xCF3603);
    FramePageSettings->Move(120, 120, 3255, 3495);

    // Never shown: its text only carries the mode, New or Exist, to Form_Activate and Cmd_Click.
    lbl[0] = new QLabel(QStringLiteral("New"), this);
    lbl[0]->setObjectName(QStringLiteral("lbl(0)"));
    lbl[0]->hide();
    lbl[5] = caption(FramePageSettings, "Please select the paper size:", 120, 360);
    CmbFormSize = new QComboBox(FramePageSettings);
    CmbFormSize->setObjectName(QStringLiteral("CmbFormSize"));
    for (const Format& format : ListFormats)
        CmbFormSize->addItem(QLatin1String(format.name));
    CmbFormSize->addItem(QStringLiteral("Custom Size"));
    // Adding the first item selects it, so the selection is taken back here. Choosing index 0 or 1
    // later is then a real change and runs CmbFormSize_Click, which fills the boxes.
    CmbFormSize->setCurrentIndex(-1);
    Placement::move(*CmbFormSize, 120, 630, 3000, 330);

    // A size box on its row, between its name and its unit.
    const auto sizeBox = [this](const char* name, const char* text, int top) {
        auto* box = new QLineEdit(QLatin1String(text), FramePageSettings);
        box->setObjectName(QLatin1String(name));
        limitTyping(*box, 5);
        Placement::move(*box, 900, top - 60, 1200, 330);
        return box;
    };
    lbl[1] = caption(FramePageSettings, "Width:", 120, 1230);
    TxtPageWidth = sizeBox("TxtPageWidth", "20", 1230);
    lbl[4] = caption(FramePageSettings, "Centimeter", 2200, 1230);
    lbl[2] = caption(FramePageSettings, "Height:", 120, 1770);
    TxtPageHeight = sizeBox("TxtPageHeight", "40", 1770);
    lbl[3] = caption(FramePageSettings, "Centimeter", 2200, 1770);
    lbl[6] = caption(FramePageSettings, "Paper Color:", 120, 2400);
    ColorPicker[0] = new tavimo::ColorPicker(FramePageSettings);
    ColorPicker[0]->initNew();
    ColorPicker[0]->setObjectName(QStringLiteral("ColorPicker(0)"));
    ColorPicker[0]->setBackColor(White);
    ColorPicker[0]->Move(120, 2700, 3000, 300);

    Cmd[0] = dialogButton(this, "Cmd(0)", "Ok", 240, 3780);
    Cmd[0]->setEnabled(false);
    Cmd[0]->setDefault(true);
    CmdCancel = dialogButton(this, "CmdCancel(1)", "Cancel", 1800, 3780);
    CmdCancel->setCancel(true);

    // Connected after the boxes have their starting texts, so 20 and 40 do not run
    // ConvertSizeToTwips and OK stays disabled until a size is set.
    connect(CmbFormSize, &QComboBox::currentIndexChanged, this, [this] { CmbFormSize_Click(); });
    connect(TxtPageWidth, &QLineEdit::textChanged, this, [this] { ConvertSizeToTwips(); });
    connect(TxtPageHeight, &QLineEdit::textChanged, this, [this] { ConvertSizeToTwips(); });
    Cmd[0]->Click.connect(this, [this] { Cmd_Click(0); });
    CmdCancel->Click.connect(this, [this] { CmdCancel_Click(1); });
}

frmSetPageSize::~frmSetPageSize() = default;

// Goes through whole pixels, so the result is a pixel size expressed in twips and not the exact
// length.
float frmSetPageSize::centimetresToTwips(double centimetres)
{
    return pixelsToTwips(wholePixels(centimetres));
}

float frmSetPageSize::twipsToCentimetres(double twips)
{
    return static_cast<float>(twipsToPixels(twips) * TwipsPerPixel / TwipsPerCentimetre);
}

// Finds the first known format of the same width in pixels. 21 x 29.7 gives A4; 42 x 59.4 is A2,
// which the list does not offer, so it gives Custom Size, as does a width that matches no format.
// A known width with another height, such as 21 x 40, gives no name, and the caller then leaves
// the selection alone.
std::optional<QString> frmSetPageSize::formatOf(double widthCentimetres, double heightCentimetres)
{
    for (const Format& format : KnownFormats) {
        if (wholePixels(format.width) != wholePixels(widthCentimetres))
            continue;
        if (wholePixels(format.height) != wholePixels(heightCentimetres))
            return std::nullopt;
        const QString name = QLatin1String(format.name);
        for (const Format& listed : ListFormats)
            if (name == QLatin1String(listed.name))
                return name;
        break;
    }
    return QStringLiteral("Custom Size");
}

void frmSetPageSize::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmSetPageSize::Form_Activate()
{
    Placement::setDialogSize(*this, 3585, 4815);
    MDIForm1& main = forms_.mainWindow();
    frmMain& page = forms_.page();
    // With this style the page's colour cannot be chosen; Cmd_Click likewise applies the colour
    // only for index 0.
    if (main.ComboStyleForm->currentIndex() == 1)
        ColorPicker[0]->setEnabled(false);
    ColorPicker[0]->setBackColor(page.PicMain->BackColor());
    if (lbl[0]->text() != QLatin1String("Exist")) {
        // Index 1 is A4, and its change handler puts 21 and 29.7 into the boxes.
        CmbFormSize->setCurrentIndex(1);
        return;
    }
    // Cut to five characters, the boxes' typing limit, and not rounded: 21.00792 becomes 21.00.
    TxtPageWidth->setText(localText(twipsToCentimetres(page.Width())).left(5));
    TxtPageHeight->setText(localText(twipsToCentimetres(page.paperHeight())).left(5));
    const std::optional<float> width = numberOf(*TxtPageWidth);
    const std::optional<float> height = numberOf(*TxtPageHeight);
    if (!width || !height)
        return;
    // A listed name also rewrites the boxes with the format's nominal size through the change
    // handler; Custom Size leaves them as they are.
    if (const std::optional<QString> name = formatOf(*width, *height))
        CmbFormSize->setCurrentIndex(CmbFormSize->findText(*name));
}

void frmSetPageSize::CmbFormSize_Click()
{
    const int index = CmbFormSize->currentIndex();
    // Neither an empty selection (-1) nor Custom Size has an entry in ListFormats, and both keep
    // the typed sizes.
    if (index < 0 || index >= CustomSize)
        return;
    const Format& format = ListFormats[index];
    TxtPageHeight->setText(localText(format.height));
    TxtPageWidth->setText(localText(format.width));
}

// Runs on a change of either box and converts both. A text that is no number leaves the last
// converted value in place; OK is enabled even then, and checkBox refuses the text when it is
// pressed.
void frmSetPageSize::ConvertSizeToTwips()
{
    if (const std::optional<float> height = numberOf(*TxtPageHeight))
        pageHeight_ = centimetresToTwips(*height);
    if (const std::optional<float> width = numberOf(*TxtPageWidth))
        pageWidth_ = centimetresToTwips(*width);
    Cmd[0]->setEnabled(true);
}

void frmSetPageSize::setBoxColour(QLineEdit& box, std::uint32_t oleColor)
{
    QPalette colours = box.palette();
    colours.setColor(QPalette::Base, SystemColors::toQColor(oleColor));
    box.setPalette(colours);
}

// Accepts 10 and 50 themselves. A text that is no number gets the same message as one that is too
// large. A refused box turns yellow and takes the focus; an accepted one turns white again, which
// removes the mark of an earlier refusal.
bool frmSetPageSize::checkBox(QLineEdit& box)
{
    const std::optional<float> number = numberOf(box);
    const char* problem = nullptr;
    if (!number || *number > MaximumCentimetres)
        problem = "The maximum page width is less than 50 cm.";
    else if (*number < MinimumCentimetres)
        problem = "This should be a minimum width of 10 cm.";
    if (problem == nullptr) {
        setBoxColour(box, White);
        return true;
    }
    warn(QLatin1String(problem));
    setBoxColour(box, Yellow);
    box.setFocus();
    return false;
}

void frmSetPageSize::Cmd_Click(int index)
{
    if (index != 0)
        return;
    MDIForm1& main = forms_.mainWindow();
    frmMain& page = forms_.page();
    main.enablePageCommands(true);
    // The height is checked first and a refusal skips the width, so one press of OK shows at most
    // one message. The dialog stays open and the page keeps its size.
    if (!checkBox(*TxtPageHeight) || !checkBox(*TxtPageWidth))
        return;

    // The page window's height includes the ruler while that is visible, whereas pageHeight_ is
    // the paper alone: a ruler of 300 twips and a paper of 16000 need a height of 16300.
    const float ruler = page.PicCentiMeter->Visible() ? page.PicCentiMeter->Height() : 0.0f;
    // Has to be found before the new size is set, since afterwards the two sizes would agree.
    const bool resized = page.Width() != pageWidth_ || page.paperHeight() != pageHeight_;
    page.setHeight(pageHeight_ + ruler);
    page.setWidth(pageWidth_);
    // Only an existing document changes with its paper; a new page starts
    // unchanged.
    const bool existing = lbl[0]->text() == QLatin1String("Exist");
    if (existing && resized)
        page.markChanged();

    main.setInfoLine(1,
                     QStringLiteral("Page Width: ") + TxtPageWidth->text() + QStringLiteral(" Centimeter"));
    main.setInfoLine(2,
                     QStringLiteral("Page Height: ") + TxtPageHeight->text() + QStringLiteral(" Centimeter"));
    main.placePageSizeLines();

    if (main.ComboStyleForm->currentIndex() == 0) {
        const std::uint32_t colour = ColorPicker[0]->BackColor();
        if (page.PicMain->BackColor() != colour)
            page.PicMain->setBackColor(colour);
        // Posted even when the colour is unchanged, because the size may have changed.
        page.tmrDispalyGrid.post();
        main.ColorPicker[0]->setBackColor(colour);
    }
    // Comes last, after the boxes and the colour have been read from the dialog.
    forms_.unload(*this);
}

void frmSetPageSize::CmdCancel_Click(int /*index*/) { forms_.unload(*this); }

// Escape arrives here in a QDialog; it takes the same path as Cancel, so the dialog is unloaded
// and not merely hidden.
void frmSetPageSize::reject() { CmdCancel_Click(1); }

void frmSetPageSize::closeEvent(QCloseEvent* event)
{
    event->accept();
    forms_.unload(*this);
}

// Cancels itself first so that it runs once, then selects A3, whose change handler fills the boxes
// and converts the size, and presses OK. The selection must come before Cmd_Click, which works on
// those boxes and converted values.
void frmSetPageSize::tmrSize_Timer()
{
    tmrSize.cancel();
    CmbFormSize->setCurrentIndex(0);
    Cmd_Click(0);
}

} // namespace tavimo
