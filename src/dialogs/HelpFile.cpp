/*
 * Finds the help's first page on disk and hands it to the desktop's opener. open() gets its path
 * from indexPage(), whose empty answer means no page, so a missing file and a missing or failing
 * opener give different outcomes.
 */
#include "dialogs/HelpFile.h"

#include "platform/core/AppFolders.h"
#include "platform/core/LinkOpener.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Services.h"

#include <QFileInfo>
#include <QUrl>

namespace tavimo::HelpFile {

QString indexPage()
{
    const QString page
        = PathResolver::resolve(AppFolders::programFolder() + QStringLiteral("\\help\\index.html"));
    return QFileInfo(page).isFile() ? page : QString();
}

Outcome open()
{
    const QString page = indexPage();
    if (page.isEmpty())
        return Outcome::NoHelpFile;
    LinkOpener* opener = services().linkOpener;
    // The opener is given a URL, so the local path becomes a file: URL first.
    if (opener == nullptr || !opener->open(QUrl::fromLocalFile(page).toString()))
        return Outcome::NoViewer;
    return Outcome::Opened;
}

} // namespace tavimo::HelpFile
