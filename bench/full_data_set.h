#pragma once

// The full data set the store and start-up benchmarks work on: 999 items
// with three text lines and marks, 100 cards with 30 entries each, 68 named groups,
// the cards' counts agreeing with their entries, so that a start shows the
// main menu at once. It is saved once per run in a scratch directory on the
// disk of the temporary directory (where fsync costs what it costs there)
// and removed when the run ends.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "store/data_store.h"
#include "store/item_marks.h"
#include "store/short_text.h"
#include "store/tables.h"

namespace bench_data {

inline constexpr pc::DosDate kToday{22, 12, 2026};

// A full-length text that starts with the number.
template <std::size_t N>
store::ShortText<N> Text(char fill, int number) {
  std::string text = std::to_string(number) + " ";
  text.resize(N, fill);
  return store::ShortText<N>(text);
}

inline void FillDataSet(store::DataStore& data) {
  store::Tables& tables = data.tables;
  tables.itemCount = store::kItemSlots;
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    tables.items[slot] = {static_cast<std::uint16_t>(slot), static_cast<std::uint8_t>(slot % 68 + 1),
                          Text<40>('a', slot), 0.01 * slot + 1.5, 0};
    tables.itemTextBuffer = {Text<65>('b', slot), Text<65>('c', slot)};
    data.SeekItemText(slot);
    data.WriteItemText();
    // Some allergens and additives on every item, the most on some.
    const auto allergens = static_cast<std::uint16_t>((slot * 2654435761U >> 7) & 0x3FFF);
    store::ConfirmItemMarks(tables.marks, slot, {(slot * 40503U >> 3) & 0xFFF, allergens, allergens == 0, {}});
  }
  for (int card = 0; card < store::kCardCount; ++card) {
    tables.cards[card] = {Text<30>('t', card), 60, 0, 1, 2, card % 2 == 0};
    tables.cardContentBuffer.entryCount = store::kCardEntries;
    for (int line = 1; line <= store::kCardEntries; ++line) {
      tables.cardContentBuffer.itemSlot[line] = static_cast<std::uint16_t>((card * 30 + line) % 999 + 1);
      tables.cardContentBuffer.entryDate[line] = 738000 + line;
    }
    data.SeekCardContent(card);
    data.WriteCardContent();
  }
  for (int group = 1; group <= store::kGroupCount; ++group) tables.groups[group] = Text<34>('g', group);
  data.RecountCardAccounts();
}

// A file, or a directory with everything in it, removed when the run ends.
struct ScratchPath {
  std::filesystem::path path;
  ~ScratchPath() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Saves the full data set in the directory, which holds no data set.
inline void WriteFullDataSet(const std::filesystem::path& directory) {
  store::DataStore data(directory);
  store::SetDefaults(data.tables, kToday);
  data.LoadData();
  FillDataSet(data);
  data.SaveData();
}

// The data directory with the full data set, made once for the whole run.
inline const std::filesystem::path& FullDataDirectory() {
  static const ScratchPath directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tafelino-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    WriteFullDataSet(pattern);
    return ScratchPath{pattern};
  }();
  return directory.path;
}

}  // namespace bench_data
