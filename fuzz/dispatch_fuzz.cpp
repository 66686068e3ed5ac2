// The picture loading dispatch over arbitrary bytes: every reader in turn,
// the imaging service, and a reload from the kept bytes.
#include "imaging/bitmap/c32bppDIB.h"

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

// Platform decoders make a bitmap at the size a header claims however few
// bytes back it (a 60-byte BMP can ask for 128 MiB); such inputs are slow
// without telling anything new, so the harness leaves them out.
bool claimsHugeBitmap(const std::uint8_t* data, std::size_t size)
{
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return false;
    auto le32 = [&](std::size_t at) {
        return std::int64_t(std::int32_t(std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8
                                         | std::uint32_t(data[at + 2]) << 16
                                         | std::uint32_t(data[at + 3]) << 24));
    };
    return std::abs(le32(18)) * std::abs(le32(22)) > (1 << 20);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20 || claimsHugeBitmap(data, size))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    tavimo::c32bppDIB dib;
    QByteArray kept;
    if (dib.LoadPicture_Stream(bytes, 0, 0, 0, 0, true) && dib.GetOrginalFormat(kept)
        && !dib.LoadPicture_FromOrignalFormat())
        std::abort(); // kept bytes always load again
    return 0;
}
