// The whole web menu of the full data set (bench/full_data_set.h): the data
// set loaded, its 100 cards built, their pages and the QR code made and
// written into a directory by atomic replacement, in turn with its floor,
// the same load and writing the same bytes into files with plain write and
// close.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "full_data_set.h"
#include "paired_figures.h"
#include "publication/menu_builder.h"
#include "web/web_menu.h"
#include "store/data_store.h"

namespace {

using bench_pairs::MillisecondsOf;

constexpr double kMicroseconds = 1000.0;

const publication::House kHouse{"Gasthof Zur Linde",
                                {"Lindenweg 3", "79098 Freiburg"},
                                "Alle Preise in Euro inkl. MwSt. und Bedienung",
                                "https://gasthof-linde.example/karte/",
                                publication::Paper::kA4};

std::unique_ptr<store::DataStore> LoadedStore() {
  auto data = std::make_unique<store::DataStore>(bench_data::FullDataDirectory());
  store::SetDefaults(data->tables, bench_data::kToday);
  data->LoadData();
  return data;
}

// The daily card and every printed menu card, their entries and item texts
// read from the record files as the program reads them.
std::vector<publication::MenuCard> BuildCards(store::DataStore& data) {
  store::Tables& tables = data.tables;
  const publication::ItemTextOf itemText = [&](int slot) {
    data.SeekItemText(slot);
    data.ReadItemText();
    return tables.itemTextBuffer;
  };
  std::vector<int> numbers = publication::PrintedMenuCards(tables);
  numbers.insert(numbers.begin(), 0);
  std::vector<publication::MenuCard> cards;
  cards.reserve(numbers.size());
  for (const int card : numbers) {
    data.SeekCardContent(card);
    data.ReadCardContent();
    cards.push_back(publication::BuildMenuCard(tables, card, tables.cardContentBuffer, itemText, "EUR"));
  }
  return cards;
}

std::vector<web::WebFile> WholeWebMenu(const std::string& directory) {
  const auto data = LoadedStore();
  std::vector<web::WebFile> files = web::WebMenu(kHouse, BuildCards(*data));
  web::WriteWebMenu(directory, files);
  return files;
}

void PlainWrite(const std::filesystem::path& directory, const std::vector<web::WebFile>& files) {
  for (const web::WebFile& file : files) {
    const int fd = ::open((directory / file.name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = ::write(fd, file.bytes.data(), file.bytes.size()) == static_cast<ssize_t>(file.bytes.size());
    if (::close(fd) != 0 || !written) throw std::runtime_error("plain write failed");
  }
}

void BM_WebMenuAgainstLoadingAndWritingItsBytes(benchmark::State& state) {
  const bench_data::ScratchPath scratch{bench_data::FullDataDirectory().parent_path() /
                                        ("tafelino-web-bench-" + std::to_string(::getpid()))};
  const std::filesystem::path menu = scratch.path / "menu", plain = scratch.path / "plain";
  std::filesystem::create_directories(plain);
  const std::vector<web::WebFile> reference = WholeWebMenu(menu);
  bench_pairs::PairedFigures figures;
  std::size_t bytes = 0;
  for (const auto& file : reference) bytes += file.bytes.size();
  for (auto _ : state) {
    const double whole = MillisecondsOf([&] { benchmark::DoNotOptimize(WholeWebMenu(menu).size()); });
    const double floor = MillisecondsOf([&] {
      benchmark::DoNotOptimize(LoadedStore().get());
      PlainWrite(plain, reference);
    });
    state.SetIterationTime(whole / 1000.0);
    figures.Add(whole * kMicroseconds, floor * kMicroseconds);
  }
  if (WholeWebMenu(menu) != reference) state.SkipWithError("the web menu differs between runs");
  state.counters["files"] = static_cast<double>(reference.size());
  state.counters["bytes"] = static_cast<double>(bytes);
  figures.Report(state, "web_menu_us", "load_and_write_us", "ratio");
}

BENCHMARK(BM_WebMenuAgainstLoadingAndWritingItsBytes)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
