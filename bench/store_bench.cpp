// LoadData and SaveData on a full data set (999 items with three text lines,
// 100 cards with 30 entries each), beside the raw file operations under
// them: reading the bytes of the five files, and writing the text files'
// bytes with write, fsync and rename. The directory lies on the disk that
// holds the temporary directory, so that fsync costs what it costs there.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/data_file_names.h"
#include "store/data_store.h"
#include "store/tables.h"

namespace {

constexpr platform::DosDate kToday{22, 12, 2026};
constexpr std::array<std::string_view, 5> kDataFiles = {store::kHeaderFileName, store::kItemTextFileName,
                                                        store::kCardContentFileName, store::kSettingsFileName,
                                                        store::kPrinterFileName};
constexpr std::array<std::string_view, 3> kTextFiles = {store::kPrinterFileName, store::kHeaderFileName,
                                                        store::kSettingsFileName};

// A full-length text that starts with the number.
template <std::size_t N>
store::ShortText<N> Text(char fill, int number) {
  std::string text = std::to_string(number) + " ";
  text.resize(N, fill);
  return store::ShortText<N>(text);
}

void FillDataSet(store::DataStore& data) {
  store::Tables& tables = data.tables;
  tables.itemCount = store::kItemSlots;
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    tables.items[slot] = {static_cast<std::uint16_t>(slot), static_cast<std::uint8_t>(slot % 68 + 1),
                          Text<40>('a', slot), 0.01 * slot + 1.5, 3};
    tables.itemTextBuffer = {Text<65>('b', slot), Text<65>('c', slot)};
    data.SeekItemText(slot);
    data.WriteItemText();
  }
  for (int card = 0; card < store::kCardCount; ++card) {
    tables.cards[card] = {Text<30>('t', card), 60, 45, 1, 2, card % 2 == 0};
    tables.cardContentBuffer.entryCount = store::kCardEntries;
    for (int line = 1; line <= store::kCardEntries; ++line) {
      tables.cardContentBuffer.itemSlot[line] = static_cast<std::uint16_t>((card * 30 + line) % 999 + 1);
      tables.cardContentBuffer.entryDate[line] = 738000 + line;
    }
    data.SeekCardContent(card);
    data.WriteCardContent();
  }
  for (int group = 1; group <= store::kGroupCount; ++group) tables.groups[group] = Text<34>('g', group);
}

// A directory that is removed with everything in it when the run ends.
struct ScratchDirectory {
  std::filesystem::path path;
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The data directory with the full data set, made once for the whole run.
const std::filesystem::path& DataDirectory() {
  static const ScratchDirectory directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tafelino-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    store::DataStore data(pattern);
    store::SetDefaults(data.tables, kToday);
    data.LoadData();
    FillDataSet(data);
    data.SaveData();
    return ScratchDirectory{pattern};
  }();
  return directory.path;
}

std::unique_ptr<store::DataStore> LoadedStore() {
  auto data = std::make_unique<store::DataStore>(DataDirectory());
  store::SetDefaults(data->tables, kToday);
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

// SetDefaults and LoadData as the program runs them at start; making the
// store and closing its record files afterwards are outside the timing.
void BM_LoadData(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto data = std::make_unique<store::DataStore>(DataDirectory());
    state.ResumeTiming();
    store::SetDefaults(data->tables, kToday);
    data->LoadData();
    benchmark::DoNotOptimize(data->tables.itemCount);
    state.PauseTiming();
    data.reset();
    state.ResumeTiming();
  }
}

// Reading the bytes of the given files, as LoadData's baseline: all five
// data files (LoadData opens the record files but does not read them), or
// only the three text files it parses.
template <const auto& kFiles>
void BM_ReadFileBytes(benchmark::State& state) {
  std::size_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (const std::string_view name : kFiles) {
      const std::string bytes = ReadBytes(DataDirectory() / name);
      benchmark::DoNotOptimize(bytes.data());
      total += bytes.size();
    }
  }
  state.counters["bytes"] = static_cast<double>(total);
}

void BM_SaveData(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto data = LoadedStore();
    state.ResumeTiming();
    data->SaveData();
    state.PauseTiming();
    data.reset();
    state.ResumeTiming();
  }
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

void BM_RawSafeWrite(benchmark::State& state) {
  std::vector<std::string> contents;
  for (const std::string_view name : kTextFiles) contents.push_back(ReadBytes(DataDirectory() / name));
  const std::filesystem::path temporary = DataDirectory() / "raw.tmp";
  for (auto _ : state) {
    for (std::size_t i = 0; i < kTextFiles.size(); ++i) {
      const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      const bool written =
          ::write(fd, contents[i].data(), contents[i].size()) == static_cast<ssize_t>(contents[i].size());
      const bool durable = ::fsync(fd) == 0;
      ::close(fd);
      if (!written || !durable || ::rename(temporary.c_str(), (DataDirectory() / kTextFiles[i]).c_str()) != 0) {
        state.SkipWithError("raw write failed");
        return;
      }
    }
  }
}

BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_ReadFileBytes, kDataFiles)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_ReadFileBytes, kTextFiles)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveTablesAfterAnItemChange)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveTablesWithNothingChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RawSafeWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
