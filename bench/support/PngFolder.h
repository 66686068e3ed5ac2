#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdlib>
#include <string>

namespace bench {

// Calls `use` with the name (without extension) and the bytes of every PNG
// file in the folder that TAVIMO_BENCH_PNG_DIR names, if it names one.
template <class Use> void ForEachPngInFolder(Use&& use)
{
    const char* dir = std::getenv("TAVIMO_BENCH_PNG_DIR");
    if (dir == nullptr)
        return;
    const QDir folder(QString::fromLocal8Bit(dir));
    for (const QString& name : folder.entryList({"*.png"}, QDir::Files)) {
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            use(QFileInfo(name).completeBaseName().toStdString(), f.readAll());
    }
}

} // namespace bench
