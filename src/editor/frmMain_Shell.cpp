// The page window's shell: its load and first activation, the canvas's size
// and picture background, the dot grid, the status clock and the page-size
// lines of the Information tab.
#include "editor/frmMain.h"

#include "dialogs/frmSetPageSize.h"
#include "editor/MainWindowLink.h"
#include "imaging/bitmap/c32bppDIB.h"
#include "main_window/Forms.h"
#include "main_window/MDIForm1.h"
#include "platform/core/AppFolders.h"
#include "platform/core/Clock.h"
#include "platform/core/IniProfile.h"
#include "platform/core/Services.h"
#include "platform/core/Twips.h"
#include "platform/core/vb.h"

#include <QAction>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace tavimo {

namespace {

// The controls' pointer codes of the four sizing arrows.
constexpr std::int16_t SizeNESW = 6;
constexpr std::int16_t SizeNS = 7;
constexpr std::int16_t SizeNWSE = 8;
constexpr std::int16_t SizeWE = 9;

// The Grid item's step: a twelfth of an inch, as "##.####" shows it.
constexpr float GridStep = 0.0833f;

constexpr int PictureBackground = 1;

// The leading characters of a number's text in the user's format.
QString leading(double value, int characters) { return QLocale().toString(value, 'g', 7).left(characters); }

// The file of a background picture; a null image when it cannot be loaded.
QImage backgroundPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    c32bppDIB picture;
    return picture.LoadPicture_File(path) ? picture.Image() : QImage();
}

} // namespace

void frmMain::Form_Load()
{
    CalendarMove.BackStyle = 0;
    PicMain->setLeft(0);
    lblQueryDel.setText(IniProfile::read(AppFolders::settingsFile(), u"Settings", u"QDeleet", u"",
                                         IniProfile::StandardBufferSize));
    PicMain->setTop(PicCentiMeter->Visible() ? 0 : PicCentiMeter->Height());

    // Each handle's pointer matches the corner or side it is placed at.
    ImgResizeLeftTop.MousePointer = SizeNWSE;
    ImgResizeLeftDown.MousePointer = SizeNWSE;
    ImgResizeRightTop.MousePointer = SizeNESW;
    ImgResizeRightDown.MousePointer = SizeNESW;
    ImgResizeCenterTop.MousePointer = SizeNS;
    ImgResizeCenterDown.MousePointer = SizeNS;
    ImgResizeCenterLeft.MousePointer = SizeWE;
    ImgResizeCenterRight.MousePointer = SizeWE;

    PCalendar1.Template().setFaselehLeft(2);
    // The page becomes the selection.
    if (!PicMain->Click.raise())
        return;
    ShowStatusDate();
    ShowPageSizeInfo();
}

void frmMain::Form_Activate()
{
    if (vb::toInteger(txtPicValue.text()).valueOr(0) > 0)
        return;
    lblObjectType.setText(QStringLiteral("Stop"));
    for (int registered = 0; registered < 2; ++registered)
        txtPicValue.setText(QString::number(vb::toInteger(txtPicValue.text()).valueOr(0) + 1));
    lblSave.setText(QStringLiteral("Saved"));
    mnuLine11->setVisible(false);
    mnuSetPicture->setVisible(false);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    for (PictureBox* canvas : {PicMain, PicTemp}) {
        canvas->setWidth(Width());
        canvas->setHeight(Height());
    }
    if (Capturing.text() == QLatin1String("1") || mainWindow().backgroundStyle() != PictureBackground)
        return;
    // Laying the background out again changes nothing in the document.
    const ChangeMarkSuspension quiet(*this);
    switch (mainWindow().backgroundOption()) {
    case 0:
        if (const QImage picture = backgroundPicture(mainWindow().backgroundPath()); !picture.isNull())
            PicMain->setPicture(picture);
        break;
    case 1:
        if (const QImage picture = backgroundPicture(mainWindow().backgroundPath()); !picture.isNull()) {
            QPainter painter(&PicMain->surface().image());
            painter.drawImage(QRect(0, 0, PicMain->width(), PicMain->height()), picture);
            PicMain->update();
        }
        break;
    case 2: {
        const QImage& tile = PicBGForm->Picture();
        const float w = std::nearbyint(PicBGForm->Width());
        const float h = std::nearbyint(PicBGForm->Height());
        if (tile.isNull() || w <= 0 || h <= 0)
            break;
        QPainter painter(&PicMain->surface().image());
        for (float x = 0; x <= PicMain->Width(); x += w)
            for (float y = 0; y <= PicMain->Height(); y += h)
                painter.drawImage(twipsToPixels(x), twipsToPixels(y), tile);
        PicMain->update();
        break;
    }
    default:
        break;
    }
}

void frmMain::DrawGrid(float GridSize)
{
    setCursor(Qt::WaitCursor);
    const float step = std::nearbyint(GridSize * TwipsPerInch);
    QImage& image = PicMain->surface().image();
    if (step > 0 && !image.isNull()) {
        const int rows = static_cast<int>(PicMain->Height() / step);
        const int columns = static_cast<int>(PicMain->Width() / step);
        for (int j = 1; j <= rows; ++j) {
            const int y = twipsToPixels(j * step);
            if (y < 0 || y >= image.height())
                continue;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int i = 1; i <= columns; ++i) {
                const int x = twipsToPixels(i * step);
                if (x >= 0 && x < image.width())
                    line[x] ^= 0x00FFFFFFu;
            }
        }
        PicMain->update();
    }
    unsetCursor();
}

void frmMain::mnuViewGrid_Click()
{
    if (mnuViewGrid->isChecked()) {
        mnuViewGrid->setChecked(false);
        PicMain->Cls();
    } else {
        mnuViewGrid->setChecked(true);
        DrawGrid(GridStep);
    }
}

// With a picture background there is no grid to draw; the background
// style's change arms this task again when the page gets a colour.
void frmMain::tmrDispalyGrid_Timer()
{
    tmrDispalyGrid.cancel();
    if (mainWindow().backgroundStyle() == PictureBackground)
        return;
    PicMain->Cls();
    if (mnuViewGrid->isChecked())
        DrawGrid(GridStep);
    else
        mnuViewGrid->setChecked(false);
}

void frmMain::TimerClock_Timer()
{
    mainWindow().setStatusPanel(
        1, QStringLiteral("Time: ") + services().clock->now().time().toString(QStringLiteral("hh:mm:ss")));
    ShowStatusDate();
}

void frmMain::ShowStatusDate()
{
    mainWindow().setStatusPanel(
        2, QStringLiteral("Date: ") + QLocale().toString(services().clock->today(), QLocale::ShortFormat));
}

void frmMain::ShowPageSizeInfo()
{
    const float ruler = PicCentiMeter->Visible() ? PicCentiMeter->Height() : 0.0f;
    const QString width = leading(frmSetPageSize::twipsToCentimetres(Width()), 4);
    const QString height = leading(frmSetPageSize::twipsToCentimetres(Height() - ruler), 4);
    mainWindow().setInfoLine(1, QStringLiteral("Paper Width: ") + width + QStringLiteral(" CentiMeter"));
    mainWindow().setInfoLine(2, QStringLiteral("Paper Height: ") + height + QStringLiteral(" CentiMeter"));
    if (Forms* forms = Forms::current(); forms != nullptr && forms->hasMainWindow())
        forms->mainWindow().placePageSizeLines();
}

} // namespace tavimo
