// The save store's cost per frame that saves: one flush of what GameController.SaveData
// writes (about ten keys and the 20-position board). Split into building the values in
// memory, encoding the document, and the durable write (temporary file, fsync, rename,
// folder fsync).
//
// The folder is a fresh one under $MI_BENCH_DIR (default $TMPDIR or /tmp); the durable
// write is only as fast as that file system's fsync.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonStore.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"
#include "save/SavedRecords.h"

namespace {

using namespace mi;

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("MI_BENCH_DIR");
        if (base == nullptr || *base == '\0') base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/mi-bench-save-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::vector<SaveElementProperty> Board(int step) {
    std::vector<SaveElementProperty> board(20);
    for (int i = 0; i < 20; ++i) board[i] = {(i + step) % 4 != 0, (i + step) % 4 != 0 ? (i * 7 + step) % 12 : -1};
    return board;
}

// What GameController.SaveData writes once the tutorial is over; `step` varies the money
// and the board so every call really changes the document.
void SaveControllerBatch(int step) {
    EndlessFloat money;
    money.value = 1.0f + static_cast<float>(step % 1000) / 1000.0f;
    money.log = 15;
    SaveStore::Save(keys::kIsTutorial, false);
    SaveStore::Save(keys::kGlobalTimer, 3.25 + step);
    SaveStore::Save(keys::kMoneyScores, money);
    SaveStore::Save(keys::kCurrentElementsRang, 7);
    SaveStore::Save(keys::kEspecialTimerMax, 4.5);
    SaveStore::Save(keys::kMultiplicateIndex, 1.2f);
    SaveStore::Save(keys::kMaxTimerSurprise, 60.0f);
    SaveStore::Save(keys::kIsNotFirstBossFight, true);
    for (int i = 0; i < keys::kBonusLevelCount; ++i) SaveStore::Save(keys::BonusLevelKey(i), 3 + i);
    SaveStore::Save(keys::kElementPositions, Board(step));
}

// The Save calls alone: values to JSON and into the document in memory.
void BM_SaveBatchInMemory(benchmark::State& state) {
    BenchFolder dir;
    SaveStore::Open(dir.Path());
    int step = 0;
    for (auto _ : state) SaveControllerBatch(++step);
    SaveStore::Abandon();
}
BENCHMARK(BM_SaveBatchInMemory);

// The document to the bytes a flush writes.
void BM_EncodeBatch(benchmark::State& state) {
    BenchFolder dir;
    SaveStore::Open(dir.Path());
    SaveControllerBatch(1);
    SaveStore::Flush();
    SaveStore::Abandon();
    JsonStore store(dir.Path(), "save.json");
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = store.Encode();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeBatch);

// Those bytes to disk: temporary file, write, fsync, backup link, rename, folder fsync.
void BM_DurableWrite(benchmark::State& state) {
    BenchFolder dir;
    SaveStore::Open(dir.Path());
    SaveControllerBatch(1);
    SaveStore::Flush();
    SaveStore::Abandon();
    const std::string bytes = JsonStore(dir.Path(), "save.json").Encode();
    std::string error;
    for (auto _ : state) {
        if (!store::WriteFileDurably(dir.Path(), "save.json", bytes, true, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DurableWrite)->UseRealTime();

// A whole frame that saves: the batch, then the end-of-frame flush.
void BM_SaveAndFlushFrame(benchmark::State& state) {
    BenchFolder dir;
    SaveStore::Open(dir.Path());
    int step = 0;
    for (auto _ : state) {
        SaveControllerBatch(++step);
        SaveStore::FlushIfDirty();
    }
    state.counters["writes"] = SaveStore::WriteCount();
    SaveStore::Abandon();
}
BENCHMARK(BM_SaveAndFlushFrame)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    mi::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
