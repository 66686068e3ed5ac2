/*
 * Builds a self-painted button behind a plain QWidget pointer, so callers depend on create alone.
 * A left press arms it, and the release decides whether the callback runs.
 */
#include "widgets/color_picker/MoreColorButton.h"

#include "platform/core/FontDescription.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/TextEngine.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace tavimo::MoreColorButton {

namespace {

// A plain flat dialog button: face, outline and caption, clicked by a left
// press and release inside it.
class PlainButton final : public QWidget {
public:
    PlainButton(QWidget* parent, std::function<void()> onClick)
        : QWidget(parent), onClick_(std::move(onClick))
    {
        FontDescription font;
        font.name = QStringLiteral("Tahoma");
        setFont(StdFont::toQFont(font));
        setMouseTracking(true);
        // Qt no longer clears the background, so paintEvent has to cover the whole widget, which
        // its first fill does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x70, 0x70, 0x70));
        // Inset by one pixel on each side, which leaves the darker fill visible as the outline.
        painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0xE3, 0xE3, 0xE3));
        painter.setPen(Qt::black);
        const QString caption = QString::fromLatin1(Caption);
        const int top = (height() - TextEngine::lineHeight(font())) / 2;
        TextEngine::drawText(painter, font(), caption, QRect(0, top, width(), height() - top),
                             {TextEngine::Align::Center, false});
    }

    void mousePressEvent(QMouseEvent* event) override { pressed_ = event->button() == Qt::LeftButton; }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool clicks = pressed_ && event->button() == Qt::LeftButton
            && rect().contains(event->position().toPoint());
        // Cleared before the callback, so a click handler that brings further mouse events starts
        // from the released state. A release outside the button also disarms it.
        pressed_ = false;
        if (clicks)
            onClick_();
    }

private:
    std::function<void()> onClick_;
    bool pressed_ = false;
};

} // namespace

QWidget* create(QWidget* panel, const QRect& geometry, std::function<void()> onClick)
{
    // The panel becomes the Qt parent and deletes the button with itself. A child added to an
    // already visible panel stays hidden until it is shown.
    auto* button = new PlainButton(panel, std::move(onClick));
    button->setGeometry(geometry);
    return button;
}

} // namespace tavimo::MoreColorButton
