#include "masterdata/group_list.h"

#include <string>

#include "console/box_drawing.h"
#include "console/screen_cells.h"
#include "console/text_format.h"

namespace masterdata {

namespace {

using platform::operator""_cp;
using console::FrameRow;
using console::WithCharAt;
namespace box = console::box;

// The list's own characters beside the frame set: the number cell's edge
// meets the top and the double bottom line; the left box's right side is a
// single line, so its corners are the single-line ones.
constexpr char kCellTop = "┬"_cp[0];
constexpr char kCellBottom = "╧"_cp[0];
constexpr char kSingleTopRight = "┐"_cp[0];
constexpr char kSingleBottomRight = "╛"_cp[0];
constexpr char kShade = "░"_cp[0];

// Two boxes of 40 columns side by side; positions within a box count from 1.
constexpr int kBoxWidth = 40;
constexpr int kRightBoxOffset = kBoxWidth;
constexpr int kNumberPosition = 2;
constexpr int kCellEdgePosition = 4;
constexpr int kNamePosition = 6;
constexpr int kTitlePosition = 7;

constexpr int kFrameTopRow = 4;
constexpr int kFirstListRow = 5;
constexpr int kLastListRow = 21;
constexpr int kFixedLineRow = 22;
constexpr int kFrameBottomRow = 23;
constexpr int kGroupsPerColumn = kLastListRow - kFirstListRow + 1;
constexpr int kListedGroups = 2 * kGroupsPerColumn;
static_assert(kListedGroups == 34);

constexpr std::size_t kNameWidth = store::ShortText<34>::kCapacity;
constexpr int kPreviewColumn = 16;
constexpr int kPreviewRow = 17;

// The overlay covers the whole list and the row under it.
constexpr int kOverlayFirstRow = 4;
constexpr int kOverlayLastRow = 24;

// One row of a box: its sides, the fill of the number cell and name area,
// and the number cell's edge.
std::string BoxRow(char left, char fill, char cellEdge, char right) {
  return WithCharAt(FrameRow(left, fill, right, kBoxWidth), kCellEdgePosition, cellEdge);
}

std::string TopRow() {
  std::string left = BoxRow(box::kTopLeft, box::kTop, kCellTop, kSingleTopRight);
  left.replace(kTitlePosition - 1, 12, "Warengruppen"_cp);
  return left + BoxRow(box::kTopLeft, box::kTop, kCellTop, box::kTopRight);
}

std::string EmptyListRow() {
  return BoxRow(box::kLeft, ' ', box::kLeft, box::kLeft) + BoxRow(box::kLeft, ' ', box::kLeft, box::kRight);
}

// Group 35 holds the blank and text lines; the list always names it so,
// whatever name the table holds.
std::string FixedLineRow() {
  std::string right = BoxRow(box::kLeft, ' ', box::kLeft, box::kRight);
  right.replace(kNumberPosition - 1, 2, console::RightAligned(store::kTextLineGroup, 2));
  right.replace(kNamePosition - 1, 18, "Leer- / Textzeilen"_cp);
  return BoxRow(box::kLeft, kShade, box::kLeft, box::kLeft) + right;
}

std::string BottomRow() {
  return BoxRow(box::kBottomLeft, box::kBottom, kCellBottom, kSingleBottomRight) +
         BoxRow(box::kBottomLeft, box::kBottom, kCellBottom, box::kBottomRight);
}

void ShowGroupListUntilKey(program::ProgramContext& program) {
  console::SavedScreenRect saved;
  program.cells.SaveScreenRect(saved, 1, 80, kOverlayFirstRow, kOverlayLastRow);
  DrawGroupListFrame(program);
  DrawGroupNames(program);
  program.ReadKey();
  program.cells.RestoreScreenRect(saved, 1, 80, kOverlayFirstRow, kOverlayLastRow);
}

}  // namespace

void DrawGroupListFrame(program::ProgramContext& program) {
  platform::TextConsole& console = program.console();
  console::WriteAt(console, 1, kFrameTopRow, TopRow());
  const std::string empty = EmptyListRow();
  for (int row = kFirstListRow; row <= kLastListRow; ++row) console::WriteAt(console, 1, row, empty);
  console::WriteAt(console, 1, kFixedLineRow, FixedLineRow());
  console::WriteAt(console, 1, kFrameBottomRow, BottomRow());
}

void DrawGroupNames(program::ProgramContext& program) {
  platform::TextConsole& console = program.console();
  const store::Tables& tables = program.tables();
  for (int group = 1; group <= kListedGroups; ++group) {
    const bool leftColumn = group <= kGroupsPerColumn;
    const int row = kFirstListRow + (leftColumn ? group - 1 : group - 1 - kGroupsPerColumn);
    const int offset = leftColumn ? 0 : kRightBoxOffset;
    console::WriteAt(console, offset + kNamePosition, row, std::string(kNameWidth, ' '));
    console::WriteAt(console, offset + kNumberPosition, row,
                     console::RightAligned(group, 2) + box::kLeft + " " + tables.groups[group].Str());
  }
  console.GotoXY(80, 24);
}

void ShowGroupChoice(program::ProgramContext& program, std::uint8_t group) {
  if (group == 0) {
    ShowGroupListUntilKey(program);
    return;
  }
  if (group > store::kGroupCount) return;
  platform::TextConsole& console = program.console();
  console::WriteAt(console, kPreviewColumn, kPreviewRow, std::string(kNameWidth, ' '));
  console::WriteAt(console, kPreviewColumn, kPreviewRow, program.tables().groups[group].View());
}

}  // namespace masterdata
