#pragma once

#include <QByteArray>
#include <QString>

namespace test {

// Absolute path of a file below tests/data.
QString dataPath(const QString& relative);

// The bytes of a file below tests/data; empty when it cannot be read.
QByteArray readData(const QString& relative);

// The bytes of any file; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Creates or replaces the file with the bytes; false when that failed.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace test
