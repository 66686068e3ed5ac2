#pragma once

#include <QStatusBar>
#include <QString>

#include <array>

class QImage;
class QLabel;

namespace tavimo {

// The main window's status bar: five panels, numbered from 1, each an icon
// and a text. A write of the text a panel shows already changes nothing, so
// the clock may write every millisecond.
class StatusBarPanels : public QStatusBar {
    Q_OBJECT

public:
    static constexpr int PanelCount = 5;

    explicit StatusBarPanels(QWidget* parent = nullptr);

    // Panel 1 ... 5; other numbers read "" and write nothing.
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    void setPanelPicture(int panel, const QImage& picture);
    bool hasPanelPicture(int panel) const;

private:
    struct Panel {
        QLabel* icon = nullptr;
        QLabel* text = nullptr;
    };
    const Panel* panel(int number) const;

    std::array<Panel, PanelCount> panels_;
};

} // namespace tavimo
