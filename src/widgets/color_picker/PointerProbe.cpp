/*
 * Answers pointer queries from Qt's global cursor and button state, through one shared object
 * built on the first call to desktop() and kept until the program ends.
 */
#include "widgets/color_picker/PointerProbe.h"

#include <QCursor>
#include <QGuiApplication>

namespace tavimo {

namespace {

class DesktopPointerProbe final : public PointerProbe {
public:
    QPoint position() const override { return QCursor::pos(); }
    Qt::MouseButtons buttons() const override { return QGuiApplication::mouseButtons(); }
};

} // namespace

PointerProbe& PointerProbe::desktop()
{
    static DesktopPointerProbe probe;
    return probe;
}

} // namespace tavimo
