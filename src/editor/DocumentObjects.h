#pragma once

#include <QString>

#include <functional>

namespace tavimo {

class DocumentReader;
class DocumentWriter;
class Label;
class LabelAngle;
class PCalendar;
class ZuImage;
class ZuShape;

// The entries of each kind of page object: a writer that writes one object's
// entries (the object with index n, its keys the key words followed by n)
// and a reader that applies them to a new element, both over one control and
// the document. The section headers, the z-order and what the page keeps
// beside the controls (picture paths, special-text texts, the selection, the
// counters, the panel) are the page window's part.
//
// Readers apply values in the documented order, each value only when it
// converts (see ObjectEntryReader); keys that older writers wrote and that
// nothing uses any more are not read. Keys this program adds to what older
// writers stored are marked "new"; a file without them reads as before.
//
// appPath is the program folder: picture paths under its gallery are
// written as gallery keys, and stored keys and old installations' gallery
// paths are read back as files of this gallery (GalleryPaths).
namespace DocumentObjects {

// The picture path as the document stores it: the gallery key of a gallery
// file, any other path as it is.
QString storedPicturePath(const QString& path, const QString& appPath);

// "[Label Spiecal Settings]" in two groups: Text (the text the page keeps
// for it, not the one shown), Leftlbl, Toplbl, ForeColorlbl, Boldlbl,
// Italiclbl, Underlinelbl, Shadowlbl, FontNamelbl, Sizelbl, Borderlbl,
// BorderSizelbl, BorderColorlbl, BackStylelbl (Transparent),
// BackColorStylelbl, BackColorlbl, GradientStartlbl, GradientEndlbl,
// GradientStylelbl, ShadowStartlbl, ShadowEndlbl, ShadowStylelbl,
// ShadowDepthlbl, Widthlbl, Heightlbl; then FontAutoSizelbl, Alignment,
// Visiblelbl, and (new) Strikethroughlbl and OutlineColorlbl.
void writeLabel(DocumentWriter& writer, const Label& label, int index, const QString& text);
// Left, Top, ForeColor, Bold, Italic, Underline, Strikethrough (new),
// Shadow, Size, BorderStyle, BorderSize, BorderColor and OutlineColor from
// it, OutlineColor (new) from its own entry where there is one,
// Transparent, BackColorStyle, BackColor, the gradient, the shadow's
// colours, style and depth, Width, Height, the font's name, Alignment,
// Text, AutoSize. Answers the text, which the page keeps and shows on the
// panel.
QString readLabel(const DocumentReader& reader, int index, Label& label);

// "[Shape Settings]": ShapeBackColor, ShapeBackStyle, ShapeBGColor,
// ShapeBorderColor, ShapeBorderStyle, ShapeBorderWidth, ShapeFillColor,
// ShapeFillStyle, ShapeShape, ShapeWidth, ShapeHeight, ShapeLeft, ShapeTop,
// ShapeBackStyle again, ShapeVisible.
void writeShape(DocumentWriter& writer, const ZuShape& shape, int index);
// BackColor, BackStyle, BGColor, BorderStyle, BorderColor, BorderWidth,
// FillColor, FillStyle, Shape, Width, Height, Left, Top; then shown and
// brought to the front.
void readShape(const DocumentReader& reader, int index, ZuShape& shape);

// "[LabelClassic Settings]": lblCLSCaption, lblCLSForeColor, lblCLSBold,
// lblCLSItalic, lblCLSName, lblCLSSize, lblCLSStrikethrough,
// lblCLSUnderline, lblCLSBackColor, lblCLSBackStyle, lblCLSAngle,
// lblCLSWidth, lblCLSHeight, lblCLSLeft, lblCLSColorStyle, lblCLSTop,
// lblCLSVisible, and (new) lblCLSBorderStyle, lblCLSPosX and lblCLSPosY
// (where the text stands in its box, twips).
void writeLabelClassic(DocumentWriter& writer, const LabelAngle& text, int index);
// ColorStyle, ForeColor, the font, BackColor, Angle, AutoSize True then
// False, Width, Height, Left, Top, BackStyle, BorderStyle, PosX and PosY
// (new). Answers the
// caption, which the page applies after it has shown it on the panel.
QString readLabelClassic(const DocumentReader& reader, int index, LabelAngle& text);

// "[Pic Settings]" in three groups: ComboAutoSizepic; AddressPic (only for
// a path that is not empty); Shadowpic, ShadowDepthpic, ShadowOffsetXpic,
// ShadowOffsetYpic, Opacitypic, RotateEnabledpic, Rotatepic, Widthpic,
// Heightpic, LeftPic, topPic, CheckAutoSizepic, CheckShadowpic,
// IntensityOffset, CheckInversepic, Visiblepic and (new) ShadowColorpic.
void writePicture(DocumentWriter& writer, const ZuImage& picture, int index, const QString& path,
                  const QString& appPath);
// ScaleMethod; the stored path found (gallery keys and old gallery paths);
// when it names no existing file, fileNotFound(path) (the page's message),
// and the load goes on; the picture loaded; the shadow, Opacity,
// RotateEnabled, Rotation, Left, Top, AutoSize, the shadow again,
// InversedImage, IntensityOffset, Width, Height, the shadow colour (new);
// Border "1"; Visible as stored (hidden without the entry); brought to the
// front. Answers the path found, for the page's path cell.
QString readPicture(const DocumentReader& reader, int index, ZuImage& picture, const QString& appPath,
                    const std::function<void(const QString& path)>& fileNotFound);

// "[Calendar Settings]": the entries the calendar's property bag carries (see
// PCalendar_Persist.cpp), band paths as gallery keys where they can be, then
// (new) CalendarPicTopAdress (the logo, which older readers apply too),
// CalendarPicMon (the month picture) and CalendarSingleDayColors (the days
// coloured on their own, "2026-03-05:255;..." with Long colours).
void writeCalendar(DocumentWriter& writer, PCalendar& calendar, int index, const QString& appPath);
// The bag's entries in its reading order (the logo and band paths found as
// picture paths), then the month picture, then the single-day colours;
// Border "1", shown, brought to the front.
void readCalendar(const DocumentReader& reader, int index, PCalendar& calendar, const QString& appPath);

} // namespace DocumentObjects
} // namespace tavimo
