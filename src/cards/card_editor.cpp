/*
 * Edits the lines of one card, menu card or daily card, on a full-width text screen. Opening a
 * card reads its record into the single shared cardContentBuffer; a key loop then redraws the
 * screen, reads a key and runs the insertion, removal or card-specific command until the user
 * leaves. Insertions and removals change the buffer, the card header's linesUsed and the item's
 * usageCount together in memory, while the buffer reaches its record only when the screen closes
 * or a termination passes through. The edit functions therefore rely on the right card's content
 * being loaded beforehand.
 */
#include "cards/card_editor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/box_drawing.h"
#include "console/calendar.h"
#include "console/field_editors.h"
#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"
#include "masterdata/item_search.h"
#include "pc/termination.h"
#include "screen_base/data_saving.h"
#include "store/run_time_error.h"

namespace cards {

namespace {

using console::KeyCode;
using base::operator""_cp;
namespace box = console::box;

// Rows 4..24: the top, the card's row, the entries between two separators,
// the key row and the bottom. The inner line beside the entry numbers runs
// from separator to separator.
constexpr std::array<int, 1> kNumberLine = {4};
constexpr console::MenuBox kFrame = console::FullWidthFrame(kNumberLine);
constexpr int kCardRow = 5;
constexpr int kFirstEntryRow = 7;
constexpr int kShownEntries = 15;
constexpr int kKeyRow = console::kPromptRow;
constexpr int kEntryNumberColumn = 2;
constexpr int kSecondHalf = 16;
// Ties the row constants to the frame: top row 4 plus the top, card row and separator gives first
// entry row 7, and 7 + 15 entries + 1 separator gives key row 23. Moving the frame or changing the
// entry count alone stops compilation here.
static_assert(kFirstEntryRow == kFrame.topRow + 3 && kKeyRow == kFirstEntryRow + kShownEntries + 1);

constexpr std::string_view kMenuCardKeys =
    "│   [E]infügen     [L]öschen          Seite [1]/[2]          [Enter] zurück    ║"_cp;
constexpr std::string_view kDailyCardKeys =
    "│ [E]inf [L]ösch [G]esamtlösch [D]atum  Seite [1/2]  Druck: [M]it o[H]ne Datum ║"_cp;
// Both key texts carry their own borders and replace a whole frame row, so each must be exactly as
// wide as the frame. CP437 has one byte per character, which makes size() a column count.
static_assert(kMenuCardKeys.size() == kFrame.width && kDailyCardKeys.size() == kFrame.width);

constexpr std::string_view kDailyCardRow = "                      T A G E S - K A R T E   vom  "_cp;
constexpr std::string_view kNoRoom = "   Es ist kein Platz mehr auf der Karte !"_cp;
constexpr std::string_view kLinePrompt = "  Zeile:"_cp;
constexpr std::string_view kSearchPrompt = "Suchbegriff/nummer: "_cp;
constexpr std::string_view kSearching = "B i t t e   w a r t e n,  ich suche!"_cp;
constexpr std::string_view kHitKeys = "(o)k  (W)eitersuchen"_cp;
constexpr std::string_view kNoMoreHits = "Kein oder kein weiterer Datensatz gefunden !"_cp;
constexpr std::string_view kRemovePrompt = "Zeilennummer: __"_cp;
constexpr std::string_view kNoHeadingRoom = "Für die Überschrift sind keine Zeilen mehr frei !"_cp;
constexpr int kSearchTextLength = 15;
constexpr int kHeadingLines = 2;

constexpr KeyCode kFirstHalfKey = '1';
constexpr KeyCode kSecondHalfKey = '2';
constexpr KeyCode kInsertKey = 'e';
constexpr KeyCode kRemoveKey = 'l';
// The cast keeps the CP437 byte of "ü" (129) positive; where char is signed it would otherwise be
// negative before it becomes a KeyCode.
constexpr KeyCode kHeadingKey = static_cast<unsigned char>("ü"_cp[0]);

// Any value above this equals no item number.
constexpr std::uint32_t kLargestSearchNumber = 99999;

store::CardContent& Content(screen_base::ProgramContext& context) { return context.tables().cardContentBuffer; }

// entryCount as far as the record can hold entries: a damaged record may
// claim more than 30.
int ShownEntryCount(const store::CardContent& content) {
  // A claimed count of 200 yields 30, so loops bounded by this result stay inside the slot and
  // date arrays.
  return std::min<int>(content.entryCount, store::kCardEntries);
}

// A range check only: it is also true for a slot whose item is free. Slots taken from a card
// record must pass it before they index the items table.
bool IsItemSlot(int slot) { return decltype(store::Tables::items)::Contains(slot); }

// The further text lines of the slot's item; a slot that names no item
// (free, or outside the table) has none.
store::ItemText ItemTextOf(screen_base::ProgramContext& context, int slot) {
  if (!IsItemSlot(slot) || context.tables().items[slot].number == 0) return {};
  // The text goes through the shared itemTextBuffer, which the next read overwrites; returning by
  // value gives the caller its own copy.
  context.data.SeekItemText(slot);
  context.data.ReadItemText();
  return context.tables().itemTextBuffer;
}

// The count of a byte field lowered by amount, never below 0, so that a
// damaged account does not wrap to a huge one.
void Lower(std::uint8_t& count, int amount) { count = static_cast<std::uint8_t>(std::max(count - amount, 0)); }

void WriteRow23(screen_base::ProgramContext& context, int column, std::string_view text) {
  console::WriteAt(context.console(), column, kKeyRow, text);
}

// A message on row 23 with the beep; the key that dismisses it is consumed.
void ShowMessage(screen_base::ProgramContext& context, int column, std::string_view text) {
  WriteRow23(context, column, text);
  console::Beep(context.machine);
  context.ReadKey();
  context.lastKey = 0;
}

std::string EntryRow(int entry) { return kFrame.Text(kEntryNumberColumn, console::RightAligned(entry, 2), box::kLeft); }

std::string DateText(const pc::DosDate& date) {
  return console::RightAligned(date.day, 0) + "." + console::RightAligned(date.month, 0) + "." +
         console::RightAligned(date.year, 0);
}

// The entry's date from column 69: day in 2 columns, month in 2 with a
// leading 0, the year in full.
std::string EntryDateText(store::DayNumber dayNumber) {
  // 5 March 1994 becomes " 5.03.1994", so the dates of all entries line up; DateText gives
  // "5.3.1994" for the same day.
  pc::DosDate date;
  console::DayNumberToDate(dayNumber, date.day, date.month, date.year);
  return console::RightAligned(date.day, 2) + "." + (date.month < 10 ? "0" : "") +
         console::RightAligned(date.month, 0) + "." + console::RightAligned(date.year, 0);
}

std::string MenuCardRow(const store::CardHeader& header, int card) {
  return std::string("Karte: "_cp) + console::RightAligned(card, 3) + "  " + header.title.Str();
}

// Indexes the items table unchecked, so the caller must first test the entry's slot with
// IsItemSlot, as DrawCardLines does. A price of 0 leaves its column blank.
void DrawEntry(screen_base::ProgramContext& context, int entry, int row) {
  const store::CardContent& content = Content(context);
  const store::ItemEntry& item = context.tables().items[content.itemSlot[entry]];
  pc::TextConsole& console = context.console();
  console::WriteAt(console, kEntryNumberColumn, row, console::RightAligned(entry, 2));
  console::WriteAt(console, 7, row, console::RightAligned(item.number, 3));
  console::WriteAt(console, 13, row, console::RightAligned(item.group, 2));
  console::WriteAt(console, 18, row, item.text1.View());
  if (item.price != 0) console::WriteAt(console, 61, row, console::FixedAligned(item.price, 2, 5));
  if (context.tables().settings[store::Setting::showEntryDates] == 1) {
    console::WriteAt(console, 69, row, EntryDateText(content.entryDate[entry]));
  }
}

// Asks a line number on row 23 until it is 0 or within limit; 0 means none.
int AskLineNumber(screen_base::ProgramContext& context, int column, int limit) {
  std::uint8_t line = 0;
  // With limit 4 an answer of 7 is asked again, while 0 ends the loop and makes both callers give
  // up without a change. On a card without entries the removal limit is 0, so only 0 is accepted.
  do {
    console::EditByteField(context.machine, column, kKeyRow, 2, "", line);
  } while (line > limit);
  return line;
}

// Offers each hit of the scan from slot 1 on row 23 until the user takes one
// with "o"; "w" goes on. 0 when the scan passes slot 999 without a taken hit.
int ChooseItem(screen_base::ProgramContext& context, std::string_view text) {
  const int number = CardSearchNumber(text);
  int slot = 1;
  while (true) {
    WriteRow23(context, 4, console::PadRight(kSearching, 75));
    slot = masterdata::FindNextItem(context.tables().items, text, number, slot);
    if (slot == 0) return 0;
    // The 54 blanks wipe the waiting text and put the keys at column 58. The item's name is
    // written over those blanks afterwards; in the opposite order it would be erased.
    WriteRow23(context, 4, std::string(54, ' ') + std::string(kHitKeys));
    WriteRow23(context, 4, " \"" + context.tables().items[slot].text1.Str() + "\"");
    KeyCode answer = 0;
    while (answer != 'o' && answer != 'w') answer = context.ReadKey();
    if (answer == 'o') return slot;
    // The scan includes the slot it starts from, so without this step "w" would offer the same hit
    // again.
    ++slot;
  }
}

// The entries from line on move down by one, with their dates, and the item
// in slot takes the line. Pre: fewer than 30 entries, line 1..entryCount + 1.
void PlaceEntry(screen_base::ProgramContext& context, int card, int line, int slot, int printLines) {
  store::Tables& tables = context.tables();
  store::CardContent& content = tables.cardContentBuffer;
  for (int k = ShownEntryCount(content); k >= line; --k) {
    content.itemSlot[k + 1] = content.itemSlot[k];
    content.entryDate[k + 1] = content.entryDate[k];
  }
  content.itemSlot[line] = static_cast<std::uint16_t>(slot);
  content.entryDate[line] = console::DateToDayNumber(tables.today.day, tables.today.month, tables.today.year);
  ++content.entryCount;
  ++tables.items[slot].usageCount;
  store::CardHeader& header = tables.cards[card];
  // An entry counts its print lines plus one, so an item with two text lines adds 3.
  // RemoveCardEntry subtracts the same sum; change both together or linesUsed drifts.
  header.linesUsed = static_cast<std::uint8_t>(header.linesUsed + printLines + 1);
}

// The entries below line move up by one, with their dates; line 30 becomes
// empty. Pre: line 1..30.
void CloseUpEntries(store::CardContent& content, int line) {
  // Runs upward, the opposite of PlaceEntry, because each line is filled from the one below it. It
  // stops at 29, as k + 1 must not pass 30.
  for (int k = line; k < store::kCardEntries; ++k) {
    content.itemSlot[k] = content.itemSlot[k + 1];
    content.entryDate[k] = content.entryDate[k + 1];
  }
  content.itemSlot[store::kCardEntries] = 0;
  content.entryDate[store::kCardEntries] = 0;
}

// One item fewer on a card line.
void ReleaseItem(screen_base::ProgramContext& context, int slot) {
  // usageCount counts card lines, not cards: an item standing on two lines has to be released
  // twice.
  if (IsItemSlot(slot)) Lower(context.tables().items[slot].usageCount, 1);
}

// Writes the buffer to the card's record.
void WriteCardRecord(screen_base::ProgramContext& context, int card) {
  context.data.SeekCardContent(card);
  screen_base::CompleteWrite(context, [&] { context.data.WriteCardContent(); });
}

void RunCardKeyLoop(screen_base::ProgramContext& context, int card, CardKind kind,
                    std::span<const CardCommand> commands) {
  int firstShownEntry = 1;
  while (true) {
    // Redrawing everything on each pass shows the result of the last command and also restores the
    // key row, which prompts and messages on row 23 have overwritten.
    DrawCardEditorFrame(context, firstShownEntry, kind);
    DrawCardLines(context, card, firstShownEntry);
    const KeyCode key = context.ReadKey();
    if (key == console::kEnter || key == console::kEscape) return;
    if (key == kFirstHalfKey) firstShownEntry = 1;
    if (key == kSecondHalfKey) firstShownEntry = kSecondHalf;
    if (key == kInsertKey) InsertCardEntry(context, card);
    if (key == kRemoveKey) RemoveCardEntry(context, card);
    for (const CardCommand& command : commands) {
      if (key != command.key) continue;
      // Returning here closes the screen just as Enter and ESC do, so RunCardScreen still writes
      // the card back.
      if (command.action == nullptr) return;
      command.action(context, card);
    }
  }
}

constexpr std::array<CardCommand, 1> kMenuCardCommands = {{{kHeadingKey, ToggleCardHeading}}};

}  // namespace

int CardSearchNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  const bool negative = text[at] == '-';
  if (text[at] == '+' || text[at] == '-') ++at;
  int base = 10;
  // " $1F" gives 31 and "-$1F" gives -31; the sign has to come before the "$".
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  std::uint32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + at, end, value, base);
  // An unsigned from_chars accepts no sign and stops at the first foreign character, so "--5",
  // "12a", "7 " and a lone "+" all give 0. The upper limit also lets the value fit an int before
  // it is negated.
  if (error != std::errc() || stop != end || value > kLargestSearchNumber) return 0;
  return negative ? -static_cast<int>(value) : static_cast<int>(value);
}

// Each non-empty further line adds 1, whichever of the two it is: text3 alone gives 2, both give
// 3.
int PrintLinesOf(const store::ItemText& text) { return 1 + !text.text2.Empty() + !text.text3.Empty(); }

void DrawCardEditorFrame(screen_base::ProgramContext& context, int firstShownEntry, CardKind kind) {
  std::vector<std::string> rows = {kFrame.Top(), kFrame.Empty(), kFrame.Separator(box::kLineDown)};
  // The 15 entry rows with three rows above and three below make 21, which fills rows 4..24.
  for (int i = 0; i < kShownEntries; ++i) rows.push_back(EntryRow(firstShownEntry + i));
  rows.insert(rows.end(), {
                              kFrame.Separator(box::kLineUp),
                              std::string(kind == CardKind::kDailyCard ? kDailyCardKeys : kMenuCardKeys),
                              kFrame.Bottom(),
                          });
  kFrame.Draw(context.console(), rows);
}

void DrawCardLines(screen_base::ProgramContext& context, int card, int firstShownEntry) {
  const store::Tables& tables = context.tables();
  pc::TextConsole& console = context.console();
  if (card == kDailyCard) {
    console::WriteAt(console, 3, kCardRow, std::string(kDailyCardRow) + DateText(tables.dailyCardPrintDate));
  } else {
    const store::CardHeader& header = tables.cards[card];
    console::WriteAt(console, 3, kCardRow, MenuCardRow(header, card));
    console::WriteAt(console, 48, kCardRow,
                     std::string("Überschrift wird "_cp) +
                         std::string(header.printHeading ? "gedruckt      "_cp : "nicht gedruckt"_cp));
  }
  const int lastShown = std::min(firstShownEntry + kShownEntries - 1, store::kCardEntries);
  for (int entry = firstShownEntry; entry <= lastShown; ++entry) {
    // An entry whose slot lies outside the table is skipped and keeps the numbered row drawn by
    // the frame. Entry 20 in the second half lands on row 7 + 20 - 16 = 11.
    if (IsItemSlot(tables.cardContentBuffer.itemSlot[entry])) {
      DrawEntry(context, entry, kFirstEntryRow + entry - firstShownEntry);
    }
  }
}

void RunCardScreen(screen_base::ProgramContext& context, int card, CardKind kind,
                   std::span<const CardCommand> commands) {
  context.data.SeekCardContent(card);
  context.data.ReadCardContent();
  try {
    RunCardKeyLoop(context, card, kind, commands);
  } catch (const pc::TerminationRequested&) {
    // The header, saved on the way out, already counts the card's entries
    // as they stand in the buffer. A record the disk does not take now is
    // kept by the store, and the save on the way out tries it again.
    context.data.SeekCardContent(card);
    // Only a failed disk write is swallowed here, so that the termination goes on; another
    // run-time error leaves in its place.
    try {
      context.data.WriteCardContent();
    } catch (const store::RunTimeError& failure) {
      if (failure.ErrorCode() != store::RunTimeError::kDiskWrite) throw;
    }
    throw;
  }
  // Reached only on a normal close. The content is written before the completed operation is
  // saved, since header and usage counts have already changed in memory.
  WriteCardRecord(context, card);
  screen_base::SaveCompletedOperation(context);
}

void EditCardLines(screen_base::ProgramContext& context, int card) {
  RunCardScreen(context, card, CardKind::kMenuCard, kMenuCardCommands);
}

void InsertCardEntry(screen_base::ProgramContext& context, int card) {
  store::Tables& tables = context.tables();
  const store::CardHeader& header = tables.cards[card];
  const int entries = ShownEntryCount(tables.cardContentBuffer);
  // Two separate limits apply: free print lines and the 30 entries a record holds. The item's real
  // size is not known yet, so this asks for just one free line.
  if (header.lineCapacity - header.linesUsed < 1 || entries >= store::kCardEntries) {
    ShowMessage(context, 2, console::PadRight(kNoRoom, 77));
    return;
  }
  WriteRow23(context, 3, console::PadRight(kLinePrompt, 76));
  const int line = AskLineNumber(context, 12, std::min<int>(header.lineCapacity, entries + 1));
  if (line == 0) return;
  WriteRow23(context, 17, std::string(58, ' '));
  std::string text;
  console::EditTextField(context.machine, 17, kKeyRow, kSearchTextLength, kSearchPrompt, text);
  if (text.empty()) return;
  const int slot = ChooseItem(context, text);
  if (slot == 0) {
    WriteRow23(context, 4, std::string(74, ' '));
    ShowMessage(context, 7, console::PadRight(kNoMoreHits, 60));
    return;
  }
  const int printLines = PrintLinesOf(ItemTextOf(context, slot));
  // Checks the text lines without the extra one that PlaceEntry adds. With capacity 40 and 37
  // used, a three-line item fits and linesUsed becomes 41; the subtraction in the first check then
  // gives -1 and refuses further entries.
  if (header.linesUsed + printLines > header.lineCapacity) {
    ShowMessage(context, 4,
                std::string("Die benötigten "_cp) + console::RightAligned(printLines, 0) +
                    std::string(" Zeilen sind nicht mehr auf der Karte frei!"_cp) + std::string(15, ' '));
    return;
  }
  PlaceEntry(context, card, line, slot, printLines);
}

void RemoveCardEntry(screen_base::ProgramContext& context, int card) {
  store::Tables& tables = context.tables();
  store::CardHeader& header = tables.cards[card];
  if (header.linesUsed == 0) {
    console::Beep(context.machine);
    return;
  }
  WriteRow23(context, 3, console::PadRight(kRemovePrompt, 76));
  store::CardContent& content = tables.cardContentBuffer;
  const int line = AskLineNumber(context, 17, ShownEntryCount(content));
  if (line == 0) return;
  // The slot is kept before CloseUpEntries overwrites the line, as both the print lines and the
  // usage count are looked up through it. A slot without an item still gives back 2 lines.
  const int slot = content.itemSlot[line];
  Lower(header.linesUsed, PrintLinesOf(ItemTextOf(context, slot)) + 1);
  ReleaseItem(context, slot);
  CloseUpEntries(content, line);
  --content.entryCount;
}

void ClearCardEntries(screen_base::ProgramContext& context) {
  store::Tables& tables = context.tables();
  store::CardContent& content = tables.cardContentBuffer;
  // entryCount bounds this loop, so it may be zeroed only afterwards; otherwise the items would
  // keep their usage counts.
  for (int entry = 1; entry <= ShownEntryCount(content); ++entry) {
    ReleaseItem(context, content.itemSlot[entry]);
    content.itemSlot[entry] = 0;
    content.entryDate[entry] = 0;
  }
  content.entryCount = 0;
  // The header reset is fixed to card 0, so calling this with a menu card in the buffer would
  // leave that card's linesUsed unchanged.
  tables.cards[kDailyCard].linesUsed = 0;
}

void ToggleCardHeading(screen_base::ProgramContext& context, int card) {
  store::CardHeader& header = context.tables().cards[card];
  // The flag and its two lines change together. Switching on needs at least 2 free lines: with
  // capacity 40, 38 used is accepted and becomes 40, while 39 is refused.
  if (header.printHeading) {
    header.printHeading = false;
    Lower(header.linesUsed, kHeadingLines);
  } else if (header.lineCapacity - header.linesUsed <= 1) {
    ShowMessage(context, 4, std::string(kNoHeadingRoom) + std::string(18, ' ') + "<TASTE>");
  } else {
    header.linesUsed = static_cast<std::uint8_t>(header.linesUsed + kHeadingLines);
    header.printHeading = true;
  }
}

}  // namespace cards
