/*
 * Builds five framed boxes in a status bar, each with an icon label and a text label, and reads or
 * writes them by a number that starts at 1. Each access by number goes through panel(), which
 * turns the number into an array slot or nullptr, so callers need no range check. Qt's parent
 * chain owns the labels; the array only points at them.
 */
#include "main_window/StatusBarPanels.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace tavimo {

namespace {

// Widths in pixels: the clock and the date fit their texts, the selection
// and the position panels take what their writers write, the auto-save
// countdown stretches.
constexpr std::array<int, StatusBarPanels::PanelCount> MinimumWidths = {130, 140, 200, 170, 170};
constexpr std::array<int, StatusBarPanels::PanelCount> Stretches = {0, 0, 1, 0, 0};

} // namespace

StatusBarPanels::StatusBarPanels(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* box = new QFrame(this);
        box->setFrameShape(QFrame::StyledPanel);
        box->setFrameShadow(QFrame::Sunken);
        box->setMinimumWidth(MinimumWidths[i]);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(3, 0, 3, 0);
        row->setSpacing(3);
        Panel& p = panels_[i];
        p.icon = new QLabel(box);
        // The layout gives a hidden label no room, so the text starts at the left until a picture
        // arrives.
        p.icon->hide();
        p.text = new QLabel(box);
        row->addWidget(p.icon);
        row->addWidget(p.text, 1);
        // Permanent widgets stay visible while the bar shows a temporary message.
        addPermanentWidget(box, Stretches[i]);
    }
}

const StatusBarPanels::Panel* StatusBarPanels::panel(int number) const
{
    if (number < 1 || number > PanelCount)
        return nullptr;
    // Panel 1 is slot 0 and panel 5 is slot 4.
    return &panels_[static_cast<std::size_t>(number - 1)];
}

QString StatusBarPanels::panelText(int number) const
{
    const Panel* p = panel(number);
    return p ? p->text->text() : QString();
}

void StatusBarPanels::setPanelText(int number, const QString& text)
{
    if (const Panel* p = panel(number); p && p->text->text() != text)
        p->text->setText(text);
}

void StatusBarPanels::setPanelPicture(int number, const QImage& picture)
{
    if (const Panel* p = panel(number)) {
        p->icon->setPixmap(QPixmap::fromImage(picture));
        // A null picture therefore removes the icon.
        p->icon->setVisible(!picture.isNull());
    }
}

bool StatusBarPanels::hasPanelPicture(int number) const
{
    const Panel* p = panel(number);
    return p && !p->icon->pixmap().isNull();
}

} // namespace tavimo
