// The store on the full data set (bench/full_data_set.h), each operation
// timed in turn with the file operations it cannot do without, and their
// ratio: the load against reading the bytes of the six data files, the
// save at the end against writing the files it writes (write, fsync, close,
// rename, and the directory's fsync).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "full_data_set.h"
#include "paired_figures.h"
#include "store/data_file_names.h"
#include "store/data_store.h"
#include "store/marks_file.h"
#include "store/tables.h"
#include "store/whole_file.h"

namespace {

using bench_data::FullDataDirectory;
using bench_pairs::MillisecondsOf;

constexpr std::array<std::string_view, 6> kDataFiles = {store::kHeaderFileName,      store::kItemTextFileName,
                                                        store::kCardContentFileName, store::kSettingsFileName,
                                                        store::kPrinterFileName,     store::kMarksFileName};
// The files SaveData writes, in its order.
constexpr std::array<std::string_view, 4> kTextFiles = {store::kPrinterFileName, store::kMarksFileName,
                                                        store::kHeaderFileName, store::kSettingsFileName};
constexpr double kMicroseconds = 1000.0;

// The heap's top is kept when it is freed. Otherwise whether the frees of
// one pair give pages back, for the next load to take anew, depends on
// what the set-up happened to allocate before: the same load measured 92
// or 113 µs after two set-ups that differed in that alone.
constexpr int kKeptHeapTop = 64 << 20;
[[maybe_unused]] const bool kHeapTopKept = mallopt(M_TRIM_THRESHOLD, kKeptHeapTop) == 1;

std::unique_ptr<store::DataStore> LoadedStore() {
  auto data = std::make_unique<store::DataStore>(FullDataDirectory());
  store::SetDefaults(data->tables, bench_data::kToday);
  data->LoadData();
  return data;
}

std::string ReadBytes(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
  std::size_t used = 0;
  while (used < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (got <= 0) break;
    used += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return bytes;
}

// The floor of a load: the bytes of all six data files.
void ReadTheDataFiles() {
  for (const std::string_view name : kDataFiles) {
    const std::string bytes = ReadBytes(FullDataDirectory() / name);
    benchmark::DoNotOptimize(bytes.data());
  }
}

// SetDefaults and LoadData as the program runs them at start, with or
// without the recount of the card counts that follows them there, in turn
// with reading the files' bytes. Making the store and closing its
// record files are outside the timing.
void LoadAgainstReadingTheFiles(benchmark::State& state, bool withRecount) {
  bench_pairs::PairedFigures figures;
  for (auto _ : state) {
    auto data = std::make_unique<store::DataStore>(FullDataDirectory());
    const double load = MillisecondsOf([&] {
      store::SetDefaults(data->tables, bench_data::kToday);
      data->LoadData();
      if (withRecount) benchmark::DoNotOptimize(data->RecountCardAccounts());
    });
    data.reset();
    const double read = MillisecondsOf(ReadTheDataFiles);
    state.SetIterationTime(load / 1000.0);
    figures.Add(load * kMicroseconds, read * kMicroseconds);
  }
  figures.Report(state, "load_us", "read_us", "ratio");
}

void BM_LoadDataAgainstReadingTheFiles(benchmark::State& state) { LoadAgainstReadingTheFiles(state, false); }

void BM_LoadAndRecountAgainstReadingTheFiles(benchmark::State& state) { LoadAgainstReadingTheFiles(state, true); }

// The marks file of 999 marked items read as the load reads it (its bytes
// by the store's reader, then parsed into tables that hold the items), in
// turn with reading its bytes.
void BM_MarksFileAgainstReadingItsBytes(benchmark::State& state) {
  const auto data = LoadedStore();
  const std::filesystem::path file = FullDataDirectory() / store::kMarksFileName;
  bench_pairs::PairedFigures figures;
  for (auto _ : state) {
    const double load = MillisecondsOf([&] {
      const std::optional<store::FileBytes> bytes = store::ReadFileIfPresent(file.string(), "marks");
      benchmark::DoNotOptimize(store::ParseMarksFile(bytes->View(), data->tables));
    });
    const double read = MillisecondsOf([&] { benchmark::DoNotOptimize(ReadBytes(file).data()); });
    state.SetIterationTime(load / 1000.0);
    figures.Add(load * kMicroseconds, read * kMicroseconds);
  }
  if (store::UnconfirmedMarksCount(data->tables.marks) != 0) state.SkipWithError("the marks did not match");
  figures.Report(state, "load_us", "read_us", "ratio");
}

// The floor of SaveData: each text file's bytes written to a temporary,
// synced, closed and renamed over the file, then the directory synced.
void SafeWrite(const std::vector<std::string>& contents) {
  const std::filesystem::path temporary = FullDataDirectory() / ".raw.tmp";
  for (std::size_t i = 0; i < kTextFiles.size(); ++i) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written =
        ::write(fd, contents[i].data(), contents[i].size()) == static_cast<ssize_t>(contents[i].size());
    const bool durable = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !durable || ::rename(temporary.c_str(), (FullDataDirectory() / kTextFiles[i]).c_str()) != 0) {
      throw std::runtime_error("raw write failed");
    }
  }
  const int directory = ::open(FullDataDirectory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = ::fsync(directory) == 0;
  ::close(directory);
  if (!synced) throw std::runtime_error("directory not synced");
}

// The save at the end of a run in which nothing was changed, in turn with
// the safe write of the files it writes.
void BM_SaveDataAgainstSafeWrite(benchmark::State& state) {
  std::vector<std::string> contents;
  for (const std::string_view name : kTextFiles) contents.push_back(ReadBytes(FullDataDirectory() / name));
  bench_pairs::PairedFigures figures;
  for (auto _ : state) {
    auto data = LoadedStore();
    const double save = MillisecondsOf([&] { data->SaveData(); });
    data.reset();
    const double floor = MillisecondsOf([&] { SafeWrite(contents); });
    state.SetIterationTime(save / 1000.0);
    figures.Add(save * kMicroseconds, floor * kMicroseconds);
  }
  figures.Report(state, "save_us", "safe_write_us", "ratio");
}

// What a completed operation costs: an item's text changed, then the save
// of the files the change touched (the header file only); and the check
// after an operation that changed nothing.
void BM_SaveTablesAfterAnItemChange(benchmark::State& state) {
  auto data = LoadedStore();
  bool toggle = false;
  for (auto _ : state) {
    toggle = !toggle;
    data->tables.items[500].text1 = toggle ? "Zwiebelrostbraten" : "Sauerbraten";
    data->SaveTables();
  }
}

void BM_SaveTablesWithNothingChanged(benchmark::State& state) {
  auto data = LoadedStore();
  for (auto _ : state) data->SaveTables();
}

BENCHMARK(BM_LoadDataAgainstReadingTheFiles)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_LoadAndRecountAgainstReadingTheFiles)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_MarksFileAgainstReadingItsBytes)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_SaveDataAgainstSafeWrite)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_SaveTablesAfterAnItemChange)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveTablesWithNothingChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
