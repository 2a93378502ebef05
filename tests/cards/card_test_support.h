#pragma once

// The card screens' expected rows as the user sees them (UTF-8), the card
// content file read back from disk, and a loaded program with a few items
// for the card tests.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "masterdata/masterdata_test_screens.h"
#include "store/record_codec.h"
#include "support/program_fixture.h"

namespace cards_tests {

using masterdata_tests::Blanks;
using masterdata_tests::ExpectRows;
using masterdata_tests::Pad;
using masterdata_tests::Rep;

inline const std::string kMenuCardKeyRow =
    "│   [E]infügen     [L]öschen          Seite [1]/[2]          [Enter] zurück    ║";
inline const std::string kDailyCardKeyRow =
    "│ [E]inf [L]ösch [G]esamtlösch [D]atum  Seite [1/2]  Druck: [M]it o[H]ne Datum ║";
inline const std::string kNoRoomRow = "│" + Pad("   Es ist kein Platz mehr auf der Karte !", 77) + " ║";

inline std::string TwoColumns(int number) { return (number < 10 ? " " : "") + std::to_string(number); }

// Rows 4..24 of the editor frame with the given card row (row 5, columns
// 2..79) and key row, the entry rows numbered from firstShownEntry.
inline std::vector<std::string> ExpectedFrame(int firstShownEntry, const std::string& cardRow,
                                              const std::string& keyRow) {
  std::vector<std::string> rows = {"┌" + Rep("─", 78) + "╖", "│" + Pad(cardRow, 78) + "║", "├──┬" + Rep("─", 75) + "╢"};
  for (int entry = firstShownEntry; entry < firstShownEntry + 15; ++entry) {
    rows.push_back("│" + TwoColumns(entry) + "│" + Blanks(75) + "║");
  }
  rows.push_back("├──┴" + Rep("─", 75) + "╢");
  rows.push_back(keyRow);
  rows.push_back("╘" + Rep("═", 78) + "╝");
  return rows;
}

// The record of a card as the card content file on disk holds it.
inline store::CardContent RecordOnDisk(const testing_support::TempDirectory& dir, int card) {
  std::ifstream file(dir / "speisen3.dat", std::ios::binary);
  store::CardContentRecord record{};
  file.seekg(static_cast<std::streamoff>(card) * static_cast<std::streamoff>(record.size()));
  file.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
  EXPECT_TRUE(file.good()) << "record " << card;
  return store::DecodeCardContent(record);
}

// A loaded program with items of one, two and three print lines and a few
// to search for.
class CardFixture {
 public:
  static constexpr int kOneLine = 1;     // number 7 "Pils"
  static constexpr int kTwoLines = 2;    // number 8 "Schnitzel"
  static constexpr int kThreeLines = 3;  // number 9 "Menü"

  explicit CardFixture(pc::DosDate today = {22, 12, 2026}) : f(today) {
    f.PutItem(kOneLine, 7, "Pils", 12, 2.5);
    f.PutItem(kTwoLines, 8, "Schnitzel", 20, 14.8, "mit Pommes frites");
    f.PutItem(kThreeLines, 9, "Menü", 20, 0.0, "Suppe", "Dessert");
  }

  // Script: the answers of "e": the line, the search text and "o" for its
  // first hit.
  void InsertAnswers(int line, std::string_view search) {
    pc.Type(std::to_string(line)).Keys({console::kEnter}).Type(search).Keys({console::kEnter, 'o'});
  }

  // Entries 1..slots.size() of the buffer with the given slots and dates.
  void PutEntries(const std::vector<int>& slots, const std::vector<store::DayNumber>& dates = {}) {
    store::CardContent& content = context.tables().cardContentBuffer;
    content = {};
    content.entryCount = static_cast<std::uint8_t>(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const int line = static_cast<int>(i) + 1;
      content.itemSlot[line] = static_cast<std::uint16_t>(slots[i]);
      content.entryDate[line] = i < dates.size() ? dates[i] : 0;
    }
  }

  // The slots of entry lines 1..30.
  std::vector<int> Slots() const {
    std::vector<int> slots;
    for (int line = 1; line <= store::kCardEntries; ++line)
      slots.push_back(context.tables().cardContentBuffer.itemSlot[line]);
    return slots;
  }

  testing_support::ProgramFixture f;
  testing_support::ScriptedMachine& pc = f.pc;
  screen_base::ProgramContext& context = f.context;
  store::Tables& tables = context.tables();
};

// The first n of 30 slots, the rest 0.
inline std::vector<int> Lines(std::vector<int> first) {
  first.resize(store::kCardEntries, 0);
  return first;
}

}  // namespace cards_tests
