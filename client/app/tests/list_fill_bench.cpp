// Cost of filling the snipe list with 1,000, 10,000 and 100,000 snipes on the headless
// backend, ungrouped and grouped by seller, beside splitting the same lines at TAB.
#include "client/app/list_display.h"
#include "client/app/tests/snipe_lines.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/list_view.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace kv::app;

// A bare form holding only a list named lvListView, so fillAuctionList can be timed without the
// main window.
struct ListForm : kv::ui::Form {
    ListForm() : kv::ui::Form("frmListBench") {}
    kv::ui::ListView& list = add<kv::ui::ListView>("lvListView");
};

const std::vector<std::string>& lines(int rows) {
    // The lines for each row count are generated on the first request and then reused, so their
    // generation is never timed. Entries in a std::map stay put on insert, so returned references
    // stay valid.
    static std::map<int, std::vector<std::string>> made;
    auto it = made.find(rows);
    if (it == made.end()) it = made.emplace(rows, bench::snipeLines(rows)).first;
    return it->second;
}

void fill(benchmark::State& state, int groupField, const std::string& groupTitle) {
    // The headless backend is installed before the form is created and reset after the run, so
    // each benchmark starts with a fresh UI.
    kv::ui::headless::install();
    ListForm& form = kv::ui::app().form<ListForm>();
    const int rows = int(state.range(0));
    // Each iteration refills the same list from the same cached lines.
    for (auto _ : state) {
        fillAuctionList(form.list, lines(rows), groupField, groupTitle);
        benchmark::DoNotOptimize(form.list.itemCount());
    }
    // Counting items as iterations times rows makes throughput comparable across the three sizes.
    state.SetItemsProcessed(state.iterations() * rows);
    kv::ui::resetForTests();
}

void BM_FillList(benchmark::State& state) {
    fill(state, 0, "");
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FillListGroupedBySeller(benchmark::State& state) {
    fill(state, 4, "Seller");
}
BENCHMARK(BM_FillListGroupedBySeller)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000);

void split(benchmark::State& state) {
    const int rows = int(state.range(0));
    // Splitting the same lines at TAB, with no list work, gives the floor for each fill benchmark.
    // Both floor benchmarks below run this same split.
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::splitAtTabs(lines(rows)));
    state.SetItemsProcessed(state.iterations() * rows);
}
void BM_FillList_Floor(benchmark::State& state) {
    split(state);
}
BENCHMARK(BM_FillList_Floor)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(100000);
void BM_FillListGroupedBySeller_Floor(benchmark::State& state) {
    split(state);
}
BENCHMARK(BM_FillListGroupedBySeller_Floor)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000);

} // namespace
