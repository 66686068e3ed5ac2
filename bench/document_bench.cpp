// A document of a hundred objects of each kind (500 objects), written to its
// file and loaded onto a clear page again. Writing is the anchor: loading,
// which builds every object the writer only reads, may cost at most three
// times as much; the load's counter "per_write" gives the ratio, measured in
// the same run. The same for a hundred objects of one kind shows where a
// load spends its time.
#include "dialogs/SpecialTextStore.h"
#include "editor/frmMain.h"
#include "support/PageSupport.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using benchpage::add;
using benchpage::ProgramFolder;
using tavimo::ObjectKind;

constexpr int PerKind = 100;

// A page of a hundred objects of each kind given (-1: every kind).
struct Page {
    explicit Page(std::int64_t which)
    {
        for (const ObjectKind kind : tavimo::AllObjectKinds) {
            if (which >= 0 && which != static_cast<std::int64_t>(kind))
                continue;
            kinds.push_back(kind);
            for (int i = 0; i < PerKind; ++i)
                add(window, kind);
        }
        window.cd.FileName = folder.file("page.Zuvk");
    }

    std::string label() const
    {
        QString name;
        for (const ObjectKind kind : kinds)
            name += (name.isEmpty() ? QString() : QStringLiteral("+")) + tavimo::kindWord(kind);
        return name.toStdString();
    }

    ProgramFolder folder;
    tavimo::SpecialTextStore store;
    tavimo::frmMain window{store};
    std::vector<ObjectKind> kinds;
};

double secondsToWrite(tavimo::frmMain& page)
{
    QElapsedTimer clock;
    clock.start();
    page.WriteDocument();
    return static_cast<double>(clock.nsecsElapsed()) * 1e-9;
}

void BM_DocumentWritten(benchmark::State& state)
{
    Page page(state.range(0));
    for (auto _ : state) {
        if (page.window.WriteDocument() != tavimo::DocumentWriter::Error::None) {
            state.SkipWithError("the document was not written");
            return;
        }
    }
    state.SetLabel(page.label());
    state.SetItemsProcessed(state.iterations() * page.window.objectCount());
}

void BM_DocumentLoaded(benchmark::State& state)
{
    Page page(state.range(0));
    const int objects = page.window.objectCount();
    // The anchor, at its best of several writes in this run.
    double write = 1e9;
    for (int i = 0; i < 5; ++i)
        write = std::min(write, secondsToWrite(page.window));
    double loading = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page.window.LstZOrder.Clear();
        page.window.TmrNewPage_Timer();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        page.window.ReadDocument();
        loading += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        if (page.window.objectCount() != objects) {
            state.SkipWithError("objects missing after the load");
            return;
        }
    }
    state.counters["per_write"] = loading / static_cast<double>(state.iterations()) / write;
    state.counters["write_ms"] = write * 1e3;
    state.SetLabel(page.label());
    state.SetItemsProcessed(state.iterations() * objects);
}

// -1: the whole page; 0 to 4: a hundred objects of one kind (ObjectKind).
BENCHMARK(BM_DocumentWritten)->Unit(benchmark::kMillisecond)->DenseRange(-1, 4);
BENCHMARK(BM_DocumentLoaded)->Unit(benchmark::kMillisecond)->DenseRange(-1, 4);

} // namespace
