/*
 * Checks ModReg's storing, fetching and removing of registry values against a store kept in a
 * file. Before a test body runs, the fixture points XDG_CONFIG_HOME at a temporary folder of its
 * own, so tests share no values. Results are read back either through ModReg itself or through a
 * second RegistryStore opened on the same file, which shows the raw type and bytes. A key has to
 * exist before a value can be stored in it, so tests first call EnsureRegKey or storeRaw.
 */
#include "dialogs/ModReg.h"

#include "platform/core/AppFolders.h"
#include "platform/core/RegistryStore.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <optional>

using namespace tavimo;

using tavimo::RegistryStore;

namespace {

// The trailing backslash is deliberate variety: this key has one and RecentKey has none, and both
// spellings must work.
const QString TavimoKey = "Software\\KAVENORIX\\Tavimo\\";
const QString RecentKey = "Software\\KAVENORIX\\Tavimo\\RecentFile";

class ModRegTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so nothing is written without a
    // temporary folder.
    void SetUp() override { ASSERT_TRUE(config_.isValid()); }

    // What is stored, as another tool would see it.
    std::optional<RegistryStore::Value> stored(const QString& subkey, const QString& name)
    {
        RegistryStore store(tavimo::AppFolders::registryFile());
        RegistryStore::Handle key = 0;
        RegistryStore::Value value;
        // The value is queried only once the key is open. A missing key and a missing value both
        // give nullopt, so callers cannot tell them apart.
        if (store.openKey(RegistryStore::CurrentUser, subkey, &key) != RegistryStore::Status::Ok
            || store.queryValue(key, name, &value) != RegistryStore::Status::Ok)
            return std::nullopt;
        return value;
    }

    // Stores as another tool would.
    void storeRaw(const QString& subkey, const QString& name, std::uint32_t type, const QByteArray& data)
    {
        RegistryStore store(tavimo::AppFolders::registryFile());
        RegistryStore::Handle key = 0;
        // Must also return Ok for an existing key, since tests call this helper repeatedly with
        // one key. A failed ASSERT leaves only the helper, not the calling test.
        ASSERT_EQ(store.createKey(RegistryStore::CurrentUser, subkey, &key), RegistryStore::Status::Ok);
        ASSERT_EQ(store.setValue(key, name, type, data), RegistryStore::Status::Ok);
    }

    // Must stay above xdg_, whose initializer reads its path. Destruction runs in reverse, so the
    // folder outlives the environment setting.
    QTemporaryDir config_;
    test::ScopedEnvironment xdg_{"XDG_CONFIG_HOME", config_.path().toUtf8()};
};

} // namespace

TEST_F(ModRegTest, StoringNeedsAnExistingKey)
{
    ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, TavimoKey, "AutoSaveSecond", "300", ModReg::REG_SZ);
    EXPECT_FALSE(stored(TavimoKey, "AutoSaveSecond"));
    EXPECT_FALSE(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, TavimoKey, "AutoSaveSecond").isValid());

    // Creating the subkey creates its parent TavimoKey as well, so the store that had no effect
    // above now succeeds.
    ModReg::EnsureRegKey(ModReg::HKEY_CURRENT_USER, RecentKey);
    ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, TavimoKey, "AutoSaveSecond", "300", ModReg::REG_SZ);
    EXPECT_EQ(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, TavimoKey, "AutoSaveSecond"), QVariant("300"));
}

TEST_F(ModRegTest, TextIsStoredWithoutTerminator)
{
    ModReg::EnsureRegKey(ModReg::HKEY_CURRENT_USER, RecentKey);
    const QString path = "/home/user/Calendars/2027 wall.Zuvk";
    ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "1", path, ModReg::REG_SZ);
    const auto value = stored(RecentKey, "1");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, ModReg::REG_SZ);
    // The path is ASCII, so its 35 characters are 35 bytes; a stored terminator would make it 36.
    EXPECT_EQ(value->data.size(), path.size());
    EXPECT_EQ(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "1"), QVariant(path));

    const QString persian = QString::fromUtf8("/home/user/تقویم.Zuvk");
    ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "2", persian, ModReg::REG_SZ);
    EXPECT_EQ(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "2"), QVariant(persian));
}

TEST_F(ModRegTest, ValuesOfOtherToolsComeBackAsStored)
{
    // The explicit length keeps the NUL, at which QByteArray would otherwise stop.
    storeRaw(RecentKey, "WithNul", ModReg::REG_SZ, QByteArray("abc\0", 4));
    storeRaw(RecentKey, "Binary", ModReg::REG_BINARY, "\x01\x02");
    // Two bytes are too few for a four-byte DWORD, so the fetch must give an invalid variant.
    storeRaw(RecentKey, "ShortDword", ModReg::REG_DWORD, "\x01\x02");
    // Not valid UTF-8, as 0xC7 cannot continue 0xE3. The fetch must still yield text, reading one
    // letter per byte as in Windows-1256.
    storeRaw(RecentKey, "Legacy", ModReg::REG_SZ, "\xE3\xC7\xE5");

    const QVariant withNul = ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "WithNul");
    EXPECT_EQ(withNul.toString(), QString("abc") + QChar(u'\0'));
    EXPECT_FALSE(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "Binary").isValid());
    EXPECT_FALSE(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "ShortDword").isValid());
    EXPECT_EQ(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "Legacy"),
              QVariant(QString::fromUtf8("ماه")));
}

TEST_F(ModRegTest, FetchFromAnOpenKeyReportsStatuses)
{
    storeRaw(RecentKey, "Binary", ModReg::REG_BINARY, "\x01");
    storeRaw(RecentKey, "Value", ModReg::REG_SZ, "3");
    // ModReg's key functions take a bare handle, so it has to come from this shared store, not
    // from a local one.
    RegistryStore& store = RegistryStore::currentUser();
    RegistryStore::Handle key = 0;
    ASSERT_EQ(store.openKey(ModReg::HKEY_CURRENT_USER, RecentKey, &key), RegistryStore::Status::Ok);

    // A marker that shows whether a failed fetch leaves the output argument untouched.
    QVariant value = "before";
    EXPECT_EQ(ModReg::FetchValueFromKey(key, "Binary", value), ModReg::StatusOtherType);
    EXPECT_EQ(value, QVariant("before"));
    EXPECT_NE(ModReg::FetchValueFromKey(key, "Missing", value), 0);
    EXPECT_EQ(value, QVariant("before"));
    // Value names match without regard to case: "value" finds "Value".
    EXPECT_EQ(ModReg::FetchValueFromKey(key, "value", value), 0);
    EXPECT_EQ(value, QVariant("3"));
    // Types other than text and DWORD are not written, and that is no failure.
    EXPECT_EQ(ModReg::StoreValueInKey(key, "New", ModReg::REG_BINARY, "x"), 0);
    EXPECT_NE(ModReg::FetchValueFromKey(key, "New", value), 0);
    store.closeKey(key);
}

TEST_F(ModRegTest, DataIsConvertedToTheType)
{
    ModReg::EnsureRegKey(ModReg::HKEY_CURRENT_USER, TavimoKey);
    // Text that is no number, and 3e9, which exceeds the signed maximum 2147483647, are dropped
    // without an error. An invalid variant stored as text becomes an empty string, which is still
    // a stored value.
    const struct {
        const char* name;
        QVariant data;
        std::uint32_t type;
        QVariant expected; // invalid: nothing stored
    } cases[] = {
        {"number as text", 1800, ModReg::REG_SZ, "1800"},
        {"Boolean as text", true, ModReg::REG_SZ, "True"},
        {"empty as text", QVariant(), ModReg::REG_SZ, ""},
        {"text as DWORD", "1800", ModReg::REG_DWORD, qint32(1800)},
        {"negative DWORD", qint32(-5), ModReg::REG_DWORD, qint32(-5)},
        {"half to even", 2.5, ModReg::REG_DWORD, qint32(2)},
        {"Boolean as DWORD", true, ModReg::REG_DWORD, qint32(-1)},
        {"not a number", "abc", ModReg::REG_DWORD, QVariant()},
        {"out of range", 3e9, ModReg::REG_DWORD, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Names differ between cases, so an invalid result means this store wrote nothing, not
        // that an earlier value was left over.
        ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, TavimoKey, c.name, c.data, c.type);
        EXPECT_EQ(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, TavimoKey, c.name), c.expected);
    }
}

TEST_F(ModRegTest, RemovingIgnoresWhatIsMissing)
{
    // Here even the key is missing; the second removal finds the key but no value. Neither may
    // fail or disturb later stores.
    ModReg::RemoveRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "1");
    ModReg::EnsureRegKey(ModReg::HKEY_CURRENT_USER, RecentKey);
    ModReg::RemoveRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "1");
    ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "1", "a", ModReg::REG_SZ);
    ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "2", "b", ModReg::REG_SZ);
    ModReg::RemoveRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "1");
    EXPECT_FALSE(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "1").isValid());
    EXPECT_EQ(ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "2"), QVariant("b"));
}

TEST_F(ModRegTest, ValuesPersistInTheUserFolder)
{
    ModReg::EnsureRegKey(ModReg::HKEY_CURRENT_USER, RecentKey);
    ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, "Value", "0", ModReg::REG_SZ);
    // The file is already there after the store, with no explicit flush or close.
    EXPECT_TRUE(QFileInfo(config_.filePath("KAVENORIX/Tavimo/registry.txt")).isFile());
    // Lower-case key, added trailing backslash and upper-case name must all still reach the value.
    const auto value = stored("software\\kavenorix\\tavimo\\recentfile\\", "VALUE");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->data, "0");
}
