#include "imaging/codecs/MetafileReader.h"

#include "imaging/codecs/modParsers.h"

#include <QByteArray>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QSvgRenderer>
#include <QtEndian>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <uemf_safe.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace tavimo::MetafileReader {
namespace {

// What a metafile may cost. Its records become SVG, which Qt parses and
// records as the picture's drawing, and the drawing is played once into a
// bitmap: each step costs in proportion to the drawing, not to the bytes
// (measured: about 30 microseconds and 2.5 KB a record, Qt's part nine
// tenths of it). Metafiles of the gallery and the clipboard hold a few
// thousand records; these limits keep the dearest one taken to under a
// second and 40 MB of simple shapes.
// - bytes: refused before any decoder runs;
constexpr std::size_t kMaxBytes = std::size_t(16) << 20;
// - records: counted before any decoder runs;
constexpr std::size_t kMaxRecords = 10000;
// - the SVG the records become (shapes and their points, text, embedded
//   pictures): checked before Qt reads it.
constexpr std::size_t kMaxDrawingBytes = std::size_t(2) << 20;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::uint32_t kEmfSignature = 0x464D4520u; // " EMF"
constexpr std::size_t kPlaceableBytes = 22;
constexpr std::size_t kStandardHeaderBytes = 18; // 9 words
constexpr std::size_t kEmfHeaderBytes = 88;      // through szlMillimeters

template <typename T> T le(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return qFromLittleEndian<T>(bytes.data() + at);
}

bool isEmf(std::span<const std::uint8_t> b)
{
    return b.size() >= kEmfHeaderBytes && le<std::uint32_t>(b, 0) == 1
        && le<std::uint32_t>(b, 40) == kEmfSignature;
}

bool isPlaceable(std::span<const std::uint8_t> b)
{
    return b.size() >= kPlaceableBytes && le<std::uint32_t>(b, 0) == kPlaceableKey;
}

// A standard header: type 1 (memory) or 2 (disk), 9 words, version 1 or 3.
bool isStandardWmf(std::span<const std::uint8_t> b)
{
    if (b.size() < 18)
        return false;
    const std::uint16_t type = le<std::uint16_t>(b, 0), words = le<std::uint16_t>(b, 2),
                        version = le<std::uint16_t>(b, 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

// libwmf allocates its record buffer from the header's largest-record field
// before reading a record; no record can be larger than the file.
bool wmfHeaderFits(std::span<const std::uint8_t> bytes)
{
    const std::size_t at = isPlaceable(bytes) ? kPlaceableBytes : 0;
    if (bytes.size() < at + 18 || !isStandardWmf(bytes.subspan(at)))
        return false;
    const std::uint64_t maxRecordBytes = std::uint64_t(le<std::uint32_t>(bytes, at + 12)) * 2;
    return maxRecordBytes <= bytes.size() - at;
}

// Hands everything painted on it to `target` as it comes, except that
// nothing is antialiased: metafiles draw with hard edges, and Qt's
// antialiased stroking of a wide pen along a long self-crossing line takes
// seconds for a few thousand points.
class AliasedPaintEngine final : public QPaintEngine {
public:
    explicit AliasedPaintEngine(QPainter& target) : QPaintEngine(AllFeatures), target_(target) { }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return Type(User + 7); }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            target_.setPen(state.pen());
        if (dirty & DirtyBrush)
            target_.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            target_.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyFont)
            target_.setFont(state.font());
        if (dirty & DirtyBackground)
            target_.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            target_.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyTransform)
            target_.setTransform(state.transform());
        if (dirty & DirtyCompositionMode)
            target_.setCompositionMode(state.compositionMode());
        if (dirty & DirtyClipEnabled)
            target_.setClipping(state.isClipEnabled());
        if (dirty & DirtyClipRegion)
            target_.setClipRegion(state.clipRegion(), state.clipOperation());
        if (dirty & DirtyClipPath)
            target_.setClipPath(state.clipPath(), state.clipOperation());
        if (dirty & DirtyHints)
            target_.setRenderHints(state.renderHints() & ~QPainter::Antialiasing);
        if (dirty & DirtyOpacity)
            target_.setOpacity(state.opacity());
    }

    void drawPath(const QPainterPath& path) override { target_.drawPath(path); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode)
            target_.drawPolyline(points, count);
        else
            target_.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        target_.drawPixmap(r, pm, sr);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override
    {
        target_.drawImage(r, image, sr, flags);
    }
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        target_.drawTextItem(p, textItem);
    }

private:
    QPainter& target_;
};

class AliasedDevice final : public QPaintDevice {
public:
    AliasedDevice(QPainter& target, QSize size) : engine_(target), size_(size) { }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return 0;
        }
    }

private:
    mutable AliasedPaintEngine engine_;
    QSize size_;
};

// The SVG's drawing recorded over its own frame, without antialiasing.
MetafileError record(const QByteArray& svg, int type, QSize himetric, StdPicture& picture)
{
    if (std::size_t(svg.size()) > kMaxDrawingBytes)
        return MetafileError::DrawingTooLarge;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return MetafileError::NoDrawing;
    const QRectF box = renderer.viewBoxF();
    const QRect frame(0, 0, std::max(1, int(std::ceil(box.width()))),
                      std::max(1, int(std::ceil(box.height()))));
    QPicture drawing;
    {
        QPainter recorder(&drawing);
        AliasedDevice device(recorder, frame.size());
        QPainter painter(&device);
        renderer.render(&painter, QRectF(frame));
    }
    picture = StdPicture::fromMetafile(drawing, frame, himetric, type);
    return picture.Handle() != 0 ? MetafileError::None : MetafileError::BadHeader;
}

// --- EMF ---------------------------------------------------------------

constexpr std::uint32_t kEmrEof = 14;

// The length of the records up to and including EOF when every one of them
// lies inside the data and holds together by libuemf's checks (offsets and
// counts within the record); 0 otherwise. libemf2svg trusts all of that.
// `count` receives the number of records walked.
std::size_t safeEmfLength(const QByteArray& contents, std::size_t& count)
{
    const std::span<const std::uint8_t> bytes = modParsers::ByteSpan(contents);
    std::size_t at = 0;
    for (count = 0; at + 8 <= bytes.size() && count <= kMaxRecords; ++count) {
        const std::uint32_t type = le<std::uint32_t>(bytes, at), size = le<std::uint32_t>(bytes, at + 4);
        if (size < 8 || size % 4 != 0 || size > bytes.size() - at
            || !U_emf_record_safe(contents.constData() + at))
            return 0;
        at += size;
        if (type == kEmrEof) {
            ++count;
            return at;
        }
    }
    return 0;
}

MetafileError readEmf(std::span<const std::uint8_t> bytes, StdPicture& picture)
{
    // rclFrame, in 0.01 mm: HIMETRIC already.
    const std::int64_t width = std::int64_t(le<std::int32_t>(bytes, 32)) - le<std::int32_t>(bytes, 24);
    const std::int64_t height = std::int64_t(le<std::int32_t>(bytes, 36)) - le<std::int32_t>(bytes, 28);
    if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX)
        return MetafileError::BadHeader;

    // A copy, for the decoders' non-const pointers and 4-byte aligned records.
    QByteArray contents(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    std::size_t count = 0;
    const std::size_t records = safeEmfLength(contents, count);
    if (count > kMaxRecords)
        return MetafileError::TooManyRecords;
    if (records == 0)
        return MetafileError::BadRecords;
    generatorOptions options{};
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    std::size_t length = 0;
    const int converted = emf2svg(contents.data(), records, &out, &length, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(out, &std::free);
    if (converted == 0 || out == nullptr || length == 0)
        return MetafileError::ConversionFailed;
    return record(QByteArray(out, qsizetype(length)), StdPicture::EnhMetafile, QSize(int(width), int(height)),
                  picture);
}

// --- WMF ---------------------------------------------------------------

// libwmf names fonts by their PostScript names; the metric-compatible
// Liberation faces stand in for the standard thirteen.
struct FontMap {
    static constexpr const char* kFolder = "/usr/share/fonts/truetype/liberation2/";
    static constexpr std::array<std::pair<const char*, const char*>, 13> kFaces{{
        {"Courier", "LiberationMono-Regular.ttf"},
        {"Courier-Bold", "LiberationMono-Bold.ttf"},
        {"Courier-Oblique", "LiberationMono-Italic.ttf"},
        {"Courier-BoldOblique", "LiberationMono-BoldItalic.ttf"},
        {"Helvetica", "LiberationSans-Regular.ttf"},
        {"Helvetica-Bold", "LiberationSans-Bold.ttf"},
        {"Helvetica-Oblique", "LiberationSans-Italic.ttf"},
        {"Helvetica-BoldOblique", "LiberationSans-BoldItalic.ttf"},
        {"Times-Roman", "LiberationSerif-Regular.ttf"},
        {"Times-Bold", "LiberationSerif-Bold.ttf"},
        {"Times-Italic", "LiberationSerif-Italic.ttf"},
        {"Times-BoldItalic", "LiberationSerif-BoldItalic.ttf"},
        {"Symbol", "LiberationSans-Regular.ttf"},
    }};

    FontMap()
    {
        for (std::size_t i = 0; i < kFaces.size(); ++i) {
            names[i] = kFaces[i].first;
            files[i] = std::string(kFolder) + kFaces[i].second;
            entries[i] = wmfMapping{names[i].data(), files[i].data(), FT_ENCODING_NONE};
        }
        entries[kFaces.size()] = wmfMapping{nullptr, nullptr, FT_ENCODING_NONE};
    }

    std::array<std::string, kFaces.size()> names, files;
    std::array<wmfMapping, kFaces.size() + 1> entries{};
};

struct WmfApiDeleter {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};

// The records after the header (as wmfHeaderFits found it) up to and
// including EOF (function 0), or
// up to the first one that does not lie inside the data, which libwmf
// then refuses: each is its size in 16-bit words (at least 3) and its
// function. Counts at most kMaxRecords + 1.
std::size_t wmfRecordCount(std::span<const std::uint8_t> bytes)
{
    std::size_t at = (isPlaceable(bytes) ? kPlaceableBytes : 0) + kStandardHeaderBytes;
    std::size_t count = 0;
    while (count <= kMaxRecords && bytes.size() >= 6 && at <= bytes.size() - 6) {
        const std::uint64_t size = std::uint64_t(le<std::uint32_t>(bytes, at)) * 2;
        ++count;
        if (size < 6 || size > bytes.size() - at || le<std::uint16_t>(bytes, at + 4) == 0)
            break;
        at += std::size_t(size);
    }
    return count;
}

// The placeable header's frame in HIMETRIC, or the size at 96 dots per inch.
QSize wmfHimetric(std::span<const std::uint8_t> bytes, unsigned displayWidth, unsigned displayHeight)
{
    if (!isPlaceable(bytes))
        return QSize(StdPicture::pixelsToHimetric(std::int32_t(displayWidth)),
                     StdPicture::pixelsToHimetric(std::int32_t(displayHeight)));
    const int width = int(le<std::int16_t>(bytes, 10)) - le<std::int16_t>(bytes, 6);
    const int height = int(le<std::int16_t>(bytes, 12)) - le<std::int16_t>(bytes, 8);
    const int unitsPerInch = le<std::uint16_t>(bytes, 14);
    if (unitsPerInch == 0)
        return {};
    auto toHimetric = [&](int units) { return int(std::nearbyint(double(units) * 2540.0 / unitsPerInch)); };
    return QSize(toHimetric(width), toHimetric(height));
}

MetafileError readWmf(std::span<const std::uint8_t> bytes, StdPicture& picture)
{
    if (!wmfHeaderFits(bytes))
        return MetafileError::BadHeader;
    if (wmfRecordCount(bytes) > kMaxRecords)
        return MetafileError::TooManyRecords;
    static FontMap fonts;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    options.font.ps = fonts.entries.data();
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_FONTMAP | WMF_OPT_IGNORE_NONFATAL
        | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* raw = nullptr;
    if (wmf_api_create(&raw, flags, &options) != wmf_E_None) {
        if (raw)
            wmf_api_destroy(raw);
        return MetafileError::ConversionFailed;
    }
    const std::unique_ptr<wmfAPI, WmfApiDeleter> api(raw);

    // libwmf reads through a non-const pointer; it gets a copy.
    QByteArray contents(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    wmfD_Rect bbox{};
    unsigned width = 0, height = 0;
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(contents.data()), long(contents.size()))
            != wmf_E_None
        || wmf_scan(api.get(), 0, &bbox) != wmf_E_None
        || wmf_display_size(api.get(), &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
        return MetafileError::ConversionFailed;

    wmf_svg_t* svg = WMF_SVG_GetData(api.get());
    svg->out = wmf_stream_create(api.get(), nullptr);
    svg->bbox = bbox;
    svg->width = width;
    svg->height = height;
    const bool played = wmf_play(api.get(), 0, &bbox) == wmf_E_None;
    char* out = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api.get(), svg->out, &out, &length);
    // The stream's memory belongs to the api, which frees it on destruction.
    const QByteArray document = out != nullptr ? QByteArray(out, qsizetype(length)) : QByteArray();
    wmf_mem_close(api.get());
    if (!played || document.isEmpty())
        return MetafileError::ConversionFailed;

    const QSize himetric = wmfHimetric(bytes, width, height);
    if (himetric.width() < 1 || himetric.height() < 1)
        return MetafileError::BadHeader;
    return record(document, StdPicture::Metafile, himetric, picture);
}

} // namespace

std::string_view MetafileErrorText(MetafileError error)
{
    switch (error) {
    case MetafileError::None:
        return "no error";
    case MetafileError::NotMetafile:
        return "neither a WMF nor an EMF header";
    case MetafileError::TooLarge:
        return "the metafile is larger than allowed";
    case MetafileError::TooManyRecords:
        return "the metafile has more records than allowed";
    case MetafileError::DrawingTooLarge:
        return "the metafile's drawing is larger than allowed";
    case MetafileError::BadHeader:
        return "the metafile's header is empty or larger than its data";
    case MetafileError::BadRecords:
        return "a record of the metafile runs outside it or is inconsistent";
    case MetafileError::ConversionFailed:
        return "the metafile's records could not be played";
    case MetafileError::NoDrawing:
        return "the metafile's drawing could not be read";
    }
    return "unknown error";
}

bool IsMetafile(std::span<const std::uint8_t> bytes)
{
    return isEmf(bytes) || isPlaceable(bytes) || isStandardWmf(bytes);
}

MetafileError Read(std::span<const std::uint8_t> bytes, StdPicture& picture)
{
    picture = StdPicture();
    if (!IsMetafile(bytes))
        return MetafileError::NotMetafile;
    if (bytes.size() > kMaxBytes)
        return MetafileError::TooLarge;
    return isEmf(bytes) ? readEmf(bytes, picture) : readWmf(bytes, picture);
}

} // namespace tavimo::MetafileReader
