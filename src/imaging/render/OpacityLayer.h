#pragma once

#include "imaging/render/GdiBlend.h"

#include <QImage>

#include <cstdint>

namespace tavimo {

class c32bppDIB;
class DrawSurface;

// A bitmap's pixels with a drawing's constant opacity composited in, kept for
// the drawings that follow. Onto a surface reached only through a painter
// (a widget, a printer), the alpha blend route composites the opacity into a
// layer and then draws that layer; kept, the layer turns a repaint of the same
// pixels at the same opacity into one draw of it at full opacity, with the
// picture c32bppDIB::Render gives. Every other drawing is Render's own.
//
// The layer covers the whole bitmap and is made again when the bitmap's
// pixels (its image's cache key, which every writing access changes), its
// Alpha flag or the constant alpha differ from the kept ones. While kept it
// costs one copy of the bitmap; a drawing that does not use it drops it.
class OpacityLayer {
public:
    // Draws and answers as source.Render(destinationDC, destX, destY, width,
    // height, SrcX, SrcY, width, height, Opacity, True, SetHalfTone, none, -1,
    // LightAdjustment): a 1-to-1 drawing of a part of the bitmap.
    bool Render(c32bppDIB& source, DrawSurface* destinationDC, std::int32_t destX, std::int32_t destY,
                std::int32_t width, std::int32_t height, std::int32_t SrcX, std::int32_t SrcY,
                std::int32_t Opacity, bool SetHalfTone, float LightAdjustment);

    // Lets the kept layer go (when its bitmap is dropped or rewritten).
    void clear();
    bool holdsLayer() const { return !layer_.isNull(); }

private:
    // The kept layer for `source` drawn with `function`, made first when
    // stale; nullptr when there is no memory for it.
    const QImage* layerFor(const c32bppDIB& source, GdiBlend::BlendFunction function);

    QImage layer_;
    qint64 sourceKey_ = 0;
    GdiBlend::BlendFunction function_;
};

} // namespace tavimo
