// The special text's layout pass: auto-size, then the paint, then Change.
#include "page_objects/special_text/Label.h"

#include "platform/core/Twips.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/TextEngine.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace tavimo {

namespace {

bool fitsSide(std::int64_t pixels) { return pixels >= 0 && pixels <= Label::MaxSurfaceSide; }

} // namespace

bool Label::UpdateLayout()
{
    // A pass that a size change of the auto-size sets off is left to the
    // pass that sized the control, which paints right after.
    if (sizing_)
        return true;
    if (layoutHeld() && !autoSize_ && (borderStyle_ < 3 || borderStyle_ > 5)) {
        layoutPending_ = true;
        return true;
    }
    layoutPending_ = false;
    if (autoSize_) {
        const QPointer<Label> self(this);
        sizing_ = true;
        const bool sized = sizeToText();
        if (!self)
            return false;
        sizing_ = false;
        if (!sized)
            return false;
    }
    PaintText(text_);
    return Change.raise();
}

// Each size is set on its own, so a size that cannot be taken leaves the
// other one to be tried. A change of size lays the control out again from
// its resize, before the setter returns.
bool Label::sizeToText()
{
    const QFont font = font_->toQFont();
    const std::int64_t border = borderSize_;
    const std::int64_t edge = edgeSpace_;
    const std::int64_t shadow = shadow_ ? shadowDepth_ : 0;
    // The text height of the first character: one line, whatever it is.
    const int firstHeight = TextEngine::lineHeight(font);
    const QPointer<Label> self(this);
    std::int64_t lines = 1;
    if (wordWrap_) {
        const std::int64_t inset = border + edge;
        const std::int64_t right = std::int64_t(width()) - border - edge - shadow;
        const auto wrapWidth
            = static_cast<int>(std::clamp(right - inset, -Label::WidestLayout, Label::WidestLayout));
        const int drawn
            = TextEngine::Layout(font, text_, wrapWidth, {TextEngine::Align::Left, true}).height();
        lines = firstHeight > 0 ? std::llrint(static_cast<double>(drawn) / firstHeight) : drawn;
    } else {
        const std::int64_t wide = TextEngine::textWidth(font, text_) + 2 * border + 2 * edge + shadow;
        if (fitsSide(wide)) {
            setWidth(pixelsToTwips(static_cast<int>(wide)));
            if (!self)
                return false;
        }
    }
    const std::int64_t high = firstHeight * lines + 2 * border + 2 * edge + shadow;
    if (fitsSide(high)) {
        setHeight(pixelsToTwips(static_cast<int>(high)));
        if (!self)
            return false;
    }
    return true;
}

void Label::onLayoutReleased()
{
    if (layoutPending_)
        UpdateLayout();
}

void Label::onResize()
{
    if (!UpdateLayout())
        return;
    Resize.raise();
}

} // namespace tavimo
