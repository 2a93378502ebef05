#include "masterdata/master_data_menu.h"

#include <array>
#include <string>

#include "console/box_drawing.h"
#include "console/field_editors.h"
#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "masterdata/group_list.h"
#include "masterdata/item_screen.h"
#include "screen_base/data_saving.h"
#include "screen_base/main_menu_drawing.h"

namespace masterdata {

namespace {

using base::operator""_cp;
namespace box = console::box;

// ---- the menu box ---------------------------------------------------------

constexpr console::MenuBox kMenuBox{.leftColumn = 26, .topRow = 11, .width = 39, .blankBefore = true};
constexpr int kTextColumn = 36;
constexpr int kKeyColumn = 29;

std::string MenuItemRow(std::string_view key, std::string_view text) {
  return kMenuBox.WithText(kMenuBox.Text(kTextColumn, text), kKeyColumn, key);
}

void DrawMasterDataMenu(screen_base::ProgramContext& context) {
  kMenuBox.Draw(context.console(), {
                                       kMenuBox.Top(),
                                       kMenuBox.Text(kTextColumn, "S T A M M D A T E N"_cp),
                                       kMenuBox.Separator(),
                                       kMenuBox.Empty(),
                                       MenuItemRow("<F2>", "Speisen / Getränke / Texte"_cp),
                                       kMenuBox.Empty(),
                                       MenuItemRow("<F3>", "Warengruppen"_cp),
                                       kMenuBox.Empty(),
                                       kMenuBox.Empty(),
                                       kMenuBox.Bottom(),
                                   });
}

// ---- the renaming ---------------------------------------------------------

// The columns of the list's edges that end on the separator row.
constexpr std::array<int, 4> kListEdgeColumns = {4, 40, 41, 44};
// The group list's frame, which the renaming closes below the list.
constexpr console::MenuBox kRenameFrame = console::FullWidthFrame(kListEdgeColumns);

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

// Pre: the renaming frame is on the screen.
void RenameGroup(screen_base::ProgramContext& context, int group) {
  console::WriteAt(context.console(), kPromptColumn, kPromptRow,
                   console::PadRight("Neue Bezeichnung:"_cp, kNamePromptWidth));
  store::ShortText<34>& name = context.tables().groups[group];
  std::string text = name.Str();
  console::EditTextField(context.machine, kNameColumn, kPromptRow, static_cast<int>(name.kCapacity), "", text);
  name = text;
  screen_base::SaveCompletedOperation(context);
}

}  // namespace

void RunMasterDataMenu(screen_base::ProgramContext& context) {
  for (;;) {
    DrawMasterDataMenu(context);
    context.lastKey = context.ReadKey();
    // Each test sees lastKey as the screen before it left it.
    if (context.lastKey == console::kF2) RunItemScreen(context);
    if (context.lastKey == console::kF3) RenameGroups(context);
    if (context.lastKey == console::kEscape || context.lastKey == console::kEnter) break;
  }
  context.lastKey = 0;
  screen_base::DrawMainMenu(context);
}

void DrawGroupRenameFrame(screen_base::ProgramContext& context) {
  pc::TextConsole& console = context.console();
  DrawGroupListFrame(context);
  kRenameFrame.Write(console, kSeparatorRow, kRenameFrame.Separator(box::kLineUp));
  kRenameFrame.Write(console, kPromptRow, kRenameFrame.Empty());
  kRenameFrame.Write(console, kBottomRow, kRenameFrame.Bottom());
}

void RenameGroups(screen_base::ProgramContext& context) {
  console::SavedScreenRect saved;
  context.cells.SaveScreenRect(saved, 1, 80, kSavedFirstRow, kSavedLastRow);
  DrawGroupRenameFrame(context);
  std::uint8_t group = 0;
  do {
    group = 0;
    DrawGroupNames(context);
    console::WriteAt(context.console(), kPromptColumn, kPromptRow,
                     "Welche Gruppe wollen Sie ändern:                          ENTER = Ende"_cp);
    console::EditByteField(context.machine, kNumberColumn, kPromptRow, 2, "", group);
    if (group >= 1 && group <= kLastRenamableGroup) RenameGroup(context, group);
  } while (group != 0);
  context.lastKey = 0;
  context.cells.RestoreScreenRect(saved, 1, 80, kSavedFirstRow, kSavedLastRow);
}

}  // namespace masterdata
