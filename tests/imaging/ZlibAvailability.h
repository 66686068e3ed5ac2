#pragma once

#include "imaging/cZLIBbridge.h"

namespace test {

// Forces what the zlib locator finds for the life of the guard.
class ZlibAvailability {
public:
    explicit ZlibAvailability(imaging::cZLIBbridge::Availability availability)
        : previous_(imaging::cZLIBbridge::ForcedAvailability())
    {
        imaging::cZLIBbridge::ForceAvailability(availability);
    }
    ~ZlibAvailability() { imaging::cZLIBbridge::ForceAvailability(previous_); }
    ZlibAvailability(const ZlibAvailability&) = delete;
    ZlibAvailability& operator=(const ZlibAvailability&) = delete;

private:
    imaging::cZLIBbridge::Availability previous_;
};

} // namespace test
