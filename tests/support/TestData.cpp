/*
 * Reads and writes whole files for tests, resolving relative names against the directory compiled
 * in as TAVIMO_TEST_DATA_DIR.
 */
#include "TestData.h"

#include <QFile>

namespace test {

QString dataPath(const QString& relative) { return QStringLiteral(TAVIMO_TEST_DATA_DIR "/") + relative; }

QByteArray readData(const QString& relative) { return readFile(dataPath(relative)); }

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace test
