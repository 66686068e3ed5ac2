/*
 * Builds the drop-down panel out of child widgets and one stored image, and turns raw pointer
 * events into the callbacks its owner sets. Events on a swatch, the preview or the button arrive
 * through eventFilter(), which maps the widget to its palette number; events on the bare
 * background come through the panel's own mouse handlers. Painting stacks the image, then the
 * selection frame, then the hover frame, and the child widgets cover what lies under them. clear()
 * both sizes and fills the image, so the constructor calls it before anyone can draw.
 */
#include "widgets/color_picker/ColorPickerPanel.h"

#include "platform/core/FontDescription.h"
#include "platform/gui/PropertyBag.h"
#include "widgets/button/kwbutton.h"
#include "widgets/color_picker/ColorBox.h"
#include "widgets/color_picker/ComboColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tavimo {

namespace {

// Design places in pixels (twips / 15).
constexpr int kSwatchOrigin = 8; // 120 twips
// A pitch of 16 with 14-pixel swatches leaves gaps of 2. Column 7 starts at 8 + 7 * 16 = 120 and
// ends at 134, so 8 pixels remain on the right of the 142-pixel panel.
constexpr int kSwatchPitch = 16; // 240 twips
constexpr int kSwatchSize = 14;  // 210 twips
constexpr QRect kPreview{8, 107, 49, 19};

// The dialog button's design values.
PropertyBag buttonDesign()
{
    FontDescription tahoma;
    tahoma.name = QStringLiteral("Tahoma");
    return {{"ButtonStyle", kwbutton::DialogStyle},
            {"BackColor", 0xE3E3E3u},
            {"Caption", QStringLiteral("More Color...")},
            {"Font", QVariant::fromValue(tahoma)}};
}
// The high bit marks a system colour index instead of a plain colour value; index 5 is the window
// background.
constexpr std::uint32_t kWindowColor = 0x80000005;

// The position in this table is the place on screen and matches swatches_[i]; the number in each
// entry is what callers and callbacks use. Colours are stored blue first, so 0x0000FF is red.
constexpr std::array<ColorPickerPanel::Swatch, 48> kPalette = {{
    {20, 0xFFFFFF}, {19, 0xC0C0FF}, {18, 0xC0E0FF}, {17, 0xC0FFFF},
    {16, 0xC0FFC0}, {15, 0xFFFFC0}, {14, 0xFFC0C0}, {26, 0xFFC0FF}, // row 0
    {0, 0xE0E0E0},  {12, 0x8080FF}, {11, 0x80C0FF}, {10, 0x80FFFF},
    {9, 0x80FF80},  {8, 0xFFFF80},  {7, 0xFF8080},  {25, 0xFF80FF}, // row 1
    {5, 0xC0C0C0},  {4, 0x0000FF},  {3, 0x0080FF},  {2, 0x00FFFF},
    {1, 0x00FF00},  {21, 0xFFFF00}, {23, 0xFF0000}, {24, 0xFF00FF}, // row 2
    {33, 0x808080}, {34, 0x0000C0}, {35, 0x0040C0}, {36, 0x00C0C0},
    {37, 0x00C000}, {38, 0xC0C000}, {39, 0xC00000}, {27, 0xC000C0}, // row 3
    {53, 0x404040}, {41, 0x000080}, {42, 0x004080}, {43, 0x008080},
    {44, 0x008000}, {45, 0x808000}, {46, 0x800000}, {28, 0x800080}, // row 4
    {48, 0x000000}, {49, 0x000040}, {50, 0x404080}, {51, 0x004040},
    {52, 0x004000}, {32, 0x404000}, {30, 0x400000}, {29, 0x400040}, // row 5
}};

} // namespace

const std::array<ColorPickerPanel::Swatch, 48>& ColorPickerPanel::palette() { return kPalette; }

std::optional<std::uint32_t> ColorPickerPanel::swatchColor(int index)
{
    // Searched, not indexed, because numbers do not follow positions: number 0 sits at position 8.
    const auto found = std::find_if(kPalette.begin(), kPalette.end(),
                                    [index](const Swatch& s) { return s.index == index; });
    if (found == kPalette.end())
        return std::nullopt;
    return found->color;
}

ColorPickerPanel::ColorPickerPanel(QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt skips erasing the background, so paintEvent() has to cover the whole panel; the image
    // does that as long as it has the panel's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    for (int i = 0; i < Columns * Rows; ++i) {
        // For i = 10 the column is 2 and the row 1, which puts the swatch at x = 40, y = 24.
        const QRect place(kSwatchOrigin + kSwatchPitch * (i % Columns),
                          kSwatchOrigin + kSwatchPitch * (i / Columns), kSwatchSize, kSwatchSize);
        swatches_[i] = new ColorBox(this, place, kPalette[i].color);
        swatches_[i]->installEventFilter(this);
    }
    preview_ = new ColorBox(this, kPreview, kWindowColor);
    preview_->installEventFilter(this);
    button_ = new kwbutton(this);
    button_->readProperties(buttonDesign());
    button_->Move(915, 1605, 1095, 285);
    // The focus stays with the chooser: a click here must not close the panel.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->Click.connect([this] {
        if (moreColorClicked)
            moreColorClicked();
    });
    button_->installEventFilter(this);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->hide();
    resize(Width, SwatchHeight);
    clear();
}

void ColorPickerPanel::clear()
{
    // A hidden window hears of its new size only when shown: the drawing
    // takes the size now.
    if (image_.size() != size())
        image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(ComboColors::toRgb(ComboColors::translated(backColor_)));
    update();
}

// Stores the colour only; the image keeps its old fill until the next clear().
void ColorPickerPanel::setBackColor(std::uint32_t oleColor)
{
    backColor_ = oleColor;
    update();
}

void ColorPickerPanel::setColorPartsVisible(bool on)
{
    for (ColorBox* box : swatches_)
        box->setVisible(on);
    preview_->setVisible(on);
    button_->setVisible(on);
}

ColorBox* ColorPickerPanel::swatch(int index) const
{
    for (int i = 0; i < Columns * Rows; ++i)
        if (kPalette[i].index == index)
            return swatches_[i];
    return nullptr;
}

// Returns -1 for the preview and the button. Number 0 is a real swatch, so callers must test for
// >= 0.
int ColorPickerPanel::swatchNumber(const QObject* part) const
{
    const auto found = std::find(swatches_.begin(), swatches_.end(), part);
    return found == swatches_.end() ? -1 : kPalette[found - swatches_.begin()].index;
}

void ColorPickerPanel::showHoverFrame(QPoint topLeft)
{
    hoverPos_ = topLeft;
    hoverVisible_ = true;
    update();
}

void ColorPickerPanel::hideHoverFrame()
{
    hoverVisible_ = false;
    update();
}

void ColorPickerPanel::moveSelectionFrame(QPoint topLeft)
{
    selectionPos_ = topLeft;
    update();
}

void ColorPickerPanel::setSelectionFrameVisible(bool on)
{
    selectionVisible_ = on;
    update();
}

bool ColorPickerPanel::eventFilter(QObject* watched, QEvent* event)
{
    const int number = swatchNumber(watched);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (number >= 0 && swatchHovered)
            swatchHovered(number);
        else if (number < 0 && partHovered)
            partHovered();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        pressedPart_ = watched;
        if (number >= 0 && swatchPressed)
            swatchPressed(number);
        break;
    case QEvent::MouseButtonRelease: {
        // On a release, buttons() no longer holds the lifted button, so this lets only the last
        // one through, and only on the part where the press began.
        if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton || pressedPart_ != watched)
            break;
        pressedPart_ = nullptr;
        if (number >= 0 && swatchReleased) {
            // Return straight after the report, touching no member: the owner may have destroyed
            // the panel. That is also why pressedPart_ is reset beforehand.
            swatchReleased(number);
            return true;
        }
        if (watched == preview_ && previewReleased) {
            previewReleased();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ColorPickerPanel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
    if (selectionVisible_) {
        const QRect frame(selectionPos_, QSize(17, 17));
        painter.fillRect(frame, QColor(0x40, 0x40, 0x40));
        painter.fillRect(frame.adjusted(2, 2, -2, -2), Qt::black);
    }
    if (hoverVisible_) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen reaches one pixel past the rectangle, so 15 gives the 16-pixel square.
        painter.drawRect(QRect(hoverPos_, QSize(15, 15)));
    }
}

void ColorPickerPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Clearing wipes the drawing, so it is done only when the size really differs.
    if (image_.size() != size())
        clear();
}

void ColorPickerPanel::mouseMoveEvent(QMouseEvent* /*event*/)
{
    if (partHovered)
        partHovered();
}

void ColorPickerPanel::mousePressEvent(QMouseEvent* /*event*/) { pressedBackground_ = true; }

void ColorPickerPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicks = pressedBackground_ && event->buttons() == Qt::NoButton;
    // Read into clicks first, then reset before the report, after which the panel may be gone.
    if (event->buttons() == Qt::NoButton)
        pressedBackground_ = false;
    if (clicks && rect().contains(event->position().toPoint()) && clicked)
        clicked();
}

} // namespace tavimo
