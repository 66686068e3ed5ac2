// c32bppDIB's byte writers: the picture as a BMP file or as PNG.
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/codecs/BmpWriter.h"
#include "imaging/codecs/cPNGwriter.h"
#include "imaging/service/cGDIPlus.h"

namespace tavimo {

bool c32bppDIB::SaveToStream(QByteArray& outStream)
{
    // 32 bits keep the premultiplied pixels as they are; a picture without
    // alpha stores its colours in 24 bits.
    outStream = Handle() == 0 ? QByteArray() : BmpWriter::encode(Image(), Alpha() ? 32 : 24);
    return !outStream.isEmpty();
}

bool c32bppDIB::SaveToStream_PNG(QByteArray& outStream)
{
    if (Handle() == 0)
        return false;
    if (cGDIPlus().SaveToPNG({}, outStream, *this, gdiToken()))
        return true;
    return cPNGwriter().WritePNG(*this, QString(), outStream);
}

} // namespace tavimo
