#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "store/house_details.h"
#include "store/indexed_table.h"
#include "store/item_marks.h"
#include "store/short_text.h"

namespace store {

inline constexpr std::string_view kProgramVersion = "1.1 ";
inline constexpr int kItemSlots = 999;
inline constexpr int kCardCount = 100;  // cards 0..99; card 0 is the daily card
inline constexpr int kFirstMenuCard = 1;
inline constexpr int kLastMenuCard = kCardCount - 1;
inline constexpr int kGroupCount = 68;
inline constexpr int kTextLineGroup = 35;
// The text line group's name, which a load gives it whatever the header
// file holds.
inline constexpr std::string_view kTextLineGroupName = "Leer- / Textzeilen";
inline constexpr int kCardEntries = 30;
static_assert(kMarkedSlots == kItemSlots);

using DayNumber = std::int32_t;

struct ItemEntry {
  std::uint16_t number = 0;  // 1..999; 0 marks a free slot
  std::uint8_t group = 0;
  ShortText<40> text1;
  double price = 0.0;
  std::uint8_t usageCount = 0;
  friend bool operator==(const ItemEntry&, const ItemEntry&) = default;
};

// The further text lines of one item: the 132-byte record of the item text
// file whose record number is the item's slot.
struct ItemText {
  ShortText<65> text2;
  ShortText<65> text3;
  friend bool operator==(const ItemText&, const ItemText&) = default;
};

struct CardHeader {
  ShortText<30> title;  // empty: the card is not in use
  std::uint8_t lineCapacity = 0;
  std::uint8_t linesUsed = 0;
  std::uint8_t page = 0;
  std::uint8_t startLine = 0;
  bool printHeading = false;
  friend bool operator==(const CardHeader&, const CardHeader&) = default;
};

// The entry list of one card: the 181-byte record of the card content file
// whose record number is the card's number. Lines 1..entryCount are occupied.
struct CardContent {
  std::uint8_t entryCount = 0;
  IndexedTable<std::uint16_t, 1, kCardEntries> itemSlot;
  IndexedTable<DayNumber, 1, kCardEntries> entryDate;
  friend bool operator==(const CardContent&, const CardContent&) = default;
};

enum class PrinterFunction : std::uint8_t {
  FormFeed = 1,
  LineFeed = 2,
  Bold = 3,
  Condensed = 4,
  DoubleWidth = 5,
  DoubleHeight = 6,
  Italic = 7,
  Underline = 8,
  CharSpacing = 9,
};
inline constexpr int kControlCodeRows = 11;

// Bytes 1..6 of a control-code row at [0..5]: bytes 1..3 the on-sequence,
// 4..6 the off-sequence.
using ControlCodeRow = std::array<std::uint8_t, 6>;

struct PrinterProfile {
  ShortText<255> printerName;
  IndexedTable<ControlCodeRow, 1, kControlCodeRows> controlCodes;

  ControlCodeRow& Row(PrinterFunction function) { return controlCodes[static_cast<int>(function)]; }
  const ControlCodeRow& Row(PrinterFunction function) const { return controlCodes[static_cast<int>(function)]; }
  friend bool operator==(const PrinterProfile&, const PrinterProfile&) = default;
};

// The numbered program settings; the number is the line of the settings file.
enum class Setting : std::uint8_t {
  dailyCardLineCount = 1,
  dailyTopBlankLines = 2,
  leftMarginSpaces = 3,
  dailySpacingLines2And3 = 4,
  dailyBoldLines2And3 = 5,
  dailyCondensedLines2And3 = 6,
  listLinesPerPage = 7,
  cardBoldLines2And3 = 8,
  cardCondensedLines2And3 = 9,
  greenMenuColours = 10,
  changeLogEnabled = 11,
  showEntryDates = 12,
};
inline constexpr int kSettingCount = 20;

struct ProgramSettings {
  IndexedTable<std::uint8_t, 1, kSettingCount> values;

  std::uint8_t& operator[](Setting setting) { return values[static_cast<int>(setting)]; }
  std::uint8_t operator[](Setting setting) const { return values[static_cast<int>(setting)]; }
  friend bool operator==(const ProgramSettings&, const ProgramSettings&) = default;
};

// Every table and single value of the program, with the two record buffers.
struct Tables {
  IndexedTable<ItemEntry, 1, kItemSlots> items;
  IndexedTable<ShortText<34>, 1, kGroupCount> groups;
  IndexedTable<CardHeader, 0, kCardCount - 1> cards;
  PrinterProfile printer;
  ProgramSettings settings;

  DayNumber lastBackupDate = 0;
  std::uint16_t itemCount = 0;
  ShortText<255> commandProcessorPath;
  pc::DosDate today;
  pc::DosDate dailyCardPrintDate;
  // The data set's own currency (CP437, 1 to 3 characters), as its currency
  // file holds it; empty while the data set has none, and no file is written.
  std::string currency;
  // The allergens and additives of the items, as the marks file holds them.
  MarkTable marks;
  // As the house file holds them.
  HouseDetails house;

  ItemText itemTextBuffer;
  CardContent cardContentBuffer;

  friend bool operator==(const Tables&, const Tables&) = default;
};

// The item slots of a card's entries in order. A record from a damaged file
// may claim more than 30 entries or name no slot of the item table; such
// entries are left out.
std::vector<int> EntrySlots(const CardContent& content);

// The occupied item slots in ascending item number; two slots of one number
// (a damaged header file) in slot order.
std::vector<int> SlotsInNumberOrder(const Tables& tables);

// Brings every table and single value into its first-run state; today is the
// system date.
void SetDefaults(Tables& tables, const pc::DosDate& today);

}  // namespace store
