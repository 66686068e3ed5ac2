#pragma once

#include "imaging/bitmap/StdPicture.h"

#include <QString>

#include <cstdint>

namespace tavimo {

// One entry of the colour chooser's item list, its fields in their order.
struct ComboItem {
    std::uint32_t ColorTextItem = 0; // colour of the row's text
    bool EnabledItem = false;
    StdPicture ImageItem;
    std::int32_t IndexItem = 0;
    StdPicture MouseIcon; // the pointer over the row
    bool SeparatorLine = false;
    QString ItemTag;
    QString Item; // the text
    QString ToolTipTextItem;
};

} // namespace tavimo
