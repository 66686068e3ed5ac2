// Draws every picture of the program folder: the gallery's clip-art, bands,
// backgrounds and photos, its icons and pictures, the pictures of the
// windows and the program's icon. Run by scripts/make-gallery:
//
//     gallery <resources folder> [--sheets <folder>]
//
// The same run always writes the same bytes: no clock, no locale, no
// installed fonts, one seeded generator per picture.
#include "common/ToolArguments.h"
#include "Families.h"
#include "Output.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace tavimo::gallery {

bool loadFaces()
{
    const char* files[]
        = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"};
    for (const char* name : files)
        if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/")
                                              + QLatin1String(name))
            < 0) {
            std::fprintf(stderr, "gallery: cannot load %s (fonts-dejavu-core)\n", name);
            return false;
        }
    return true;
}

QFont face(const QString& family, double pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(int(pixels));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont fitted(const QString& family, double pixels, bool bold, const QString& text, double width)
{
    QFont font = face(family, pixels, bold);
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace tavimo::gallery

int main(int argc, char** argv)
{
    using namespace tavimo::gallery;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto [root, sheets] = tools::parseToolArguments(app.arguments(), QLatin1String("--sheets"));
    if (root.isEmpty()) {
        std::fprintf(stderr, "usage: gallery <resources folder> [--sheets <folder>]\n");
        return 2;
    }
    if (!loadFaces())
        return 1;
    Output out(root);
    writeClipArt(out);
    writeBands(out);
    writeBackdrops(out);
    writePictures(out);
    writeIcons(out);
    // The folders this generator owns; Gallery/Template is written by the
    // program's own document writer.
    for (const char* owned : {"Gallery/BG Template", "Gallery/Icon", "Gallery/Nature", "Gallery/Objects",
                              "Gallery/Pic", "desktop/icons", "ui"})
        for (const QString& stray : out.strays(QLatin1String(owned)))
            std::fprintf(stderr,
                         "gallery: %s was not drawn by this run; remove it if it is no longer wanted\n",
                         qPrintable(stray));
    for (const QString& failed : out.failures())
        std::fprintf(stderr, "gallery: could not write %s\n", qPrintable(failed));
    std::printf("gallery: %d files written below %s\n", out.written(), qPrintable(root));
    if (!sheets.isEmpty() && !writeSheets(out, sheets)) {
        std::fprintf(stderr, "gallery: could not write the contact sheets into %s\n", qPrintable(sheets));
        return 1;
    }
    return out.failures().isEmpty() ? 0 : 1;
}
