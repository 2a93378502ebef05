#include "masterdata/master_data_menu.h"

#include <array>
#include <string>

#include "console/box_drawing.h"
#include "console/field_editors.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "masterdata/group_list.h"
#include "masterdata/item_screen.h"
#include "program/data_saving.h"
#include "program/main_menu_drawing.h"

namespace masterdata {

namespace {

using platform::operator""_cp;
using console::FrameRow;
using console::WithCharAt;
namespace box = console::box;

// ---- the menu box ---------------------------------------------------------

// The box spans columns 26..64 over the main menu; column 25 before it is a
// blank, except on the row of the main menu box's bottom edge, which the box
// joins.
constexpr int kMenuColumn = 25;
constexpr int kMenuBoxColumn = 26;
constexpr int kMenuBoxWidth = 39;
constexpr int kMenuTopRow = 11;
constexpr int kMainMenuRightEdge = 57;
constexpr int kTextColumn = 36;
constexpr int kKeyColumn = 29;

std::string MenuInnerRow(int column, std::string_view text) {
  std::string inner(kMenuBoxWidth - 2, ' ');
  inner.replace(static_cast<std::size_t>(column - kMenuBoxColumn - 1), text.size(), text);
  return std::string(1, box::kLeft) + inner + box::kRight;
}

std::string MenuItemRow(std::string_view key, std::string_view text) {
  std::string row = MenuInnerRow(kTextColumn, text);
  row.replace(static_cast<std::size_t>(kKeyColumn - kMenuBoxColumn), key.size(), key);
  return row;
}

std::array<std::string, 10> MenuBoxRows() {
  const std::string lead = " ";
  const std::string empty = lead + MenuInnerRow(kTextColumn, "");
  return {
      lead + WithCharAt(FrameRow(box::kTopLeft, box::kTop, box::kTopRight, kMenuBoxWidth),
                        kMainMenuRightEdge - kMenuBoxColumn + 1, box::kUpJunction),
      lead + MenuInnerRow(kTextColumn, "S T A M M D A T E N"_cp),
      lead + FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, kMenuBoxWidth),
      empty,
      lead + MenuItemRow("<F2>", "Speisen / Getränke / Texte"_cp),
      empty,
      lead + MenuItemRow("<F3>", "Warengruppen"_cp),
      std::string(1, box::kBottom) + WithCharAt(empty.substr(1), 1, box::kLeftJunction),
      empty,
      lead + FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, kMenuBoxWidth),
  };
}

void DrawMasterDataMenu(program::ProgramContext& program) {
  const std::array<std::string, 10> rows = MenuBoxRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    console::WriteAt(program.console(), kMenuColumn, kMenuTopRow + static_cast<int>(i), rows[i]);
  }
}

// ---- the renaming ---------------------------------------------------------

constexpr char kSeparatorJunction = "┴"_cp[0];
// The columns of the list's edges that end on the separator row.
constexpr std::array<int, 4> kListEdgeColumns = {4, 40, 41, 44};

constexpr int kSeparatorRow = 22;
constexpr int kPromptRow = 23;
constexpr int kBottomRow = 24;
constexpr int kPromptColumn = 6;
constexpr int kNumberColumn = 40;
constexpr int kNameColumn = 24;
constexpr int kLastRenamableGroup = 67;
constexpr std::size_t kNamePromptWidth = 71;

constexpr int kSavedFirstRow = 4;
constexpr int kSavedLastRow = 24;

std::string SeparatorRow() {
  std::string row = FrameRow(box::kSeparatorLeft, box::kTop, box::kSeparatorRight, 80);
  for (const int column : kListEdgeColumns) row = WithCharAt(row, column, kSeparatorJunction);
  return row;
}

// Pre: the renaming frame is on the screen.
void RenameGroup(program::ProgramContext& program, int group) {
  console::WriteAt(program.console(), kPromptColumn, kPromptRow,
                   console::PadRight("Neue Bezeichnung:"_cp, kNamePromptWidth));
  store::ShortText<34>& name = program.tables().groups[group];
  std::string text = name.Str();
  console::EditTextField(program.machine, kNameColumn, kPromptRow, static_cast<int>(name.kCapacity), "", text);
  name = text;
  program::SaveCompletedOperation(program);
}

}  // namespace

void RunMasterDataMenu(program::ProgramContext& program) {
  for (;;) {
    DrawMasterDataMenu(program);
    program.lastKey = program.ReadKey();
    // Each test sees lastKey as the screen before it left it.
    if (program.lastKey == console::kF2) RunItemScreen(program);
    if (program.lastKey == console::kF3) RenameGroups(program);
    if (program.lastKey == console::kEscape || program.lastKey == console::kEnter) break;
  }
  program.lastKey = 0;
  program::DrawMainMenu(program);
}

void DrawGroupRenameFrame(program::ProgramContext& program) {
  platform::TextConsole& console = program.console();
  DrawGroupListFrame(program);
  console::WriteAt(console, 1, kSeparatorRow, SeparatorRow());
  console::WriteAt(console, 1, kPromptRow, FrameRow(box::kLeft, ' ', box::kRight, 80));
  console::WriteAt(console, 1, kBottomRow, FrameRow(box::kBottomLeft, box::kBottom, box::kBottomRight, 80));
}

void RenameGroups(program::ProgramContext& program) {
  console::SavedScreenRect saved;
  program.cells.SaveScreenRect(saved, 1, 80, kSavedFirstRow, kSavedLastRow);
  DrawGroupRenameFrame(program);
  std::uint8_t group = 0;
  do {
    group = 0;
    DrawGroupNames(program);
    console::WriteAt(program.console(), kPromptColumn, kPromptRow,
                     "Welche Gruppe wollen Sie ändern:                          ENTER = Ende"_cp);
    console::EditByteField(program.machine, kNumberColumn, kPromptRow, 2, "", group);
    if (group >= 1 && group <= kLastRenamableGroup) RenameGroup(program, group);
  } while (group != 0);
  program.lastKey = 0;
  program.cells.RestoreScreenRect(saved, 1, 80, kSavedFirstRow, kSavedLastRow);
}

}  // namespace masterdata
