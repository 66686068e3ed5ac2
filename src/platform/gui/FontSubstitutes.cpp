#include "platform/gui/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

namespace tavimo::FontSubstitutes {

void install()
{
    // Liberation Sans has Arial's metrics; DejaVu Sans is the wider humanist
    // face closest to Tahoma. Each list ends in a face every setup installs.
    struct Substitution {
        const char* face;
        const char* standIns[2];
    };
    static constexpr Substitution table[] = {
        {"Arial", {"Liberation Sans", "DejaVu Sans"}},
        {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    };
    for (const Substitution& s : table) {
        const QString face = QString::fromLatin1(s.face);
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face,
                                   {QString::fromLatin1(s.standIns[0]), QString::fromLatin1(s.standIns[1])});
    }
}

} // namespace tavimo::FontSubstitutes
