// The BMP reader (every depth and compression, through cBMPparser, which
// hands other streams on to the platform's picture loader) and the BMP
// writer over arbitrary bytes. A picture read keeps the bitmap's invariant,
// every colour byte at most its alpha, and always saves.
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cBMPparser.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    tavimo::c32bppDIB host;
    // RLE may describe a picture of the largest size in a few bytes; the
    // checks below would make each such run take seconds.
    if (!tavimo::cBMPparser().LoadStream(bytes, host, 0, std::int32_t(size))
        || std::int64_t(host.Width()) * host.Height() > (std::int64_t{1} << 22))
        return 0;
    const std::span<const std::uint8_t> pixels = std::as_const(host).BitsPointer();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        if (pixels[i] > pixels[i + 3] || pixels[i + 1] > pixels[i + 3] || pixels[i + 2] > pixels[i + 3])
            std::abort(); // not premultiplied
    QByteArray saved;
    if (!host.SaveToStream(saved))
        std::abort(); // a loaded picture always saves
    return 0;
}
