/*
 * Builds the rows of the shared marks frame as strings: a title, label or note is written over a
 * plain edge of kFrame, and a text fills a row between the sides. Nothing is drawn here; callers
 * hand the rows to kFrame's Draw or Write.
 */
#include "allergens/marks_frame.h"

#include "base/cp437.h"
#include "console/text_format.h"

namespace allergens::marks_frame {

namespace {

using base::operator""_cp;

// Where a title, label or note begins: the third column of the edge.
constexpr int kEdgeTextColumn = kFrame.leftColumn + 2;

}  // namespace

std::string TopWithTitle(std::string_view title) {
  return kFrame.WithText(kFrame.Top(), kEdgeTextColumn, " " + std::string(title) + " ");
}

std::string SeparatorWithLabel(std::string_view label) {
  return kFrame.WithText(kFrame.Separator(), kEdgeTextColumn, " " + std::string(label) + " ");
}

std::string BottomWithNote(std::string_view note) {
  // The ╡ and ╞ come with the note, so without this return an empty note would leave the pair
  // standing in the edge.
  if (note.empty()) return kFrame.Bottom();
  return kFrame.WithText(kFrame.Bottom(), kEdgeTextColumn, std::string("╡ "_cp) + std::string(note) +
                                                               std::string(" ╞"_cp));
}

std::string InnerRow(std::string_view text) {
  // Cut and padded to the full inner width, so a row written over an older one leaves none of its
  // text behind.
  return kFrame.Text(kInnerColumn, console::PadRight(text.substr(0, kInnerWidth), kInnerWidth));
}

}  // namespace allergens::marks_frame
