#pragma once

#include <QFont>
#include <QString>

// The generator's parts, one per kind of file; each writes its files
// through the Output.
namespace tavimo::gallery {

class Output;

// Gallery/Objects/<family>/<stem> (i).png
void writeClipArt(Output& out);
// Gallery/BG Template/BGTop-i.jpg and BG-i.jpg
void writeBands(Output& out);
// Gallery/Objects/Backgrounds, Gallery/BG Template/i.GIF, Gallery/Nature
void writeBackdrops(Output& out);
// Gallery/Pic and the pictures of the windows (ui/)
void writePictures(Output& out);
// Gallery/Icon, the cursor and the program's icon (desktop/)
void writeIcons(Output& out);

// One PNG per sheet into `folder`, for looking at the pictures together.
bool writeSheets(const Output& out, const QString& folder);

// The faces the pictures use, loaded from their files by main(), so that no
// installed font of the machine changes a picture.
bool loadFaces();
QFont face(const QString& family, double pixels, bool bold = false);
// The largest size up to `pixels` at which `text` fits in `width`.
QFont fitted(const QString& family, double pixels, bool bold, const QString& text, double width);
inline const QString Sans = QStringLiteral("DejaVu Sans");
inline const QString Serif = QStringLiteral("DejaVu Serif");

} // namespace tavimo::gallery
