/*
 * Edits one control's picture through a preview copy: SelectionChanged brings the bytes in, a
 * file, the clipboard or an icon entry may replace them, and ApplyChanges sends them back. A load
 * begins by hiding and clearing the preview, and fitPreview shows it again. Pictures from a file
 * or the target also pass through showFormat, which for an icon source fills the list and selects
 * its last entry; that selection runs cboIconClick, which reloads and shows the preview itself.
 * The list text doubles as the record of the entry's size, so iconEntryText and chosenIconEntry
 * must agree on its layout.
 */
#include "page_objects/picture/ppgSourceImage.h"

#include "page_objects/picture/ZuImage.h"
#include "platform/core/FileDialogService.h"
#include "platform/core/Services.h"
#include "platform/core/Twips.h"
#include "platform/core/vb.h"

#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace tavimo {

namespace {

// Colour codes of an icon entry (the fourth value of c32bppDIB::IconSize).
constexpr std::int32_t kTrueColour = static_cast<std::int32_t>(0xFF000000u);
constexpr std::int32_t kHighColour = 0xFFFF00;
constexpr std::int32_t kTrueColourAlpha = -1;

// A rectangle given in twips of the page, in pixels.
QRect pixelsOf(int left, int top, int width, int height)
{
    return {tavimo::twipsToPixels(left), tavimo::twipsToPixels(top), tavimo::twipsToPixels(width),
            tavimo::twipsToPixels(height)};
}

// The QRect only carries four twip values and is converted here. The page is the button's parent
// and deletes it.
QPushButton* makeButton(QWidget* page, const QString& caption, const QRect& twips)
{
    auto* button = new QPushButton(caption, page);
    button->setGeometry(pixelsOf(twips.x(), twips.y(), twips.width(), twips.height()));
    return button;
}

std::int32_t numberIn(const QString& text)
{
    return static_cast<std::int32_t>(tavimo::vb::val(text).valueOr(0.0));
}

} // namespace

ppgSourceImage::ppgSourceImage(QWidget* parent)
    : QDialog(parent), cmdBrowse_(makeButton(this, QStringLiteral("Browse"), QRect(3090, 915, 1605, 480))),
      cmdClipBoard_(makeButton(this, QStringLiteral("From Clipboard"), QRect(3090, 1500, 1605, 480))),
      command1_(makeButton(this, QStringLiteral("Clear Image"), QRect(3090, 2100, 1605, 480))),
      shape1_(new QFrame(this)), zuImage1_(new ZuImage(this)), lblFormat_(new QLabel(this)),
      cboIcon_(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Image Source"));
    setFixedSize(tavimo::twipsToPixels(4800), tavimo::twipsToPixels(3600));
    setAcceptDrops(true);

    shape1_->setFrameShape(QFrame::Box);
    shape1_->setGeometry(pixelsOf(150, 210, 2880, 2880));
    // Puts the frame beneath its siblings, so that it does not cover the preview placed inside it.
    shape1_->lower();
    zuImage1_->initNew();
    zuImage1_->Move(480, 960, 1935, 1575);
    lblFormat_->setGeometry(pixelsOf(165, 3120, 4605, 345));
    cboIcon_->setGeometry(pixelsOf(120, 3120, 2955, 330));
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPointSizeF(8.25);
    cboIcon_->setFont(listFont);
    cboIcon_->hide();

    connect(cmdBrowse_, &QPushButton::clicked, this, [this] { cmdBrowseClick(); });
    connect(cmdClipBoard_, &QPushButton::clicked, this, [this] { cmdClipBoardClick(); });
    connect(command1_, &QPushButton::clicked, this, [this] { command1Click(); });
    // Qt emits this signal for changes made by code as well as by the user. The flag keeps out
    // those made while the list is filled or emptied, and the index test keeps out a cleared
    // selection.
    connect(cboIcon_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!fillingList_ && index >= 0)
            cboIconClick();
    });

    // Initialize
    zuImage1_->setKeepOriginalFormat(true);
}

ppgSourceImage::~ppgSourceImage() = default;

// Zero padding keeps the width at characters 0 to 2 and the height at 4 to 6, where
// chosenIconEntry cuts them out. An entry of 32, 32, 8, 256 becomes "032x032 {8 bit, 256 colors}".
QString ppgSourceImage::iconEntryText(const c32bppDIB::IconSize& entry)
{
    QString colours;
    switch (entry[3]) {
    case kTrueColour:
        colours = QStringLiteral("True Color}");
        break;
    case kHighColour:
        colours = QStringLiteral("High Color}");
        break;
    case kTrueColourAlpha:
        colours = QStringLiteral("True Color Alpha}");
        break;
    default:
        colours = QString::number(entry[3]) + QStringLiteral(" colors}");
        break;
    }
    return QStringLiteral("%1x%2 {%3 bit, ")
               .arg(entry[0], 3, 10, QLatin1Char('0'))
               .arg(entry[1], 3, 10, QLatin1Char('0'))
               .arg(entry[2])
        + colours;
}

// The alpha flag matters only for a GIF. A kind not listed leaves the name empty, so the text ends
// after the dash, as in "16 x 16 - ".
QString ppgSourceImage::formatText(std::int32_t width, std::int32_t height, std::int32_t kind, bool alpha)
{
    QString name;
    switch (kind) {
    case c32bppDIB::imgBitmap:
        name = QStringLiteral("Bitmap or JPG file");
        break;
    case c32bppDIB::imgWMF:
    case c32bppDIB::imgEMF:
        name = QStringLiteral("Windows Meta File");
        break;
    case c32bppDIB::imgBmpARGB:
    case c32bppDIB::imgBmpPARGB:
        name = QStringLiteral("Alpha Bitmap");
        break;
    case c32bppDIB::imgGIF:
        name = alpha ? QStringLiteral("Transparent GIF") : QStringLiteral("GIF file");
        break;
    case c32bppDIB::imgPNG:
        name = QStringLiteral("PNG file");
        break;
    default:
        break;
    }
    return QStringLiteral("%1 x %2 - ").arg(width).arg(height) + name;
}

// Descriptions and patterns alternate between bars. TIFF therefore needs two additions: its
// pattern in the combined first entry and a pair of its own.
QString ppgSourceImage::fileFilter(bool withTiff)
{
    QString filter = QStringLiteral("Image Files|*gif;*.bmp;*.jpg;*.jpeg;*.ico;*.cur;*.wmf;*.emf;*.png");
    if (withTiff)
        filter += QStringLiteral(";*.tiff");
    filter += QStringLiteral("|Bitmaps|*.bmp|GIFs|*.gif|Icons and Cursors|*.ico;*.cur|JPGs|*.jpg;*.jpeg|"
                             "Meta Files|*.wmf;*.emf|PNGs|*.png|");
    if (withTiff)
        filter += QStringLiteral("Tiff|*.tiff|");
    return filter + QStringLiteral("All Files|*.*|");
}

void ppgSourceImage::SelectionChanged(const std::vector<ZuImage*>& SelectedControls)
{
    if (SelectedControls.empty() || SelectedControls.front() == nullptr) {
        target_ = nullptr;
    } else {
        hidePreview();
        target_ = SelectedControls.front();
        QByteArray bytes;
        if (target_->GetSourceBytes(bytes)) {
            const QSize size = previewPixels();
            // showFormat reads the loaded picture, so it follows the load. When it returns true,
            // the selected icon entry has already been loaded and fitted, and a second fit is not
            // needed.
            if (zuImage1_->LoadImage_FromArray(bytes, size.width(), size.height()) && !showFormat())
                fitPreview();
        } else {
            zuImage1_->ClearImage();
        }
    }
    // This must come last: selecting an icon entry in showFormat runs cboIconClick, which marks
    // the page as changed although the user chose nothing.
    changed_ = false;
}

void ppgSourceImage::ApplyChanges()
{
    // target_ turns null by itself when the control is destroyed, so this also covers a target
    // that has gone.
    if (!target_)
        return;
    QByteArray bytes;
    if (!zuImage1_->GetSourceBytes(bytes)) {
        target_->ClearImage();
        return;
    }
    // When no icon list is shown the entry is all zeros, so no particular size or depth is passed
    // on.
    const IconEntry entry = chosenIconEntry();
    target_->LoadImage_FromPropertyPage(bytes, entry.width, entry.height, entry.bitDepth);
}

void ppgSourceImage::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only after the drag was accepted, so data without URLs never gets to
    // dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ppgSourceImage::dropEvent(QDropEvent* event)
{
    QStringList files;
    if (!zuImage1_->ImageBuffer().GetDroppedFileNames(event->mimeData(), files))
        return;
    event->acceptProposedAction();
    loadFileIntoPreview(files.front());
}

void ppgSourceImage::cmdBrowseClick()
{
    const QString path = chooseFile();
    if (!path.isEmpty())
        loadFileIntoPreview(path);
}

void ppgSourceImage::cmdClipBoardClick()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    // An image on the clipboard wins over files; file names are looked for only when there is
    // none, and the first is used.
    if (data == nullptr || !data->hasImage()) {
        QStringList files;
        if (zuImage1_->ImageBuffer().GetPastedFileNames(files) > 0)
            loadFileIntoPreview(files.front());
        return;
    }
    hidePreview();
    if (!zuImage1_->LoadImage_FromClipboard())
        return;
    fitPreview();
    changed_ = true;
}

// Only the preview is emptied here. The target keeps its picture until ApplyChanges finds no bytes
// in the preview.
void ppgSourceImage::command1Click()
{
    hidePreview();
    changed_ = true;
}

void ppgSourceImage::cboIconClick()
{
    QByteArray bytes;
    // The bytes must be taken out before hidePreview, which clears the image that holds them.
    zuImage1_->GetSourceBytes(bytes);
    hidePreview();
    const IconEntry entry = chosenIconEntry();
    zuImage1_->LoadImage_FromArray(bytes, entry.width, entry.height, entry.bitDepth);
    fitPreview();
    changed_ = true;
}

void ppgSourceImage::hidePreview()
{
    zuImage1_->hide();
    zuImage1_->ClearImage();
}

QSize ppgSourceImage::previewPixels() const { return zuImage1_->size(); }

void ppgSourceImage::loadFileIntoPreview(const QString& path)
{
    hidePreview();
    const QSize size = previewPixels();
    if (zuImage1_->LoadImage_FromFile(path, size.width(), size.height()) && !showFormat())
        fitPreview();
    // Set even after a failed load, since the earlier picture has already been cleared from the
    // preview.
    changed_ = true;
}

bool ppgSourceImage::showFormat()
{
    const c32bppDIB& picture = zuImage1_->ImageBuffer();
    std::vector<c32bppDIB::IconSize> entries;
    if (picture.SourceIconSizes(entries) > 0) {
        lblFormat_->hide();
        listIconEntries(entries);
        cboIcon_->show();
    } else {
        lblFormat_->setText(
            formatText(picture.Width(), picture.Height(), picture.ImageType(), picture.Alpha()));
        cboIcon_->hide();
        // Emptying the list makes the count below 0, so the method returns false and the caller
        // fits the preview.
        emptyIconList();
        lblFormat_->show();
    }
    const int count = cboIcon_->count();
    if (count > 0) {
        // The signal is handled before this call returns, so the entry is loaded by the time true
        // is returned.
        cboIcon_->setCurrentIndex(count - 1); // the largest entry, loaded by its Click
        cboIcon_->setEnabled(count > 1);
    }
    return count > 0;
}

void ppgSourceImage::emptyIconList()
{
    // Clearing a list with a selection changes the current index, which the flag keeps from acting
    // as a choice.
    fillingList_ = true;
    cboIcon_->clear();
    fillingList_ = false;
}

void ppgSourceImage::listIconEntries(const std::vector<c32bppDIB::IconSize>& entries)
{
    fillingList_ = true;
    cboIcon_->clear();
    for (const c32bppDIB::IconSize& entry : entries) {
        // Sorts by area, then by depth among equal areas: 32x32 gives 1032 at 8 bits and 1056 at
        // 32 bits, both after 16x16 at 32 bits with 288. The cast comes first so that the product
        // is computed in 64 bits.
        const qint64 key = qint64(entry[0]) * entry[1] + entry[2];
        int at = 0;
        // Stepping past equal keys keeps such entries in the order of the source.
        while (at < cboIcon_->count() && cboIcon_->itemData(at).toLongLong() <= key)
            ++at;
        cboIcon_->insertItem(at, iconEntryText(entry), key);
    }
    // Nothing chosen yet, so that choosing the largest entry is a change.
    cboIcon_->setCurrentIndex(-1);
    fillingList_ = false;
}

void ppgSourceImage::fitPreview()
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The frame's size less 2 leaves room for its lines around the picture.
    zuImage1_->GetImageScales(width, height, 2, shape1_->width() - 2, shape1_->height() - 2);
    const QRect frame = shape1_->geometry();
    // Half the spare width goes to each side: a frame at 10, 192 wide, puts a picture of 100 at 10
    // + 46 = 56.
    const int left = frame.left() + (frame.width() - width) / 2;
    const int top = frame.top() + (frame.height() - height) / 2;
    zuImage1_->Move(tavimo::pixelsToTwips(left), tavimo::pixelsToTwips(top), tavimo::pixelsToTwips(width),
                    tavimo::pixelsToTwips(height));
    zuImage1_->show();
}

ppgSourceImage::IconEntry ppgSourceImage::chosenIconEntry() const
{
    // isHidden tells whether the list itself was hidden; isVisible would also be false while the
    // whole page is not shown.
    if (cboIcon_->isHidden())
        return {};
    const QString text = cboIcon_->currentText();
    const auto brace = text.indexOf(QLatin1Char('{'));
    // In "032x032 {8 bit, 256 colors}" the brace is at 8, so the pieces are "032", "032" and "8
    // b", read as 32, 32 and 8.
    return {numberIn(text.left(3)), numberIn(text.mid(4, 3)),
            brace < 0 ? 0 : numberIn(text.mid(brace + 1, 3))};
}

QString ppgSourceImage::chooseFile() const
{
    tavimo::FileDialogRequest request;
    request.mode = tavimo::FileDialogMode::Open;
    request.title = QStringLiteral("Select Image");
    request.filter = fileFilter(zuImage1_->GDIplusEnabled());
    // A dialog that returns no path gives an empty string, which cmdBrowseClick takes as nothing
    // chosen.
    return tavimo::services().fileDialog->choose(request).value_or(QString());
}

} // namespace tavimo
