#pragma once

#include <QPainter>
#include <QString>

#include <vector>

// The clip-art of the gallery: one family per folder of Gallery/Objects,
// each a list of drawings. Drawing i of a family is written as
// "<stem> (<i>).png", counted from 1, on a transparent canvas of the
// family's size.
namespace tavimo::gallery {

using Drawer = void (*)(QPainter&);

struct ClipArtFamily {
    QString folder;
    QString stem;
    int width;
    int height;
    std::vector<Drawer> drawers;
};

// Animal, Flower, Tree, Floral.
std::vector<ClipArtFamily> livingFamilies();
// Car, Civic, Clock, Computer, HOUSE, Kids, mobile, Music, Sports.
std::vector<ClipArtFamily> thingFamilies();
// Art, Happy, Love, Other, Other 2, Other 3.
std::vector<ClipArtFamily> symbolFamilies();
// besmellah, Frames, Iran, Islamic, Tazhib.
std::vector<ClipArtFamily> ornamentFamilies();

} // namespace tavimo::gallery
