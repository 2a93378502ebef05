/*
 * Runs the dialog for renaming groups on top of the group list. RenameGroups draws the frame once,
 * then in each round redraws the names, asks for a number and passes one in range to RenameGroup.
 * That function changes the name in the context's tables and calls SaveCompletedOperation before
 * the next question is asked.
 */
#include "masterdata/group_renaming.h"

#include <array>
#include <string>

#include "base/cp437.h"
#include "console/box_drawing.h"
#include "console/field_editors.h"
#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"
#include "masterdata/group_list.h"
#include "screen_base/data_saving.h"

namespace masterdata {

namespace {

using base::operator""_cp;
namespace box = console::box;

// The columns of the list's edges that end on the separator row.
constexpr std::array<int, 4> kListEdgeColumns = {4, 40, 41, 44};
// The group list's frame, which the renaming closes below the list.
constexpr console::MenuBox kRenameFrame = console::FullWidthFrame(kListEdgeColumns);

constexpr int kSeparatorRow = 22;
constexpr int kPromptRow = console::kPromptRow;
constexpr int kBottomRow = console::kLastDrawnRow;
constexpr int kPromptColumn = 6;
constexpr int kNumberColumn = 40;
constexpr int kNumberWidth = 2;
constexpr int kNameColumn = 24;
constexpr int kLastRenamableGroup = 67;
constexpr std::size_t kNamePromptWidth = 71;

constexpr int kSavedFirstRow = 4;
constexpr int kSavedLastRow = console::kLastDrawnRow;

// Pre: the renaming frame is on the screen.
void RenameGroup(screen_base::ProgramContext& context, int group) {
  // Padded to 71 characters, the prompt covers columns 6 to 76 and so wipes the question and the
  // number typed at column 40.
  console::WriteAt(context.console(), kPromptColumn, kPromptRow,
                   console::PadRight("Neue Bezeichnung:"_cp, kNamePromptWidth));
  store::ShortText<34>& name = context.tables().groups[group];
  std::string text = name.Str();
  console::EditTextField(context.machine, kNameColumn, kPromptRow, static_cast<int>(name.kCapacity), "", text);
  name = text;
  screen_base::SaveCompletedOperation(context);
}

}  // namespace

void DrawGroupRenameFrame(screen_base::ProgramContext& context) {
  pc::TextConsole& console = context.console();
  DrawGroupListFrame(context);
  // Must follow the list frame: this line replaces the row of group 35, which that frame puts on
  // row 22 under the 17 list rows.
  kRenameFrame.Write(console, kSeparatorRow, kRenameFrame.Separator(box::kLineUp));
  kRenameFrame.Write(console, kPromptRow, kRenameFrame.Empty());
  kRenameFrame.Write(console, kBottomRow, kRenameFrame.Bottom());
}

void RenameGroups(screen_base::ProgramContext& context) {
  console::SavedScreenRect saved;
  context.cells.SaveScreenRect(saved, 1, console::kScreenColumns, kSavedFirstRow, kSavedLastRow);
  DrawGroupRenameFrame(context);
  std::uint8_t group = 0;
  do {
    group = 0;
    // Drawn anew each round so that a changed name shows in the list; groups 35 to 67 can be
    // renamed too but are not listed.
    DrawGroupNames(context);
    console::WriteAt(context.console(), kPromptColumn, kPromptRow,
                     "Welche Gruppe wollen Sie ändern:                          ENTER = Ende"_cp);
    console::EditByteField(context.machine, kNumberColumn, kPromptRow, kNumberWidth, "", group);
    // A number above 67, such as 70, renames nothing and does not end the loop, so the question
    // comes again.
    if (group >= 1 && group <= kLastRenamableGroup) RenameGroup(context, group);
  } while (group != 0);
  context.lastKey = 0;
  context.cells.RestoreScreenRect(saved, 1, console::kScreenColumns, kSavedFirstRow, kSavedLastRow);
}

}  // namespace masterdata
