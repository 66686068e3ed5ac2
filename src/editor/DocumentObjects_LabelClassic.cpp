// The normal text's entries.
#include "editor/DocumentFormat.h"
#include "editor/DocumentObjects.h"
#include "editor/ObjectEntryReader.h"
#include "editor/ObjectEntryWriter.h"
#include "page_objects/plain_text/LabelAngle.h"
#include "platform/gui/StdFont.h"

namespace tavimo::DocumentObjects {

// Unlike writeLabel, this takes the caption from the element itself, so the element must already
// show the text that is to be stored.
void writeLabelClassic(DocumentWriter& writer, const LabelAngle& text, int index)
{
    ObjectEntryWriter out(writer, index);
    const StdFont& font = *text.Font();
    out.text(u"lblCLSCaption", text.Caption());
    out.colour(u"lblCLSForeColor", text.ForeColor());
    out.boolean(u"lblCLSBold", font.Bold());
    out.boolean(u"lblCLSItalic", font.Italic());
    out.text(u"lblCLSName", font.Name());
    out.currency(u"lblCLSSize", font.Size());
    out.boolean(u"lblCLSStrikethrough", font.Strikethrough());
    out.boolean(u"lblCLSUnderline", font.Underline());
    out.colour(u"lblCLSBackColor", text.BackColor());
    out.number(u"lblCLSBackStyle", text.BackStyle());
    out.single(u"lblCLSAngle", text.Angle());
    out.single(u"lblCLSWidth", text.Width());
    out.single(u"lblCLSHeight", text.Height());
    out.single(u"lblCLSLeft", text.Left());
    out.number(u"lblCLSColorStyle", text.ColorStyle());
    out.single(u"lblCLSTop", text.Top());
    out.boolean(u"lblCLSVisible", text.Visible());
    out.number(u"lblCLSBorderStyle", text.BorderStyle());
    // The horizontal place is stored as a whole number and the vertical one as a single, and
    // readLabelClassic takes them back in the same two kinds.
    out.number(u"lblCLSPosX", text.PosX());
    out.single(u"lblCLSPosY", text.PosY());
}

// Sets the stored properties on an existing element but not its caption, which is only returned:
// giving the element its text is left to the caller.
QString readLabelClassic(const DocumentReader& reader, int index, LabelAngle& text)
{
    const ObjectEntryReader in(reader, DocumentFormat::LabelClassicSection, index);
    in.number(u"lblCLSColorStyle", [&](std::int32_t v) { text.setColorStyle(v); });
    in.colour(u"lblCLSForeColor", [&](std::uint32_t v) { text.setForeColor(v); });
    // The font entries share the prefix lblCLS, as in lblCLSBold and lblCLSSize, so one call with
    // that prefix stands in for the separate fontAttribute calls of readLabel.
    in.font({u"lblCLS", u""}, *text.Font());
    in.colour(u"lblCLSBackColor", [&](std::uint32_t v) { text.setBackColor(v); });
    in.single(u"lblCLSAngle", [&](float v) { text.setAngle(v); });
    // Switching the automatic size on and straight off again fits the element once, with the font
    // and angle just read. It has to come before the width, height and position entries, so that
    // the stored values replace what the fit produced and not the reverse.
    text.setAutoSize(true);
    text.setAutoSize(false);
    in.size(u"lblCLSWidth", [&](float v) { text.setWidth(v); });
    in.size(u"lblCLSHeight", [&](float v) { text.setHeight(v); });
    in.position(u"lblCLSLeft", [&](float v) { text.setLeft(v); });
    in.position(u"lblCLSTop", [&](float v) { text.setTop(v); });
    in.number(u"lblCLSBackStyle", [&](std::int32_t v) { text.setBackStyle(v); });
    in.number(u"lblCLSBorderStyle", [&](std::int32_t v) { text.setBorderStyle(v); });
    // The fit above placed the text for the caption the element had; where
    // the stored text stood in its box is stored beside it.
    in.number(u"lblCLSPosX", [&](std::int32_t v) { text.setPosX(v); });
    in.single(u"lblCLSPosY", [&](float v) { text.setPosY(v); });
    return in.text(u"lblCLSCaption");
}

} // namespace tavimo::DocumentObjects
