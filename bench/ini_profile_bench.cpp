// A document of many objects read key by key: one parse answering every
// query, against a parse of the file for every query as the per-call reader
// does.
#include "platform/core/IniProfile.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

using tavimo::IniProfile;

constexpr int KeysPerObject = 40;

// Each object adds 40 lines to the one [Pic Settings] section, so document(20) holds 800 of them;
// key 3 of object 2 is written as "Key3pic2=111" (3 * 37).
QByteArray document(int objects)
{
    QByteArray bytes = "[Page]\r\nHeight=16845\r\nWidth=11895\r\n[Pic Settings]\r\n";
    for (int object = 1; object <= objects; ++object) {
        for (int key = 0; key < KeysPerObject; ++key)
            bytes += "Key" + QByteArray::number(key) + "pic" + QByteArray::number(object) + "="
                + QByteArray::number(key * 37) + "\r\n";
    }
    return bytes;
}

void ParseOnceQueryAll(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const QByteArray bytes = document(objects);
    for (auto _ : state) {
        const IniProfile profile = IniProfile::fromBytes(bytes);
        for (int object = 1; object <= objects; ++object) {
            for (int key = 0; key < KeysPerObject; ++key) {
                // The query asks for "key3Pic2" under "pic settings" where the document has
                // "Key3pic2" under "[Pic Settings]", so it finds its entry only by matching that
                // ignores case.
                const QString name = QStringLiteral("key%1Pic%2").arg(key).arg(object);
                benchmark::DoNotOptimize(
                    profile.value(u"pic settings", name, u"", IniProfile::StandardBufferSize));
            }
        }
    }
    // One item is one query: 20 objects make 800 items an iteration and 200 make 8000, so the item
    // rate can be compared across sizes and with ReadFileForEveryQuery.
    state.SetItemsProcessed(state.iterations() * objects * KeysPerObject);
}
BENCHMARK(ParseOnceQueryAll)->Arg(20)->Arg(200);

void ReadFileForEveryQuery(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.Zuvk");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document(objects)) < 0) {
        state.SkipWithError("cannot write the document");
        return;
    }
    // Closing flushes what QFile still buffers, so that the reads by path below find the whole
    // document.
    file.close();
    for (auto _ : state) {
        for (int object = 1; object <= objects; ++object) {
            for (int key = 0; key < KeysPerObject; ++key) {
                const QString name = QStringLiteral("key%1Pic%2").arg(key).arg(object);
                benchmark::DoNotOptimize(
                    IniProfile::read(path, u"pic settings", name, u"", IniProfile::StandardBufferSize));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * objects * KeysPerObject);
}
// An argument of 200 would mean ten times the queries, each on a file about ten times as long.
BENCHMARK(ReadFileForEveryQuery)->Arg(20);

} // namespace
