// Contact sheets: every picture of one sheet side by side, at its own size
// or shrunk to the cell, on a checkerboard where it is transparent, with its
// file name under it.
#include "Draw.h"
#include "Families.h"
#include "Output.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace tavimo::gallery {
namespace {

constexpr int MaxCell = 300;
constexpr int MaxSheetWidth = 1500;
constexpr int Gap = 14;
constexpr int LabelHeight = 18;

// The squares are counted from r's own corner, so the pattern starts white in each cell. The clip
// cuts the last squares where r is no multiple of 8.
void checkerboard(QPainter& p, const QRect& r)
{
    const int step = 8;
    p.save();
    p.setClipRect(r);
    for (int y = r.top(); y < r.bottom(); y += step)
        for (int x = r.left(); x < r.right(); x += step)
            p.fillRect(QRect(x, y, step, step),
                       ((x - r.left()) / step + (y - r.top()) / step) % 2 ? QColor(226, 226, 226)
                                                                          : Qt::white);
    p.restore();
}

} // namespace

bool writeSheets(const Output& out, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const auto& [name, shown] : out.sheets()) {
        // All cells of a sheet share the largest width and the largest height, which may come from
        // different pictures, and one scale, so relative sizes stay true.
        int cellW = 0, cellH = 0;
        for (const Output::Shown& s : shown) {
            cellW = std::max(cellW, s.image.width());
            cellH = std::max(cellH, s.image.height());
        }
        // Small pictures are shown four times enlarged, pixel for pixel.
        const double scale
            = std::max(cellW, cellH) <= 64 ? 4.0 : std::min(1.0, double(MaxCell) / std::max(cellW, cellH));
        // With six pictures of at most 64 x 64 the scale is 4 and w is 256: 1486 / 270 gives 5
        // columns, and (6 + 4) / 5 gives 2 rows. The lower bound of 1 keeps the division for rows
        // valid.
        const int w = int(std::ceil(cellW * scale)), h = int(std::ceil(cellH * scale));
        const int columns = std::max(1, std::min(int(shown.size()), (MaxSheetWidth - Gap) / (w + Gap)));
        const int rows = int((shown.size() + std::size_t(columns) - 1) / std::size_t(columns));
        QImage sheet
            = filled(Gap + columns * (w + Gap), Gap + rows * (h + LabelHeight + Gap), QColor(250, 250, 250));
        QPainter p(&sheet);
        prepare(p);
        p.setFont(face(Sans, 11));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QImage& image = shown[i].image;
            const int col = int(i) % columns, row = int(i) / columns;
            const QSize size = (QSizeF(image.size()) * scale).toSize();
            const QRect cell(Gap + col * (w + Gap), Gap + row * (h + LabelHeight + Gap), w, h);
            // Centres a picture smaller than the cell: 16 pixels wide at scale 4 is 64, which
            // leaves 96 on either side of 256.
            const QRect at(cell.left() + (w - size.width()) / 2, cell.top() + (h - size.height()) / 2,
                           size.width(), size.height());
            checkerboard(p, at);
            // Smoothing is for shrinking only; enlarged pictures must keep hard pixel edges.
            p.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
            p.drawImage(at, image);
            p.setPen(QColor(60, 60, 60));
            p.drawText(QRect(cell.left(), cell.bottom() + 2, w, LabelHeight), Qt::AlignHCenter | Qt::AlignTop,
                       shown[i].name);
        }
        // The painter has to let go of the image before it is saved.
        p.end();
        QString file = name;
        file.replace(u' ', u'-');
        if (!sheet.save(folder + u'/' + file + QStringLiteral(".png")))
            return false;
    }
    return true;
}

} // namespace tavimo::gallery
