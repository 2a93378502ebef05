#include "masterdata/item_screen.h"

#include <string>

#include "console/box_drawing.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "masterdata/item_operations.h"
#include "masterdata/item_search.h"

namespace masterdata {

namespace {

using platform::operator""_cp;
using console::FrameRow;
namespace box = console::box;

// The box spans columns 6..76; every row is written with the blank of
// column 77 after it.
constexpr int kFrameColumn = 6;
constexpr int kBoxWidth = 71;
constexpr int kTopRow = 9;
constexpr int kFirstFormRow = 12;
constexpr int kLastFormRow = 17;
constexpr int kStatusRow = 19;
constexpr int kBottomRow = 20;
constexpr int kMessageColumn = 9;

// Where the main menu box's right edge meets the top of the frame.
constexpr int kMenuRightEdge = 57;

// What the screen covers and gives back: the master-data menu and the lower
// part of the main menu; the count box above stays visible.
constexpr int kSavedFirstRow = 7;
constexpr int kSavedLastRow = 24;

constexpr std::string_view kStatusWithEntry =
    "│  F2: Neuanlage            F4: Suchen                     ESC: Menü  ║ "_cp;
constexpr std::string_view kStatusMemoryFull =
    "│  Speicher belegt          F4: Suchen                     ESC: Menü  ║ "_cp;
static_assert(kStatusWithEntry.size() == kBoxWidth + 1 && kStatusMemoryFull.size() == kBoxWidth + 1);

std::string WithTrailingBlank(std::string row) { return row + ' '; }

std::string InnerRow(std::string_view text) {
  return WithTrailingBlank(std::string(1, box::kLeft) +
                           console::PadRight(text, static_cast<std::size_t>(kBoxWidth - 2)) + box::kRight);
}

std::string SeparatorRow() {
  return WithTrailingBlank(FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, kBoxWidth));
}

}  // namespace

void DrawItemScreen(program::ProgramContext& program) {
  platform::TextConsole& console = program.console();
  console::WriteAt(console, kFrameColumn, kTopRow,
                   WithTrailingBlank(console::WithCharAt(FrameRow(box::kTopLeft, box::kTop, box::kTopRight, kBoxWidth),
                                                         kMenuRightEdge - kFrameColumn + 1, box::kUpJunction)));
  console::WriteAt(console, kFrameColumn, kTopRow + 1, InnerRow("  Stammdaten   Speisen / Getränke / Texte"_cp));
  console::WriteAt(console, kFrameColumn, kTopRow + 2, SeparatorRow());
  const std::string empty = InnerRow("");
  for (int row = kFirstFormRow; row <= kLastFormRow; ++row) console::WriteAt(console, kFrameColumn, row, empty);
  console::WriteAt(console, kFrameColumn, kLastFormRow + 1, SeparatorRow());
  const bool memoryFull = program.tables().itemCount >= store::kItemSlots;
  console::WriteAt(console, kFrameColumn, kStatusRow, memoryFull ? kStatusMemoryFull : kStatusWithEntry);
  console::WriteAt(console, kFrameColumn, kBottomRow,
                   WithTrailingBlank(FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, kBoxWidth)));
}

void DrawItemFormLabels(program::ProgramContext& program) {
  platform::TextConsole& console = program.console();
  console::WriteAt(console, 9, 12, "Nr:     "_cp);
  console::WriteAt(console, 17, 16, "Warengruppe:"_cp);
  console::WriteAt(console, 45, 16, "Preis Verkauf:"_cp);
}

void WriteItemMessage(program::ProgramContext& program, std::string_view text) {
  console::WriteAt(program.console(), kMessageColumn, kStatusRow, text);
}

void RunItemScreen(program::ProgramContext& program) {
  console::SavedScreenRect saved;
  program.cells.SaveScreenRect(saved, 1, 80, kSavedFirstRow, kSavedLastRow);
  console::KeyCode key = 0;
  do {
    program.duplicateNumberFound = false;
    DrawItemScreen(program);
    key = program.ReadKey();
    if (key == console::kF2) NewItem(program);
    if (program.duplicateNumberFound) ShowExistingItem(program);
    if (key == console::kF4) SearchItems(program);
  } while (key != console::kEnter && key != console::kEscape);
  program.cells.RestoreScreenRect(saved, 1, 80, kSavedFirstRow, kSavedLastRow);
}

}  // namespace masterdata
