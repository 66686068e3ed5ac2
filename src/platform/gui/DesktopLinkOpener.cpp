/*
 * Trims a link text, turns it into a URL and opens it if valid.
 */
#include "platform/gui/DesktopLinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tavimo {

bool DesktopLinkOpener::open(const QString& link)
{
    const QUrl url = QUrl::fromUserInput(link.trimmed());
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace tavimo
