#pragma once

#include <QPoint>
#include <Qt>

namespace tavimo {

// Where the pointer is on the screen and which buttons are held, as the
// colour chooser's poll asks it while its panel is open. The desktop's probe
// answers from the cursor and the buttons the program last saw; tests put a
// probe of their own in its place.
class PointerProbe {
public:
    virtual ~PointerProbe() = default;
    virtual QPoint position() const = 0;
    virtual Qt::MouseButtons buttons() const = 0;

    static PointerProbe& desktop();
};

} // namespace tavimo
