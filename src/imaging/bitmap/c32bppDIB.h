#pragma once

#include "imaging/bitmap/DrawSurface.h"
#include "imaging/bitmap/PictureLimits.h"
#include "imaging/bitmap/StdPicture.h"

#include <QByteArray>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QMimeData;

namespace tavimo {

// Premultiplied B, G, R, A bytes in memory need a little-endian machine.
static_assert(std::endian::native == std::endian::little,
              "c32bppDIB keeps QImage ARGB32 words as B, G, R, A bytes");

// The one picture type: a 32-bit bitmap of premultiplied blue, green, red,
// alpha bytes (each colour byte at most its alpha), with an own drawing
// surface, the kept bytes of its source, an Alpha flag and an ImageType code.
//
// Storage: a top-down QImage of Format_ARGB32_Premultiplied whose rows are
// exactly Width * 4 bytes. "Bottom-up" is a row numbering, not a memory
// layout: StoredRow(i) is the i-th stored row counted from the bottom of the
// picture (StoredRow(0) is the bottom row), as the readers and BMP files
// count; Row(y) counts from the top. Go through these accessors, and keep no
// row pointer across calls: the image is implicitly shared, and a writing
// accessor detaches it first.
//
// Not copyable: CopyImageTo makes copies, and the own surface refers to this
// instance's pixels.
class c32bppDIB {
public:
    // Capability flags (CapabilityFlags()).
    enum CapabilityFlag : std::uint32_t {
        AlphaBlendFriendly = 0x01,  // draw with the blend route where it serves
        ImagingServiceOn = 0x02,    // the imaging service is in use
        AlphaBlendExists = 0x08,    // the blend route exists on this system
        NoHalftoneStretch = 0x10,   // no smooth stretch, no blend of stretched copies
        ImagingServiceBarred = 0x20 // the imaging service may not be used
    };
    // What this platform reports: a modern system with the blend route.
    static constexpr std::uint32_t PlatformCapabilities = AlphaBlendFriendly | AlphaBlendExists;

    // ImageType codes.
    enum ImageTypeCode : std::int32_t {
        imgError = -1,   // no image (after DestroyDIB)
        imgBlank = 0,    // made by InitializeDIB or cleared by EraseDIB
        imgBitmap = 1,   // opaque bitmap
        imgWMF = 2,      // metafile picture
        imgIcon = 3,     // mask-based icon entry, icon picture or handle
        imgEMF = 4,      // enhanced metafile picture
        imgCursor = 5,   // mask-based cursor entry
        imgBmpARGB = 6,  // 32-bit, straight alpha premultiplied on loading
        imgBmpPARGB = 7, // 32-bit, premultiplied alpha; shadows; MakeTransparent
        imgIconARGB = 8, // 32-bit icon entry
        imgGIF = 9,
        imgPNG = 10,          // PNG, or anything loaded through the imaging service
        imgPNGicon = 11,      // PNG-compressed icon or cursor entry
        imgCursorARGB = 12,   // 32-bit cursor entry
        imgCheckerBoard = 64, // made by CreateCheckerBoard
    };

    // Largest pixel memory InitializeDIB makes: Width * Height * 4 bytes
    // (the limit of every reader, PictureLimits).
    static constexpr std::size_t MaxPixelBytes = PictureLimits::MaxPixelBytes;

    // One row of SourceIconSizes: width, height, bit depth, colour code.
    using IconSize = std::array<std::int32_t, 4>;

    // `capabilityFlags` is what the platform allows (tests give others).
    // Turns the imaging service on and, when that succeeds, high-quality
    // interpolation.
    explicit c32bppDIB(std::uint32_t capabilityFlags = PlatformCapabilities);
    ~c32bppDIB();
    c32bppDIB(const c32bppDIB&) = delete;
    c32bppDIB& operator=(const c32bppDIB&) = delete;

    // --- Members in slot order -------------------------------------------

    // Loading (c32bppDIB_Load.cpp). iconCx, iconCy: the icon size wanted from
    // a file of several entries, 0 for the reader's choice; iconBitDepth the
    // depth wanted there; SaveFormat keeps the source bytes with the image.
    // Each answers whether an image was loaded. A load decodes into a
    // scratch bitmap and replaces the current image only once a new one
    // resulted, so a failed load leaves the current image, its flags and
    // its kept bytes as they were.
    bool LoadPicture_File(const QString& FileName, std::int32_t iconCx = 0, std::int32_t iconCy = 0,
                          bool SaveFormat = false, std::int32_t iconBitDepth = 32);
    // streamStart below 0 counts as 0; streamLength 0 means to the end.
    bool LoadPicture_Stream(const QByteArray& inStream, std::int32_t iconCx = 0, std::int32_t iconCy = 0,
                            std::int32_t streamStart = 0, std::int32_t streamLength = 0,
                            bool SaveFormat = false, std::int32_t iconBitDepth = 32);
    // ResSection text: the custom resource ResIndex of that type, read as
    // bytes; a number: a picture resource of that kind. `resourceOwner` is
    // the resource root of another owner; empty for the program's own.
    bool LoadPicture_Resource(const QVariant& ResIndex, const QVariant& ResSection,
                              const QString& resourceOwner = {}, std::int32_t iconCx = 0,
                              std::int32_t iconCy = 0, std::int32_t streamStart = 0,
                              std::int32_t streamLength = 0, std::int32_t iconBitDepth = 32);
    bool LoadPicture_StdPicture(const StdPicture& Picture);
    // A bitmap handle of this platform is a QImage; a null image is handle 0.
    // Icons, cursors and metafiles arrive as picture objects instead.
    bool LoadPicture_ByHandle(const QImage& Handle);
    bool LoadPicture_ClipBoard();
    bool LoadPicture_FromOrignalFormat(std::int32_t iconCx = 0, std::int32_t iconCy = 0,
                                       std::int32_t iconBitDepth = 32);

    // Pixel access and copies (c32bppDIB_Pixels.cpp). X, Y from the top-left.
    // The colour 0x00BBGGRR, or -1 outside the image (AlphaValue then 0).
    std::int32_t GetPixel(std::int32_t X, std::int32_t Y, std::int32_t& AlphaValue,
                          bool asPreMultiplied = false) const;
    // outStream receives the rectangle in the chosen layout; a two-dimensional
    // array has the same bytes, rows of the layout's row size one after the other.
    bool GetDIBbits(QByteArray& outStream, bool as2dArray, bool asBGRformat, bool as32bpp, bool asWordAligned,
                    bool asBottomUp, std::int32_t X = 0, std::int32_t Y = 0, std::int32_t Width = 0,
                    std::int32_t Height = 0, bool asPreMultiplied = true) const;
    bool SetDIBbits(const QByteArray& inStream, bool isBGRformat, bool is32bpp, bool isWordAligned,
                    bool isBottomUp, std::int32_t dstX = 0, std::int32_t dstY = 0, std::int32_t dstWidth = 0,
                    std::int32_t dstHeight = 0);

    // Effects and regions (c32bppDIB_Effects.cpp). style 0 bounding box, 1 one
    // span per row, 2 exact runs; an empty region on failure.
    QRegion CreateRegion(std::int32_t style, std::int32_t xOffset = 0, std::int32_t yOffset = 0) const;

    // Into `cDIBclass`, resized to newWidth x newHeight (0 = this image's).
    void CopyImageTo(c32bppDIB& cDIBclass, std::int32_t newWidth = 0, std::int32_t newHeight = 0,
                     bool CopyOriginalFormat = false);
    // Into a new instance, handed back; nullptr when there is no image.
    std::unique_ptr<c32bppDIB> CopyImageTo(std::int32_t newWidth = 0, std::int32_t newHeight = 0,
                                           bool CopyOriginalFormat = false);

    // outStream receives a copy of the kept source bytes (empty when none);
    // the answer tells whether any exist.
    bool GetOrginalFormat(QByteArray& outStream) const;

    // Internal: the readers record what they filled in.
    void SetAlpha(bool isAlpha);
    bool Alpha() const;

    void HighQualityInterpolation(bool value);
    bool HighQualityInterpolation() const;

    std::int32_t ImageType() const;
    // Internal.
    void SetImageType(std::int32_t imgType);

    std::int32_t Width() const;
    std::int32_t Height() const;

    // The whole pixel memory, Height rows of scanWidth bytes, TOP row first
    // (memory order of the storage; the bottom-up numbering is StoredRow's).
    // Writing through the span is allowed; the image is detached first.
    // Empty without an image. Valid until the next member call.
    std::span<std::uint8_t> BitsPointer();
    std::span<const std::uint8_t> BitsPointer() const;

    // Width * 4.
    std::int32_t scanWidth() const;

    // Non-zero exactly while an image exists; a new value for each image.
    std::uintptr_t Handle() const;

    // True: selects the image into the own surface (made when there is none)
    // unless it already is, and answers the surface; nullptr without image.
    // False: selects the image out again; the surface is dropped unless
    // ManageOwnDC is set. Answers nullptr.
    DrawSurface* LoadDIBinDC(bool bLoad);

    // Keep the own surface between uses.
    void ManageOwnDC(bool bManage);
    bool ManageOwnDC() const;

    bool isAlphaBlendFriendly() const;
    // True takes effect only where the blend route exists.
    void isAlphaBlendFriendly(bool Enabled);

    bool isGDIplusEnabled() const;
    // True takes effect only where the imaging service is allowed and can
    // start.
    void isGDIplusEnabled(bool Enabled);

    // Whether the zlib bridge locates a zlib library; asked on each read.
    bool isZlibEnabled() const;

    // A blank, all-zero image of Width x |Height| (after DestroyDIB).
    // False, and no image, for a width below 1, a height of 0, or pixel
    // memory beyond MaxPixelBytes or refused by the system.
    bool InitializeDIB(std::int32_t Width, std::int32_t Height);
    // The same with the pixels left as the memory held them, for a reader
    // that writes every one before the image is used, or destroys it.
    bool initializeUncleared(std::int32_t Width, std::int32_t Height);
    // Drops the image, the own surface and (when an image existed) the kept bytes.
    void DestroyDIB();
    // Every pixel byte 0, ImageType 0, Alpha True; nothing without an image.
    void EraseDIB();

    // Rendering (c32bppDIB_Render.cpp). destinationDC may be nullptr when
    // destHostDIB is the target. Sizes 0 mean the image's; negative mirror.
    bool Render(DrawSurface* destinationDC, std::int32_t destX = 0, std::int32_t destY = 0,
                std::int32_t destWidth = 0, std::int32_t destHeight = 0, std::int32_t SrcX = 0,
                std::int32_t SrcY = 0, std::int32_t srcWidth = 0, std::int32_t srcHeight = 0,
                std::int32_t Opacity = 100, bool Blend = true, bool SetHalfTone = true,
                c32bppDIB* destHostDIB = nullptr, std::int32_t grayScale = -1, float LightAdjustment = 0.0f,
                float Angle = 0.0f, bool CenterOnDestXY = false);

    // Saving (c32bppDIB_Save.cpp): the image as BMP or PNG bytes.
    bool SaveToStream(QByteArray& outStream);
    bool SaveToStream_PNG(QByteArray& outStream);

    // The entries of the kept icon or cursor file, one row each in the file's
    // order (without kept bytes, one row for this image: Width, Height, 32,
    // -1). Colour codes: 2, 4, 16, 256 colours; 0xFF000000 true colour; -1
    // true colour with alpha; 0xFFFF00 high colour. Answers the count: 0
    // when the image is not an icon kind or the kept bytes are no icon file.
    std::int32_t SourceIconSizes(std::vector<IconSize>& sizeArray) const;

    // Effects (c32bppDIB_Effects.cpp). Colours are 0x00BBGGRR.
    bool CreateCheckerBoard(std::int32_t CheckerSize = 12, std::uint32_t FirstColor = 0xFFFFFF,
                            std::uint32_t SecondColor = 0xC0C0C0);
    bool MakeImageInverse();
    bool MakeTransparent(std::uint32_t TransparentColor, bool Revert = false);
    bool MirrorImage(bool MirrorAxisX, bool MirrorAxisY);

    // Internal: takes over the picture of `from` (pixels, Alpha, ImageType,
    // kept bytes) without copying; `from` is left without image.
    void TakePicture(c32bppDIB& from);

    // Internal: replaces the kept source bytes with a copy (empty clears them).
    void SetOriginalBytes(const QByteArray& bytes);

    // (c32bppDIB_Effects.cpp) blurDepth is clamped to 0 ... 10. nullptr
    // without an image.
    std::unique_ptr<c32bppDIB> CreateDropShadow(std::int32_t blurDepth, std::uint32_t Color) const;
    bool RenderDropShadow_JIT(DrawSurface* hdc, std::int32_t X, std::int32_t Y, std::int32_t blurDepth,
                              std::uint32_t Color, std::int32_t Opacity);

    // Startup token of the imaging service to draw and load with (0 = none);
    // never shut down by this class.
    void gdiToken(std::uint32_t Token);
    std::uint32_t gdiToken() const;

    // File names (c32bppDIB_FileNames.cpp): the local files of a drop or of
    // the clipboard, in order; other URLs are left out.
    // False when there is no data or it holds no local file.
    bool GetDroppedFileNames(const QMimeData* OLEDragDrop_DataObject, QStringList& Files) const;
    // The count of local files on the clipboard, 0 when none.
    std::int32_t GetPastedFileNames(QStringList& ListOfFiles) const;

    // --- Access for the readers, writers and pixel routines ---------------

    // Stored row i, counted from the bottom of the picture (0 = bottom row),
    // Width * 4 bytes; empty outside 0 ... Height - 1. The writing overload
    // detaches the image.
    std::span<std::uint8_t> StoredRow(std::int32_t i);
    std::span<const std::uint8_t> StoredRow(std::int32_t i) const;
    // Row y counted from the top (0 = top row).
    std::span<std::uint8_t> Row(std::int32_t y);
    std::span<const std::uint8_t> Row(std::int32_t y) const;

    // The pixels as an image (null without one), for drawing from them.
    const QImage& Image() const;

    std::uint32_t CapabilityFlags() const;

private:
    void dropOwnDC();

    QImage image_;
    std::uintptr_t handle_ = 0;
    std::unique_ptr<DrawSurface> ownDC_;
    bool selected_ = false; // the image is selected into ownDC_
    std::uint32_t flags_ = 0;
    std::int32_t imageType_ = imgBlank;
    bool manageOwnDC_ = false;
    bool alpha_ = false;
    std::uint32_t gdiToken_ = 0;
    QByteArray sourceBytes_;
    bool highQuality_ = false;
};

} // namespace tavimo
