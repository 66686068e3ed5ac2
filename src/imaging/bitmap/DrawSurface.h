#pragma once

class QImage;
class QPainter;

namespace tavimo {

// What a device context stands for here: a place to draw on. Either a memory
// surface, into which at most one bitmap is selected at a time (a bitmap's own
// surface, see c32bppDIB::LoadDIBinDC), or a painter already open on a
// widget, a printer or a picture.
//
// The surface owns nothing. A painter on a selected bitmap is opened for one
// operation and ended before that operation returns, so no painter outlives
// the pixels it points at.
class DrawSurface {
public:
    // A memory surface with no bitmap selected.
    DrawSurface() = default;
    // A memory surface with `image` selected; the image must outlive it.
    explicit DrawSurface(QImage* image) : image_(image) { }
    // A surface on an open painter; the painter must outlive it.
    explicit DrawSurface(QPainter* painter) : painter_(painter) { }

    // The selected bitmap, or nullptr.
    QImage* image() const { return image_; }
    // The open painter, or nullptr.
    QPainter* painter() const { return painter_; }

    // Selects `image` (nullptr deselects) and answers the bitmap it displaced.
    QImage* selectImage(QImage* image)
    {
        QImage* previous = image_;
        image_ = image;
        return previous;
    }

    // Whether anything can be drawn here.
    bool isValid() const { return image_ != nullptr || painter_ != nullptr; }

private:
    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
};

} // namespace tavimo
