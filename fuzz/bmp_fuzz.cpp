// The 32-bit BMP reader and the BMP writer over arbitrary bytes; streams it
// does not read itself go on to the platform's picture loader.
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
    if (tavimo::cBMPparser().LoadStream(bytes, host, 0, std::int32_t(size))) {
        QByteArray saved;
        if (!host.SaveToStream(saved))
            std::abort(); // a loaded picture always saves
    }
    return 0;
}
