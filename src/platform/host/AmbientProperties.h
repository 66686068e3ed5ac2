#pragma once

#include "platform/core/FontDescription.h"

#include <QString>

#include <cstdint>

namespace tavimo {

// What a container tells the controls placed on it. A control reads these
// through HostControl::Ambient(); the container sets them with
// HostControl::setAmbient(), which names each value that changed.
struct AmbientProperties {
    // False while the window is being designed; this program always runs.
    bool userMode = true;
    std::uint32_t backColor = 0x8000000F; // button face
    std::uint32_t foreColor = 0x80000012; // button text
    FontDescription font;
    // The container's name for the instance, e.g. "kwbutton1" or "Name(2)".
    QString displayName;
    // The control is the container's default button.
    bool displayAsDefault = false;

    friend bool operator==(const AmbientProperties&, const AmbientProperties&) = default;
};

} // namespace tavimo
