/*
 * Each key or value operation turns a handle into a key path, loads the whole file into a Tree and
 * works on that copy; a change then writes the whole Tree back. The State reported by Tree::load
 * has to be passed on to Tree::save, which decides from it whether to write, to move the old file
 * away first or to refuse. Between calls the store holds only the file path, the last handle
 * issued and the map from handles to paths, so an open handle may name a key that the file no
 * longer has.
 */
#include "platform/core/RegistryStore.h"

#include "platform/core/AppFolders.h"
#include "platform/core/FoldedName.h"
#include "platform/core/IndexTable.h"
#include "platform/core/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace tavimo {

// The file, UTF-8, one record a line:
//   Tavimo registry 1
//   key <path>
//   value <name> <type> <data>
// <path> and <name> are percent-encoded UTF-8 ("\" in a path left as is),
// <type> is decimal, <data> the value's bytes in hexadecimal (possibly none).
// A value line belongs to the key line above it. A file that breaks these
// rules, or is larger than the store reads, is set aside by the next change
// (renamed to "<file>.corrupt.<n>", n the first number free, so that every
// such file is kept), never overwritten. A change that would make the file
// larger than the store reads is refused.

namespace {

constexpr QByteArrayView Header = "Tavimo registry 1";
// The same limit governs load() and save(), so the store does not write a file that it would then
// refuse to read.
constexpr std::size_t MaxFileBytes = 8 * 1024 * 1024;
// Set-aside copies kept before the store stops changing the file.
constexpr int MaxSetAside = 10000;
constexpr RegistryStore::Handle FirstRootHandle = 0x80000000u;

std::uint32_t pathHash(const QString& path)
{
    const std::size_t hash = FoldedName::hash(path);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The names of a key path; a trailing "\" adds none. Nothing for a path with
// an empty name elsewhere.
std::optional<QStringList> splitKeyPath(const QString& subkey)
{
    QStringList names = subkey.split(u'\\');
    // "A\B\" splits into "A", "B" and "", and the empty end is dropped. An empty subkey or a lone
    // "\" leaves no names and so means the parent itself, while "\A" and "A\\B" keep an empty name
    // and are refused below.
    while (!names.isEmpty() && names.back().isEmpty())
        names.removeLast();
    for (const QString& name : names) {
        if (name.isEmpty())
            return std::nullopt;
    }
    return names;
}

// A stored key path: empty (the root) or names without an empty one.
bool isStoredKeyPath(const QString& path)
{
    // Stricter than splitKeyPath: lookups use paths built by joinPath from non-empty names, which
    // never end in "\", so a stored path that does makes the file corrupt.
    return path.isEmpty() || (!path.startsWith(u'\\') && !path.endsWith(u'\\') && !path.contains(u"\\\\"));
}

QString joinPath(const QString& parent, const QString& name)
{
    return parent.isEmpty() ? name : parent + u'\\' + name;
}

// QByteArray::fromHex skips characters that are not hexadecimal instead of reporting them, so
// damaged data has to be caught here. Empty text passes, as a value may have no bytes.
bool isHex(QByteArrayView text)
{
    if (text.size() % 2 != 0)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

QString decodeField(QByteArrayView field)
{
    if (!field.contains('%'))
        return QString::fromUtf8(field);
    // Percent-decoding comes first because appendField encodes single UTF-8 bytes: "%C3%A9"
    // becomes two bytes, which together make one character. fromRawData wraps the field without
    // copying it; the returned string has its own storage.
    return QString::fromUtf8(
        QByteArray::fromPercentEncoding(QByteArray::fromRawData(field.data(), field.size())));
}

// Percent-encodes all but the unreserved characters of URIs (and `keep`).
void appendField(QByteArray& bytes, const QString& text, char keep = 0)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : text.toUtf8()) {
        // Where char is signed, bytes from 0x80 up are negative and would index outside Hex after
        // the shift. A space (0x20) becomes "%20" and a line feed "%0A", so encoded text cannot
        // break the record's fields or lines, and "%" itself becomes "%25".
        const auto u = static_cast<unsigned char>(c);
        const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
            || u == '-' || u == '.' || u == '_' || u == '~';
        if (unreserved || (keep != 0 && c == keep)) {
            bytes += c;
        } else {
            bytes += '%';
            bytes += Hex[u >> 4];
            bytes += Hex[u & 0xF];
        }
    }
}

// The fields of a record line, split at single spaces; false for more than `fields` holds.
bool splitFields(QByteArrayView line, std::array<QByteArrayView, 4>* fields, int* count)
{
    *count = 0;
    qsizetype start = 0;
    // Running to i == size() treats the end of the line as a last separator. So "value  1 " gives
    // "value", "", "1" and "": an unnamed value without data still has its four fields.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ' ')
            continue;
        if (*count == static_cast<int>(fields->size()))
            return false;
        (*fields)[(*count)++] = line.sliced(start, i - start);
        start = i + 1;
    }
    return true;
}

} // namespace

class RegistryStore::Tree {
public:
    // Missing is an empty registry whose file can be created. Corrupt covers bad records and a
    // file over the limit, both set aside on save. Unusable means that the content could not be
    // read, so save() refuses to replace it.
    enum class State { Ok, Missing, Corrupt, Unusable };

    static Tree load(const QString& path, State* state);
    Status save(const QString& path, State loaded) const;

    // The root exists even when no record names it, as in the empty tree of a missing file; find()
    // alone would answer null there.
    bool hasKey(const QString& path) const { return path.isEmpty() || find(path) != nullptr; }
    // Adds the key (its parents must exist); false when it was there.
    bool addKey(const QString& path);
    const Value* findValue(const QString& path, const QString& name) const;
    void setValue(const QString& path, const QString& name, const Value& value);
    bool removeValue(const QString& path, const QString& name);

private:
    struct NamedValue {
        QString name;
        Value value;
    };
    using Values = std::vector<NamedValue>;
    struct Key {
        QString path; // as first stored
        Values values;
    };

    bool parse(QByteArrayView bytes);
    bool parseRecord(QByteArrayView line, Values** current);
    // Finds the key or adds it. The reference holds only until another key is added, which may
    // move the elements of keys_.
    Values& key(const QString& path);
    QByteArray serialise() const;

    Key* find(const QString& path);
    const Key* find(const QString& path) const;

    // In the order first stored; the root ("") is implicit.
    std::vector<Key> keys_;
    IndexTable index_; // path -> keys_ index
};

RegistryStore::Tree RegistryStore::Tree::load(const QString& path, State* state)
{
    Tree tree;
    const PathResolver::ReadResult read = PathResolver::readFile(path, MaxFileBytes);
    switch (read.error) {
    case PathResolver::ReadError::None:
        *state = tree.parse(read.bytes) ? State::Ok : State::Corrupt;
        break;
    case PathResolver::ReadError::NotFound:
        *state = State::Missing;
        break;
    case PathResolver::ReadError::TooLarge:
        *state = State::Corrupt;
        break;
    case PathResolver::ReadError::NotRegularFile:
    case PathResolver::ReadError::Unreadable:
        *state = State::Unusable;
        break;
    }
    // parse() may have stored some records before it met a bad one. Clearing them means that a
    // damaged file reads as empty, not as a part of itself.
    if (*state != State::Ok) {
        tree.keys_.clear();
        tree.index_.clear();
    }
    return tree;
}

bool RegistryStore::Tree::parse(QByteArrayView bytes)
{
    // The header takes the first line, so every key line follows a line feed and this count is
    // enough for all of them.
    keys_.reserve(static_cast<std::size_t>(bytes.count("\nkey ")));
    // Line by line in place: a list of a million lines would cost many times the file.
    bool headerSeen = false;
    Values* current = nullptr;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = bytes.sliced(at, end - at);
        at = end + 1;
        if (!headerSeen) {
            if (line != Header)
                return false;
            headerSeen = true;
        } else if (!parseRecord(line, &current)) {
            return false;
        }
    }
    // An empty file has no header and therefore counts as corrupt, not as an empty registry. A
    // line feed at the end of the file starts no further line, but an empty line between records
    // is refused by parseRecord.
    return headerSeen;
}

bool RegistryStore::Tree::parseRecord(QByteArrayView line, Values** current)
{
    std::array<QByteArrayView, 4> fields;
    int count = 0;
    if (!splitFields(line, &fields, &count))
        return false;
    // "key " with nothing after the space still has two fields and names the root, which is how
    // the root's own values are stored. A path that occurs twice continues the values of its first
    // record.
    if (count == 2 && fields[0] == "key") {
        const QString path = decodeField(fields[1]);
        if (!isStoredKeyPath(path))
            return false;
        *current = &key(path);
        return true;
    }
    // A value line before the first key line has no owner and makes the file corrupt. `*current`
    // points into keys_ and stays valid because keys_ grows only in key(), whose result replaces
    // the pointer at once.
    if (count == 4 && fields[0] == "value" && *current != nullptr) {
        bool numeric = false;
        const std::uint32_t type = fields[2].toUInt(&numeric);
        if (!numeric || !isHex(fields[3]))
            return false;
        (*current)->push_back(
            {decodeField(fields[1]),
             {type, QByteArray::fromHex(QByteArray::fromRawData(fields[3].data(), fields[3].size()))}});
        return true;
    }
    return false;
}

// Writes what parseRecord reads. A value "Name" of type 1 with the bytes "hi" becomes "value Name
// 1 6869". Keys and values keep their order, so an unchanged entry keeps its place among the
// others.
QByteArray RegistryStore::Tree::serialise() const
{
    QByteArray bytes = Header.toByteArray() + '\n';
    for (const Key& stored : keys_) {
        bytes += "key ";
        appendField(bytes, stored.path, '\\');
        bytes += '\n';
        for (const NamedValue& value : stored.values) {
            bytes += "value ";
            appendField(bytes, value.name);
            bytes += ' ';
            bytes += QByteArray::number(value.value.type);
            bytes += ' ';
            bytes += value.value.data.toHex();
            bytes += '\n';
        }
    }
    return bytes;
}

namespace {

// Renames the file to the first free "<file>.corrupt.<n>"; false when it cannot.
bool setAside(const QString& path)
{
    for (int n = 1; n <= MaxSetAside; ++n) {
        const QString aside = path + QStringLiteral(".corrupt.") + QString::number(n);
        // exists() follows links and is false for one whose target is gone, so isSymLink() is
        // needed to see that such a name is taken.
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        // QFile::rename never replaces a file of the new name.
        return QFile::rename(path, aside);
    }
    return false;
}

} // namespace

RegistryStore::Status RegistryStore::Tree::save(const QString& path, State loaded) const
{
    // The loaded tree is empty in this state, so writing it would replace content that was never
    // read.
    if (loaded == State::Unusable)
        return Status::WriteFailed;
    const QByteArray bytes = serialise();
    // Checked before the disk is touched, so a change that is too large leaves even a corrupt file
    // under its own name.
    if (static_cast<std::size_t>(bytes.size()) > MaxFileBytes)
        return Status::TooLarge;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return Status::WriteFailed;
    if (PathResolver::checkWriteTarget(path) != PathResolver::WriteError::None)
        return Status::WriteFailed;
    // This must come before commit(), which puts the new file in place of whatever has this name,
    // and after the checks above, so that a refusal there moves nothing.
    if (loaded == State::Corrupt && !setAside(path))
        return Status::WriteFailed;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Status::WriteFailed;
    return Status::Ok;
}

RegistryStore::Tree::Values& RegistryStore::Tree::key(const QString& path)
{
    const auto next = static_cast<std::uint32_t>(keys_.size());
    const auto same = [&](std::uint32_t other) { return FoldedName::same(keys_[other].path, path); };
    // The index receives the number of the next element before that element exists, so push_back
    // must follow directly. When insert() refuses because an equal path is present, the existing
    // key is looked up instead.
    if (!index_.insert(pathHash(path), next, same))
        return keys_[index_.find(pathHash(path), same)].values;
    keys_.push_back(Key{path, {}});
    return keys_.back().values;
}

RegistryStore::Tree::Key* RegistryStore::Tree::find(const QString& path)
{
    return const_cast<Key*>(std::as_const(*this).find(path));
}

const RegistryStore::Tree::Key* RegistryStore::Tree::find(const QString& path) const
{
    const std::uint32_t found = index_.find(
        pathHash(path), [&](std::uint32_t other) { return FoldedName::same(keys_[other].path, path); });
    return found == IndexTable::None ? nullptr : &keys_[found];
}

bool RegistryStore::Tree::addKey(const QString& path)
{
    if (hasKey(path))
        return false;
    key(path);
    return true;
}

const RegistryStore::Value* RegistryStore::Tree::findValue(const QString& path, const QString& name) const
{
    const Key* found = find(path);
    if (found == nullptr)
        return nullptr;
    for (const NamedValue& value : found->values) {
        if (value.name.compare(name, Qt::CaseInsensitive) == 0)
            return &value.value;
    }
    return nullptr;
}

void RegistryStore::Tree::setValue(const QString& path, const QString& name, const Value& value)
{
    // key() also creates the root's entry when its first value is stored. Callers check hasKey()
    // first, as any other missing path would be created here too, without its parents.
    Values& values = key(path);
    for (NamedValue& stored : values) {
        if (stored.name.compare(name, Qt::CaseInsensitive) == 0) {
            // Only type and data are replaced; the name keeps the spelling it was first stored
            // with.
            stored.value = value;
            return;
        }
    }
    values.push_back({name, value});
}

bool RegistryStore::Tree::removeValue(const QString& path, const QString& name)
{
    Key* found = find(path);
    if (found == nullptr)
        return false;
    Values& values = found->values;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
            values.erase(it);
            return true;
        }
    }
    return false;
}

RegistryStore::RegistryStore(QString filePath) : filePath_(std::move(filePath)) { }

RegistryStore& RegistryStore::currentUser()
{
    static RegistryStore store{QString()};
    store.retarget(AppFolders::registryFile());
    return store;
}

void RegistryStore::retarget(const QString& filePath)
{
    if (filePath == filePath_)
        return;
    filePath_ = filePath;
    // The handles stand for paths in the former file. lastHandle_ is kept, so numbering goes on
    // from there and an old handle is not reissued at once.
    openKeys_.clear();
}

std::optional<QString> RegistryStore::keyPath(Handle key) const
{
    if (key == CurrentUser)
        return QString();
    const auto found = openKeys_.find(key);
    if (found == openKeys_.end())
        return std::nullopt;
    return found->second;
}

RegistryStore::Status RegistryStore::resolveSubkey(Handle parent, const QString& subkey, QString* base,
                                                   QStringList* names) const
{
    const std::optional<QString> parentPath = keyPath(parent);
    if (!parentPath)
        return Status::InvalidHandle;
    const std::optional<QStringList> split = splitKeyPath(subkey);
    if (!split)
        return Status::InvalidPath;
    *base = *parentPath;
    *names = *split;
    return Status::Ok;
}

RegistryStore::Handle RegistryStore::issueHandle(const QString& path)
{
    // Handles of open keys stay below the roots' values and are never 0.
    do {
        // The first handle is 1. After 0x7FFFFFFF the sum reaches FirstRootHandle and numbering
        // starts at 1 again, where the loop steps over numbers still open. Opening one key twice
        // gives two handles, each closed separately.
        lastHandle_ = lastHandle_ + 1 >= FirstRootHandle ? 1 : lastHandle_ + 1;
    } while (openKeys_.count(lastHandle_) != 0);
    openKeys_[lastHandle_] = path;
    return lastHandle_;
}

RegistryStore::Status RegistryStore::createKey(Handle parent, const QString& subkey, Handle* opened)
{
    QString base;
    QStringList names;
    if (const Status resolved = resolveSubkey(parent, subkey, &base, &names); resolved != Status::Ok)
        return resolved;
    Tree::State state{};
    Tree tree = Tree::load(filePath_, &state);
    // The parent was found when its handle was issued, but the file may have changed since.
    if (!tree.hasKey(base))
        return Status::NotFound;
    QString path = base;
    bool added = false;
    for (const QString& name : names) {
        path = joinPath(path, name);
        // addKey() stands first so that it runs for every name; after `added ||` it would be
        // skipped once one key had been added. For "A\B" this adds "A" and then "A\B", so parents
        // are stored before their children.
        added = tree.addKey(path) || added;
    }
    // When every key was there already, nothing is written. A failed save issues no handle.
    if (added) {
        if (const Status saved = tree.save(filePath_, state); saved != Status::Ok)
            return saved;
    }
    *opened = issueHandle(path);
    return Status::Ok;
}

RegistryStore::Status RegistryStore::openKey(Handle parent, const QString& subkey, Handle* opened)
{
    QString base;
    QStringList names;
    if (const Status resolved = resolveSubkey(parent, subkey, &base, &names); resolved != Status::Ok)
        return resolved;
    Tree::State state{};
    const Tree tree = Tree::load(filePath_, &state);
    QString path = base;
    for (const QString& name : names)
        path = joinPath(path, name);
    // A missing, corrupt or unreadable file gives an empty tree, so only the root can be opened
    // then, and the file stays as it is.
    if (!tree.hasKey(path))
        return Status::NotFound;
    *opened = issueHandle(path);
    return Status::Ok;
}

RegistryStore::Status RegistryStore::closeKey(Handle key)
{
    if (key == CurrentUser)
        return Status::Ok;
    // Closing forgets the handle and leaves the file alone; closing it a second time answers
    // InvalidHandle.
    return openKeys_.erase(key) != 0 ? Status::Ok : Status::InvalidHandle;
}

RegistryStore::Status RegistryStore::setValue(Handle key, const QString& name, std::uint32_t type,
                                              const QByteArray& data)
{
    const std::optional<QString> path = keyPath(key);
    if (!path)
        return Status::InvalidHandle;
    Tree::State state{};
    Tree tree = Tree::load(filePath_, &state);
    // Without this check Tree::setValue would bring back a key that has gone from the file since
    // it was opened.
    if (!tree.hasKey(*path))
        return Status::NotFound;
    tree.setValue(*path, name, Value{type, data});
    return tree.save(filePath_, state);
}

RegistryStore::Status RegistryStore::queryValue(Handle key, const QString& name, Value* value) const
{
    const std::optional<QString> path = keyPath(key);
    if (!path)
        return Status::InvalidHandle;
    Tree::State state{};
    const Tree tree = Tree::load(filePath_, &state);
    const Value* found = tree.findValue(*path, name);
    // A missing key and a missing value give the same answer, and `*value` is left untouched.
    if (found == nullptr)
        return Status::NotFound;
    *value = *found;
    return Status::Ok;
}

RegistryStore::Status RegistryStore::deleteValue(Handle key, const QString& name)
{
    const std::optional<QString> path = keyPath(key);
    if (!path)
        return Status::InvalidHandle;
    Tree::State state{};
    Tree tree = Tree::load(filePath_, &state);
    // Returning here avoids a rewrite when there is nothing to delete. A corrupt file loads as
    // empty, so it also ends here and is not set aside. Deleting a key's last value leaves the key
    // in place.
    if (!tree.removeValue(*path, name))
        return Status::NotFound;
    return tree.save(filePath_, state);
}

} // namespace tavimo
