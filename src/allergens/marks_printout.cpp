#include "allergens/marks_printout.h"

#include <string>
#include <string_view>
#include <vector>

#include "allergens/mark_texts.h"
#include "base/cp437.h"
#include "console/text_format.h"
#include "printouts/list_pages.h"
#include "printouts/printer_channel.h"

namespace allergens {

namespace {

using base::operator""_cp;
using store::ItemMarks;

constexpr std::string_view kPrintoutTitle = "Allergene und Zusatzstoffe";
constexpr std::string_view kPageTitle = " Allergene und Zusatzstoffe";
constexpr std::string_view kPageWord = "Seite: ";
constexpr std::string_view kColumnHeadings = " Nr.  Speise / Getränk"_cp;
constexpr std::string_view kNotEntered = "noch nicht erfasst";
constexpr std::string_view kUnconfirmed = "nicht bestätigt"_cp;
constexpr std::string_view kAllergensLabel = "Allergene:";
constexpr std::string_view kAdditivesLabel = "Zusatzstoffe:";

// The page is 79 columns wide, as the item list's and its rule. A dish's number takes four columns, its first line
// follows two blanks later, the lines below it are indented to the first line and their texts stand after the widest
// label.
constexpr std::size_t kPageWidth = 79;
constexpr int kNumberWidth = 4;
constexpr std::string_view kIndent = "      ";
constexpr std::size_t kLabelWidth = kAdditivesLabel.size() + 2;
constexpr std::size_t kMarksTextWidth = kPageWidth - kIndent.size() - kLabelWidth;
constexpr int kPageNumberWidth = 3;
constexpr int kHeaderLines = 6;

// The label's lines: the text wrapped after the label, the further lines
// indented to it.
void AppendLabelled(std::vector<std::string>& lines, std::string_view label, std::string_view text) {
  std::string lead = std::string(kIndent) + console::PadRight(label, kLabelWidth);
  for (const std::string& line : WrapAtBlanks(text, kMarksTextWidth)) {
    lines.push_back(lead + line);
    lead.assign(kIndent.size() + kLabelWidth, ' ');
  }
}

// A dish's lines: number and first line, then its marks or its state.
std::vector<std::string> DishLines(const store::Tables& tables, int slot) {
  const store::ItemEntry& item = tables.items[slot];
  const ItemMarks& marks = tables.marks.items[slot];
  std::vector<std::string> lines = {console::RightAligned(item.number, kNumberWidth) + "  " + item.text1.Str()};
  switch (marks.state) {
    case ItemMarks::State::kNone:
      lines.push_back(std::string(kIndent) + std::string(kNotEntered));
      break;
    case ItemMarks::State::kUnconfirmed:
      lines.push_back(std::string(kIndent) + std::string(kUnconfirmed));
      break;
    case ItemMarks::State::kConfirmed:
      AppendLabelled(lines, kAllergensLabel, AllergenNames(tables.marks, marks));
      AppendLabelled(lines, kAdditivesLabel, AdditiveNames(tables.marks, marks));
      break;
  }
  return lines;
}

// The pages: a dish's lines and the blank line after them stay on one page;
// a page begins when they would pass the list printouts' lines per page,
// unless the page holds no dish yet.
class MarksPages {
 public:
  explicit MarksPages(screen_base::ProgramContext& context)
      : context_(context), linesPerPage_(context.tables().settings[store::Setting::listLinesPerPage]) {}

  // False when the user has abandoned the printout at the printer error
  // dialog.
  bool Print(const std::vector<std::string>& lines) {
    if (!printouts::PrinterReady(context_)) return false;
    const int needed = static_cast<int>(lines.size()) + 1;
    const bool pageFull = printLine_ + needed - 1 > linesPerPage_ && printLine_ > kHeaderLines + 1;
    if ((pageNumber_ == 0 || pageFull) && !BeginPage()) return false;
    for (const std::string& line : lines) WriteLine(line);
    printouts::WriteLineEnd(context_);
    printLine_ += needed;
    return true;
  }

  // The last page; a list without dishes is a page with its header alone.
  void End() {
    if (pageNumber_ == 0 && !BeginPage()) return;
    printouts::EndListPage(context_);
  }

 private:
  bool BeginPage() {
    if (pageNumber_ > 0) {
      printouts::EndListPage(context_);
      printouts::WaitForPageTaken(context_);
    }
    if (!printouts::PrinterReady(context_)) return false;
    ++pageNumber_;
    WriteLine(console::PadRight(kPageTitle, kPageWidth - kPageWord.size() - kPageNumberWidth) + std::string(kPageWord) +
              console::RightAligned(pageNumber_, kPageNumberWidth));
    for (const std::string& line : {printouts::ListDateLine(context_.tables().today), printouts::ListRule(),
                                    std::string(kColumnHeadings), printouts::ListRule(), std::string()}) {
      WriteLine(line);
    }
    printLine_ = kHeaderLines + 1;
    return true;
  }

  void WriteLine(std::string_view line) { printouts::WriteListLine(context_, line); }

  screen_base::ProgramContext& context_;
  int linesPerPage_;
  int printLine_ = 0;
  int pageNumber_ = 0;
};

}  // namespace

void PrintMarksList(screen_base::ProgramContext& context) {
  printouts::RunPrintout(context, kPrintoutTitle, [&] {
    if (!printouts::PrinterReady(context)) return;
    MarksPages pages(context);
    const store::Tables& tables = context.tables();
    for (const int slot : store::SlotsInNumberOrder(tables)) {
      if (!store::NeedsMarks(tables.items[slot])) continue;
      if (!pages.Print(DishLines(tables, slot))) return;
    }
    pages.End();
  });
}

}  // namespace allergens
