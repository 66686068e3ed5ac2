#include "platform/core/RegistryStore.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using tavimo::RegistryStore;
using Status = RegistryStore::Status;

namespace {

constexpr RegistryStore::Handle Root = RegistryStore::CurrentUser;

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString file() const { return dir_.filePath("registry.txt"); }

    QTemporaryDir dir_;
};

RegistryStore::Handle open(RegistryStore& store, const QString& subkey)
{
    RegistryStore::Handle key = 0;
    EXPECT_EQ(store.openKey(Root, subkey, &key), Status::Ok) << subkey.toStdString();
    return key;
}

} // namespace

TEST_F(RegistryStoreTest, KeysExistOnlyOnceCreated)
{
    RegistryStore store(file());
    RegistryStore::Handle key = 0;
    EXPECT_EQ(store.openKey(Root, "Software\\KAVENORIX\\Tavimo", &key), Status::NotFound);
    EXPECT_EQ(store.createKey(Root, "Software\\KAVENORIX\\Tavimo\\RecentFile", &key), Status::Ok);
    EXPECT_EQ(store.closeKey(key), Status::Ok);
    // Every key on the path exists now, named in any case, with or without a trailing "\".
    for (const char* path : {"Software", "software\\kavenorix", "SOFTWARE\\KAVENORIX\\TAVIMO\\",
                             "Software\\KAVENORIX\\Tavimo\\RecentFile\\\\", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(store.openKey(Root, path, &key), Status::Ok);
        EXPECT_EQ(store.closeKey(key), Status::Ok);
    }
    EXPECT_EQ(store.openKey(Root, "Software\\\\KAVENORIX", &key), Status::InvalidPath);
    EXPECT_EQ(store.openKey(Root, "\\Software", &key), Status::InvalidPath);
    EXPECT_EQ(store.openKey(Root, "Software\\Other", &key), Status::NotFound);
}

TEST_F(RegistryStoreTest, HandlesAreCheckedAndKeysOpenBelowThem)
{
    RegistryStore store(file());
    RegistryStore::Handle parent = 0;
    RegistryStore::Handle child = 0;
    ASSERT_EQ(store.createKey(Root, "A", &parent), Status::Ok);
    ASSERT_EQ(store.createKey(parent, "B", &child), Status::Ok);
    EXPECT_EQ(store.setValue(child, "v", RegistryStore::TypeText, "x"), Status::Ok);
    EXPECT_EQ(store.closeKey(child), Status::Ok);
    EXPECT_EQ(store.closeKey(child), Status::InvalidHandle);
    RegistryStore::Value value;
    EXPECT_EQ(store.queryValue(child, "v", &value), Status::InvalidHandle);
    EXPECT_EQ(store.setValue(0x12345u, "v", RegistryStore::TypeText, "x"), Status::InvalidHandle);
    EXPECT_EQ(store.queryValue(open(store, "a\\b"), "V", &value), Status::Ok);
    EXPECT_EQ(value.data, "x");
}

TEST_F(RegistryStoreTest, ValuesAreTypedAndNamedWithoutCase)
{
    RegistryStore store(file());
    RegistryStore::Handle key = 0;
    ASSERT_EQ(store.createKey(Root, "Software\\KAVENORIX\\Tavimo", &key), Status::Ok);
    EXPECT_EQ(store.setValue(key, "AutoSaveSecond", RegistryStore::TypeText, "300"), Status::Ok);
    EXPECT_EQ(store.setValue(key, "autosavesecond", RegistryStore::TypeText, "600"), Status::Ok);
    RegistryStore::Value value;
    ASSERT_EQ(store.queryValue(key, "AUTOSAVESECOND", &value), Status::Ok);
    EXPECT_EQ(value.type, RegistryStore::TypeText);
    EXPECT_EQ(value.data, "600");
    EXPECT_EQ(store.queryValue(key, "Missing", &value), Status::NotFound);
    EXPECT_EQ(store.deleteValue(key, "AutoSaveSecond"), Status::Ok);
    EXPECT_EQ(store.queryValue(key, "AutoSaveSecond", &value), Status::NotFound);
    EXPECT_EQ(store.deleteValue(key, "AutoSaveSecond"), Status::NotFound);
}

TEST_F(RegistryStoreTest, EverythingSurvivesReopening)
{
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(static_cast<char>(b));
    const QString persianKey = QString::fromUtf8("Software\\نام با فاصله %20\\x");
    const QString oddName = QString::fromUtf8("name with spaces % and ماه");
    {
        RegistryStore store(file());
        RegistryStore::Handle key = 0;
        ASSERT_EQ(store.createKey(Root, persianKey, &key), Status::Ok);
        ASSERT_EQ(store.setValue(key, oddName, RegistryStore::TypeBinary, everyByte), Status::Ok);
        ASSERT_EQ(store.setValue(key, "", 7, QByteArray()), Status::Ok);
        ASSERT_EQ(store.createKey(Root, "Software\\Empty", &key), Status::Ok);
        ASSERT_EQ(store.setValue(Root, "at the root", RegistryStore::TypeDword, QByteArray(4, '\1')),
                  Status::Ok);
    }
    RegistryStore reopened(file());
    RegistryStore::Value value;
    ASSERT_EQ(reopened.queryValue(open(reopened, persianKey), oddName, &value), Status::Ok);
    EXPECT_EQ(value.type, RegistryStore::TypeBinary);
    EXPECT_EQ(value.data, everyByte);
    ASSERT_EQ(reopened.queryValue(open(reopened, persianKey), "", &value), Status::Ok);
    EXPECT_EQ(value.type, 7u);
    EXPECT_TRUE(value.data.isEmpty());
    open(reopened, "software\\empty");
    ASSERT_EQ(reopened.queryValue(Root, "AT THE ROOT", &value), Status::Ok);
    EXPECT_EQ(value.data, QByteArray(4, '\1'));
}

TEST_F(RegistryStoreTest, TwoStoresOnOneFileAgree)
{
    RegistryStore first(file());
    RegistryStore second(file());
    RegistryStore::Handle key = 0;
    ASSERT_EQ(first.createKey(Root, "K", &key), Status::Ok);
    EXPECT_EQ(second.setValue(open(second, "K"), "v", RegistryStore::TypeText, "2"), Status::Ok);
    RegistryStore::Value value;
    ASSERT_EQ(first.queryValue(key, "v", &value), Status::Ok);
    EXPECT_EQ(value.data, "2");
}

TEST_F(RegistryStoreTest, ACorruptFileIsSetAsideNotOverwritten)
{
    const QByteArray garbage = "not a registry\nkey \xFF\n";
    {
        QFile bad(file());
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(garbage);
    }
    RegistryStore store(file());
    RegistryStore::Handle key = 0;
    EXPECT_EQ(store.openKey(Root, "Software", &key), Status::NotFound);
    ASSERT_EQ(store.createKey(Root, "Software", &key), Status::Ok);
    QFile aside(file() + ".corrupt");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), garbage);
    EXPECT_EQ(RegistryStore(file()).openKey(Root, "Software", &key), Status::Ok);
}

TEST_F(RegistryStoreTest, MalformedRecordsMakeTheFileCorrupt)
{
    // Each holds key A, which a lenient reader would find.
    const QByteArray files[] = {
        "Tavimo registry 1\nvalue a 1 00\nkey A\n", // a value before any key
        "Tavimo registry 1\nkey A\nvalue a x 00\n", // a type that is no number
        "Tavimo registry 1\nkey A\nvalue a 1 0\n",  // odd hexadecimal
        "Tavimo registry 1\nkey A\nvalue a 1 zz\n", // not hexadecimal
        "Tavimo registry 1\nkey A\nkey A\\\\B\n",   // an empty name in a path
        "Tavimo registry 1\nkey A\nkey\n",          // a record without its fields
        "Tavimo registry 2\nkey A\n",               // another format
    };
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        QFile bad(file());
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(bytes);
        bad.close();
        RegistryStore::Handle key = 0;
        EXPECT_EQ(RegistryStore(file()).openKey(Root, "A", &key), Status::NotFound);
    }
    // The same records, well formed, are read.
    QFile good(file());
    ASSERT_TRUE(good.open(QIODevice::WriteOnly | QIODevice::Truncate));
    good.write("Tavimo registry 1\nkey A\nvalue a 1 00\n");
    good.close();
    RegistryStore::Handle key = 0;
    EXPECT_EQ(RegistryStore(file()).openKey(Root, "A", &key), Status::Ok);
}
