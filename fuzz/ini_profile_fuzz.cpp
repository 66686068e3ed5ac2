// Settings files and documents are INI profiles from outside: parse any
// bytes, answer queries, and a value written must read back unchanged, the
// changed profile answering every query as a fresh parse of its bytes.
#include "platform/core/IniProfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tavimo::IniProfile;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniProfile profile = IniProfile::fromBytes(bytes);
    for (const char* section : {"Settings", "Page", "Zorder"}) {
        for (const char* key : {"PageWizard", "Width", "Count", "0"})
            (void)profile.value(QString::fromLatin1(section), QString::fromLatin1(key), u"", 500);
    }
    if (profile.setValue("Zorder", "Count", "7") != IniProfile::Error::None
        || profile.setValue("Page", "Width", "9") != IniProfile::Error::None)
        std::abort();
    const IniProfile reread = IniProfile::fromBytes(profile.toBytes());
    if (reread.value(u"zorder", u"count", u"", IniProfile::StandardBufferSize) != u"7")
        std::abort();
    for (const char* section : {"Settings", "Page", "Zorder"}) {
        for (const char* key : {"PageWizard", "Width", "Count", "0"}) {
            const QString s = QString::fromLatin1(section);
            const QString k = QString::fromLatin1(key);
            if (profile.value(s, k, u"-", 500) != reread.value(s, k, u"-", 500))
                std::abort();
        }
    }
    return 0;
}
