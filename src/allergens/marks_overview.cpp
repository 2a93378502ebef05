/*
 * Shows a paged list of the items and their marks over the screen and gives the covered rows back
 * at the end. ShowMarksOverview saves those rows, draws the fixed frame once and takes the slot
 * order once; after that each key changes at most the page number, and ShowPage rewrites the list
 * rows and the counts row inside the frame. The tables are only read.
 */
#include "allergens/marks_overview.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "allergens/mark_texts.h"
#include "allergens/marks_frame.h"
#include "base/cp437.h"
#include "console/error_box.h"
#include "console/keys.h"
#include "console/text_format.h"

namespace allergens {

namespace {

using base::operator""_cp;
using console::KeyCode;
namespace frame = marks_frame;

constexpr std::string_view kTitle = "Allergene und Zusatzstoffe aller Speisen";
constexpr std::string_view kKeysNote = "Bild↓ / ENTER: weiter    Bild↑: zurück    ESC: Ende"_cp;

// Rows 4..24: the title, the heading, the list on rows 7..21, the counts.
constexpr int kHeadingRow = frame::kTopRow + 1;
constexpr int kFirstListRow = kHeadingRow + 2;
constexpr int kItemsPerPage = 15;
// The + 1 leaves a row for the separator below the list: 7 + 15 + 1 = 23, directly above the
// bottom edge in row 24.
constexpr int kCountsRow = kFirstListRow + kItemsPerPage + 1;
// Another page length must still fill the frame exactly, or the build stops here.
static_assert(kCountsRow + 1 == frame::kBottomRow);

// A row: the number at columns 3..5, the first line from column 8, the
// marks from column 50 to the edge.
constexpr std::size_t kText1Width = 40;
// Subtracts what ItemRow puts before the marks: a blank, the number, two blanks, the first line,
// two blanks. Of 78 inner columns 78 - 1 - 3 - 2 - 40 - 2 = 30 remain.
constexpr std::size_t kMarksWidth = frame::kInnerWidth - 1 - 3 - 2 - kText1Width - 2;

// The six characters of " Nr.  " match the blank, number and two blanks of ItemRow; the headings
// stand over their columns only while both keep the same widths.
std::string Heading() { return " Nr.  " + console::PadRight("Text (Zeile 1)", kText1Width + 2) + "Kennzeichen"; }

std::string ItemRow(const store::Tables& tables, int slot) {
  const store::ItemEntry& item = tables.items[slot];
  return " " + console::RightAligned(item.number, 3) + "  " + console::PadRight(item.text1.View(), kText1Width) + "  " +
         Shortened(MarksColumnText(tables, slot), kMarksWidth);
}

std::string CountsRow(const MarksCounts& counts, int page, int pages) {
  const std::string text = " Ohne Kennzeichen: " + std::to_string(counts.missing) +
                           std::string(" Speisen    Nicht bestätigt: "_cp) + std::to_string(counts.unconfirmed);
  const std::string pageText = "Seite " + std::to_string(page) + " / " + std::to_string(pages) + " ";
  // The page text keeps its place at the right edge, and the counts are padded to what is left:
  // "Seite 2 / 3 " takes 12 of 78 columns, the counts get 66.
  return console::PadRight(text, frame::kInnerWidth - pageText.size()) + pageText;
}

void DrawFrame(screen_base::ProgramContext& context) {
  std::vector<std::string> rows = {frame::TopWithTitle(kTitle), frame::InnerRow(Heading()), frame::kFrame.Separator()};
  // The rows must add up to the frame's height: 3 above the list, 15 in it and 3 below make 21,
  // rows 4 to 24.
  rows.insert(rows.end(), kItemsPerPage, frame::kFrame.Empty());
  rows.insert(rows.end(), {frame::kFrame.Separator(), frame::kFrame.Empty(), frame::BottomWithNote(kKeysNote)});
  frame::kFrame.Draw(context.console(), rows);
}

void ShowPage(screen_base::ProgramContext& context, const std::vector<int>& slots, int page, int pages) {
  const store::Tables& tables = context.tables();
  for (int row = 0; row < kItemsPerPage; ++row) {
    // Pages count from 1, so page 2 begins at index 15.
    const std::size_t index = static_cast<std::size_t>((page - 1) * kItemsPerPage + row);
    // Rows past the last item are written blank; otherwise a short last page would still show
    // items of the page before.
    frame::kFrame.Write(context.console(), kFirstListRow + row,
                        frame::InnerRow(index < slots.size() ? ItemRow(tables, slots[index]) : std::string()));
  }
  frame::kFrame.Write(context.console(), kCountsRow, frame::InnerRow(CountsRow(CountMarks(tables), page, pages)));
}

}  // namespace

void ShowMarksOverview(screen_base::ProgramContext& context) {
  console::CoveredArea covered(context.cells, context.console(), frame::kFrame.leftColumn, frame::kFrame.RightColumn(),
                               frame::kTopRow, frame::kBottomRow);
  DrawFrame(context);
  const std::vector<int> slots = store::SlotsInNumberOrder(context.tables());
  // Rounds up: 30 items give 44 / 15 = 2 pages, 31 give 45 / 15 = 3. An empty list would give 0,
  // so max keeps one page to show.
  const int pages = std::max(1, (static_cast<int>(slots.size()) + kItemsPerPage - 1) / kItemsPerPage);
  for (int page = 1;;) {
    ShowPage(context, slots, page, pages);
    const KeyCode key = context.ReadKey();
    // Enter is tested for the last page first; on earlier pages it falls through and turns the
    // page like PgDn. Other keys only redraw the same page.
    if (key == console::kEscape || (key == console::kEnter && page == pages)) break;
    if ((key == console::kPageDown || key == console::kEnter) && page < pages) ++page;
    if (key == console::kPageUp && page > 1) --page;
  }
  covered.Restore();
  context.lastKey = 0;
}

}  // namespace allergens
