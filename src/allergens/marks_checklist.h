#pragma once

#include <string_view>

#include "screen_base/program_context.h"
#include "store/item_marks.h"

namespace allergens {

// The checklist of one item's marks in the marks frame: row 5 the item's
// number and first line (or the prompt for them) with the field for a code
// on the right, row 6 a notice, the allergens in three columns of five with
// "0  keine Allergene" last, the additives in number order in two columns
// of ten; "■" before each the marks name.
namespace checklist {
inline constexpr int kItemRow = 5;
inline constexpr int kNoticeRow = 6;
inline constexpr int kPromptColumn = 4;  // "Nr: " and "Text: "
inline constexpr int kCodeColumn = 74;
inline constexpr int kCodeWidth = 2;
}  // namespace checklist

// The frame with the lists, nothing marked, rows 5 and 6 blank, and the
// note in the bottom edge.
void DrawChecklist(screen_base::ProgramContext& context, std::string_view note);
void WriteChecklistNote(screen_base::ProgramContext& context, std::string_view note);
// Rows 5 and 6 blank and nothing marked: the checklist before an item is
// chosen.
void ClearChecklist(screen_base::ProgramContext& context);
// The slot's item on row 5, with the label of the code field while its
// marks are switched; below it the notice for the marks as they are being
// edited: an entry made for another item (light red), an item that needs no
// marks, or the codes the marks give.
void ShowChecklistItem(screen_base::ProgramContext& context, int slot, const store::ItemMarks& edited,
                       bool withCodeField);
// The lists with the marks set before their entries.
void ShowChecklistMarks(screen_base::ProgramContext& context, const store::ItemMarks& item);

}  // namespace allergens
