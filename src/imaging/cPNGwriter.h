#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace imaging {

class c32bppDIB;
class cZLIBbridge;

// Why no PNG was written.
enum class PngWriteError : std::uint8_t {
    None,
    NoImage,            // the bitmap holds no picture
    ZlibUnavailable,    // no zlib library: nothing to compress with
    NotPremultiplied,   // a colour byte above its alpha
    CompressionFailed,  // zlib's compress failed
    WriteFailed,        // the file could not be created or written
};

std::string_view PngWriteErrorText(PngWriteError error);

// Encodes a c32bppDIB as PNG in the smallest of four forms that keep it:
// palette or gray (at most 256 distinct pixels), RGB (with a gray key colour
// where transparency allows one), or RGBA. Samples of 8 bits, no interlace;
// chunks IHDR, PLTE, tRNS, one IDAT, IEND.
class cPNGwriter {
public:
    // With an empty FileName the PNG goes into outStream (replaced); with a
    // name the file is written through a temporary file, so that a failure
    // leaves an existing file as it was. True only when IEND was written; on
    // failure outStream is empty.
    bool WritePNG(const c32bppDIB& cHost, const QString& FileName, QByteArray& outStream);

    PngWriteError LastError() const { return error_; }

    // The straight colour byte that premultiplies back to `premultiplied`
    // under the reader's rule c x alpha \ 255 (truncated): the smallest such
    // c. Needs 0 < alpha and premultiplied <= alpha.
    static std::uint8_t Unpremultiply(std::uint8_t premultiplied, std::uint8_t alpha);

    // Text chunk helpers (no caller in this program sets texts).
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
    static Bytes Filter(const Form& form, std::size_t width, std::size_t height);
    static void AppendChunk(QByteArray& png, const char* type, const Bytes& data,
                            const cZLIBbridge& zlib);

    PngWriteError error_ = PngWriteError::None;
};

} // namespace imaging
