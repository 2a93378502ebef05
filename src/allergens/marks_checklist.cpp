/*
 * Draws the checklist of one item: its number and first line, a notice about its marks, and two
 * grids with the allergens and the additives, each cell showing whether it is marked. The frame is
 * drawn once; afterwards the item rows, the cells and the note in the bottom edge are overwritten
 * separately. The marks shown come from the caller, so a copy still being edited can be displayed,
 * while codes and texts come from the tables. Grid positions are worked out from constants, and
 * the assertions hold these to the frame and the table sizes.
 */
#include "allergens/marks_checklist.h"

#include <string>
#include <vector>

#include "allergens/mark_texts.h"
#include "allergens/marks_frame.h"
#include "base/cp437.h"
#include "console/screen_cells.h"
#include "console/text_format.h"

namespace allergens {

namespace {

using base::operator""_cp;
using namespace checklist;
namespace frame = marks_frame;

constexpr std::string_view kTitle = "Allergene und Zusatzstoffe einer Speise";
constexpr std::string_view kAllergensLabel = "Allergene";
constexpr std::string_view kAdditivesLabel = "Zusatzstoffe";
constexpr std::string_view kCodeLabel = "Code / Nr.:";
constexpr std::string_view kNoneText = "keine Allergene";
constexpr std::string_view kNoneCode = "0";
constexpr std::string_view kUnconfirmedNotice = "Bitte prüfen ! Erfasst für: "_cp;
constexpr std::string_view kNotADishNotice = "Text- oder Leerzeile: braucht keine Kennzeichen."_cp;
constexpr std::string_view kCodesNotice = "Kennzeichen: ";
constexpr std::string_view kNoCodes = "(noch nicht erfasst)";
// The block is a single byte in CP437, so the first byte of the converted literal is the whole
// character.
constexpr char kMark = "■"_cp[0];
constexpr std::uint8_t kLightRed = 12;

// Row 5: "Nr:" and its field, the first line, the code field's label.
constexpr int kNumberColumn = kPromptColumn + 4;
// Three columns for the number and two blanks.
constexpr int kText1Column = kNumberColumn + 5;
// The label has 11 characters, which leaves one blank before the field.
constexpr int kCodeLabelColumn = kCodeColumn - 12;
// The first line is written uncut, so even the longest one has to end before the label.
static_assert(kText1Column + static_cast<int>(decltype(store::ItemEntry::text1)::kCapacity) < kCodeLabelColumn);

// Where a list's cells stand: column by column from the inner column, each
// column rows high. A cell is a blank, the mark, a blank, the code or number
// in two columns and two blanks (kCellLead), then the text.
struct Grid {
  int firstRow;
  int rows;
  std::size_t cellWidth;
  // The cell width less kCellLead, so a text cut to it ends with its cell.
  std::size_t textWidth;
};

// The allergens, "keine" included: three columns of five, rows 8..12, below
// the separator on row 7; the additives: two columns of ten, rows 14..23.
constexpr Grid kAllergenGrid{kNoticeRow + 2, 5, 26, 19};
// The allergens take rows 8 to 12 and the labelled separator row 13, so the additives start on row
// 14. Their ten rows end on 23, just above the bottom edge.
constexpr Grid kAdditiveGrid{kAllergenGrid.firstRow + kAllergenGrid.rows + 1, 10, 39, 32};
constexpr std::size_t kCellLead = 7;
// 14 allergens and the cell for "keine" fill the 15 places exactly.
static_assert(kAllergenGrid.rows * 3 == store::kAllergenCount + 1);
static_assert(kAdditiveGrid.rows * 2 == store::kMaxAdditives &&
              kAdditiveGrid.firstRow + kAdditiveGrid.rows == frame::kBottomRow);
// Three cells of 26 and two of 39 columns both come to the 78 inner columns; wider cells would
// write over the right edge.
static_assert(3 * kAllergenGrid.cellWidth <= frame::kInnerWidth && 2 * kAdditiveGrid.cellWidth == frame::kInnerWidth);
static_assert(kCellLead + kAllergenGrid.textWidth == kAllergenGrid.cellWidth &&
              kCellLead + kAdditiveGrid.textWidth == kAdditiveGrid.cellWidth);

// " ■ A  Gluten": the mark, the code in two columns, the text cut to the
// cell.
std::string Cell(const Grid& grid, bool marked, std::string_view code, std::string_view text) {
  std::string cell = " ";
  cell += marked ? kMark : ' ';
  cell += ' ';
  // The code has to arrive two columns wide; a shorter one would pull the text to the left.
  cell += code;
  cell += "  ";
  cell += Shortened(text, grid.textWidth);
  return cell;
}

void WriteCell(screen_base::ProgramContext& context, const Grid& grid, int index, const std::string& text) {
  // The division comes first and gives the grid column. Allergen index 7 with five rows is in
  // column 1, offset 26, and in row 2 of the grid, screen row 10.
  const int column = frame::kInnerColumn + index / grid.rows * static_cast<int>(grid.cellWidth);
  // Padded to the full cell so that a shorter or empty text wipes what stood there.
  console::WriteAt(context.console(), column, grid.firstRow + index % grid.rows,
                   console::PadRight(text, grid.cellWidth));
}

void WriteInnerRow(screen_base::ProgramContext& context, int row, std::string_view text) {
  frame::kFrame.Write(context.console(), row, frame::InnerRow(text));
}

std::string NoticeFor(const store::Tables& tables, int slot, const store::ItemMarks& edited) {
  // Comes first, so the call to check an unconfirmed entry also appears for an item that needs no
  // marks.
  if (edited.state == store::ItemMarks::State::kUnconfirmed) {
    const auto recorded = tables.marks.recorded.find(slot);
    if (recorded == tables.marks.recorded.end()) return std::string(kUnconfirmedNotice);
    // Names the number and first line kept with the entry, which may differ from what the slot
    // holds now, so the user can compare the two. Without such a record the notice stands alone.
    return std::string(kUnconfirmedNotice) + std::to_string(recorded->second.number) + " " +
           recorded->second.text1.Str();
  }
  if (!store::NeedsMarks(tables.items[slot])) return std::string(kNotADishNotice);
  // Empty codes mean that neither an allergen, an additive nor "keine" is set.
  const std::string codes = CodesWithNone(tables.marks, edited);
  return std::string(kCodesNotice) + (codes.empty() ? std::string(kNoCodes) : codes);
}

}  // namespace

void DrawChecklist(screen_base::ProgramContext& context, std::string_view note) {
  std::vector<std::string> rows = {frame::TopWithTitle(kTitle), frame::kFrame.Empty(), frame::kFrame.Empty(),
                                   frame::SeparatorWithLabel(kAllergensLabel)};
  // The number of empty rows comes from the grids, and the order has to match their first rows: 4
  // + 5 + 1 + 10 + 1 rows make up rows 4 to 24.
  rows.insert(rows.end(), kAllergenGrid.rows, frame::kFrame.Empty());
  rows.push_back(frame::SeparatorWithLabel(kAdditivesLabel));
  rows.insert(rows.end(), kAdditiveGrid.rows, frame::kFrame.Empty());
  rows.push_back(frame::BottomWithNote(note));
  frame::kFrame.Draw(context.console(), rows);
  // Default marks fill the grids with the codes and texts alone, as no item is chosen yet.
  ShowChecklistMarks(context, {});
}

void WriteChecklistNote(screen_base::ProgramContext& context, std::string_view note) {
  frame::kFrame.Write(context.console(), frame::kBottomRow, frame::BottomWithNote(note));
}

void ClearChecklist(screen_base::ProgramContext& context) {
  WriteInnerRow(context, kItemRow, "");
  WriteInnerRow(context, kNoticeRow, "");
  // The grids are written again, not emptied: the codes stay readable and only the marks go.
  ShowChecklistMarks(context, {});
}

void ShowChecklistItem(screen_base::ProgramContext& context, int slot, const store::ItemMarks& edited,
                       bool withCodeField) {
  const store::Tables& tables = context.tables();
  const store::ItemEntry& item = tables.items[slot];
  pc::TextConsole& console = context.console();
  // Empties the row first, since the writes below cover only parts of it and would leave the rest
  // of a longer first line or an old code field.
  WriteInnerRow(context, kItemRow, "");
  console::WriteAt(console, kPromptColumn, kItemRow, "Nr: " + console::RightAligned(item.number, 3));
  console::WriteAt(console, kText1Column, kItemRow, item.text1.View());
  if (withCodeField) console::WriteAt(console, kCodeLabelColumn, kItemRow, kCodeLabel);
  WriteInnerRow(context, kNoticeRow, "");
  // The colour belongs to the console and would carry over to later output, so it is kept here and
  // set back after the notice.
  const std::uint8_t attribute = console.TextAttr();
  if (edited.state == store::ItemMarks::State::kUnconfirmed) console.SetTextAttr(kLightRed);
  // Cut to fit, because the recorded first line can make the notice long and this write does not
  // go through the frame's row.
  console::WriteAt(console, kPromptColumn, kNoticeRow,
                   Shortened(NoticeFor(tables, slot, edited), frame::kInnerWidth - kPromptColumn));
  console.SetTextAttr(attribute);
}

void ShowChecklistMarks(screen_base::ProgramContext& context, const store::ItemMarks& item) {
  const store::MarkTable& marks = context.tables().marks;
  for (int index = 0; index < store::kAllergenCount; ++index) {
    const store::Allergen& allergen = marks.allergens[static_cast<std::size_t>(index)];
    WriteCell(context, kAllergenGrid, index,
              Cell(kAllergenGrid, item.HasAllergen(index), console::PadRight(allergen.code.View(), 2),
                   allergen.text.View()));
  }
  // Index 14 is the last place: third column, fifth row, right after the 14 allergens.
  WriteCell(context, kAllergenGrid, store::kAllergenCount,
            Cell(kAllergenGrid, item.noAllergens, console::PadRight(kNoneCode, 2), kNoneText));
  // Each entry is a place in marks.additives, listed by additive number. The item's marks belong
  // to the place, so HasAdditive gets place and not the position on the screen; a renumbered
  // additive moves in the grid and keeps its marks.
  const std::vector<int> places = store::AdditivesInNumberOrder(marks);
  // Runs over all 20 cells and writes empty ones after the last additive, so that a cell no longer
  // in use shows nothing old.
  for (int index = 0; index < store::kMaxAdditives; ++index) {
    std::string cell;
    if (static_cast<std::size_t>(index) < places.size()) {
      const int place = places[static_cast<std::size_t>(index)];
      const store::Additive& additive = marks.additives[static_cast<std::size_t>(place)];
      cell = Cell(kAdditiveGrid, item.HasAdditive(place), console::RightAligned(additive.number, 2),
                  additive.text.View());
    }
    WriteCell(context, kAdditiveGrid, index, cell);
  }
}

}  // namespace allergens
