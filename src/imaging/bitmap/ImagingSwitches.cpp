/*
 * Keeps one set of switches for the process; set returns the old set so a caller can restore it.
 */
#include "imaging/bitmap/ImagingSwitches.h"

namespace tavimo {

namespace {

ImagingSwitches switches;

} // namespace

const ImagingSwitches& ImagingSwitches::current() { return switches; }

ImagingSwitches ImagingSwitches::set(const ImagingSwitches& replacement)
{
    const ImagingSwitches previous = switches;
    switches = replacement;
    return previous;
}

} // namespace tavimo
