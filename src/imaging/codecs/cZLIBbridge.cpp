/*
 * Binds zlib's routines at run time by address, so the program need not link against it. Locate
 * opens the library, copies the routine addresses into a bridge and hands that out only when
 * crc32, uncompress and compress were all found. The other methods call through these pointers
 * without testing them, so a bridge must come from a successful Locate. compress2 alone may stay
 * null, and Compress chooses its route by that.
 */
#include "imaging/codecs/cZLIBbridge.h"

#include "imaging/bitmap/ImagingSwitches.h"

#include <dlfcn.h>

#include <climits>
#include <string>

namespace tavimo {

namespace {

constexpr std::string_view ClassName = "cZLIBbridge";
constexpr const char* LibraryName = "libz.so.1";
constexpr int CompressionLevel = 9;

// The library stays loaded for the rest of the run once found.
void* LibraryHandle()
{
    // The static initialiser runs dlopen once, even when threads meet here. A failed load is kept
    // as well: later calls get the same null without another try.
    static void* const handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <class Fn> Fn Resolve(void* library, const char* name)
{
    return reinterpret_cast<Fn>(dlsym(library, name));
}

RaisedError MissingRoutine(const char* name)
{
    return {RaisedError::Base + 1, ClassName, std::string("Failed to locate function: ") + name};
}

} // namespace

Raised<cZLIBbridge> cZLIBbridge::Locate()
{
    const ZlibAvailability availability = ImagingSwitches::current().zlib;
    void* const library = availability == ZlibAvailability::Absent ? nullptr : LibraryHandle();
    if (!library)
        return RaisedError{RaisedError::Base, ClassName, "DLL not loaded"};

    cZLIBbridge zlib;
    zlib.crc32_ = Resolve<Crc32Fn>(library, "crc32");
    zlib.uncompress_ = Resolve<UncompressFn>(library, "uncompress");
    zlib.compress_ = Resolve<CompressFn>(library, "compress");
    if (availability != ZlibAvailability::WithoutCompress2)
        zlib.compress2_ = Resolve<Compress2Fn>(library, "compress2");
    if (!zlib.crc32_)
        return MissingRoutine("crc32");
    if (!zlib.uncompress_)
        return MissingRoutine("uncompress");
    if (!zlib.compress_)
        return MissingRoutine("compress");
    return zlib;
}

std::uint32_t cZLIBbridge::Crc32(std::span<const std::uint8_t> bytes) const
{
    // zlib takes 32-bit lengths: feed longer spans in pieces.
    unsigned long crc = 0;
    while (!bytes.empty()) {
        const std::size_t n = bytes.size() < UINT_MAX ? bytes.size() : UINT_MAX;
        // Handing the previous result back in makes the pieces count as one run of bytes. An empty
        // span skips the loop and gives 0.
        crc = crc32_(crc, bytes.data(), static_cast<unsigned int>(n));
        bytes = bytes.subspan(n);
    }
    return static_cast<std::uint32_t>(crc);
}

cZLIBbridge::Outcome cZLIBbridge::Uncompress(std::span<std::uint8_t> destination,
                                             std::span<const std::uint8_t> source) const
{
    // size goes in as the room in destination and comes back as the count written.
    unsigned long size = destination.size();
    const int status = uncompress_(destination.data(), &size, source.data(), source.size());
    return {status, size};
}

cZLIBbridge::Outcome cZLIBbridge::Compress(std::span<std::uint8_t> destination,
                                           std::span<const std::uint8_t> source) const
{
    unsigned long size = destination.size();
    // compress takes no level, so the fallback packs at zlib's default instead of
    // CompressionLevel.
    const int status = compress2_
        ? compress2_(destination.data(), &size, source.data(), source.size(), CompressionLevel)
        : compress_(destination.data(), &size, source.data(), source.size());
    return {status, size};
}

} // namespace tavimo
