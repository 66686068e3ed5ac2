// The program: the desktop's services, then the windows, which start with
// the splash. One optional argument, a document to open; the whole argument
// text is its path.
#include "main_window/Forms.h"
#include "platform/gui/FontSubstitutes.h"
#include "platform/host/DesktopServices.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(tavimo::Forms::AppTitle);
    QApplication::setOrganizationName(QStringLiteral("KAVENORIX"));
    // The program ends when the page window agrees to, never because the
    // last window went away (which would ask to save a second time).
    QApplication::setQuitOnLastWindowClosed(false);
    tavimo::installDesktopServices();
    tavimo::FontSubstitutes::install();

    tavimo::Forms forms(QApplication::arguments().mid(1).join(u' '));
    if (!forms.start())
        return 0;
    return QApplication::exec();
}
