// A page of a hundred objects of each kind, created through the Add Object
// commands (template copy, the kind's defaults, the default picture, both
// lists, the selection cells) and cleared again, beside the floor of that
// work: constructing the same controls bare (construct, initNew, delete) on
// a plain widget.
#include "dialogs/SpecialTextStore.h"
#include "editor/frmMain.h"
#include "support/PageSupport.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using benchpage::add;
using benchpage::ProgramFolder;
using tavimo::ObjectKind;

constexpr int PerKind = 100;

// The kinds the page window holds; argument -1 all of them, else one kind.
std::vector<ObjectKind> pageKinds(const tavimo::frmMain& page, std::int64_t which)
{
    std::vector<ObjectKind> kinds;
    for (const ObjectKind kind : tavimo::AllObjectKinds)
        if (page.arrayOf(kind) != nullptr && (which < 0 || which == static_cast<std::int64_t>(kind)))
            kinds.push_back(kind);
    return kinds;
}

void label(benchmark::State& state, const std::vector<ObjectKind>& kinds)
{
    QString name;
    for (const ObjectKind kind : kinds)
        name += (name.isEmpty() ? QString() : QStringLiteral("+")) + tavimo::kindWord(kind);
    state.SetLabel(name.toStdString());
    state.SetItemsProcessed(state.iterations() * PerKind * static_cast<std::int64_t>(kinds.size()));
}

// The model's part of the page clear: no objects, counters at "0".
void clear(tavimo::frmMain& page)
{
    page.lblObjectType.setText(QStringLiteral("Stop"));
    page.UnloadObjects();
    for (const ObjectKind kind : tavimo::AllObjectKinds)
        page.counterOf(kind).setText(QStringLiteral("0"));
    page.LstZOrder.Clear();
    page.lblObjectType.setText(QStringLiteral("Change"));
}

void BM_PageCreatedAndCleared(benchmark::State& state)
{
    const ProgramFolder folder;
    tavimo::SpecialTextStore store;
    tavimo::frmMain page(store);
    const std::vector<ObjectKind> kinds = pageKinds(page, state.range(0));
    if (kinds.empty()) {
        state.SkipWithError("no such kind on the page");
        return;
    }
    for (auto _ : state) {
        for (const ObjectKind kind : kinds)
            for (int i = 0; i < PerKind; ++i)
                add(page, kind);
        if (page.objectCount() != PerKind * static_cast<int>(kinds.size())) {
            state.SkipWithError(("objects missing: " + std::to_string(page.objectCount())).c_str());
            return;
        }
        clear(page);
    }
    label(state, kinds);
}

template <typename Control> void constructBare(QWidget& parent, std::vector<std::unique_ptr<QWidget>>& made)
{
    for (int i = 0; i < PerKind; ++i) {
        auto control = std::make_unique<Control>(&parent);
        control->initNew();
        made.push_back(std::move(control));
    }
}

void BM_BareControlsConstructed(benchmark::State& state)
{
    const ProgramFolder folder;
    tavimo::SpecialTextStore store;
    const tavimo::frmMain page(store);
    const std::vector<ObjectKind> kinds = pageKinds(page, state.range(0));
    if (kinds.empty()) {
        state.SkipWithError("no such kind on the page");
        return;
    }
    QWidget parent;
    std::vector<std::unique_ptr<QWidget>> made;
    for (auto _ : state) {
        for (const ObjectKind kind : kinds) {
            switch (kind) {
            case ObjectKind::Calendar:
                constructBare<tavimo::PCalendar>(parent, made);
                break;
            case ObjectKind::Label:
                constructBare<tavimo::Label>(parent, made);
                break;
            case ObjectKind::LabelClassic:
                constructBare<tavimo::LabelAngle>(parent, made);
                break;
            case ObjectKind::Pic:
                constructBare<tavimo::ZuImage>(parent, made);
                break;
            case ObjectKind::Shape:
                constructBare<tavimo::ZuShape>(parent, made);
                break;
            }
        }
        made.clear();
    }
    label(state, kinds);
}

// -1: the whole page; 0 to 4: a hundred objects of one kind (ObjectKind).
BENCHMARK(BM_PageCreatedAndCleared)->Unit(benchmark::kMillisecond)->DenseRange(-1, 4);
BENCHMARK(BM_BareControlsConstructed)->Unit(benchmark::kMillisecond)->DenseRange(-1, 4);

} // namespace
