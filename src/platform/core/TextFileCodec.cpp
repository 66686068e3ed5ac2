#include "platform/core/TextFileCodec.h"

#include <QStringDecoder>

namespace tavimo::TextFileCodec {

QString decode(QByteArrayView bytes)
{
    // The UTF-8 decoder drops a leading byte-order mark by itself.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder legacy("windows-1256");
    if (legacy.isValid())
        return legacy.decode(bytes);
    return QString::fromLatin1(bytes.data(), bytes.size());
}

} // namespace tavimo::TextFileCodec
