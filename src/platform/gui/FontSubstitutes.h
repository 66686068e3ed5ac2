#pragma once

namespace tavimo {

// The face names that documents and controls ask for ("Arial", "Tahoma",
// "MS Sans Serif") are not installed on Linux; they are mapped to installed
// metric stand-ins once, at start-up (tests call it too). Calling it again
// changes nothing.
namespace FontSubstitutes {

void install();

} // namespace FontSubstitutes
} // namespace tavimo
