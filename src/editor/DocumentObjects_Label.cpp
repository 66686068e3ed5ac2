// The special text's entries.
#include "editor/DocumentFormat.h"
#include "editor/DocumentObjects.h"
#include "editor/ObjectEntryReader.h"
#include "editor/ObjectEntryWriter.h"
#include "page_objects/special_text/Label.h"
#include "platform/gui/StdFont.h"

namespace tavimo::DocumentObjects {

// The text is passed in rather than taken from the label, so the Text entry holds exactly the
// string the caller hands over. readLabel asks for the entries by key word: the spelling of each
// word has to match there, while the order of the lines does not, and the two functions already
// differ in it.
void writeLabel(DocumentWriter& writer, const Label& label, int index, const QString& text)
{
    ObjectEntryWriter out(writer, index);
    // The font is used without a test, so the label must own one before it is written. The same
    // holds in readLabel.
    const StdFont& font = *label.Font();
    out.text(u"Text", text);
    out.single(u"Leftlbl", label.Left());
    out.single(u"Toplbl", label.Top());
    out.colour(u"ForeColorlbl", label.ForeColor());
    out.boolean(u"Boldlbl", font.Bold());
    out.boolean(u"Italiclbl", font.Italic());
    out.boolean(u"Underlinelbl", font.Underline());
    out.boolean(u"Shadowlbl", label.Shadow());
    out.text(u"FontNamelbl", font.Name());
    out.currency(u"Sizelbl", font.Size());
    out.number(u"Borderlbl", label.BorderStyle());
    out.number(u"BorderSizelbl", label.BorderSize());
    out.colour(u"BorderColorlbl", label.BorderColor());
    // Despite its name this entry holds the transparent flag: true stands for a label without a
    // background, and readLabel hands it straight to setTransparent.
    out.boolean(u"BackStylelbl", label.Transparent());
    out.number(u"BackColorStylelbl", label.BackColorStyle());
    out.colour(u"BackColorlbl", label.BackColor());
    out.colour(u"GradientStartlbl", label.GradientBackColorStart());
    out.colour(u"GradientEndlbl", label.GradientBackColorEnd());
    out.number(u"GradientStylelbl", label.GradientBackColorStyle());
    out.colour(u"ShadowStartlbl", label.ShadowColorStart());
    out.colour(u"ShadowEndlbl", label.ShadowColorEnd());
    out.number(u"ShadowStylelbl", label.ShadowStyle());
    out.number(u"ShadowDepthlbl", label.ShadowDepth());
    out.single(u"Widthlbl", label.Width());
    out.single(u"Heightlbl", label.Height());
    out.boolean(u"FontAutoSizelbl", label.AutoSize());
    out.number(u"Alignment", label.Alignment());
    out.boolean(u"Visiblelbl", label.Visible());
    out.boolean(u"Strikethroughlbl", font.Strikethrough());
    out.colour(u"OutlineColorlbl", label.OutlineColor());
}

// Fills an existing label from the entries of one index in the label section. The text is both set
// on the label and returned, so that the caller can keep it and pass it back to writeLabel later.
QString readLabel(const DocumentReader& reader, int index, Label& label)
{
    const ObjectEntryReader in(reader, DocumentFormat::LabelSection, index);
    // A reference to the label's own font, so the font entries below change it in place and no
    // step has to hand a font back to the label.
    StdFont& font = *label.Font();
    in.position(u"Leftlbl", [&](float v) { label.setLeft(v); });
    in.position(u"Toplbl", [&](float v) { label.setTop(v); });
    in.colour(u"ForeColorlbl", [&](std::uint32_t v) { label.setForeColor(v); });
    // The first word is the key in the document, the second the name of the font property it goes
    // to.
    in.fontAttribute(u"Boldlbl", u"Bold", font);
    in.fontAttribute(u"Italiclbl", u"Italic", font);
    in.fontAttribute(u"Underlinelbl", u"Underline", font);
    in.fontAttribute(u"Strikethroughlbl", u"Strikethrough", font);
    in.boolean(u"Shadowlbl", [&](bool on) { label.setShadow(on); });
    in.fontAttribute(u"Sizelbl", u"Size", font);
    // Older readers took neither value for a border style of 0; the size
    // still sets the text's margin, so both are taken.
    in.number(u"Borderlbl", [&](std::int32_t v) { label.setBorderStyle(v); });
    in.number(u"BorderSizelbl", [&](std::int32_t v) { label.setBorderSize(v); });
    // The border colour goes to the outline as well, which gives the outline a value even where a
    // document stores only the border's. This has to run before the OutlineColorlbl entry is read;
    // the other way round, the border colour would overwrite an outline colour that was stored on
    // its own.
    in.colour(u"BorderColorlbl", [&](std::uint32_t v) {
        label.setBorderColor(v);
        label.setOutlineColor(v);
    });
    in.colour(u"OutlineColorlbl", [&](std::uint32_t v) { label.setOutlineColor(v); });
    in.boolean(u"BackStylelbl", [&](bool on) { label.setTransparent(on); });
    in.number(u"BackColorStylelbl", [&](std::int32_t v) { label.setBackColorStyle(v); });
    in.colour(u"BackColorlbl", [&](std::uint32_t v) { label.setBackColor(v); });
    in.colour(u"GradientStartlbl", [&](std::uint32_t v) { label.setGradientBackColorStart(v); });
    in.colour(u"GradientEndlbl", [&](std::uint32_t v) { label.setGradientBackColorEnd(v); });
    in.number(u"GradientStylelbl", [&](std::int32_t v) { label.setGradientBackColorStyle(v); });
    in.colour(u"ShadowStartlbl", [&](std::uint32_t v) { label.setShadowColorStart(v); });
    in.colour(u"ShadowEndlbl", [&](std::uint32_t v) { label.setShadowColorEnd(v); });
    in.number(u"ShadowStylelbl", [&](std::int32_t v) { label.setShadowStyle(v); });
    // The value arrives as a 16-bit integer although writeLabel stores it with number, so only
    // depths from -32768 to 32767 can come through.
    in.integer(u"ShadowDepthlbl", [&](std::int16_t v) { label.setShadowDepth(v); });
    in.size(u"Widthlbl", [&](float v) { label.setWidth(v); });
    in.size(u"Heightlbl", [&](float v) { label.setHeight(v); });
    in.fontAttribute(u"FontNamelbl", u"Name", font);
    in.number(u"Alignment", [&](std::int32_t v) { label.setAlignment(v); });
    const QString text = in.text(u"Text");
    label.setText(text);
    // Last, so that a text that sizes itself fits the text it shows.
    in.boolean(u"FontAutoSizelbl", [&](bool on) { label.setAutoSize(on); });
    return text;
}

} // namespace tavimo::DocumentObjects
