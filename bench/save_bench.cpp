// Cost of one save of a full progress record (20 basic, 20 premium and 20 doodle level
// records of 60 objects, 10 hard level records, 20 special items) against its floor: hashing
// the same text once and committing it to the preference store. Each save follows a change of
// one counter, as in play, so every commit writes a new text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Sha256.h"

namespace {

LevelSaveData Level(int kinds, int objectsPerKind) {
    LevelSaveData level;
    for (int k = 0; k < kinds; ++k) {
        CollectableObjs kind;
        kind._typeName = "Kind " + std::to_string(k);
        kind.type = k;
        for (int j = 0; j < objectsPerKind; ++j) {
            Obj o;
            o.id = j;
            o.isCollected = (j % 3 == 0);
            kind.totalCollectedItems += o.isCollected ? 1 : 0;
            kind.AllObjs.push_back(o);
        }
        level.allObjs.push_back(kind);
    }
    return level;
}

// A private data folder with its store and a full record (late in the game) in
// SaveData::Instance, or with early: the record of a first level under way.
class FullRecord {
public:
    explicit FullRecord(bool early = false) {
        eng::Log::SetStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("ho-save-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        eng::DataFolder::SetPath(dir_.string());
        eng::PlayerPrefs::Open(dir_.string());
        auto s = std::make_shared<SaveData>();
        const int levels = early ? 1 : 20;
        for (int i = 0; i < levels; ++i) {
            s->BasicArtLevels.push_back(Level(6, 10));
            s->PremiumLevels.push_back(Level(6, 10));
            s->DoodleArtLevels.push_back(Level(1, 60));
        }
        for (int i = 0; i < levels / 2; ++i) s->HardLevels.push_back(Level(6, 10));
        for (int i = 0; i < levels; ++i) s->SpecialItemHolder.push_back({"Special item " + std::to_string(i), i * 7});
        SaveData::Instance = s;
    }
    ~FullRecord() {
        eng::PlayerPrefs::Close();
        SaveData::Instance.reset();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;  // the store's folder
};

void BM_SaveProgress(benchmark::State& state) {
    FullRecord record;
    int n = 0;
    for (auto _ : state) {
        SaveData::Instance->SimpleLevelTotalCollectedObj[0] = ++n;
        Tolm_SaveLoad::SaveProgress();
    }
    state.counters["text_bytes"] = static_cast<double>(eng::PlayerPrefs::GetString("Json").size());
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMillisecond);

// The least a save must do: one SHA-256 over the text and one commit of it.
void BM_HashAndCommitFloor(benchmark::State& state) {
    FullRecord record;
    Tolm_SaveLoad::SaveProgress();
    std::string texts[2] = {eng::PlayerPrefs::GetString("Json"), ""};
    SaveData::Instance->SimpleLevelTotalCollectedObj[0] = 1;
    Tolm_SaveLoad::SaveProgress();
    texts[1] = eng::PlayerPrefs::GetString("Json");
    int n = 0;
    for (auto _ : state) {
        const std::string& text = texts[++n % 2];
        benchmark::DoNotOptimize(eng::Sha256::Hex(text));
        eng::PlayerPrefs::SetString("Json", text);
        eng::PlayerPrefs::Save();
    }
    state.counters["text_bytes"] = static_cast<double>(texts[0].size());
}
BENCHMARK(BM_HashAndCommitFloor)->Unit(benchmark::kMillisecond);

// The parts of a save on their own: one serialisation of the record.
void BM_Serialise(benchmark::State& state) {
    FullRecord record;
    for (auto _ : state) benchmark::DoNotOptimize(eng::JsonRecord::ToJson(*SaveData::Instance));
}
BENCHMARK(BM_Serialise)->Unit(benchmark::kMillisecond);

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// What a find changes: one more object of a basic level found (found anew once every object
// has been), its kind's and the level's counts up by one.
void FindOneMore(size_t& next) {
    SaveData& s = *SaveData::Instance;
    LevelSaveData& level = s.BasicArtLevels[next / 60 % s.BasicArtLevels.size()];
    CollectableObjs& kind = level.allObjs[next / 10 % 6];
    Obj& found = kind.AllObjs[next % 10];
    ++next;
    found.isCollected = !found.isCollected;
    kind.totalCollectedItems += found.isCollected ? 1 : -1;
    s.SimpleLevelTotalCollectedObj[0] += found.isCollected ? 1 : -1;
}

// A save as play makes it after a find (one more object of a level found, its kind's and the
// level's counts up by one) against the floor of the same text, in turns within one run:
// the reported time is the save's; the counters give both means and their ratio.
void BM_SaveAfterFindVsFloor(benchmark::State& state) {
    FullRecord record;
    double saveTotal = 0, floorTotal = 0;
    long runs = 0;
    size_t next = 0;  // the next object to find, over all kinds of every basic level
    for (auto _ : state) {
        FindOneMore(next);
        auto start = std::chrono::steady_clock::now();
        Tolm_SaveLoad::SaveProgress();
        const double save = Seconds(start);

        const std::string text = eng::PlayerPrefs::GetString("Json");
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(eng::Sha256::Hex(text));
        eng::PlayerPrefs::SetString("Json", text + " ");  // a new text, as every save commits
        eng::PlayerPrefs::Save();
        const double floor = Seconds(start);

        state.SetIterationTime(save);
        saveTotal += save;
        floorTotal += floor;
        ++runs;
    }
    state.counters["save_ms"] = 1e3 * saveTotal / runs;
    state.counters["floor_ms"] = 1e3 * floorTotal / runs;
    state.counters["ratio"] = saveTotal / floorTotal;
}
BENCHMARK(BM_SaveAfterFindVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a save after a find costs the frame as the executable saves (the writer thread doing
// the rest), against the whole save made in place, in turns within one run, on the record of
// a first level (argument 0) and the full record (1). The reported time is the frame's
// share; the counters give both means, the frame's share against a 60 Hz frame, and how long
// after the save its text was stored (durable_ms, the writer's serialise, hash and commit).
void BM_SaveAfterFindOnTheFrame(benchmark::State& state) {
    FullRecord record(state.range(0) == 0);
    double frameTotal = 0, inPlaceTotal = 0, durableTotal = 0, frameMax = 0;
    long runs = 0;
    size_t next = 0;
    for (auto _ : state) {
        FindOneMore(next);
        Tolm_SaveLoad::SetWriteInBackground(false);
        auto start = std::chrono::steady_clock::now();
        Tolm_SaveLoad::SaveProgress();
        const double inPlace = Seconds(start);

        FindOneMore(next);
        Tolm_SaveLoad::SetWriteInBackground(true);
        start = std::chrono::steady_clock::now();
        Tolm_SaveLoad::SaveProgress();
        const double frame = Seconds(start);
        Tolm_SaveLoad::Flush();
        const double durable = Seconds(start);

        state.SetIterationTime(frame);
        frameTotal += frame;
        frameMax = std::max(frameMax, frame);
        inPlaceTotal += inPlace;
        durableTotal += durable;
        ++runs;
    }
    Tolm_SaveLoad::SetWriteInBackground(false);
    state.counters["frame_ms"] = 1e3 * frameTotal / runs;
    state.counters["frame_max_ms"] = 1e3 * frameMax;
    state.counters["in_place_ms"] = 1e3 * inPlaceTotal / runs;
    state.counters["durable_ms"] = 1e3 * durableTotal / runs;
    state.counters["frame_share_of_16_7ms"] = (frameTotal / runs) / (1.0 / 60);
    state.counters["text_bytes"] = static_cast<double>(eng::PlayerPrefs::GetString("Json").size());
}
BENCHMARK(BM_SaveAfterFindOnTheFrame)->Arg(0)->Arg(1)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
