#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

// The document file (*.Zuvk): INI-style text, one entry per line ended by
// CR LF, written as UTF-8 and read as UTF-8 or Windows-1256 (IniProfile).
// Sections in the writer's order: "[Page]", "[Zorder]", "[Label Spiecal
// Settings]", "[Pic Settings]", "[LabelClassic Settings]", "[Shape
// Settings]", "[Calendar Settings]". An object's entries are keyed by a key
// word followed by its index ("LeftPic12").
//
// Value forms: Bool "True"/"False"; Long and Integer in decimal; Single in
// its shortest form of at most 7 significant digits; Currency with at most
// four decimals; numbers written with "." and read with "." or "," (vb), so
// the user's locale never changes what a file means; colours as Longs, system
// colours negative; Text as it is.
//
// A text that one line of the file cannot carry (a line break, another
// control character, blanks at its ends, a pair of quotes around it) goes out
// twice: under its key in its one-line form, which readers of the plain
// format see, and under the key followed by "Exact" in the exact form, which
// this program's reader prefers while the two agree (a plain entry edited by
// hand wins over its stale exact form).
namespace tavimo::DocumentFormat {

inline constexpr char16_t PageSection[] = u"Page";
inline constexpr char16_t ZOrderSection[] = u"Zorder";
inline constexpr char16_t LabelSection[] = u"Label Spiecal Settings";
inline constexpr char16_t PicSection[] = u"Pic Settings";
inline constexpr char16_t LabelClassicSection[] = u"LabelClassic Settings";
inline constexpr char16_t ShapeSection[] = u"Shape Settings";
inline constexpr char16_t CalendarSection[] = u"Calendar Settings";

// The suffix of an exact form's key.
inline constexpr char16_t ExactSuffix[] = u"Exact";

// The longest value the reader takes; longer ones are cut. Far above any
// text a page holds, and it bounds what a hostile line costs.
inline constexpr std::size_t MaxValueChars = 32767;

// The key word followed by the object's index.
QString objectKey(QStringView keyWord, int index);

// Whether the text needs its exact form beside the one-line form.
bool needsExactForm(QStringView text);
// Each line break (CR LF, CR or LF) and every other control character
// becomes one blank.
QString oneLineForm(QStringView text);
// "%" followed by two hexadecimal digits for "%", control characters and
// quotes, and for blanks at either end; everything else as it is.
QString exactForm(QStringView text);
// The text of an exact form; nothing when a "%" is not followed by two
// hexadecimal digits.
std::optional<QString> fromExactForm(QStringView form);

} // namespace tavimo::DocumentFormat
