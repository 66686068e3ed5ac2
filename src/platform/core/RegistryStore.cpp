#include "platform/core/RegistryStore.h"

#include "platform/core/AppFolders.h"
#include "platform/core/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <vector>

namespace tavimo {

// The file, UTF-8, one record a line:
//   Tavimo registry 1
//   key <path>
//   value <name> <type> <data>
// <path> and <name> are percent-encoded UTF-8 ("\" in a path left as is),
// <type> is decimal, <data> the value's bytes in hexadecimal (possibly none).
// A value line belongs to the key line above it. A file that breaks these
// rules is set aside (renamed to "<file>.corrupt") by the next change, never
// overwritten.

namespace {

constexpr QByteArrayView Header = "Tavimo registry 1";
constexpr std::size_t MaxFileBytes = 8 * 1024 * 1024;
constexpr RegistryStore::Handle FirstRootHandle = 0x80000000u;

QString folded(const QString& path) { return path.toCaseFolded(); }

// The names of a key path; a trailing "\" adds none. Nothing for a path with
// an empty name elsewhere.
std::optional<QStringList> splitKeyPath(const QString& subkey)
{
    QStringList names = subkey.split(u'\\');
    while (!names.isEmpty() && names.back().isEmpty())
        names.removeLast();
    for (const QString& name : names) {
        if (name.isEmpty())
            return std::nullopt;
    }
    return names;
}

QString joinPath(const QString& parent, const QString& name)
{
    return parent.isEmpty() ? name : parent + u'\\' + name;
}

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

QString decodeField(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

QByteArray encodeField(const QString& text, const QByteArray& keep = {})
{
    return text.toUtf8().toPercentEncoding(keep);
}

} // namespace

class RegistryStore::Tree {
public:
    enum class State { Ok, Missing, Corrupt, Unusable };

    static Tree load(const QString& path, State* state);
    bool save(const QString& path, State loaded) const;

    bool hasKey(const QString& path) const { return path.isEmpty() || keys_.count(folded(path)) != 0; }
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
    struct Key {
        QString path;
        std::vector<NamedValue> values;
    };

    bool parse(const QByteArray& bytes);
    Key& key(const QString& path);
    QByteArray serialise() const;

    std::map<QString, Key> keys_; // by folded path; the root ("") is implicit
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
    if (*state != State::Ok)
        tree.keys_.clear();
    return tree;
}

bool RegistryStore::Tree::parse(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.back().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.front() != Header)
        return false;
    Key* current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() == 2 && fields[0] == "key") {
            const QString path = decodeField(fields[1]);
            if (!splitKeyPath(path) || path.endsWith(u'\\'))
                return false;
            current = &key(path);
        } else if (fields.size() == 4 && fields[0] == "value" && current != nullptr) {
            bool numeric = false;
            const std::uint32_t type = fields[2].toUInt(&numeric);
            if (!numeric || !isHex(fields[3]))
                return false;
            current->values.push_back({decodeField(fields[1]), {type, QByteArray::fromHex(fields[3])}});
        } else {
            return false;
        }
    }
    return true;
}

QByteArray RegistryStore::Tree::serialise() const
{
    QByteArray bytes = Header.toByteArray() + '\n';
    for (const auto& [foldedPath, stored] : keys_) {
        bytes += "key " + encodeField(stored.path, "\\") + '\n';
        for (const NamedValue& value : stored.values) {
            bytes += "value " + encodeField(value.name) + ' ' + QByteArray::number(value.value.type) + ' '
                + value.value.data.toHex() + '\n';
        }
    }
    return bytes;
}

bool RegistryStore::Tree::save(const QString& path, State loaded) const
{
    if (loaded == State::Unusable)
        return false;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    if (loaded == State::Corrupt) {
        const QString aside = path + QStringLiteral(".corrupt");
        QFile::remove(aside);
        if (!QFile::rename(path, aside))
            return false;
    }
    QSaveFile file(path);
    const QByteArray bytes = serialise();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

RegistryStore::Tree::Key& RegistryStore::Tree::key(const QString& path)
{
    Key& stored = keys_[folded(path)];
    if (stored.path.isEmpty())
        stored.path = path;
    return stored;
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
    const auto found = keys_.find(folded(path));
    if (found == keys_.end())
        return nullptr;
    for (const NamedValue& value : found->second.values) {
        if (value.name.compare(name, Qt::CaseInsensitive) == 0)
            return &value.value;
    }
    return nullptr;
}

void RegistryStore::Tree::setValue(const QString& path, const QString& name, const Value& value)
{
    std::vector<NamedValue>& values = key(path).values;
    for (NamedValue& stored : values) {
        if (stored.name.compare(name, Qt::CaseInsensitive) == 0) {
            stored.value = value;
            return;
        }
    }
    values.push_back({name, value});
}

bool RegistryStore::Tree::removeValue(const QString& path, const QString& name)
{
    const auto found = keys_.find(folded(path));
    if (found == keys_.end())
        return false;
    std::vector<NamedValue>& values = found->second.values;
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
    if (!tree.hasKey(base))
        return Status::NotFound;
    QString path = base;
    bool added = false;
    for (const QString& name : names) {
        path = joinPath(path, name);
        added = tree.addKey(path) || added;
    }
    if (added && !tree.save(filePath_, state))
        return Status::WriteFailed;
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
    if (!tree.hasKey(path))
        return Status::NotFound;
    *opened = issueHandle(path);
    return Status::Ok;
}

RegistryStore::Status RegistryStore::closeKey(Handle key)
{
    if (key == CurrentUser)
        return Status::Ok;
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
    if (!tree.hasKey(*path))
        return Status::NotFound;
    tree.setValue(*path, name, Value{type, data});
    return tree.save(filePath_, state) ? Status::Ok : Status::WriteFailed;
}

RegistryStore::Status RegistryStore::queryValue(Handle key, const QString& name, Value* value) const
{
    const std::optional<QString> path = keyPath(key);
    if (!path)
        return Status::InvalidHandle;
    Tree::State state{};
    const Tree tree = Tree::load(filePath_, &state);
    const Value* found = tree.findValue(*path, name);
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
    if (!tree.removeValue(*path, name))
        return Status::NotFound;
    return tree.save(filePath_, state) ? Status::Ok : Status::WriteFailed;
}

} // namespace tavimo
