#pragma once

#include "platform/core/AppFolders.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

namespace bench {

// The program folder with its default picture, as installed, named by the
// environment while it lives.
class ProgramFolder {
public:
    ProgramFolder()
    {
        QDir(folder_.path()).mkpath(QStringLiteral("Gallery/pic"));
        QImage picture(160, 120, QImage::Format_ARGB32);
        picture.fill(QColor(40, 90, 200));
        QPainter painter(&picture);
        painter.fillRect(20, 20, 120, 80, QColor(250, 200, 40));
        painter.end();
        picture.save(folder_.filePath(QStringLiteral("Gallery/pic/KAVENORIX.png")));
        setenv(tavimo::AppFolders::ProgramFolderVariable, folder_.path().toUtf8().constData(), 1);
    }

private:
    QTemporaryDir folder_;
};

} // namespace bench
