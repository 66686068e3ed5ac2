#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

namespace tavimo {

// The registry under the current user, kept in a small text file of our own
// (see RegistryStore.cpp for the format). Keys exist or not: opening never
// creates one, only createKey does. Key paths are names joined by "\",
// matched without regard to case; a trailing "\" names the same key. Values
// are typed byte strings, their names matched without regard to case.
// Every operation reads the file afresh and every change rewrites it
// atomically, so two stores on one file, or a store opened again, agree.
class RegistryStore {
public:
    using Handle = std::uint32_t;
    // The root: the current user's key, always present.
    static constexpr Handle CurrentUser = 0x80000001u;

    // Value types as the program stores them.
    static constexpr std::uint32_t TypeText = 1;   // text bytes, no terminator required
    static constexpr std::uint32_t TypeBinary = 3; // raw bytes
    static constexpr std::uint32_t TypeDword = 4;  // 4 bytes, little-endian

    enum class Status : std::int32_t {
        Ok = 0,
        NotFound = 1,      // no such key or value
        InvalidHandle = 2, // not a root nor an open key
        InvalidPath = 3,   // an empty name inside a key path
        WriteFailed = 4,   // the file could not be replaced; nothing changed
        TooLarge = 5,      // the file would pass what the store reads; nothing changed
    };

    struct Value {
        std::uint32_t type = 0;
        QByteArray data;
    };

    explicit RegistryStore(QString filePath);

    // The store in the user's folder (AppFolders::registryFile(), looked up
    // on every call, so that tests can point it elsewhere).
    static RegistryStore& currentUser();

    const QString& filePath() const { return filePath_; }

    // Opens `subkey` below `parent`, creating every missing key on the way.
    Status createKey(Handle parent, const QString& subkey, Handle* opened);
    // Opens an existing key; NotFound when it does not exist.
    Status openKey(Handle parent, const QString& subkey, Handle* opened);
    Status closeKey(Handle key);

    Status setValue(Handle key, const QString& name, std::uint32_t type, const QByteArray& data);
    Status queryValue(Handle key, const QString& name, Value* value) const;
    Status deleteValue(Handle key, const QString& name);

private:
    class Tree;

    std::optional<QString> keyPath(Handle key) const;
    // The parent's key path and the subkey's names, or why they cannot be had.
    Status resolveSubkey(Handle parent, const QString& subkey, QString* base, QStringList* names) const;
    Handle issueHandle(const QString& path);
    void retarget(const QString& filePath);

    QString filePath_;
    std::map<Handle, QString> openKeys_; // handle -> key path below the root
    Handle lastHandle_ = 0;
};

} // namespace tavimo
