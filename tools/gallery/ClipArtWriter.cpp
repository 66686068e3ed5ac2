/*
 * Collects the families from the four subject lists, paints each drawing on its own transparent
 * image and hands it to the Output under the family's folder, with numbers that start again at 1
 * for each family.
 */
#include "ClipArt.h"
#include "Draw.h"
#include "Families.h"
#include "Output.h"

namespace tavimo::gallery {

void writeClipArt(Output& out)
{
    std::vector<ClipArtFamily> families;
    for (auto part : {livingFamilies, thingFamilies, symbolFamilies, ornamentFamilies})
        for (ClipArtFamily& f : part())
            families.push_back(std::move(f));
    for (const ClipArtFamily& family : families) {
        int index = 1;
        for (Drawer draw : family.drawers) {
            QImage image = transparent(family.width, family.height);
            {
                // The inner block ends the painter's life before out.png gets the image, so no
                // painter is still active on it.
                QPainter p(&image);
                prepare(p);
                draw(p);
            }
            out.png(
                QStringLiteral("Gallery/Objects/%1/%2 (%3).png").arg(family.folder, family.stem).arg(index++),
                image, QStringLiteral("objects-") + family.folder);
        }
    }
}

} // namespace tavimo::gallery
