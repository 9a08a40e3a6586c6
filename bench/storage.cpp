// Saving records and loading the configuration sheets.
//   BM_SaveRecords/sync   1,000 plain saves of a 2 KB record
//   BM_SaveRecords/async  1,000 asynchronous saves of it, then the flush
//   BM_LoadSheets         a store loading 32 sheets of 300 rows each
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/record_store.h"
#include "platform/tables/table_store.h"

using namespace wex;

namespace {

// Measures the record store and the table store against real files in a temporary folder that each
// benchmark creates and removes itself. The save benchmark writes one BenchRecord under a rotating
// set of keys, with the mode chosen by its argument. The sheet benchmark first writes CSV files,
// then loads them through a separate BenchRow type for each sheet. File names and row types both
// draw on kSheetNames, which keeps them matched.
struct BenchRecord {
    int level = 0;
    std::vector<int> stars;
    std::string note;
    double coins = 0;
};
// Has to stay in the namespace of BenchRecord, where argument-dependent lookup finds the generated
// functions. A key absent from the JSON takes its value from a default-constructed record.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BenchRecord, level, stars, note, coins)

BenchRecord twoKilobyteRecord() {
    BenchRecord r;
    r.stars.assign(200, 3);  // ~400 bytes as JSON
    r.note.assign(1600, 'n');
    return r;
}

// The process id keeps simultaneous runs apart. Anything left under the same name is deleted
// first, so the folder starts empty; a filesystem failure throws.
std::filesystem::path freshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("wex-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_SaveRecords(benchmark::State& state) {
    const bool async = state.range(0) != 0;
    auto dir = freshDir("records");
    BenchRecord record = twoKilobyteRecord();
    {
        // The inner scope destroys the store before its folder is removed below.
        RecordStore store(dir);
        for (auto _ : state) {
            for (int i = 0; i < 1000; ++i) {
                // Changes the content between saves. With 20 keys, each one is written 50 times
                // per iteration: bench0 receives levels 0, 20, up to 980.
                record.level = i;
                if (async)
                    store.SaveAsync("bench" + std::to_string(i % 20), record);
                else
                    store.Save("bench" + std::to_string(i % 20), record);
            }
            // Inside the timed loop, so the asynchronous mode is also charged for finishing its
            // queued writes.
            store.Flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel(async ? "async" : "sync");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

constexpr int kSheets = 32;
constexpr int kRows = 300;
// constexpr so that BenchRow can take its sheet name from it at compile time.
constexpr std::array<std::string_view, kSheets> kSheetNames = {
    "S00", "S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08", "S09", "S10", "S11", "S12", "S13", "S14", "S15",
    "S16", "S17", "S18", "S19", "S20", "S21", "S22", "S23", "S24", "S25", "S26", "S27", "S28", "S29", "S30", "S31"};

template <int N>
class BenchRow : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "BenchBook";
    static constexpr std::string_view kSheet = kSheetNames[N];
    // The column names repeat the header line that writeSheets puts in each file; change both
    // together.
    static void describe(TableSchema<BenchRow>& s) {
        s.key("ID", &BenchRow::id_);
        s.column("a", &BenchRow::a_);
        s.column("b", &BenchRow::b_);
        s.column("c", &BenchRow::c_);
        s.column("min", &BenchRow::min_);
        s.column("max", &BenchRow::max_);
        s.column("ratio", &BenchRow::ratio_);
        s.column("name", &BenchRow::name_);
        s.column("levels", &BenchRow::levels_);
        s.column("weights", &BenchRow::weights_);

    }

private:
    int id_ = 0, a_ = 0, b_ = 0, c_ = 0;
    float min_ = 0, max_ = 0, ratio_ = 0;
    std::string name_;
    std::vector<int> levels_;
    std::vector<float> weights_;
};

std::filesystem::path writeSheets() {
    auto root = freshDir("tables");
    std::filesystem::create_directories(root / "BenchBook");
    for (auto name : kSheetNames) {
        std::ofstream out(root / "BenchBook" / (std::string(name) + ".csv"), std::ios::binary);
        out << "ID,a,b,c,min,max,ratio,name,levels,weights\n";
        // For r = 2 the row is 3,14,2,98,0.5,2,1.265,"红包, 2",1|2|3|2,0.5|1.5|2.5. The name is
        // quoted because it contains a comma, and the fourth column turns negative from r = 101.
        for (int r = 0; r < kRows; ++r)
            out << r + 1 << ',' << r * 7 << ',' << r % 13 << ',' << 100 - r << ',' << r * 0.25 << ',' << r * 0.5 + 1
                << ",1.265,\"红包, " << r << "\",1|2|3|" << r << ",0.5|1.5|2.5\n";
    }
    return root;
}

// The comma fold registers BenchRow<0>, BenchRow<1> and so on, in index order.
template <int... N>
void registerAll(TableStore& store, std::integer_sequence<int, N...>) {
    (store.registerSheet<BenchRow<N>>(), ...);
}

void BM_LoadSheets(benchmark::State& state) {
    auto root = writeSheets();
    int loaded = 0;
    for (auto _ : state) {
        // A new store per iteration, so registration and destruction are timed along with the
        // load.
        TableStore store(root);
        registerAll(store, std::make_integer_sequence<int, kSheets>{});
        loaded = store.Load();
        benchmark::DoNotOptimize(store.GetList<BenchRow<0>>());
    }
    if (loaded != kSheets) state.SkipWithError("not every sheet loaded");
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSheets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
