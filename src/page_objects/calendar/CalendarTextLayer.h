#pragma once

#include "platform/core/FontDescription.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

namespace tavimo {

class CalendarLabel;

// The topmost child of a calendar, over its pictures and bands: it draws the
// calendar's texts and its selection frame, and takes no mouse input (the
// calendar beneath decides what a point over a text means).
//
// The texts are drawn once into a picture that later repaints only show, until
// a label changes; the frame is drawn in invert mode over whatever lies
// beneath, at every repaint. The layer also measures the labels' texts with
// the same text engine that draws them, remembering the sizes of the texts
// met in each font, for every calendar at once.
class CalendarTextLayer : public QWidget {
public:
    explicit CalendarTextLayer(QWidget* calendar);
    ~CalendarTextLayer() override;

    // The size a label's text takes (see CalendarLabel::width()).
    QSize measure(const FontDescription& description, const QFont& font, const QString& text);

    // A one-pixel outline over the whole layer, inverting what lies beneath.
    bool frameShown() const { return frameShown_; }
    void setFrameShown(bool on);

    // What the texts drew at the last repaint (premultiplied ARGB, the
    // layer's size at its device pixel ratio); for tests and the benchmark.
    const QImage& drawnTexts() const { return texts_; }

private:
    friend class CalendarLabel;
    void addLabel(const CalendarLabel* label);
    void removeLabel(const CalendarLabel* label);
    void labelChanged();

    void paintEvent(QPaintEvent* event) override;
    void redrawTexts(qreal ratio);

    std::vector<const CalendarLabel*> labels_;
    QImage texts_;
    bool textsDirty_ = true;
    bool frameShown_ = false;
};

} // namespace tavimo
