#include "masterdata/group_list.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/box_drawing.h"
#include "console/menu_box.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"

namespace masterdata {

namespace {

using base::operator""_cp;
namespace box = console::box;

// The number cell's edge meets the double bottom line.
constexpr char kCellBottom = "╧"_cp[0];
constexpr char kShade = "░"_cp[0];

// Two boxes of 40 columns side by side, rows 4..23, each with its number
// cell's edge as an inner line; each row of the frame holds both boxes and
// is written from the left one's edge. Positions within a box count from 1.
constexpr int kBoxWidth = 40;
constexpr int kCellEdgePosition = 4;
constexpr std::array<int, 1> kLeftCellEdge = {kCellEdgePosition};
constexpr std::array<int, 1> kRightCellEdge = {kBoxWidth + kCellEdgePosition};
constexpr console::MenuBox kLeftBox{
    .leftColumn = 1, .topRow = 4, .width = kBoxWidth, .singleRightSide = true, .innerLines = kLeftCellEdge};
constexpr console::MenuBox kRightBox{
    .leftColumn = kBoxWidth + 1, .topRow = 4, .width = kBoxWidth, .innerLines = kRightCellEdge};
constexpr int kNumberPosition = 2;
constexpr int kNamePosition = 6;
constexpr int kTitleColumn = 7;

constexpr int kFirstListRow = 5;
constexpr int kLastListRow = 21;
constexpr int kGroupsPerColumn = kLastListRow - kFirstListRow + 1;
constexpr int kListedGroups = 2 * kGroupsPerColumn;
static_assert(kListedGroups == 34 && kFirstListRow == kLeftBox.topRow + 1);

constexpr std::size_t kNameWidth = store::ShortText<34>::kCapacity;
constexpr int kPreviewColumn = 16;
constexpr int kPreviewRow = 17;

// The overlay covers the whole list and the row under it.
constexpr int kOverlayFirstRow = 4;
constexpr int kOverlayLastRow = console::kLastDrawnRow;

// The column of a position within the box.
int ColumnOf(const console::MenuBox& listBox, int position) { return listBox.leftColumn + position - 1; }

// "12│ Name": a group's number in its cell, the cell's edge and the name.
std::string NumberedName(int group, std::string_view name) {
  return console::RightAligned(group, 2) + box::kLeft + " " + std::string(name);
}

std::string TopRow() {
  return kLeftBox.WithText(kLeftBox.Top(box::kLineDown), kTitleColumn, "Warengruppen"_cp) +
         kRightBox.Top(box::kLineDown);
}

std::string EmptyListRow() { return kLeftBox.Empty(box::kLeft) + kRightBox.Empty(box::kLeft); }

// Group 35 holds the blank and text lines; the list always names it so,
// whatever name the table holds. The left box is shaded beside it.
std::string FixedLineRow() {
  std::string shaded = kLeftBox.Empty(box::kLeft);
  std::ranges::replace(shaded, ' ', kShade);
  return shaded + kRightBox.Text(ColumnOf(kRightBox, kNumberPosition),
                                 NumberedName(store::kTextLineGroup, "Leer- / Textzeilen"_cp), box::kLeft);
}

std::string BottomRow() { return kLeftBox.Bottom(kCellBottom) + kRightBox.Bottom(kCellBottom); }

void ShowGroupListUntilKey(screen_base::ProgramContext& context) {
  console::SavedScreenRect saved;
  context.cells.SaveScreenRect(saved, 1, console::kScreenColumns, kOverlayFirstRow, kOverlayLastRow);
  DrawGroupListFrame(context);
  DrawGroupNames(context);
  context.ReadKey();
  context.cells.RestoreScreenRect(saved, 1, console::kScreenColumns, kOverlayFirstRow, kOverlayLastRow);
}

}  // namespace

void DrawGroupListFrame(screen_base::ProgramContext& context) {
  std::vector<std::string> rows = {TopRow()};
  rows.insert(rows.end(), kGroupsPerColumn, EmptyListRow());
  rows.insert(rows.end(), {FixedLineRow(), BottomRow()});
  kLeftBox.Draw(context.console(), rows);
}

void DrawGroupNames(screen_base::ProgramContext& context) {
  pc::TextConsole& console = context.console();
  const store::Tables& tables = context.tables();
  for (int group = 1; group <= kListedGroups; ++group) {
    const bool leftColumn = group <= kGroupsPerColumn;
    const int row = kFirstListRow + (leftColumn ? group - 1 : group - 1 - kGroupsPerColumn);
    const console::MenuBox& listBox = leftColumn ? kLeftBox : kRightBox;
    console::WriteAt(console, ColumnOf(listBox, kNamePosition), row, std::string(kNameWidth, ' '));
    console::WriteAt(console, ColumnOf(listBox, kNumberPosition), row,
                     NumberedName(group, tables.groups[group].View()));
  }
  console.GotoXY(console::kScreenColumns, console::kLastDrawnRow);
}

void ShowGroupChoice(screen_base::ProgramContext& context, std::uint8_t group) {
  if (group == 0) {
    ShowGroupListUntilKey(context);
    return;
  }
  if (group > store::kGroupCount) return;
  pc::TextConsole& console = context.console();
  console::WriteAt(console, kPreviewColumn, kPreviewRow, std::string(kNameWidth, ' '));
  console::WriteAt(console, kPreviewColumn, kPreviewRow, context.tables().groups[group].View());
}

}  // namespace masterdata
