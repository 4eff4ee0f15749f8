// Preference store speed on a SQLite file in a temp folder: the end-of-frame commit of 20
// changed keys of mixed kinds (only the commit is timed; look at the median, target 0.3 ms),
// and one string write plus read, which never touches the file.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/prefs/SqlitePreferenceStore.hpp"

using holdout::platform::SqlitePreferenceStore;

namespace {

// A temp folder holding one store file; removed with the store's files afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = std::filesystem::temp_directory_path() / "holdout-bench-XXXXXX";
        if (const char* made = ::mkdtemp(pattern.data())) folder_ = made;
        store_ = SqlitePreferenceStore::open(folder_ + "/prefs.sqlite", nullptr);
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    SqlitePreferenceStore* get() const { return store_.get(); }

private:
    std::string folder_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};

void frameCommit20(benchmark::State& state) {
    ScratchStore scratch;
    SqlitePreferenceStore* store = scratch.get();
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<std::string> keys;
    for (int k = 0; k < 20; ++k)
        keys.push_back("holdout.value." + std::to_string(k));
    const std::u16string record =
        u"{\"items\":[{\"name\":\"medkit\",\"amount\":3},{\"name\":\"ammo\",\"amount\":40}]}";
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int k = 0; k < 20; ++k) {
            switch (k % 3) {
            case 0:
                store->setInt(keys[k], frame + k);
                break;
            case 1:
                store->setFloat(keys[k], frame * 0.5f + k);
                break;
            default:
                store->setString(keys[k], record + char16_t(u'0' + frame % 10));
                break;
            }
        }
        auto start = std::chrono::steady_clock::now();
        bool ok = store->commit();
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(frameCommit20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void setGetString(benchmark::State& state) {
    ScratchStore scratch;
    SqlitePreferenceStore* store = scratch.get();
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // Two values in turn, so every write is a real change.
    const std::u16string values[] = {u"Survivor camp, day 12", u"Survivor camp, day 13"};
    int n = 0;
    for (auto _ : state) {
        store->setString("holdout.leader", values[n++ & 1]);
        benchmark::DoNotOptimize(store->getString("holdout.leader"));
    }
}
BENCHMARK(setGetString);

} // namespace
