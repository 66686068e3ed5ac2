#pragma once

#include <QByteArray>
#include <QString>

namespace test {

// Absolute path of a file below tests/data.
QString dataPath(const QString& relative);

// The bytes of a file below tests/data; empty when it cannot be read.
QByteArray readData(const QString& relative);

} // namespace test
