/*
 * Derives slot lists from the tables and fills the tables with their first-run values. Both list
 * functions return slot numbers and leave the data unchanged, so a caller looks the items up by
 * slot. SetDefaults clears each table before it sets single entries in it, an order that must be
 * kept because the clearing would wipe those entries.
 */
#include "store/tables.h"

#include <algorithm>
#include <utility>

#include "base/cp437.h"

namespace store {

namespace {

using base::operator""_cp;

// Settings 1..12 of a new installation; 13..20 stay 0.
constexpr std::array<std::uint8_t, 12> kDefaultSettings = {40, 0, 3, 3, 0, 1, 55, 0, 1, 0, 0, 0};

// The Epson ESC/P sequences of a new installation, rows 1..9; rows 10 and 11
// stay undefined.
constexpr std::array<std::pair<PrinterFunction, ControlCodeRow>, 9> kDefaultControlCodes = {{
    {PrinterFunction::FormFeed, {12, 0, 0, 0, 0, 0}},
    {PrinterFunction::LineFeed, {10, 0, 0, 0, 0, 0}},
    {PrinterFunction::Bold, {27, 69, 0, 27, 70, 0}},
    {PrinterFunction::Condensed, {15, 0, 0, 18, 0, 0}},
    {PrinterFunction::DoubleWidth, {27, 87, 1, 27, 87, 0}},
    {PrinterFunction::DoubleHeight, {27, 119, 1, 27, 119, 0}},
    {PrinterFunction::Italic, {27, 52, 0, 27, 53, 0}},
    {PrinterFunction::Underline, {27, 45, 1, 27, 45, 0}},
    {PrinterFunction::CharSpacing, {27, 32, 0, 27, 32, 0}},
}};

constexpr int kDailyCardLineCapacity = 34;

}  // namespace

std::vector<int> EntrySlots(const CardContent& content) {
  // A stored count of 200 becomes 30, which keeps the loop inside itemSlot's range 1..30. A slot
  // that occurs twice is listed twice.
  const int count = std::min<int>(content.entryCount, kCardEntries);
  std::vector<int> slots;
  for (int entry = 1; entry <= count; ++entry) {
    const int slot = content.itemSlot[entry];
    if (decltype(Tables::items)::Contains(slot)) slots.push_back(slot);
  }
  return slots;
}

std::vector<int> SlotsInNumberOrder(const Tables& tables) {
  std::vector<int> slots;
  for (int slot = 1; slot <= kItemSlots; ++slot) {
    if (tables.items[slot].number != 0) slots.push_back(slot);
  }
  // Sorts the slots by the item number each one holds; numbers 20, 0 and 10 in slots 1 to 3 give
  // 3, 1. Stability keeps equal numbers in the ascending slot order of the loop above.
  std::ranges::stable_sort(slots, {}, [&](int slot) { return tables.items[slot].number; });
  return slots;
}

void SetDefaults(Tables& tables, const pc::DosDate& today) {
  tables.lastBackupDate = 0;
  tables.currency.clear();

  tables.settings = {};
  for (std::size_t i = 0; i < kDefaultSettings.size(); ++i) {
    // The array counts from 0 and settings from 1, so the 55 at index 6 becomes setting 7,
    // listLinesPerPage.
    tables.settings.values[static_cast<int>(i) + 1] = kDefaultSettings[i];
  }

  tables.commandProcessorPath = "c:\\";
  tables.printer.printerName = "Druckerbezeichnung eintragen !"_cp;

  std::fill(tables.printer.controlCodes.begin(), tables.printer.controlCodes.end(), ControlCodeRow{});
  // Row finds the place from the function's number, so the order of the default list does not
  // matter.
  for (const auto& [function, row] : kDefaultControlCodes) tables.printer.Row(function) = row;

  tables.today = today;
  tables.dailyCardPrintDate = today;

  tables.itemCount = 0;
  std::fill(tables.items.begin(), tables.items.end(), ItemEntry{});

  std::fill(tables.cards.begin(), tables.cards.end(), CardHeader{});
  tables.cardContentBuffer = {};
  tables.cards[0].title = "Tageskarte"_cp;
  tables.cards[0].lineCapacity = kDailyCardLineCapacity;

  std::fill(tables.groups.begin(), tables.groups.end(), ShortText<34>{});
  SetDefaultMarks(tables.marks);
  tables.house = {};
}

}  // namespace store
