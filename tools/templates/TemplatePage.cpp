/*
 * Builds template documents by driving the editor's own page form from code, and turns saved
 * documents back into pictures. The constructor starts a new page; the adding methods run the
 * form's menu handlers, look up the object just created and place it; write() then saves the page.
 * Separately, renderDocument() loads a file into a fresh form and paints it, and preview() shrinks
 * such a picture to a thumbnail. Positions and sizes of objects are in twips, 15 to the pixel.
 */
#include "TemplatePage.h"

#include "editor/GalleryPaths.h"
#include "page_objects/calendar/PCalendar.h"
#include "page_objects/picture/ZuImage.h"
#include "page_objects/plain_text/LabelAngle.h"
#include "page_objects/shape/ZuShape.h"
#include "page_objects/special_text/Label.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"
#include "platform/core/TaskQueue.h"
#include "platform/gui/StdFont.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace templates {

using tavimo::ObjectKind;

namespace {

// Twips on the 15-twip pixel grid.
int onGrid(int twips) { return (twips + 7) / 15 * 15; }

// The kind's counter holds the index of the newest object as text, so this must be read right
// after the menu handler that adds one.
int lastIndex(tavimo::frmMain& page, ObjectKind kind) { return page.counterOf(kind).text().toInt(); }

// Every message the page shows goes to the console: a template must load
// without one.
class ConsoleMessages final : public tavimo::MessageBoxService {
public:
    // Answers at once with the default, so loading never waits for a user. The count lets
    // renderDocument() reject a document that raised a message.
    tavimo::MessageAnswer show(const tavimo::MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        ++shown;
        return tavimo::defaultAnswer(request);
    }
    int shown = 0;
};

} // namespace

TemplatePage::TemplatePage(const QString& programFolder, Paper paper)
    : programFolder_(programFolder), page_(std::make_unique<tavimo::frmMain>(store_))
{
    page_->setMainWindow(&link_);
    // The queue is emptied before the size is set, so that work queued by the new page is done by
    // then.
    page_->TmrNewPage_Timer();
    tavimo::TaskQueue::application().runAll();
    page_->setWidth(static_cast<float>(paper.width));
    // A ruler that is not hidden takes 375 twips, or 25 pixels, on top of the paper's height.
    // isHidden() is asked because isVisible() would also be false while the window itself is not
    // shown.
    page_->setHeight(static_cast<float>(paper.height) + (page_->PicCentiMeter->isHidden() ? 0 : 375));
}

void TemplatePage::colourBackground(std::uint32_t colour)
{
    link_.setBackgroundStyle(0);
    page_->PicMain->setBackColor(colour);
}

void TemplatePage::pictureBackground(const QString& key)
{
    link_.setBackgroundStyle(1);
    link_.setBackgroundPath(tavimo::GalleryPaths::ResolveGalleryPath(key, programFolder_));
}

// The text is stored twice under the same index, in txtBackUp and in the label, and both must
// agree. Automatic sizing is switched off before the given size is applied. onGrid() rounds each
// value to the nearest pixel: 100 becomes 105, 97 becomes 90.
tavimo::Label& TemplatePage::specialText(const QString& text, int left, int top, int width, int height)
{
    page_->mnuAddText_Click();
    const int n = lastIndex(*page_, ObjectKind::Label);
    tavimo::Label& label = *page_->Label1(n);
    page_->txtBackUp.setText(n, text);
    label.setText(text);
    label.setAutoSize(false);
    label.Move(onGrid(left), onGrid(top), onGrid(width), onGrid(height));
    return label;
}

tavimo::LabelAngle& TemplatePage::normalText(const QString& caption, int left, int top, int width, int height)
{
    page_->mnuAddTextClassic_Click();
    tavimo::LabelAngle& text = *page_->LabelClassic(lastIndex(*page_, ObjectKind::LabelClassic));
    text.setAutoSize(false);
    text.setBackStyle(0);
    text.setCaption(caption);
    text.Move(onGrid(left), onGrid(top), onGrid(width), onGrid(height));
    return text;
}

// A file that fails to load is only reported on the console: the object stays on the page and its
// address is still recorded.
tavimo::ZuImage& TemplatePage::picture(const QString& key, int left, int top, int width, int height)
{
    page_->mnuAddPic_Click();
    const int n = lastIndex(*page_, ObjectKind::Pic);
    tavimo::ZuImage& picture = *page_->ZuImage(n);
    const QString file = tavimo::GalleryPaths::ResolveGalleryPath(key, programFolder_);
    if (!picture.LoadImage_FromFile(file))
        std::fprintf(stderr, "no picture for %s\n", qPrintable(key));
    page_->setPicAddress(n, file);
    picture.setAutoSize(false);
    picture.setScaleMethod(0);
    picture.Move(onGrid(left), onGrid(top), onGrid(width), onGrid(height));
    return picture;
}

// The page colour is copied at the time of the call, so colourBackground() has to come first; a
// later change does not reach existing shapes.
tavimo::ZuShape& TemplatePage::shape(int outline, int left, int top, int width, int height)
{
    page_->mnuAddShape_Click();
    tavimo::ZuShape& shape = *page_->ZuShape1(lastIndex(*page_, ObjectKind::Shape));
    shape.setShape(static_cast<std::int16_t>(outline));
    // The corners outside a round outline show the page.
    shape.setBGColor(page_->PicMain->BackColor());
    shape.Move(onGrid(left), onGrid(top), onGrid(width), onGrid(height));
    return shape;
}

tavimo::PCalendar& TemplatePage::calendar(int month, int left, int top, int width, int height,
                                          const std::function<void(tavimo::PCalendar&)>& style)
{
    page_->mnuAddCalendar_Click();
    tavimo::PCalendar& calendar = *page_->PCalendar1(lastIndex(*page_, ObjectKind::Calendar));
    calendar.setYearChange(QStringLiteral("2027"));
    calendar.setMontchChange(QString::number(month));
    // No logo: the file names only the gallery's pictures.
    calendar.setPictop(QString());
    if (style)
        style(calendar);
    // Laid out with its new fonts and gaps before it measures itself.
    calendar.setMontchChange(QString::number(month));
    // Its own measure of the grid runs short at large sizes, so the grid is
    // measured as painted: laid out over the whole cell, then cut to what
    // it painted, with its left margin on the right as well.
    calendar.setBorder(QStringLiteral("0"));
    // The border is off while measuring, since a frame along the edge would count as painted and
    // stretch the result to the whole cell.
    calendar.Move(onGrid(left), onGrid(top), onGrid(width), onGrid(height));
    calendar.Refresh();
    const QSize cell = calendar.size();
    QImage painted(cell, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    calendar.render(&painted);
    // The bottom right pixel serves as the background colour, which holds only while the grid
    // leaves that corner free. The scan then finds the last column and row that differ from it.
    const QRgb blank = painted.pixel(cell.width() - 1, cell.height() - 1);
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (painted.pixel(x, y) != blank) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    // right is a zero-based index, so + 21 means the painted width plus 20 pixels, and + 11 leaves
    // 10 below. A right of 379 gives 400 * 15 = 6000 twips; in a cell 6300 wide the calendar then
    // moves in by 150. If nothing was painted, the result is 315 x 165.
    const int needWidth = (right + 21) * 15;
    const int needHeight = (bottom + 11) * 15;
    const int w = std::min(needWidth, onGrid(width));
    const int h = std::min(needHeight, onGrid(height));
    // Only a warning: the calendar is still placed, cut to its cell. Paint in the last column or
    // row counts too, as the grid may go on beyond it.
    if (w < needWidth || h < needHeight || right + 1 >= cell.width() || bottom + 1 >= cell.height())
        std::fprintf(stderr, "calendar %d needs %d x %d twips, its cell is %d x %d\n", month, needWidth,
                     needHeight, width, height);
    calendar.setBorder(QStringLiteral("1"));
    calendar.Move(onGrid(left + (width - w) / 2), onGrid(top + (height - h) / 2), w, h);
    calendar.Refresh();
    return calendar;
}

// Replaces the word and number colours, so a caller who wants others must set them afterwards. The
// calendar keeps its size; nothing is measured again.
void TemplatePage::applyBands(tavimo::PCalendar& calendar, const Bands& bands, const QString& programFolder)
{
    using tavimo::GalleryPaths::ResolveGalleryPath;
    calendar.setPictureTemplate1(ResolveGalleryPath(QLatin1String(bands.top), programFolder));
    calendar.setPictureTemplate2(ResolveGalleryPath(QLatin1String(bands.bottom), programFolder));
    calendar.setShowTemplate(QStringLiteral("1"));
    calendar.setForeColorWord(0);
    calendar.setForeColorNumber(bands.numbers);
    calendar.setForeColorJomNum(bands.numbers);
    calendar.setTemplate(QLatin1String(bands.preset));
    calendar.Refresh();
}

bool TemplatePage::write(const QString& file)
{
    // WriteDocument() takes no path; the target travels through the form's dialog object.
    page_->cd.FileName = file;
    return page_->WriteDocument() == tavimo::DocumentWriter::Error::None;
}

// Returns a null image if loading raised any message, so callers must check for that. The console
// service is installed before the form exists and removed only after the inner block has destroyed
// it.
QImage renderDocument(const QString& file)
{
    ConsoleMessages messages;
    const tavimo::Services before
        = tavimo::installServices({&messages, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    tavimo::SpecialTextStore store;
    PanelLink link;
    QImage image;
    {
        tavimo::frmMain page(store);
        page.setMainWindow(&link);
        page.LstZOrder.Clear();
        // post() only queues: the new page comes first, then the loading, and both run in
        // runAll(), by which time the file name is set.
        page.TmrNewPage.post();
        page.cd.FileName = file;
        page.tmrLoadingInWizardPage.post();
        tavimo::TaskQueue::application().runAll();
        // Gives PicMain the full paper size, because the image takes its dimensions from it.
        page.PicMain->Move(0, 0, page.Width(), page.paperHeight());
        image = QImage(page.PicMain->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        page.PicMain->render(&image, QPoint(), QRegion(),
                             QWidget::DrawWindowBackground | QWidget::DrawChildren);
        // Runs whatever painting has queued while the form is still alive.
        tavimo::TaskQueue::application().runAll();
    }
    tavimo::restoreServices(before);
    return messages.shown == 0 ? image : QImage();
}

// The page fits into 149 x 141 and is centred: a square one becomes 141 x 141 at (10, 6). The
// shadow is drawn first, so that the picture covers all but its right and bottom edges.
QImage preview(const QImage& page)
{
    constexpr int Width = 161;
    constexpr int Height = 153;
    constexpr int Margin = 6;
    QImage thumbnail(Width, Height, QImage::Format_RGB32);
    thumbnail.fill(QColor(0xF5, 0xF5, 0xF5));
    const QImage scaled
        = page.scaled(Width - 2 * Margin, Height - 2 * Margin, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPoint at((Width - scaled.width()) / 2, (Height - scaled.height()) / 2);
    QPainter painter(&thumbnail);
    painter.fillRect(QRect(at + QPoint(2, 2), scaled.size()), QColor(0xC8, 0xC8, 0xC8));
    painter.drawImage(at, scaled);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    // The frame lies one pixel outside the picture: an outline of a QRect reaches one pixel past
    // its size, hence + 1 and not + 2.
    painter.drawRect(QRect(at - QPoint(1, 1), scaled.size() + QSize(1, 1)));
    return thumbnail;
}

} // namespace templates
