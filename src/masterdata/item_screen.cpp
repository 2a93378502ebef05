/*
 * Draws the frame of the item screen and runs its key loop. Each pass draws the frame anew, which
 * blanks the form area, then reads one key and hands over to entry or search. The entry reports a
 * number already taken through duplicateNumberFound in the shared context, and that item is then
 * shown from currentSlot. The rows underneath are saved before the first drawing and put back
 * after the loop.
 */
#include "masterdata/item_screen.h"

#include <string>
#include <vector>

#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "masterdata/item_form_layout.h"
#include "masterdata/item_operations.h"
#include "masterdata/item_search.h"

namespace masterdata {

namespace {

using base::operator""_cp;

// Every row is written with the blank of column 77 after it.
constexpr console::MenuBox kBox{.leftColumn = 6, .topRow = 9, .width = 71, .blankAfter = true};
using item_form::kStatusRow;
using item_form::kTextColumn;
constexpr int kFormRows = 6;  // rows 12..17
// Top edge, title and separator come before the form, so it starts at 9 + 3 = 12. Six form rows
// and one more separator put the status row at 9 + 3 + 6 + 1 = 19.
static_assert(item_form::kFirstRow == kBox.topRow + 3);
static_assert(kStatusRow == kBox.topRow + 3 + kFormRows + 1);

// What the screen covers and gives back: the master-data menu and the lower
// part of the main menu; the count box above stays visible.
constexpr int kSavedFirstRow = 7;
constexpr int kSavedLastRow = console::kLastDrawnRow;

constexpr std::string_view kStatusWithEntry = "F2: Neuanlage            F4: Suchen                     ESC: Menü"_cp;
constexpr std::string_view kStatusMemoryFull = "Speicher belegt          F4: Suchen                     ESC: Menü"_cp;

}  // namespace

void DrawItemScreen(screen_base::ProgramContext& context) {
  // The same test as in NewItem, so the status row offers F2 only while an entry is accepted. F2
  // still reaches NewItem then, which answers with its own message.
  const bool memoryFull = context.tables().itemCount >= store::kItemSlots;
  std::vector<std::string> rows = {
      kBox.Top(),
      kBox.Text(kTextColumn, "Stammdaten   Speisen / Getränke / Texte"_cp),
      kBox.Separator(),
  };
  rows.insert(rows.end(), kFormRows, kBox.Empty());
  rows.insert(rows.end(), {
                              kBox.Separator(),  // row 18: a separator keeps its left edge there
                              kBox.Text(kTextColumn, memoryFull ? kStatusMemoryFull : kStatusWithEntry),
                              kBox.Bottom(),
                          });
  kBox.Draw(context.console(), rows);
}

void DrawItemFormLabels(screen_base::ProgramContext& context) {
  pc::TextConsole& console = context.console();
  console::WriteAt(console, kTextColumn, item_form::kFirstRow, "Nr:     "_cp);
  console::WriteAt(console, item_form::kGroupLabelColumn, item_form::kGroupRow, "Warengruppe:"_cp);
  console::WriteAt(console, item_form::kPriceLabelColumn, item_form::kGroupRow, "Preis Verkauf:"_cp);
}

void WriteItemMessage(screen_base::ProgramContext& context, std::string_view text) {
  console::WriteAt(context.console(), kTextColumn, kStatusRow, text);
}

void RunItemScreen(screen_base::ProgramContext& context) {
  console::SavedScreenRect saved;
  context.cells.SaveScreenRect(saved, 1, console::kScreenColumns, kSavedFirstRow, kSavedLastRow);
  console::KeyCode key = 0;
  do {
    // Apart from this line only NewItem clears the flag. Left set by an earlier F2, it would open
    // that record again after the next F4.
    context.duplicateNumberFound = false;
    DrawItemScreen(context);
    key = context.ReadKey();
    if (key == console::kF2) NewItem(context);
    if (context.duplicateNumberFound) ShowExistingItem(context);
    if (key == console::kF4) SearchItems(context);
  } while (key != console::kEnter && key != console::kEscape);
  context.cells.RestoreScreenRect(saved, 1, console::kScreenColumns, kSavedFirstRow, kSavedLastRow);
}

}  // namespace masterdata
