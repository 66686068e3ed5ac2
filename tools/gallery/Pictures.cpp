// The pictures of Gallery/Pic (the default picture, the logo and the two
// header pictures of the settings dialog) and the pictures that the windows
// keep compiled in (ui/): splash, about box, tip, and the wizard's icons and
// scroll buttons. Each ui/ picture is named after the window and control
// that show it.
#include "Draw.h"
#include "Families.h"
#include "Motifs.h"
#include "Output.h"

#include <QFontMetricsF>

namespace tavimo::gallery {
namespace {

const QColor Backdrop(0xF5, 0xF5, 0xF5); // &HF5F5F5 of the tip and about windows
const QColor Bar(0xEB, 0xEB, 0xEB);      // &HEBEBEB
// &HCF3603, the caption colour of the settings dialog's frames: blue.
const QColor Caption(0x03, 0x36, 0xCF);

QImage defaultPicture()
{
    // The size of every new picture object: 160 x 120 pixels.
    QImage image = transparent(160, 120);
    QPainter p(&image);
    prepare(p);
    calendarEmblem(p, QRectF(22, 2, 116, 116));
    return image;
}

QImage logo()
{
    QImage image = transparent(320, 120);
    QPainter p(&image);
    prepare(p);
    calendarEmblem(p, QRectF(6, 10, 100, 100));
    const QString name = QStringLiteral("KAVENORIX");
    p.setFont(fitted(Sans, 36, true, name, 196));
    p.setPen(EmblemInk);
    p.drawText(QRectF(114, 30, 200, 46), Qt::AlignLeft | Qt::AlignVCenter, name);
    flat(p, rect(QRectF(116, 80, QFontMetricsF(p.font()).horizontalAdvance(name) - 4, 4), 2), EmblemRed);
    return image;
}

// The header strip: two tab shapes on a light strip; the active one is
// lighter and carries a line of the caption colour. The titles are labels
// of the dialog laid over it.
QImage settingsHeader(int active)
{
    QImage image = filled(385, 24, QColor(236, 238, 242));
    QPainter p(&image);
    prepare(p);
    p.fillRect(image.rect(), vertical(QRectF(image.rect()), QColor(244, 245, 248), QColor(226, 229, 235)));
    const QRectF tabs[2] = {QRectF(1.5, 2.5, 127, 22), QRectF(130.5, 2.5, 127, 22)};
    for (int i = 0; i < 2; ++i) {
        if (i == active)
            continue;
        QPainterPath tab = rect(tabs[i], 5);
        p.setPen(QPen(QColor(184, 190, 202), 1));
        p.setBrush(vertical(tabs[i], QColor(232, 235, 240), QColor(214, 218, 226)));
        p.drawPath(tab);
    }
    p.setPen(QPen(QColor(184, 190, 202), 1));
    p.drawLine(QPointF(0, 23.5), QPointF(385, 23.5));
    QPainterPath tab = rect(tabs[active].adjusted(0, -1.5, 0, 4), 5);
    p.setPen(QPen(QColor(170, 178, 192), 1));
    p.setBrush(vertical(tabs[active], QColor(255, 255, 255), QColor(248, 249, 252)));
    p.drawPath(tab);
    flat(p, rect(QRectF(tabs[active].left() + 3, 1.5, tabs[active].width() - 6, 2.5), 1.2), Caption);
    return image;
}

QImage splash()
{
    // 527 x 233, the window's size; the progress bar covers y 203 to 228.
    QImage image = filled(527, 233, Qt::white);
    QPainter p(&image);
    prepare(p);
    QLinearGradient wash(0, 0, 527, 0);
    wash.setColorAt(0, QColor(234, 242, 252));
    wash.setColorAt(0.55, QColor(255, 255, 255));
    p.fillRect(QRectF(0, 0, 527, 200), wash);
    calendarEmblem(p, QRectF(34, 22, 156, 156));
    p.setPen(EmblemInk);
    const QString title = QStringLiteral("Muralo Maker");
    p.setFont(fitted(Sans, 40, true, title, 290));
    p.drawText(QRectF(212, 52, 300, 56), Qt::AlignLeft | Qt::AlignVCenter, title);
    const QColor days[]
        = {EmblemRed, QColor(250, 190, 60), QColor(96, 170, 96), QColor(80, 150, 220), QColor(150, 110, 200)};
    for (int i = 0; i < 5; ++i)
        flat(p, rect(QRectF(215 + i * 22, 118, 16, 16), 3), days[i]);
    p.setPen(QColor(110, 116, 130));
    p.setFont(face(Sans, 20));
    p.drawText(QRectF(332, 110, 180, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("V1.3"));
    return image;
}

QImage about()
{
    // 522 x 351: the product's picture and its line above the rule at 216,
    // plain below it, the bar at the bottom.
    QImage image = filled(522, 351, Backdrop);
    QPainter p(&image);
    prepare(p);
    const QRectF top(0, 0, 522, 216);
    p.fillRect(top, vertical(top, QColor(226, 236, 250), Backdrop));
    calendarEmblem(p, QRectF(30, 26, 164, 164));
    p.setPen(EmblemInk);
    const QString title = QStringLiteral("Muralo Maker V1.3");
    p.setFont(fitted(Sans, 30, true, title, 290));
    p.drawText(QRectF(214, 70, 300, 44), Qt::AlignLeft | Qt::AlignVCenter, title);
    flat(p, rect(QRectF(216, 122, 150, 4), 2), EmblemRed);
    p.fillRect(QRectF(0, 313, 522, 38), Bar);
    return image;
}

QImage tipBulb()
{
    QImage image = transparent(64, 64);
    QPainter p(&image);
    prepare(p);
    const QPointF c(32, 25);
    for (int i = 0; i < 7; ++i) {
        const double a = -180 + i * 30;
        line(p, polygon({polar(c, 21, a), polar(c, 27, a)}), QColor(246, 186, 40), 2.4);
    }
    QPainterPath glass;
    glass.moveTo(25, 44);
    glass.cubicTo(24, 36, 15, 33, 15, 24);
    glass.cubicTo(15, 14, 23, 8, 32, 8);
    glass.cubicTo(41, 8, 49, 14, 49, 24);
    glass.cubicTo(49, 33, 40, 36, 39, 44);
    glass.closeSubpath();
    ink(p, glass, QColor(255, 214, 70), 1.6);
    gloss(p, QRectF(20, 11, 12, 14), 170);
    line(p, polygon({{28, 44}, {29, 32}, {32, 35}, {35, 32}, {36, 44}}), QColor(210, 140, 30), 1.4);
    for (int k = 0; k < 3; ++k)
        ink(p, rect(QRectF(25, 45 + k * 4.2, 14, 4), 1.8), QColor(170, 176, 190), 1.2);
    ink(p, rect(QRectF(28.5, 57, 7, 4), 2), QColor(110, 116, 130), 1);
    return image;
}

QImage wizardBlankPage()
{
    QImage image = transparent(32, 32);
    QPainter p(&image);
    prepare(p);
    QPainterPath sheet = polygon({{7, 2.5}, {20, 2.5}, {26, 8.5}, {26, 29.5}, {7, 29.5}});
    ink(p, sheet, QColor(255, 255, 255), 1.2);
    ink(p, polygon({{20, 2.5}, {20, 8.5}, {26, 8.5}}), QColor(214, 220, 230), 1);
    flat(p, rect(QRectF(15, 12, 3, 11)), QColor(90, 170, 90));
    flat(p, rect(QRectF(11, 16, 11, 3)), QColor(90, 170, 90));
    return image;
}

QImage wizardOpenFolder()
{
    QImage image = transparent(32, 32);
    QPainter p(&image);
    prepare(p);
    ink(p, polygon({{3, 7}, {11, 7}, {14, 10}, {27, 10}, {27, 26}, {3, 26}}), QColor(232, 176, 60), 1.2);
    ink(p, polygon({{8, 5}, {24, 5}, {24, 20}, {8, 20}}), QColor(255, 255, 255), 1);
    for (int k = 0; k < 3; ++k)
        flat(p, rect(QRectF(11, 9 + k * 3.5, 10, 1.5)), QColor(170, 180, 196));
    ink(p, polygon({{6, 14}, {30, 14}, {26, 27}, {2.5, 27}}), QColor(250, 204, 90), 1.2);
    return image;
}

QImage wizardGallery()
{
    QImage image = transparent(32, 32);
    QPainter p(&image);
    prepare(p);
    const QColor tops[] = {EmblemRed, QColor(80, 150, 220), QColor(96, 170, 96), QColor(150, 110, 200)};
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(2.5 + (i % 2) * 15, 2.5 + (i / 2) * 15, 12, 12);
        ink(p, rect(cell, 2), QColor(255, 255, 255), 1);
        flat(p, rect(QRectF(cell.left() + 1, cell.top() + 1, cell.width() - 2, 3.5), 1), tops[i]);
        for (int k = 0; k < 3; ++k)
            flat(p, rect(QRectF(cell.left() + 2 + k * 3, cell.top() + 7, 2, 2)), QColor(170, 180, 196));
    }
    return image;
}

QImage scrollArrow(bool right)
{
    QImage image = transparent(16, 16);
    QPainter p(&image);
    prepare(p);
    QPainterPath arrow = roundedPolygon({{5, 2.5}, {12.5, 8}, {5, 13.5}}, 1.5);
    if (!right)
        arrow = mirroredX(arrow, 8);
    ink(p, arrow, QColor(70, 110, 180), 1.2);
    return image;
}

// The Qt resource list of the pictures the windows compile in, under
// ":/ui/": everything written into ui/ so far, the settings dialog's first
// header (the same picture as Settings-view.jpg) and the window's icon (the
// program's icon).
QByteArray resourceList(const Output& out)
{
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/ui\">\n";
    QStringList files;
    for (const QString& path : out.paths())
        if (path.startsWith(QLatin1String("ui/")))
            files << path.mid(3);
    files.sort();
    for (const QString& file : files)
        qrc += "  <file>" + file.toUtf8() + "</file>\n";
    qrc += "  <file alias=\"frmOptions-PicTab.jpg\">../Gallery/Pic/Settings-view.jpg</file>\n";
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        qrc += QStringLiteral(
                   "  <file "
                   "alias=\"MDIForm1-%1.png\">../desktop/icons/hicolor/%1x%1/apps/tavimo.png</file>\n")
                   .arg(size)
                   .toUtf8();
    qrc += "</qresource>\n</RCC>\n";
    return qrc;
}

} // namespace

void writePictures(Output& out)
{
    out.png(QStringLiteral("Gallery/Pic/KAVENORIX.png"), defaultPicture(), "pictures");
    out.png(QStringLiteral("Gallery/Pic/KAVENORIX-Logo.png"), logo(), "pictures");
    out.jpeg(QStringLiteral("Gallery/Pic/Settings-view.jpg"), settingsHeader(0), 95, "settings-headers");
    out.jpeg(QStringLiteral("Gallery/Pic/Settings-Time.jpg"), settingsHeader(1), 95, "settings-headers");
    out.png(QStringLiteral("ui/frmSplash.png"), splash(), "windows");
    out.png(QStringLiteral("ui/frmAbout.png"), about(), "windows");
    out.png(QStringLiteral("ui/frmTip-ZuImage1.png"), tipBulb(), "window-icons");
    out.png(QStringLiteral("ui/frmWizard-ZuImage1-0.png"), wizardBlankPage(), "window-icons");
    out.png(QStringLiteral("ui/frmWizard-ZuImage1-1.png"), wizardOpenFolder(), "window-icons");
    out.png(QStringLiteral("ui/frmWizard-ZuImage1-2.png"), wizardGallery(), "window-icons");
    out.png(QStringLiteral("ui/frmWizard-cmdPre.png"), scrollArrow(false), "window-icons");
    out.png(QStringLiteral("ui/frmWizard-cmdNext.png"), scrollArrow(true), "window-icons");
    out.text(QStringLiteral("ui/ui.qrc"), resourceList(out));
}

} // namespace tavimo::gallery
