#pragma once

#include "platform/host/HostControl.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace tavimo {

class StdFont;

// A group frame: a rectangle with rounded (or square) corners, outlined in
// FrameColor and filled with FillColor, whose top edge runs through the
// middle of a one-line caption and is interrupted behind it. Other controls
// are placed inside it as its children. It raises no events; every setter
// reports its name and draws the frame again, as does every resize.
//
// Sizes are client pixels; colours are OLE colours.
class ZuFrames : public HostControl {
    Q_OBJECT

public:
    // The caption's left margin, and how much wider than the caption the gap
    // in the top edge is.
    static constexpr int CaptionMargin = 5;
    static constexpr int GapExtra = 6;

    explicit ZuFrames(QWidget* parent = nullptr);
    ~ZuFrames() override;

    // --- Members in slot order -------------------------------------------

    std::uint32_t FrameColor() const { return frameColor_; }
    void setFrameColor(std::uint32_t oleColor);
    std::uint32_t FillColor() const { return fillColor_; }
    void setFillColor(std::uint32_t oleColor);
    // Kept and persisted; it changes nothing in the drawing.
    bool RoundedCornerTxtBox() const { return roundedCornerTxtBox_; }
    void setRoundedCornerTxtBox(bool on);
    // Corners rounded with a 10 x 10 ellipse, or square.
    bool RoundedCorner() const { return roundedCorner_; }
    void setRoundedCorner(bool on);
    // Empty for none: the outline then starts at the top row.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 left, 1 right, any other value centred.
    std::int32_t Alignment() const { return alignment_; }
    void setAlignment(std::int32_t alignment);
    // Kept and persisted; it changes nothing in the drawing.
    std::int32_t TextBoxHeight() const { return textBoxHeight_; }
    void setTextBoxHeight(std::int32_t height);
    // The caption's colour.
    std::uint32_t TextColor() const { return textColor_; }
    void setTextColor(std::uint32_t oleColor);
    // Outside the rounded corners and above the top edge; also the surface's.
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t oleColor);
    // The frame's own font object (the surface's too). Setting a font copies
    // its face name, size, bold and italic into it, nothing else.
    const std::shared_ptr<StdFont>& Font() const;
    void setFont(const StdFont& font);

    // Where the last drawing put the gap in the top edge (its row, and its
    // columns from x to x + width - 1) and the caption's rectangle; empty
    // without a caption.
    QRect captionGap() const { return gap_; }
    QRect captionRect() const { return captionRect_; }

protected:
    void onInitProperties() override;
    void onReadProperties(const PropertyBag& bag) override;
    void onWriteProperties(PropertyBag& bag) override;
    void onResize() override;

private:
    void changed(const char* propertyName);
    void CopyFont(const StdFont& font);
    void DrawFrame();

    std::uint32_t frameColor_ = 0;
    std::uint32_t backColor_ = 0x8000000F;
    std::uint32_t fillColor_ = 0x8000000F;
    bool roundedCorner_ = true;
    bool roundedCornerTxtBox_ = false;
    QString caption_;
    std::int32_t textBoxHeight_ = 22;
    std::uint32_t textColor_ = 0;
    std::int32_t alignment_ = 2;
    QRect gap_;
    QRect captionRect_;
};

} // namespace tavimo
