// The shape's entries.
#include "editor/DocumentFormat.h"
#include "editor/DocumentObjects.h"
#include "editor/ObjectEntryReader.h"
#include "editor/ObjectEntryWriter.h"
#include "page_objects/shape/ZuShape.h"

namespace tavimo::DocumentObjects {

// Writes the properties of one shape under its index. The numbers go out with number, but
// readShape takes them back as 16-bit integers, so a style or border width has to lie within
// -32768 to 32767 to survive the round trip.
void writeShape(DocumentWriter& writer, const ZuShape& shape, int index)
{
    ObjectEntryWriter out(writer, index);
    out.colour(u"ShapeBackColor", shape.BackColor());
    out.number(u"ShapeBackStyle", shape.BackStyle());
    out.colour(u"ShapeBGColor", shape.BGColor());
    out.colour(u"ShapeBorderColor", shape.BorderColor());
    out.number(u"ShapeBorderStyle", shape.BorderStyle());
    out.number(u"ShapeBorderWidth", shape.BorderWidth());
    out.colour(u"ShapeFillColor", shape.FillColor());
    out.number(u"ShapeFillStyle", shape.FillStyle());
    out.number(u"ShapeShape", shape.Shape());
    out.single(u"ShapeWidth", shape.Width());
    out.single(u"ShapeHeight", shape.Height());
    out.single(u"ShapeLeft", shape.Left());
    out.single(u"ShapeTop", shape.Top());
    // This key goes out a second time with the same value, since nothing changes the shape in
    // between. DocumentReader takes the first match, so a change to what is stored here must be
    // made in the line further up as well.
    out.number(u"ShapeBackStyle", shape.BackStyle());
    out.boolean(u"ShapeVisible", shape.Visible());
}

// Sets properties on a shape that must already exist. Nothing is returned, as a shape has no text
// or path for the caller to keep.
void readShape(const DocumentReader& reader, int index, ZuShape& shape)
{
    const ObjectEntryReader in(reader, DocumentFormat::ShapeSection, index);
    in.colour(u"ShapeBackColor", [&](std::uint32_t v) { shape.setBackColor(v); });
    in.integer(u"ShapeBackStyle", [&](std::int16_t v) { shape.setBackStyle(v); });
    in.colour(u"ShapeBGColor", [&](std::uint32_t v) { shape.setBGColor(v); });
    in.integer(u"ShapeBorderStyle", [&](std::int16_t v) { shape.setBorderStyle(v); });
    in.colour(u"ShapeBorderColor", [&](std::uint32_t v) { shape.setBorderColor(v); });
    in.integer(u"ShapeBorderWidth", [&](std::int16_t v) { shape.setBorderWidth(v); });
    in.colour(u"ShapeFillColor", [&](std::uint32_t v) { shape.setFillColor(v); });
    in.integer(u"ShapeFillStyle", [&](std::int16_t v) { shape.setFillStyle(v); });
    in.integer(u"ShapeShape", [&](std::int16_t v) { shape.setShape(v); });
    in.size(u"ShapeWidth", [&](float v) { shape.setWidth(v); });
    in.size(u"ShapeHeight", [&](float v) { shape.setHeight(v); });
    in.position(u"ShapeLeft", [&](float v) { shape.setLeft(v); });
    in.position(u"ShapeTop", [&](float v) { shape.setTop(v); });
    // A loaded shape is shown whatever its ShapeVisible entry says; that entry is not asked for
    // here.
    shape.setVisible(true);
    shape.ZOrder(0);
}

} // namespace tavimo::DocumentObjects
