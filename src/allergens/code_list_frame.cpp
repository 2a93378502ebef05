/*
 * Draws the frame shared by the code lists and writes into its fixed rows: list rows, one message
 * row and one question row. The frame is drawn once, and later writes replace whole rows, so that
 * nothing of a longer earlier text is left behind. Text sizes are used as screen columns, so texts
 * must come in a one-byte character set.
 */
#include "allergens/code_list_frame.h"

#include <vector>

#include "allergens/marks_frame.h"
#include "console/screen_cells.h"

namespace allergens::code_list {

namespace {

namespace frame = marks_frame;

constexpr int kHeadingRow = frame::kTopRow + 1;
constexpr int kPromptColumn = frame::kInnerColumn + 2;
// Ties the row numbers in the header to the frame: heading 5, separator 6, list 7 to 20, separator
// 21, message 22, question 23, bottom edge 24. Moving one of them alone stops the build.
static_assert(kFirstListRow == kHeadingRow + 2 && kMessageRow == kFirstListRow + kListRows + 1 &&
              kPromptRow + 1 == frame::kBottomRow);

}  // namespace

void DrawCodeListFrame(screen_base::ProgramContext& context, std::string_view title, std::string_view heading) {
  std::vector<std::string> rows = {frame::TopWithTitle(title), frame::InnerRow(heading), frame::kFrame.Separator()};
  // Three rows above, kListRows empty ones and four below must fill the frame exactly from kTopRow
  // to kBottomRow.
  rows.insert(rows.end(), kListRows, frame::kFrame.Empty());
  rows.insert(rows.end(),
              {frame::kFrame.Separator(), frame::kFrame.Empty(), frame::kFrame.Empty(), frame::kFrame.Bottom()});
  frame::kFrame.Draw(context.console(), rows);
}

void WriteRow(screen_base::ProgramContext& context, int row, std::string_view text) {
  frame::kFrame.Write(context.console(), row, frame::InnerRow(text));
}

int WritePrompt(screen_base::ProgramContext& context, std::string_view question, std::string_view hint) {
  // Leaves two blanks after the hint: with 78 inner columns "ENTER = Ende" starts at offset 64 and
  // ends at 75. The sum is unsigned, so a hint must be at least two characters shorter than the
  // row.
  const std::size_t hintColumn = frame::kInnerWidth - hint.size() - 2;
  std::string row(frame::kInnerWidth, ' ');
  // Each replace swaps equally many characters, so the row keeps its full width and wipes the
  // previous question and its field.
  row.replace(static_cast<std::size_t>(kPromptColumn - frame::kInnerColumn), question.size(), question);
  row.replace(hintColumn, hint.size(), hint);
  WriteRow(context, kPromptRow, row);
  return kPromptColumn + static_cast<int>(question.size()) + 1;
}

void ShowRefusal(screen_base::ProgramContext& context, std::string_view reason) {
  console::Beep(context.machine);
  std::string row(static_cast<std::size_t>(kPromptColumn - frame::kInnerColumn), ' ');
  WriteRow(context, kMessageRow, row + std::string(reason));
}

void ClearMessage(screen_base::ProgramContext& context) { WriteRow(context, kMessageRow, ""); }

std::string WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

}  // namespace allergens::code_list
