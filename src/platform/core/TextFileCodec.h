#pragma once

#include <QByteArrayView>
#include <QString>

// Text files (documents, settings, plain text) are written as UTF-8; files
// from older versions of the program hold Windows-1256 text instead.
namespace tavimo::TextFileCodec {

// The text of a file's bytes: UTF-8 (a leading byte-order mark dropped) when
// the bytes are valid UTF-8, otherwise Windows-1256. Never fails.
QString decode(QByteArrayView bytes);

} // namespace tavimo::TextFileCodec
