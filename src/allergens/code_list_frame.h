#pragma once

#include <string>
#include <string_view>

#include "screen_base/program_context.h"

namespace allergens::code_list {

// The screen of a code list in the marks frame: the heading on row 5, the
// list on rows 7..20, a message on row 22 and the questions with their
// fields on row 23.
inline constexpr int kFirstListRow = 7;
inline constexpr int kListRows = 14;
inline constexpr int kMessageRow = 22;
inline constexpr int kPromptRow = 23;

void DrawCodeListFrame(screen_base::ProgramContext& context, std::string_view title, std::string_view heading);
// A row of the frame with the text from the inner column, cut to the edge.
void WriteRow(screen_base::ProgramContext& context, int row, std::string_view text);
// The question on row 23 with "ENTER = Ende" or another hint at the right;
// returns the column of its field, one blank after the question.
int WritePrompt(screen_base::ProgramContext& context, std::string_view question, std::string_view hint = {});
// Why an input is refused, with a beep; it stays until the next input is
// taken.
void ShowRefusal(screen_base::ProgramContext& context, std::string_view reason);
void ClearMessage(screen_base::ProgramContext& context);

// The typed text without the blanks at its end.
std::string WithoutTrailingBlanks(std::string_view text);

}  // namespace allergens::code_list
