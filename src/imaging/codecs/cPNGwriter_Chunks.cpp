#include "imaging/codecs/cPNGwriter.h"

#include "imaging/codecs/cZLIBbridge.h"
#include "platform/core/Clock.h"
#include "platform/core/Services.h"

#include <iterator>

namespace tavimo {

namespace {

// The predefined text keywords; the index is the bit number of the flag and
// the text slot.
constexpr const char* Keywords[] = {"Title",    "Author",     "Description", "Copyright", "Creation Time",
                                    "Software", "Disclaimer", "Warning",     "Source",    "Comment"};
constexpr int KeywordCount = static_cast<int>(std::size(Keywords));

// A custom text longer than this many bytes goes compressed into zTXt.
constexpr qsizetype LongestPlainText = 1024;
constexpr int LargestTimeYear = 65535; // tIME keeps the year in 2 bytes
constexpr std::uint8_t GrayType = 0;
constexpr std::uint8_t PaletteType = 3;

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian32(QByteArray& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>(v >> shift));
}

void AppendBytes(Bytes& out, const QByteArray& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// Keyword, a 0 byte, then `rest`: the start of every text chunk.
Bytes KeywordAnd(const QString& keyword, const Bytes& rest)
{
    Bytes data;
    AppendBytes(data, keyword.toLatin1());
    data.push_back(0);
    data.insert(data.end(), rest.begin(), rest.end());
    return data;
}

Bytes Latin1(const QString& text)
{
    Bytes bytes;
    AppendBytes(bytes, text.toLatin1());
    return bytes;
}

// The bKGD index of (r, g, b) in the palette, appended as a new entry when
// it is not there; nothing when the palette is full.
std::optional<Bytes> PaletteBackground(Bytes& plte, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    constexpr std::size_t MaxEntries = 256;
    const std::size_t entries = plte.size() / 3;
    for (std::size_t i = 0; i < entries; ++i)
        if (plte[i * 3] == r && plte[i * 3 + 1] == g && plte[i * 3 + 2] == b)
            return Bytes{static_cast<std::uint8_t>(i)};
    if (entries == MaxEntries)
        return std::nullopt;
    plte.insert(plte.end(), {r, g, b});
    return Bytes{static_cast<std::uint8_t>(entries)};
}

} // namespace

void cPNGwriter::SetBackgroundColor(std::uint32_t color)
{
    backgroundColor_ = color;
    chunkFlags_ |= FlagBackground;
}

bool cPNGwriter::SetText(QString keyword, const QString& text)
{
    const int flag = NormalizePNGKeyword(keyword);
    const QString clean = NormalizePNGText(text);
    if (flag == 0 || (clean.isEmpty() && !text.isEmpty()))
        return false;
    if (flag > 0) {
        texts_[static_cast<std::size_t>(FindTextSlot(flag, keyword))] = clean;
        chunkFlags_ |= flag;
        return true;
    }
    const QString entry = keyword + QChar(0) + clean;
    if (const int slot = FindTextSlot(FlagCustomText, keyword); slot >= 0)
        texts_[static_cast<std::size_t>(slot)] = entry;
    else
        texts_.push_back(entry);
    chunkFlags_ |= FlagCustomText;
    return true;
}

bool cPNGwriter::SetCreationTime(const QDateTime& when)
{
    if (!when.isValid())
        return false;
    const QDateTime utc = when.toUTC();
    if (utc.date().year() < 1 || utc.date().year() > LargestTimeYear)
        return false;
    texts_[TimeSlot] = utc.toString(Qt::ISODate);
    chunkFlags_ |= FlagTime;
    return true;
}

bool cPNGwriter::SetCreationTime() { return SetCreationTime(tavimo::services().clock->now()); }

int cPNGwriter::NormalizePNGKeyword(QString& keyword)
{
    if (keyword.isEmpty())
        return 0;
    keyword = keyword.left(79).trimmed();
    while (keyword.contains(QLatin1String("  ")))
        keyword.replace(QLatin1String("  "), QLatin1String(" "));
    keyword.replace(QChar(160), QChar(' '));
    for (const QChar c : keyword) {
        const char16_t u = c.unicode();
        if (!((u >= 32 && u <= 126) || (u >= 161 && u <= 255))) {
            keyword.clear();
            return 0;
        }
    }
    if (keyword.isEmpty())
        return 0;
    for (int i = 0; i < KeywordCount; ++i)
        if (keyword.compare(QLatin1String(Keywords[i]), Qt::CaseInsensitive) == 0)
            return 1 << i;
    return -1;
}

QString cPNGwriter::NormalizePNGText(const QString& text)
{
    QString result = text.left(32700);
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QChar('\r'), QChar('\n'));
    for (const QChar c : result)
        if (c.unicode() < 32 && c != QChar('\t') && c != QChar('\n'))
            return QString();
    return result;
}

bool cPNGwriter::IsSingleFlag(int flag) { return flag >= 1 && flag <= 8192 && (flag & (flag - 1)) == 0; }

// Only the keyword flags and FlagTime own a slot; bKGD and the flags above
// it own none, so that no answer lands on a custom entry's slot.
int cPNGwriter::FindTextSlot(int flag, const QString& keyword) const
{
    if (flag == FlagTime)
        return TimeSlot;
    if (flag == FlagCustomText) {
        const QString prefix = keyword + QChar(0);
        for (std::size_t slot = FirstCustomSlot; slot < texts_.size(); ++slot)
            if (texts_[slot].startsWith(prefix))
                return static_cast<int>(slot);
        return -1;
    }
    if (!IsSingleFlag(flag) || flag > (1 << (KeywordCount - 1)))
        return -1;
    int bit = 0;
    while ((flag >> bit) != 1)
        ++bit;
    return bit;
}

std::optional<cPNGwriter::Bytes> cPNGwriter::BackgroundData(Form& form) const
{
    if ((chunkFlags_ & FlagBackground) == 0)
        return std::nullopt;
    const auto r = static_cast<std::uint8_t>(backgroundColor_);
    const auto g = static_cast<std::uint8_t>(backgroundColor_ >> 8);
    const auto b = static_cast<std::uint8_t>(backgroundColor_ >> 16);
    switch (form.colorType) {
    case GrayType:
        return Bytes{0, r}; // the red byte as the level
    case PaletteType:
        return PaletteBackground(form.plte, r, g, b);
    default:
        return Bytes{0, r, 0, g, 0, b};
    }
}

// Year (2 bytes big-endian), month, day, hour, minute, second, in UTC.
cPNGwriter::Bytes cPNGwriter::TimeData() const
{
    const QDateTime utc = QDateTime::fromString(texts_[TimeSlot], Qt::ISODate).toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    return {byte(date.year() >> 8), byte(date.year()),   byte(date.month()), byte(date.day()),
            byte(time.hour()),      byte(time.minute()), byte(time.second())};
}

// tEXt of the predefined keywords in slots firstSlot ... endSlot - 1 that
// were set; an empty text gives the keyword and its 0 byte alone.
void cPNGwriter::AppendTexts(QByteArray& png, int firstSlot, int endSlot, const cZLIBbridge& zlib) const
{
    for (int slot = firstSlot; slot < endSlot; ++slot)
        if ((chunkFlags_ & (1 << slot)) != 0)
            AppendChunk(
                png, "tEXt",
                KeywordAnd(QLatin1String(Keywords[slot]), Latin1(texts_[static_cast<std::size_t>(slot)])),
                zlib);
}

// One chunk per custom entry: zTXt (compression method 0) for a text of more
// than 1024 bytes that compresses, else tEXt.
void cPNGwriter::AppendCustomTexts(QByteArray& png, const cZLIBbridge& zlib) const
{
    if ((chunkFlags_ & FlagCustomText) == 0)
        return;
    for (std::size_t slot = FirstCustomSlot; slot < texts_.size(); ++slot) {
        const qsizetype split = texts_[slot].indexOf(QChar(0));
        const QString keyword = texts_[slot].left(split);
        const Bytes text = Latin1(texts_[slot].mid(split + 1));
        std::optional<Bytes> packed;
        if (static_cast<qsizetype>(text.size()) > LongestPlainText)
            packed = Compress(text, zlib);
        if (packed) {
            packed->insert(packed->begin(), 0);
            AppendChunk(png, "zTXt", KeywordAnd(keyword, *packed), zlib);
        } else {
            AppendChunk(png, "tEXt", KeywordAnd(keyword, text), zlib);
        }
    }
}

// Length (big-endian), type, data, and the CRC over type and data.
void cPNGwriter::AppendChunk(QByteArray& png, const char* type, const Bytes& data, const cZLIBbridge& zlib)
{
    PutBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.append(reinterpret_cast<const char*>(typed.data()), static_cast<qsizetype>(typed.size()));
    PutBigEndian32(png, zlib.Crc32(typed));
}

} // namespace tavimo
