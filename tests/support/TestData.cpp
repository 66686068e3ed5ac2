#include "TestData.h"

#include <QFile>

namespace test {

QString dataPath(const QString& relative) { return QStringLiteral(TAVIMO_TEST_DATA_DIR "/") + relative; }

QByteArray readData(const QString& relative)
{
    QFile file(dataPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace test
