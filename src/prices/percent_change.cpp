/*
 * Asks for a percentage, a group and a rounding, works out the new prices of the items concerned,
 * shows them page by page and stores them after J. The answers are gathered in a Request, from
 * which ComputeChanges builds one list of Change records. Preview, paper printout and StoreChanges
 * all read that list, so the prices stored are the ones that were shown. Before StoreChanges
 * nothing in the tables is altered, so every earlier way out leaves the prices as they were.
 * Prices are handled in whole cents and turned back into the tables' doubles by PriceOf.
 */
#include "prices/percent_change.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "console/box_drawing.h"
#include "console/field_editors.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "prices/price_rounding.h"
#include "printouts/printer_channel.h"
#include "screen_base/data_saving.h"
#include "store/change_log.h"

namespace prices {

namespace {

using base::operator""_cp;
using console::KeyCode;

// The box: columns 5..76, rows 4..23; the prompts on rows 6..8, the preview
// below the rule of row 9 and the status row 22.
constexpr int kBoxColumn = 5;
constexpr int kBoxWidth = 72;
constexpr int kInnerColumn = kBoxColumn + 1;
constexpr std::size_t kInnerWidth = kBoxWidth - 2;
constexpr int kTopRow = 4;
constexpr int kTitleRow = 5;
constexpr int kPercentRow = 6;
constexpr int kGroupRow = 7;
constexpr int kRoundingRow = 8;
constexpr int kRuleRow = 9;
constexpr int kHeadingRow = 10;
constexpr int kFirstListRow = 11;
// Rows 11 to 20; row 21 stays blank above the status row.
constexpr int kListRows = 10;
constexpr int kStatusRow = 22;
constexpr int kBottomRow = 23;
constexpr int kFieldColumn = 53;
// Room for the longest percentage ParsePercent takes: a sign, three digits, the separator and two
// decimals, as in "+100,50".
constexpr int kPercentWidth = 7;
constexpr int kGroupWidth = 2;
// The field fills columns 53 and 54, so the name starts at 57 after two blanks.
constexpr int kGroupNameColumn = kFieldColumn + 4;
constexpr int kRoundingWidth = 1;
// AskGroup accepts nothing above this, and ShowGroupName uses the number as an index into the
// group table.
constexpr int kLastGroup = 68;

constexpr std::string_view kTitle = "P R E I S E   I N   P R O Z E N T   Ä N D E R N"_cp;
constexpr std::string_view kPercentPrompt = "  Änderung in % (z.B. +3,5 oder -7):"_cp;
constexpr std::string_view kGroupPrompt = "  Warengruppe (0 = alle):";
constexpr std::string_view kRoundingPrompt = "  Rundung (1: 0,01  2: 0,05  3: 0,10  4: ,x9):";
constexpr std::string_view kHeading = "  Nr.  Text                                           alt      neu";
constexpr std::string_view kPageKeys = "  Enter: nächste Seite   P: Vorschau drucken   ESC: Ende"_cp;
constexpr std::string_view kQuestion = "  Neue Preise speichern (J/N) ?";
constexpr std::string_view kNoItems = "  Keine Preise zu ändern.                              <TASTE>"_cp;
constexpr std::string_view kOutOfField = " läge außerhalb 0.00 - 999.99 !  <TASTE>"_cp;
constexpr std::string_view kPrintoutTitle = "Preisänderung"_cp;
// CP437 has one byte per character, so size() counts screen columns even for the texts with
// umlauts.
static_assert(kHeading.size() <= kInnerWidth && kPageKeys.size() <= kInnerWidth && kNoItems.size() <= kInnerWidth);
// Strictly less, so that a blank remains before the field: 47 columns lie between 6 and 53, and
// the prompt may fill 46 of them.
static_assert(kRoundingPrompt.size() < kFieldColumn - kInnerColumn);

// What the user asked for.
struct Request {
  // Signed: 350 raises by 3.5 %, -700 lowers by 7 %.
  std::int32_t percentHundredths = 0;
  std::uint8_t group = 0;  // 0: all groups
  Rounding rounding = Rounding::kCent;
};

// One price to alter. The slot is the index into the item table, not the item number the user
// sees.
struct Change {
  int slot;
  std::int64_t oldCents;
  std::int64_t newCents;
};

// The way back from CentsOf: 1035 cents become 10.35.
double PriceOf(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

// Padding to the full inner width wipes whatever longer text stood in the row, and the frame
// columns stay untouched.
void WriteInner(screen_base::ProgramContext& context, int row, std::string_view text) {
  console::WriteAt(context.console(), kInnerColumn, row, console::PadRight(text, kInnerWidth));
}

// The empty rows go first, since the rule and the texts are written over them.
void DrawBox(screen_base::ProgramContext& context) {
  namespace box = console::box;
  pc::TextConsole& console = context.console();
  console::WriteAt(console, kBoxColumn, kTopRow,
                   console::FrameRow(box::kTopLeft, box::kTop, box::kTopRight, kBoxWidth));
  for (int row = kTopRow + 1; row < kBottomRow; ++row) {
    console::WriteAt(console, kBoxColumn, row, console::FrameRow(box::kLeft, ' ', box::kRight, kBoxWidth));
  }
  console::WriteAt(console, kBoxColumn, kRuleRow,
                   console::FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, kBoxWidth));
  console::WriteAt(console, kBoxColumn, kBottomRow,
                   console::FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, kBoxWidth));
  // The title has 47 characters, so (70 - 47) / 2 puts 11 blanks before it.
  const std::size_t lead = (kInnerWidth - kTitle.size()) / 2;
  WriteInner(context, kTitleRow, std::string(lead, ' ') + std::string(kTitle));
  WriteInner(context, kPercentRow, kPercentPrompt);
  WriteInner(context, kGroupRow, kGroupPrompt);
  WriteInner(context, kRoundingRow, kRoundingPrompt);
}

// Asked again, with a beep, until it reads as a percentage; nothing for an
// empty one or 0.
std::optional<std::int32_t> AskPercent(screen_base::ProgramContext& context) {
  for (;;) {
    std::string text;
    console::EditTextField(context.machine, kFieldColumn, kPercentRow, kPercentWidth, "", text);
    // Tested before ParsePercent, which gives nothing for an empty text too; without this line an
    // empty field would beep and ask again instead of leaving.
    if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    const std::optional<std::int32_t> percent = ParsePercent(text);
    if (percent) return *percent == 0 ? std::nullopt : percent;
    console::Beep(context.machine);
  }
}

// The group's name beside its field, as the group table holds it, cut to
// the box; "alle" for all groups.
void ShowGroupName(screen_base::ProgramContext& context, std::uint8_t group) {
  const auto& groups = context.tables().groups;
  const std::string_view name = group == 0 ? std::string_view("alle") : groups[group].View();
  // 6 + 70 - 57 = 19 columns, which ends the name at column 75, just before the frame.
  constexpr std::size_t kNameWidth = kInnerColumn + kInnerWidth - kGroupNameColumn;
  console::WriteAt(context.console(), kGroupNameColumn, kGroupRow,
                   console::PadRight(name.substr(0, kNameWidth), kNameWidth));
}

// Two digits reach up to 99, so the field is asked again for 69 to 99. The name is shown only once
// the number is known to be within the table.
std::uint8_t AskGroup(screen_base::ProgramContext& context) {
  std::uint8_t group = 0;
  do {
    console::EditByteField(context.machine, kFieldColumn, kGroupRow, kGroupWidth, "", group);
  } while (group > kLastGroup);
  ShowGroupName(context, group);
  return group;
}

// The digits 1 to 4 are the values of Rounding itself. The loop lets no other digit through, so
// the cast gives one of its named roundings.
Rounding AskRounding(screen_base::ProgramContext& context) {
  std::uint8_t digit = 1;
  do {
    console::EditByteField(context.machine, kFieldColumn, kRoundingRow, kRoundingWidth, "", digit);
  } while (digit < static_cast<std::uint8_t>(Rounding::kCent) ||
           digit > static_cast<std::uint8_t>(Rounding::kEndingInNine));
  return static_cast<Rounding>(digit);
}

// A price of 0 has to be left out here: rounding 4 would otherwise lift it to 0.09, the next price
// ending in 9.
bool Affected(const store::ItemEntry& item, std::uint8_t group) {
  return item.number != 0 && item.group != store::kTextLineGroup && item.price != 0.0 &&
         (group == 0 || item.group == group);
}

// The changes in ascending item number; the first slot whose price would
// leave the field goes into refused, and then there is no change at all.
std::vector<Change> ComputeChanges(const store::Tables& tables, const Request& request, int& refused) {
  std::vector<Change> changes;
  refused = 0;
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    const store::ItemEntry& item = tables.items[slot];
    if (!Affected(item, request.group)) continue;
    // With +3.5 % and rounding 2, a price of 9.99 is 999 cents; 999 * 10350 / 10000 rounds to
    // 1034, and the nearest multiple of 5 gives 1035, so 10.35. Rounding 4 would give 10.39.
    const std::int64_t oldCents = CentsOf(item.price);
    const std::optional<std::int64_t> newCents = ChangedPrice(oldCents, request.percentHundredths, request.rounding);
    if (!newCents) {
      // Slots start at 1, which leaves 0 free to mean that nothing was refused. The changes
      // gathered so far are dropped: 900.00 raised by 20 % exceeds 999.99 and stops the change for
      // all items.
      refused = slot;
      return {};
    }
    // An item whose rounded price equals its old one is listed as well: 0.10 raised by 1 % stays
    // at 10 cents.
    changes.push_back({slot, oldCents, *newCents});
  }
  std::sort(changes.begin(), changes.end(), [&](const Change& a, const Change& b) {
    return tables.items[a.slot].number < tables.items[b.slot].number;
  });
  return changes;
}

// Shared by the preview lines and the message that names a refused item.
std::string ItemName(const store::ItemEntry& item) {
  return console::RightAligned(item.number, 3) + "  " + std::string(item.text1.View());
}

// One line of the preview, on the screen and on paper alike.
std::string ChangeLine(const store::Tables& tables, const Change& change) {
  // The columns add up to 2 + 45 + 2 + 7 + 2 + 7 = 65, within the 70 of the box; seven places hold
  // "999.99" and a blank.
  return "  " + console::PadRight(ItemName(tables.items[change.slot]), 45) + "  " +
         console::FixedAligned(PriceOf(change.oldCents), 2, 7) + "  " +
         console::FixedAligned(PriceOf(change.newCents), 2, 7);
}

// The result of RunPrintout is not used: whether or not the printing succeeds, the user comes back
// to the same preview page.
void PrintPreview(screen_base::ProgramContext& context, const std::vector<Change>& changes) {
  printouts::RunPrintout(context, kPrintoutTitle, [&] {
    if (!printouts::PrinterReady(context)) return;
    printouts::WriteText(context, kHeading);
    printouts::WriteLineEnd(context);
    for (const Change& change : changes) {
      printouts::WriteText(context, ChangeLine(context.tables(), change));
      printouts::WriteLineEnd(context);
    }
    // The form feed ejects the sheet after the last line.
    printouts::WriteText(context, "\f");
    printouts::WriteLineEnd(context);
  });
}

// Rows past the end of the list are written as blanks, so nothing of the page before remains: with
// 23 changes the third page has three lines and seven empty rows.
void ShowPage(screen_base::ProgramContext& context, const std::vector<Change>& changes, std::size_t first) {
  WriteInner(context, kHeadingRow, kHeading);
  for (int row = 0; row < kListRows; ++row) {
    const std::size_t index = first + static_cast<std::size_t>(row);
    WriteInner(context, kFirstListRow + row,
               index < changes.size() ? ChangeLine(context.tables(), changes[index]) : std::string());
  }
}

// Page by page until the last page is passed with Enter or ESC ends it.
void ShowPreview(screen_base::ProgramContext& context, const std::vector<Change>& changes) {
  WriteInner(context, kStatusRow, kPageKeys);
  for (std::size_t first = 0; first < changes.size();) {
    ShowPage(context, changes, first);
    const KeyCode key = console::ReadKeyUntil(context.machine.keyboard, {console::kEnter, console::kEscape, 'p', 'P'});
    // ESC ends only the preview; RunWithBox still asks whether to store.
    if (key == console::kEscape) return;
    if (key == console::kEnter) first += kListRows;
    // first stays as it is, so the loop draws the same page again after printing.
    if (key == 'p' || key == 'P') PrintPreview(context, changes);
  }
}

// All new prices, one log record for each, then one save.
void StoreChanges(screen_base::ProgramContext& context, const std::vector<Change>& changes) {
  store::Tables& tables = context.tables();
  store::ChangeLog log(context.data, context.currency);
  for (const Change& change : changes) {
    store::ItemEntry& item = tables.items[change.slot];
    // The price is set before the log is called, since the log is handed the item itself and has
    // to find the new price in it.
    item.price = PriceOf(change.newCents);
    screen_base::CompleteWrite(context, [&] { log.WritePriceChange(tables.settings, item); });
  }
  // Saved after the loop, so that all the prices belong to one operation.
  screen_base::SaveCompletedOperation(context);
}

void ShowMessageAndWait(screen_base::ProgramContext& context, std::string_view text) {
  console::Beep(context.machine);
  WriteInner(context, kStatusRow, text);
  context.ReadKey();
}

// Kept apart from RunPercentChange so that each early return still passes through the restoring of
// the screen there.
void RunWithBox(screen_base::ProgramContext& context) {
  DrawBox(context);
  Request request;
  const std::optional<std::int32_t> percent = AskPercent(context);
  if (!percent) return;
  request.percentHundredths = *percent;
  request.group = AskGroup(context);
  request.rounding = AskRounding(context);
  int refused = 0;
  const std::vector<Change> changes = ComputeChanges(context.tables(), request, refused);
  // Checked before the empty list, because a refusal returns an empty list too and would otherwise
  // be reported as no prices to change.
  if (refused != 0) {
    ShowMessageAndWait(context, "  " + ItemName(context.tables().items[refused]) + std::string(kOutOfField));
    return;
  }
  if (changes.empty()) {
    ShowMessageAndWait(context, kNoItems);
    return;
  }
  ShowPreview(context, changes);
  WriteInner(context, kStatusRow, kQuestion);
  // Enter and ESC are not accepted here, so the key that ended the preview, pressed once too
  // often, cannot answer the question.
  const KeyCode answer = console::ReadKeyUntil(context.machine.keyboard, {'j', 'J', 'n', 'N'});
  if (answer == 'j' || answer == 'J') StoreChanges(context, changes);
}

}  // namespace

void RunPercentChange(screen_base::ProgramContext& context) {
  console::SavedScreenRect saved;
  // The last column is 5 + 72 - 1 = 76. The restoring below has to name the same rectangle.
  context.cells.SaveScreenRect(saved, kBoxColumn, kBoxColumn + kBoxWidth - 1, kTopRow, kBottomRow);
  RunWithBox(context);
  context.cells.RestoreScreenRect(saved, kBoxColumn, kBoxColumn + kBoxWidth - 1, kTopRow, kBottomRow);
  context.lastKey = 0;
}

}  // namespace prices
