#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QScrollBar;

namespace tavimo {

class ColorBox;
class kwbutton;

// The colour chooser's drop-down panel (picList): a frameless tool window
// owned by the chooser's form, that takes no focus and stays on top. It holds
// the 48 swatches (Picture1), the preview (ColorPreview), the "More Color..."
// button (cmdColorPicker) and the list's scroll bar (scrollI). Beneath them it
// shows its persistent drawing, which the chooser paints (frame, list rows),
// and the two frames that mark swatches: the hover frame (Shape1) and the
// selection frame (Shape2), of which only the rim around a swatch is seen.
//
// The panel only reports what the pointer does; the chooser decides. Every
// report may close the panel or destroy the chooser, the panel with it.
class ColorPickerPanel : public QWidget {
public:
    struct Swatch {
        int index;           // the swatch's number in the control array
        std::uint32_t color; // 0x00BBGGRR
    };
    static constexpr int Columns = 8;
    static constexpr int Rows = 6;
    static constexpr int Width = 142;        // pixels (2130 twips)
    static constexpr int SwatchHeight = 134; // pixels (2010 twips), with no list items

    // Row by row, left to right.
    static const std::array<Swatch, Columns * Rows>& palette();
    // The colour of the swatch with that number; nothing for the numbers
    // the palette skips (6, 13, 22, 31, 40, 47) and for others past 53.
    static std::optional<std::uint32_t> swatchColor(int index);

    explicit ColorPickerPanel(QWidget* owner);

    // The drawing beneath the parts, the panel's size; call update() after.
    QImage& image() { return image_; }
    // Clears the drawing to the back colour.
    void clear();
    std::uint32_t backColor() const { return backColor_; }
    void setBackColor(std::uint32_t oleColor);

    // The swatches, the preview and the button; hidden while the panel
    // shows list rows, which they would cover.
    void setColorPartsVisible(bool on);

    ColorBox* swatch(int index) const;
    ColorBox* preview() const { return preview_; }
    kwbutton* moreColorButton() const { return button_; }
    QScrollBar* scrollBar() const { return scroll_; }

    // Shape1: a 16-pixel square with a black rim, drawn at topLeft.
    void showHoverFrame(QPoint topLeft);
    void hideHoverFrame();
    bool hoverFrameVisible() const { return hoverVisible_; }
    QPoint hoverFramePos() const { return hoverPos_; }
    // Shape2: a 17-pixel square, a 0x404040 rim two pixels wide around an
    // opaque black inside. Moving it leaves its visibility as it is.
    void moveSelectionFrame(QPoint topLeft);
    void setSelectionFrameVisible(bool on);
    bool selectionFrameVisible() const { return selectionVisible_; }
    QPoint selectionFramePos() const { return selectionPos_; }

    // What the pointer did. Swatches by their number.
    std::function<void(int)> swatchHovered;
    std::function<void(int)> swatchPressed;
    std::function<void(int)> swatchReleased; // after a press on it, wherever the release is
    std::function<void()> partHovered;       // over the background, the preview or the button
    std::function<void()> previewReleased;   // after a press on it
    std::function<void()> clicked;           // press and release on the background
    std::function<void()> moreColorClicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The swatch number of a part, or -1.
    int swatchNumber(const QObject* part) const;

    std::array<ColorBox*, Columns * Rows> swatches_{};
    ColorBox* preview_ = nullptr;
    kwbutton* button_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QImage image_;
    std::uint32_t backColor_ = 0xFFFFFF;
    // Both frames start outside the visible part of the panel.
    QPoint hoverPos_{-100, -100};
    QPoint selectionPos_{-100, -100};
    bool hoverVisible_ = false;
    bool selectionVisible_ = true;
    const QObject* pressedPart_ = nullptr;
    bool pressedBackground_ = false;
};

} // namespace tavimo
