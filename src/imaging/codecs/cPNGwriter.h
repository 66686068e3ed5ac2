#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tavimo {

class c32bppDIB;
class cZLIBbridge;

// Why no PNG was written.
enum class PngWriteError : std::uint8_t {
    None,
    NoImage,           // the bitmap holds no picture
    ZlibUnavailable,   // no zlib library: nothing to compress with
    NotPremultiplied,  // a colour byte above its alpha
    CompressionFailed, // zlib's compress failed
    WriteFailed,       // the file could not be created or written
};

std::string_view PngWriteErrorText(PngWriteError error);

// Encodes a c32bppDIB as PNG in the smallest of four forms that keep it:
// palette or gray (at most 256 distinct pixels), RGB (with a gray key colour
// where transparency allows one), or RGBA. Samples of 8 bits, no interlace;
// chunks IHDR, PLTE, tRNS, one IDAT, IEND, and the optional chunks that
// were set: bKGD, tIME, tEXt and zTXt.
class cPNGwriter {
public:
    // Chunk flags: 1 ... 512 the predefined text keywords (see
    // NormalizePNGKeyword), then custom texts, tIME and bKGD.
    static constexpr int FlagCustomText = 0x400;
    static constexpr int FlagTime = 0x800;
    static constexpr int FlagBackground = 0x1000;

    // Text slots: 0 ... 9 the predefined keywords (slot = bit number of the
    // flag), 10 the time for tIME, 11 and up custom entries "keyword\0text".
    static constexpr int TimeSlot = 10;
    static constexpr int FirstCustomSlot = 11;

    // With an empty FileName the PNG goes into outStream (replaced); with a
    // name the file is written through a temporary file, so that a failure
    // leaves an existing file as it was. True only when IEND was written; on
    // failure outStream is empty.
    bool WritePNG(const c32bppDIB& cHost, const QString& FileName, QByteArray& outStream);

    PngWriteError LastError() const { return error_; }

    // Optional settings, kept for every later WritePNG of this writer.

    // Row filters. 0: None for palette and gray, Paeth for RGB and RGBA;
    // 1 ... 5: None, Sub, Up, Average, Paeth on every row; 6: per row the
    // filter whose absolute differences add up least. Above 6 counts as 0.
    void SetFilterChoice(unsigned choice) { filterChoice_ = choice; }

    // Writes bKGD with `color`, 0x00BBGGRR (the top byte is not looked at:
    // no system colours here). The palette form takes the entry that equals
    // it, or appends it; with a full palette of 256 entries and no match, no
    // bKGD is written.
    void SetBackgroundColor(std::uint32_t color);

    // A text chunk under `keyword`: a predefined keyword keeps one text, a
    // custom keyword replaces the entry of exactly that keyword or adds one.
    // Written in Latin-1 (characters beyond it become '?'); a custom text of
    // more than 1024 bytes goes compressed into zTXt. False, and nothing
    // changed, when the keyword or the text is refused by the Normalize
    // routines below.
    bool SetText(QString keyword, const QString& text);

    // Writes tIME with `when`, converted to UTC as tIME keeps it. False, and
    // nothing changed, for an invalid time or a year outside 1 ... 65535.
    bool SetCreationTime(const QDateTime& when);
    // The same with the installed clock's present time.
    bool SetCreationTime();

    // The straight colour byte that premultiplies back to `premultiplied`
    // under the reader's rule c x alpha \ 255 (truncated): the smallest such
    // c. Needs 0 < alpha and premultiplied <= alpha.
    static std::uint8_t Unpremultiply(std::uint8_t premultiplied, std::uint8_t alpha);

    // Text chunk helpers.
    // Cleans `keyword` (at most 79 characters, trimmed, single spaces, 160 as
    // a space) and answers its flag: 1 "Title", 2 "Author", 4 "Description",
    // 8 "Copyright", 16 "Creation Time", 32 "Software", 64 "Disclaimer",
    // 128 "Warning", 256 "Source", 512 "Comment" (matched without case), -1
    // any other keyword, 0 refused (empty, or a character outside 32 ... 126
    // and 161 ... 255; the keyword is then emptied).
    static int NormalizePNGKeyword(QString& keyword);
    // At most 32700 characters with CR LF and lone CR as LF; empty when it
    // holds a control character other than tab and LF.
    static QString NormalizePNGText(const QString& text);
    // True for 1, 2, 4 ... 8192.
    static bool IsSingleFlag(int flag);
    // The text slot of a flag: its bit number for a predefined keyword,
    // TimeSlot for FlagTime; for FlagCustomText the first custom slot whose
    // keyword equals `keyword` exactly. -1 when there is none.
    int FindTextSlot(int flag, const QString& keyword) const;

private:
    using Bytes = std::vector<std::uint8_t>;
    struct Form {
        std::uint8_t colorType = 0;
        std::size_t bytesPerPixel = 1;
        Bytes samples; // PNG rows, top first, without filter bytes
        Bytes plte;
        Bytes trns;
    };

    PngWriteError Encode(const c32bppDIB& dib, const cZLIBbridge& zlib, QByteArray& png) const;
    static bool TryPaletteOrGray(const c32bppDIB& dib, Form& form);
    static PngWriteError TrueColor(const c32bppDIB& dib, Form& form);
    static Bytes Filter(const Form& form, std::size_t width, std::size_t height, unsigned choice);
    static std::optional<Bytes> Compress(const Bytes& data, const cZLIBbridge& zlib);

    // Optional chunks (cPNGwriter_Chunks.cpp).
    std::optional<Bytes> BackgroundData(Form& form) const;
    Bytes TimeData() const;
    void AppendTexts(QByteArray& png, int firstSlot, int endSlot, const cZLIBbridge& zlib) const;
    void AppendCustomTexts(QByteArray& png, const cZLIBbridge& zlib) const;
    static void AppendChunk(QByteArray& png, const char* type, const Bytes& data, const cZLIBbridge& zlib);

    PngWriteError error_ = PngWriteError::None;
    unsigned filterChoice_ = 0;
    std::uint32_t backgroundColor_ = 0;
    std::vector<QString> texts_ = std::vector<QString>(FirstCustomSlot);
    int chunkFlags_ = 0;
};

} // namespace tavimo
