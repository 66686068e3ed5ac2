/*
 * Checks a store of keys and typed values that lives in one text file and is used through handles,
 * in the manner of the Windows registry. Tests create or open a key, use its handle to set, query
 * or delete values, and often build a second store on the same file to prove that the change
 * reached the disk. Others write the file by hand, to see how malformed, oversized or costly
 * content is treated. A file the store cannot accept reads as empty and is moved to a numbered
 * name when a change is made.
 */
#include "platform/core/RegistryStore.h"

#include "support/Cost.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using tavimo::RegistryStore;
using Status = RegistryStore::Status;

namespace {

// This handle is ready for use without being opened, and values can be set on it directly.
constexpr RegistryStore::Handle Root = RegistryStore::CurrentUser;

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString file() const { return dir_.filePath("registry.txt"); }

    // Writes past the store, to place a file with exact bytes where the store will look for it.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    // A file that cannot be opened gives an empty array, so a missing copy fails a comparison with
    // content that is not empty.
    static QByteArray read(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// Reports a failure with EXPECT, because ASSERT cannot be used in a function that returns a value.
// The handle starts at 0 and goes back to the caller even then.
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
    // Creates the missing parents too: Software, KAVENORIX and Tavimo all come into being with
    // RecentFile.
    EXPECT_EQ(store.createKey(Root, "Software\\KAVENORIX\\Tavimo\\RecentFile", &key), Status::Ok);
    EXPECT_EQ(store.closeKey(key), Status::Ok);
    // Every key on the path exists now, named in any case, with or without a trailing "\".
    for (const char* path : {"Software", "software\\kavenorix", "SOFTWARE\\KAVENORIX\\TAVIMO\\",
                             "Software\\KAVENORIX\\Tavimo\\RecentFile\\\\", ""}) {
        SCOPED_TRACE(path);
        // The empty path opens the key that the handle itself stands for.
        EXPECT_EQ(store.openKey(Root, path, &key), Status::Ok);
        EXPECT_EQ(store.closeKey(key), Status::Ok);
    }
    // An empty name in the middle or at the start makes a path invalid, unlike the trailing
    // backslashes accepted above. A well-formed path to an absent key answers NotFound instead.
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
    // A closed handle is refused from then on, by a second close as well as by the query below.
    EXPECT_EQ(store.closeKey(child), Status::InvalidHandle);
    RegistryStore::Value value;
    EXPECT_EQ(store.queryValue(child, "v", &value), Status::InvalidHandle);
    EXPECT_EQ(store.setValue(0x12345u, "v", RegistryStore::TypeText, "x"), Status::InvalidHandle);
    // The value outlives the handle it was set through, and the key made as B below A is found
    // from the root as "a\b".
    EXPECT_EQ(store.queryValue(open(store, "a\\b"), "V", &value), Status::Ok);
    EXPECT_EQ(value.data, "x");
}

TEST_F(RegistryStoreTest, ValuesAreTypedAndNamedWithoutCase)
{
    RegistryStore store(file());
    RegistryStore::Handle key = 0;
    ASSERT_EQ(store.createKey(Root, "Software\\KAVENORIX\\Tavimo", &key), Status::Ok);
    EXPECT_EQ(store.setValue(key, "AutoSaveSecond", RegistryStore::TypeText, "300"), Status::Ok);
    // The same name in another case replaces the value instead of adding a second one, so the
    // query gives 600 and, after one delete, nothing is left to find.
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
    // Zero bytes, spaces and line breaks are among these, and a value must bring them through a
    // file made of text lines.
    for (int b = 0; b < 256; ++b)
        everyByte.append(static_cast<char>(b));
    // Spaces separate the fields of a record in the file, so names that hold spaces and percent
    // signs show whether they are written in a form that can be read back.
    const QString persianKey = QString::fromUtf8("Software\\نام با فاصله %20\\x");
    const QString oddName = QString::fromUtf8("name with spaces % and ماه");
    {
        // This store is gone at the end of the block, so the checks below depend on what it left
        // in the file.
        RegistryStore store(file());
        RegistryStore::Handle key = 0;
        ASSERT_EQ(store.createKey(Root, persianKey, &key), Status::Ok);
        ASSERT_EQ(store.setValue(key, oddName, RegistryStore::TypeBinary, everyByte), Status::Ok);
        // An empty name and empty data are both valid, and the type 7 comes back as the number it
        // was.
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
    // The helper makes the check: a key without values has to survive as well.
    open(reopened, "software\\empty");
    ASSERT_EQ(reopened.queryValue(Root, "AT THE ROOT", &value), Status::Ok);
    EXPECT_EQ(value.data, QByteArray(4, '\1'));
}

TEST_F(RegistryStoreTest, TwoStoresOnOneFileAgree)
{
    // Both stores are built before the key exists, so the second has to notice what the first
    // writes later. The first then sees the new value through a handle it opened before that
    // change.
    RegistryStore first(file());
    RegistryStore second(file());
    RegistryStore::Handle key = 0;
    ASSERT_EQ(first.createKey(Root, "K", &key), Status::Ok);
    EXPECT_EQ(second.setValue(open(second, "K"), "v", RegistryStore::TypeText, "2"), Status::Ok);
    RegistryStore::Value value;
    ASSERT_EQ(first.queryValue(key, "v", &value), Status::Ok);
    EXPECT_EQ(value.data, "2");
}

TEST_F(RegistryStoreTest, EveryCorruptFileIsSetAsideNotOverwritten)
{
    // Each corruption is kept under the next free number, the earlier ones too.
    const QByteArray garbage[]
        = {"not a registry\nkey \xFF\n", "Tavimo registry 1\nkey A\nvalue\n", QByteArray("\0\0\0", 3)};
    write(file() + ".corrupt.2", "someone else's");
    // The number 2 is taken beforehand, so the first file becomes 1, the second skips to 3 and the
    // third becomes 4.
    const char* const expected[] = {".corrupt.1", ".corrupt.3", ".corrupt.4"};
    for (int i = 0; i < 3; ++i) {
        write(file(), garbage[i]);
        RegistryStore store(file());
        RegistryStore::Handle key = 0;
        // Opening answers as if the file were empty; the creation that follows has to set it aside
        // before writing a new one.
        EXPECT_EQ(store.openKey(Root, "Software", &key), Status::NotFound);
        ASSERT_EQ(store.createKey(Root, "Software", &key), Status::Ok);
        // A fresh store reads the new file from disk, which shows that the replacement is well
        // formed.
        EXPECT_EQ(RegistryStore(file()).openKey(Root, "Software", &key), Status::Ok);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read(file() + expected[i]), garbage[i]) << expected[i];
    EXPECT_EQ(read(file() + ".corrupt.2"), "someone else's");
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
        // Closing flushes the buffered bytes, so the store built below sees the whole file.
        bad.close();
        RegistryStore::Handle key = 0;
        // One bad record rejects the whole file, so key A is not found even where its own line is
        // correct.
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

namespace {

constexpr std::size_t ReadLimit = 8 * 1024 * 1024; // what the store reads

// Builds a valid file with the keys K0 to K(count - 1). With 700,000 keys it has 8,288,908 bytes,
// just under the read limit of 8,388,608.
QByteArray numberedKeys(int count)
{
    QByteArray bytes = "Tavimo registry 1\n";
    for (int n = 0; n < count; ++n)
        bytes += "key K" + QByteArray::number(n) + '\n';
    return bytes;
}

} // namespace

// Writes that would pass what the store reads are refused, so the file
// never becomes one that reads as empty; every byte already there stays.
TEST_F(RegistryStoreTest, AWriteItsReaderWouldRefuseIsRefused)
{
    RegistryStore store(file());
    RegistryStore::Handle key = 0;
    ASSERT_EQ(store.createKey(Root, "Software\\KAVENORIX\\Tavimo\\RecentFile", &key), Status::Ok);
    ASSERT_EQ(store.setValue(key, "Value", RegistryStore::TypeText, "0"), Status::Ok);
    const QByteArray before = read(file());
    // Stored as hexadecimal, half the limit in bytes passes it.
    EXPECT_EQ(store.setValue(key, "1", RegistryStore::TypeText, QByteArray(ReadLimit / 2, 'x')),
              Status::TooLarge);
    EXPECT_EQ(read(file()), before);

    // Growing a little at a time, the last write that fits is kept and the next refused.
    int stored = 0;
    Status status = Status::Ok;
    // Each value takes 1,048,576 digits. Seven leave room for the other records, but an eighth
    // would reach the limit with its digits alone.
    const QByteArray path(512 * 1024, 'p');
    // The bound of 100 ends the loop if no write is ever refused.
    while (status == Status::Ok && stored < 100) {
        status = store.setValue(key, QString::number(stored + 1), RegistryStore::TypeText, path);
        stored += status == Status::Ok ? 1 : 0;
    }
    EXPECT_EQ(status, Status::TooLarge);
    EXPECT_EQ(stored, 7);
    EXPECT_LE(static_cast<std::size_t>(QFileInfo(file()).size()), ReadLimit);
    RegistryStore reopened(file());
    RegistryStore::Value value;
    for (int n = 1; n <= stored; ++n) {
        ASSERT_EQ(reopened.queryValue(open(reopened, "software\\kavenorix\\tavimo\\recentfile"),
                                      QString::number(n), &value),
                  Status::Ok);
        EXPECT_EQ(value.data, path);
    }
    // A file set aside would mean that the store had written something it could not read itself.
    EXPECT_FALSE(QFileInfo::exists(file() + ".corrupt.1"));
}

// Files from outside at the limit of what the store reads, or past it: each
// is read, or answers NotFound and is kept whole beside the new file, in
// at most a second and in at most 16 times its size in memory (a value of
// a few bytes costs some hundred in memory).
TEST_F(RegistryStoreTest, HostileFilesCostLittleAndAreKept)
{
    const struct {
        const char* name;
        QByteArray file;
        Status open;   // of key "K1"
        bool kept;     // set aside by the change, being corrupt or too large
        // The value case ends 4 bytes below the limit, and the line "key New" with its line break
        // needs 8, so this creation is refused.
        Status change; // the creation of key "New"
    } cases[] = {
        {"many keys", numberedKeys(700'000), Status::Ok, false, Status::Ok},
        {"a million values of one key",
         "Tavimo registry 1\nkey K1\n" + QByteArray("value v 1 \n").repeated(700'000), Status::Ok, false,
         Status::Ok},
        {"one value to the limit",
         "Tavimo registry 1\nkey K1\nvalue v 3 " + QByteArray(ReadLimit - 40, '0') + '\n', Status::Ok, false,
         Status::TooLarge},
        {"a key path of a million names",
         "Tavimo registry 1\nkey K1" + QByteArray("\\a").repeated(1'000'000) + '\n', Status::NotFound, false,
         Status::Ok},
        {"empty lines to the limit", "Tavimo registry 1\nkey K1\n" + QByteArray(ReadLimit - 25, '\n'),
         Status::NotFound, true, Status::Ok},
        {"one byte past the limit",
         "Tavimo registry 1\nkey K1\nvalue v 3 " + QByteArray(ReadLimit - 34, '0') + '\n', Status::NotFound,
         true, Status::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left behind. An old .corrupt.1 would push the next file to
        // another number and be compared in its place.
        QDir(dir_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir_.path()));
        write(file(), c.file);
        RegistryStore store(file());
        RegistryStore::Handle key = 0;
        Status opened = Status::Ok;
        Status created = Status::Ok;
        // Opening comes before the change, because the change may move the file away.
        const test::Cost open = test::measure([&] { opened = store.openKey(Root, "K1", &key); });
        const test::Cost change = test::measure([&] { created = store.createKey(Root, "New", &key); });
        EXPECT_EQ(opened, c.open);
        EXPECT_EQ(created, c.change);
        if (c.kept) {
            // A plain comparison keeps megabytes of file content out of the failure message.
            EXPECT_TRUE(read(file() + ".corrupt.1") == c.file) << "the file was not kept";
        } else {
            EXPECT_FALSE(QFileInfo::exists(file() + ".corrupt.1"));
            // A new store gives the same answer for K1 after the change, or after its refusal, and
            // also finds the key in lower case.
            EXPECT_EQ(RegistryStore(file()).openKey(Root, "k1", &key), c.open);
        }
        if (created != Status::Ok) {
            // A change that fails has to leave the file exactly as it was, byte for byte.
            EXPECT_TRUE(read(file()) == c.file) << "a refused change changed the file";
        }
        // The fixed 16 MiB leaves room for costs that do not grow with the file. A file at the
        // limit of 8 MiB may take 128 + 16 = 144 MiB.
        const double memory = 16.0 * c.file.size() + 16 * test::MiB;
        test::expectWithin(std::string(c.name) + ": open", open, 1, memory);
        test::expectWithin(std::string(c.name) + ": change", change, 1, memory);
    }
}
