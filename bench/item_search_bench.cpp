// The item search's scan over a full item table to a miss, next to a plain
// loop of std::string_view::find over the same 999 first lines: what the
// scan costs beyond the substring search itself.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "masterdata/item_search.h"
#include "store/tables.h"

namespace {

// 999 occupied slots with first lines of a menu's usual length.
const store::Tables& FullTable() {
  static const store::Tables tables = [] {
    store::Tables filled;
    for (int slot = 1; slot <= store::kItemSlots; ++slot) {
      store::ItemEntry& item = filled.items[slot];
      item.number = static_cast<std::uint16_t>(slot);
      item.group = 1;
      item.text1 = "Schweinebraten Nr. " + std::to_string(slot) + " mit Kloss und Salat";
    }
    filled.itemCount = store::kItemSlots;
    return filled;
  }();
  return tables;
}

// A text no first line holds, and a number no item has.
constexpr std::string_view kMissingText = "Kaffee";
constexpr std::string_view kMissingNumber = "1000";

void ScanToAMissByText(benchmark::State& state) {
  const store::Tables& tables = FullTable();
  const int number = masterdata::SearchNumber(kMissingText);
  for (auto _ : state) {
    benchmark::DoNotOptimize(masterdata::FindNextItem(tables.items, kMissingText, number, 1));
  }
  state.SetItemsProcessed(state.iterations() * store::kItemSlots);
}
BENCHMARK(ScanToAMissByText);

void ScanToAMissByNumber(benchmark::State& state) {
  const store::Tables& tables = FullTable();
  const int number = masterdata::SearchNumber(kMissingNumber);
  for (auto _ : state) {
    benchmark::DoNotOptimize(masterdata::FindNextItem(tables.items, kMissingNumber, number, 1));
  }
  state.SetItemsProcessed(state.iterations() * store::kItemSlots);
}
BENCHMARK(ScanToAMissByNumber);

// The floor: find over the same first lines, nothing else. The text is
// hidden from the optimiser, as the search's text is a run-time value.
void PlainFindLoop(benchmark::State& state) {
  const store::Tables& tables = FullTable();
  std::string_view text = kMissingText;
  benchmark::DoNotOptimize(text);
  for (auto _ : state) {
    int hit = 0;
    for (int slot = 1; slot <= store::kItemSlots; ++slot) {
      if (tables.items[slot].text1.View().find(text) != std::string_view::npos) {
        hit = slot;
        break;
      }
    }
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations() * store::kItemSlots);
}
BENCHMARK(PlainFindLoop);

}  // namespace
