// The picture's entries, and the form picture paths take in a document.
#include "dialogs/fso.h"
#include "editor/DocumentFormat.h"
#include "editor/DocumentObjects.h"
#include "editor/GalleryPaths.h"
#include "editor/ObjectEntryReader.h"
#include "editor/ObjectEntryWriter.h"
#include "page_objects/picture/ZuImage.h"

namespace tavimo::DocumentObjects {

// Prefers the short gallery key, which does not depend on where the program is installed. With an
// appPath of "C:/App", the path "C:/App/gallery/Objects/Car/Car (2).png" is stored as "Car2"; a
// picture outside the gallery keeps its full path.
QString storedPicturePath(const QString& path, const QString& appPath)
{
    const QString key = GalleryPaths::GalleryKeyOf(path, appPath);
    return key.isEmpty() ? path : key;
}

void writePicture(DocumentWriter& writer, const ZuImage& picture, int index, const QString& path,
                  const QString& appPath)
{
    ObjectEntryWriter out(writer, index);
    out.number(u"ComboAutoSizepic", picture.ScaleMethod());
    // Without a path no AddressPic entry goes out at all. A missing entry reads as empty text, and
    // LocateStoredPicture gives that back unchanged.
    if (!path.isEmpty())
        out.text(u"AddressPic", storedPicturePath(path, appPath));
    out.boolean(u"Shadowpic", picture.ShadowEnabled());
    out.number(u"ShadowDepthpic", picture.ShadowDepth());
    out.number(u"ShadowOffsetXpic", picture.ShadowOffsetX());
    out.number(u"ShadowOffsetYpic", picture.ShadowOffsetY());
    out.number(u"Opacitypic", picture.Opacity());
    out.boolean(u"RotateEnabledpic", picture.RotateEnabled());
    out.number(u"Rotatepic", picture.Rotation());
    out.single(u"Widthpic", picture.Width());
    out.single(u"Heightpic", picture.Height());
    out.single(u"LeftPic", picture.Left());
    out.single(u"topPic", picture.Top());
    out.boolean(u"CheckAutoSizepic", picture.AutoSize());
    // The same flag as Shadowpic above under a second key word; readPicture looks at both.
    out.boolean(u"CheckShadowpic", picture.ShadowEnabled());
    out.single(u"IntensityOffset", picture.IntensityOffset());
    out.boolean(u"CheckInversepic", picture.InversedImage());
    out.boolean(u"Visiblepic", picture.Visible());
    out.colour(u"ShadowColorpic", picture.ShadowColor());
}

// Returns the located path, not the stored text. Passing it to writePicture again turns a gallery
// file back into its key, so a document keeps "Car2" through loading and saving.
QString readPicture(const DocumentReader& reader, int index, ZuImage& picture, const QString& appPath,
                    const std::function<void(const QString& path)>& fileNotFound)
{
    const ObjectEntryReader in(reader, DocumentFormat::PicSection, index);
    in.number(u"ComboAutoSizepic", [&](std::int32_t v) { picture.setScaleMethod(v); });
    const QString path = GalleryPaths::LocateStoredPicture(in.text(u"AddressPic"), appPath);
    // The callback may be empty, hence the second test. It only reports: the load below is still
    // tried with the same path, and the remaining properties are set either way.
    if (!fso::FileExists(path) && fileNotFound)
        fileNotFound(path);
    picture.LoadImage_FromFile(path);
    // Both shadow key words end in the same setter. CheckShadowpic is read after Shadowpic, so it
    // decides where a document holds two different values.
    const auto shadow
        = [&](QStringView keyWord) { in.boolean(keyWord, [&](bool on) { picture.setShadowEnabled(on); }); };
    shadow(u"Shadowpic");
    in.number(u"ShadowDepthpic", [&](std::int32_t v) { picture.setShadowDepth(v); });
    in.number(u"ShadowOffsetXpic", [&](std::int32_t v) { picture.setShadowOffsetX(v); });
    in.number(u"ShadowOffsetYpic", [&](std::int32_t v) { picture.setShadowOffsetY(v); });
    in.number(u"Opacitypic", [&](std::int32_t v) { picture.setOpacity(v); });
    in.boolean(u"RotateEnabledpic", [&](bool on) { picture.setRotateEnabled(on); });
    in.number(u"Rotatepic", [&](std::int32_t v) { picture.setRotation(v); });
    in.position(u"LeftPic", [&](float v) { picture.setLeft(v); });
    in.position(u"topPic", [&](float v) { picture.setTop(v); });
    in.boolean(u"CheckAutoSizepic", [&](bool on) { picture.setAutoSize(on); });
    shadow(u"CheckShadowpic");
    in.boolean(u"CheckInversepic", [&](bool on) { picture.setInversedImage(on); });
    in.single(u"IntensityOffset", [&](float v) { picture.setIntensityOffset(v); });
    // The stored size is set after the picture is loaded, turned and given its automatic size
    // setting, so the document's own width and height are the last ones applied.
    in.size(u"Widthpic", [&](float v) { picture.setWidth(v); });
    in.size(u"Heightpic", [&](float v) { picture.setHeight(v); });
    in.colour(u"ShadowColorpic", [&](std::uint32_t v) { picture.setShadowColor(v); });
    // A fixed value: the border has no entry in the document.
    picture.setBorder(QStringLiteral("1"));
    in.boolean(u"Visiblepic", [&](bool on) { picture.setVisible(on); });
    picture.ZOrder(0);
    return path;
}

} // namespace tavimo::DocumentObjects
