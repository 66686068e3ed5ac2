#pragma once

class QWidget;

// Places the windows' plain widgets in twips of their container, as the
// controls are placed (HostControl): a write takes the nearest pixel, a read
// gives whole pixels times 15.
namespace tavimo::Placement {

void move(QWidget& widget, float left, float top);
void move(QWidget& widget, float left, float top, float width, float height);
void resize(QWidget& widget, float width, float height);
void setWidth(QWidget& widget, float width);
void setHeight(QWidget& widget, float height);

float left(const QWidget& widget);
float top(const QWidget& widget);
float width(const QWidget& widget);
float height(const QWidget& widget);

// The client size of a window whose outer size (border and caption
// included, as the layouts give it) is width x height twips, for a fixed
// dialog border.
void setDialogSize(QWidget& window, float width, float height);

} // namespace tavimo::Placement
