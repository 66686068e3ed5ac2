// The picture loading dispatch over arbitrary bytes: every reader in turn,
// the imaging service, and a reload from the kept bytes.
#include "imaging/c32bppDIB.h"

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
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    imaging::c32bppDIB dib;
    QByteArray kept;
    if (dib.LoadPicture_Stream(bytes, 0, 0, 0, 0, true) && dib.GetOrginalFormat(kept)
        && !dib.LoadPicture_FromOrignalFormat())
        std::abort(); // kept bytes always load again
    return 0;
}
