#pragma once

#include <QPainter>
#include <QRectF>

// The program's own motifs, shared by its logo, its windows and its icons.
namespace tavimo::gallery {

// A wall-calendar page with rings, a red header, a small landscape and a row
// of days, fitted into the square r. Below about 40 pixels it draws fewer
// details so that it stays readable.
void calendarEmblem(QPainter& p, const QRectF& r);

// A round clock face, hands at ten past ten, fitted into the square r.
void clockEmblem(QPainter& p, const QRectF& r);

// The palette of the motifs.
extern const QColor EmblemRed;
extern const QColor EmblemInk;

} // namespace tavimo::gallery
