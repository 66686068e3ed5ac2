#pragma once

// What the benchmarks of the page window share: a program folder holding
// the default picture, installed as the program's, and the Add Object
// command of each kind.

#include "editor/frmMain.h"
#include "platform/core/AppFolders.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

namespace benchpage {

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
    QString file(const char* name) const { return folder_.filePath(QLatin1String(name)); }

private:
    QTemporaryDir folder_;
};

inline void add(tavimo::frmMain& page, tavimo::ObjectKind kind)
{
    using tavimo::ObjectKind;
    switch (kind) {
    case ObjectKind::Calendar:
        page.mnuAddCalendar_Click();
        break;
    case ObjectKind::Label:
        page.mnuAddText_Click();
        break;
    case ObjectKind::LabelClassic:
        page.mnuAddTextClassic_Click();
        break;
    case ObjectKind::Pic:
        page.mnuAddPic_Click();
        break;
    case ObjectKind::Shape:
        page.mnuAddShape_Click();
        break;
    }
}

} // namespace benchpage
