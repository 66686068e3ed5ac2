#pragma once

#include "imaging/bitmap/StdPicture.h"
#include "platform/host/HostControl.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace tavimo {

class DrawSurface;
class StdFont;

// A rounded progress bar: a two-band gradient track, a two-band gradient bar
// over it whose length follows Value (from the left, or from the top when
// vertical), a rounded outline and an optional text with an effect. Ten
// colour themes; theme 10 derives its colours from two custom colours. It
// raises no events and redraws (into its surface's persistent image) only
// when a property is written or it is resized.
//
// Min < Max always holds, with Min never below 0 and Value between them.
// Sizes are client pixels; colours are OLE colours.
//
// Aspects: ProgressBar.cpp (properties, property bag), ProgressBar_Paint.cpp
// (themes, drawing, text).
class ProgressBar : public HostControl {
    Q_OBJECT

public:
    static constexpr std::int32_t CustomTheme = 10;

    explicit ProgressBar(QWidget* parent = nullptr);
    ~ProgressBar() override;

    // --- Members in slot order. Every setter reports its name and redraws,
    // unless it says otherwise. -------------------------------------------

    // Lowered to Max, then raised to Min.
    std::int32_t Value() const { return value_; }
    void setValue(std::int32_t value);
    // 0 or less becomes 1, not above Min becomes Min + 1; a Value above the
    // new Max is set to Max.
    std::int32_t Max() const { return max_; }
    void setMax(std::int32_t value);
    // Not below Max becomes Max - 1, negative becomes 0; a Value below the
    // new Min is set to Min.
    std::int32_t Min() const { return min_; }
    void setMin(std::int32_t value);
    // The corner ellipse of the region and the outline.
    std::int32_t RoundedValue() const { return roundedValue_; }
    void setRoundedValue(std::int32_t value);
    // The look only: False draws everything in grey, and the control keeps
    // taking input (HostControl::Enabled, the window's flag, stays as it is).
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    // 1 ... 10; any other value keeps the colours of the last valid theme
    // (black before any).
    std::int32_t Theme() const { return theme_; }
    void setTheme(std::int32_t theme);
    // 0 no text, 1 Value, 2 the percentage, 3 Text.
    std::int32_t TextStyle() const { return textStyle_; }
    void setTextStyle(std::int32_t style);
    // 1 horizontal, 2 vertical; other values draw no track and no bar.
    std::int32_t Orientations() const { return orientations_; }
    void setOrientations(std::int32_t orientation);
    // 1 ... 9: left, centre, right columns of top, middle, bottom rows (1 to
    // 3 the left column from the top); other values put the text at (0, 0).
    std::int32_t TextAlignment() const { return textAlignment_; }
    void setTextAlignment(std::int32_t alignment);
    QString Text() const { return text_; }
    void setText(const QString& text);
    std::uint32_t TextEffectColor() const { return textEffectColor_; }
    void setTextEffectColor(std::uint32_t oleColor);
    // 1 none, 2 raised, 3 sunken, 4 outline, 5 shadow; any other value
    // draws no text at all.
    std::int32_t TextEffect() const { return textEffect_; }
    void setTextEffect(std::int32_t effect);
    std::uint32_t TextForeColor() const { return textForeColor_; }
    void setTextForeColor(std::uint32_t oleColor);
    // The surface's font object, shared.
    const std::shared_ptr<StdFont>& TextFont() const;
    void setTextFont(std::shared_ptr<StdFont> font);
    // The bar's colour (theme 10).
    std::uint32_t PBSCustomeColor1() const { return customColor1_; }
    void setPBSCustomeColor1(std::uint32_t oleColor);
    // The track's colour (theme 10).
    std::uint32_t PBSCustomeColor2() const { return customColor2_; }
    void setPBSCustomeColor2(std::uint32_t oleColor);

    // A four-corner gradient on width x height pixels at (left, top). No
    // window calls it.
    void DrawGradientFourColour(DrawSurface& ObjectHDC, std::int32_t Left, std::int32_t Top,
                                std::int32_t Width, std::int32_t Height, std::uint32_t TopLeftColour,
                                std::uint32_t TopRightColour, std::uint32_t BottomLeftColour,
                                std::uint32_t BottomRightColour);
    // The two-colour gradient of the drawing: from (Left, Top) in StartColor
    // to (Width, Height), which despite their names are the right and bottom
    // edges (exclusive), in EndColor; Direction 0 left to right, 1 top to
    // bottom.
    void GradientTwoColour(DrawSurface& ObjectHDC, std::int32_t Direction, std::uint32_t StartColor,
                           std::uint32_t EndColor, std::int32_t Left, std::int32_t Top, std::int32_t Width,
                           std::int32_t Height);
    // Shows the program's about window (see AboutWindow).
    void About();
    // The surface's background picture; reported, not redrawn.
    const StdPicture& Picture() const { return picture_; }
    void setPicture(const StdPicture& picture);

    // The colours of the last drawing: T0 ... T16, odd entries copies of the
    // even entry before them.
    const std::array<std::uint32_t, 17>& ThemeColors() const { return themeColors_; }

protected:
    void onInitProperties() override;
    void onReadProperties(const PropertyBag& bag) override;
    void onWriteProperties(PropertyBag& bag) override;
    void onResize() override;

private:
    // ProgressBar.cpp
    void changed(const char* propertyName);

    // ProgressBar_Paint.cpp
    void DrawBar();
    void LoadThemeColors();
    void DrawBarText(const QString& text, std::int32_t alignment);

    std::int32_t max_ = 100;
    std::int32_t min_ = 0;
    std::int32_t value_ = 0;
    std::int32_t roundedValue_ = 5;
    bool enabled_ = true;
    // No theme until one is set: the colour table starts black.
    std::int32_t theme_ = 0;
    std::int32_t textStyle_ = 1;
    std::int32_t orientations_ = 1;
    QString text_;
    std::uint32_t textEffectColor_ = 0xC8C8C8;
    std::int32_t textEffect_ = 1;
    std::int32_t textAlignment_ = 5;
    std::uint32_t textForeColor_ = 0;
    std::uint32_t customColor1_ = 0;
    std::uint32_t customColor2_ = 0;
    StdPicture picture_;
    std::array<std::uint32_t, 17> themeColors_{};
};

} // namespace tavimo
