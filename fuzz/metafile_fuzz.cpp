// The metafile reader (WMF through libwmf, EMF through libemf2svg, both
// recorded through Qt's SVG renderer) over arbitrary bytes.
#include "imaging/codecs/MetafileReader.h"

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
    tavimo::StdPicture picture;
    const tavimo::MetafileReader::MetafileError error = tavimo::MetafileReader::Read({data, size}, picture);
    if ((error == tavimo::MetafileReader::MetafileError::None) != (picture.Handle() != 0))
        std::abort(); // a picture exactly on success
    return 0;
}
