/*
 * Reads, writes and deletes values in the current user's RegistryStore. StoreRegValue and
 * FetchRegValue open the key, leave the conversion between QVariant and stored bytes to
 * StoreValueInKey and FetchValueFromKey, close the key again and drop the status; RemoveRegValue
 * deletes directly between the same open and close. A store needs a key that exists, so
 * EnsureRegKey has to run before the first one.
 */
#include "dialogs/ModReg.h"

#include "platform/core/RegistryStore.h"
#include "platform/core/TextFileCodec.h"
#include "platform/core/vb.h"

#include <QtEndian>

#include <array>
#include <optional>

namespace tavimo::ModReg {
namespace {

using tavimo::RegistryStore;

RegistryStore& store() { return RegistryStore::currentUser(); }

std::int32_t status(RegistryStore::Status value) { return static_cast<std::int32_t>(value); }

// CStr: an empty value gives "", a Boolean "True" or "False".
std::optional<QString> asText(const QVariant& data)
{
    if (!data.isValid())
        return QString();
    // Booleans and floating-point numbers are taken out before the general test: canConvert
    // accepts them too, and toString would spell a Boolean "true" instead of "True".
    if (data.typeId() == QMetaType::Bool)
        return tavimo::vb::booleanText(data.toBool());
    if (data.typeId() == QMetaType::Double || data.typeId() == QMetaType::Float)
        return tavimo::vb::doubleText(data.toDouble());
    if (data.canConvert<QString>())
        return data.toString();
    return std::nullopt;
}

// CLng: a Boolean True is -1, a number or numeric text is rounded.
std::optional<std::int32_t> asLong(const QVariant& data)
{
    if (data.typeId() == QMetaType::Bool)
        return data.toBool() ? -1 : 0;
    if (data.typeId() == QMetaType::QString) {
        const auto converted = tavimo::vb::toLong(QStringView(data.toString()));
        return converted ? std::optional(converted.value()) : std::nullopt;
    }
    bool numeric = false;
    const double number = data.toDouble(&numeric);
    if (!numeric)
        return std::nullopt;
    const auto converted = tavimo::vb::toLong(number);
    return converted ? std::optional(converted.value()) : std::nullopt;
}

} // namespace

void EnsureRegKey(std::uint32_t root, const QString& subkey)
{
    // The handle is closed only after a successful create; creating is the whole purpose, so
    // nothing else is done with it.
    RegistryStore::Handle key = 0;
    if (store().createKey(root, subkey, &key) == RegistryStore::Status::Ok)
        store().closeKey(key);
}

void StoreRegValue(std::uint32_t root, const QString& subkey, const QString& valueName, const QVariant& data,
                   std::uint32_t type)
{
    RegistryStore::Handle key = 0;
    if (store().openKey(root, subkey, &key) != RegistryStore::Status::Ok)
        return;
    StoreValueInKey(key, valueName, type, data);
    store().closeKey(key);
}

QVariant FetchRegValue(std::uint32_t root, const QString& subkey, const QString& valueName)
{
    QVariant value;
    RegistryStore::Handle key = 0;
    if (store().openKey(root, subkey, &key) != RegistryStore::Status::Ok)
        return value;
    // The status is dropped: after a failure `value` is still, or again, invalid, and that is what
    // the caller sees.
    FetchValueFromKey(key, valueName, value);
    store().closeKey(key);
    return value;
}

void RemoveRegValue(std::uint32_t root, const QString& subkey, const QString& valueName)
{
    RegistryStore::Handle key = 0;
    if (store().openKey(root, subkey, &key) != RegistryStore::Status::Ok)
        return;
    store().deleteValue(key, valueName);
    store().closeKey(key);
}

std::int32_t StoreValueInKey(std::uint32_t key, const QString& valueName, std::uint32_t type,
                             const QVariant& data)
{
    QByteArray bytes;
    if (type == REG_SZ) {
        const std::optional<QString> text = asText(data);
        // A failed conversion returns before setValue, so the value already stored stays as it
        // was.
        if (!text)
            return StatusNotConvertible;
        bytes = text->toUtf8();
    } else if (type == REG_DWORD) {
        const std::optional<std::int32_t> number = asLong(data);
        if (!number)
            return StatusNotConvertible;
        // The byte order is fixed whatever the machine's own: 10 is stored as 0A 00 00 00, and
        // FetchValueFromKey reads it back in the same order.
        std::array<char, 4> little{};
        qToLittleEndian(*number, little.data());
        bytes = QByteArray(little.data(), little.size());
    } else {
        return 0;
    }
    return status(store().setValue(key, valueName, type, bytes));
}

std::int32_t FetchValueFromKey(std::uint32_t key, const QString& valueName, QVariant& value)
{
    RegistryStore::Value stored;
    if (const auto found = store().queryValue(key, valueName, &stored); found != RegistryStore::Status::Ok)
        return status(found);
    if (stored.type == REG_SZ) {
        value = tavimo::TextFileCodec::decode(stored.data);
        return 0;
    }
    if (stored.type == REG_DWORD) {
        // The size is checked first because qFromLittleEndian reads four bytes however many the
        // array holds.
        if (stored.data.size() != 4) {
            value = QVariant();
            return StatusNotConvertible;
        }
        value = qFromLittleEndian<qint32>(stored.data.constData());
        return 0;
    }
    return StatusOtherType;
}

void Unused() { }

} // namespace tavimo::ModReg
