#include "printouts/list_printouts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/decimal_text.h"
#include "console/field_editors.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/text_format.h"
#include "environment/currency_setting.h"
#include "printouts/entry_wrapping.h"
#include "printouts/list_pages.h"
#include "printouts/printer_channel.h"
#include "store/item_marks.h"

namespace printouts {

namespace {

using base::operator""_cp;
using store::Setting;

// ---- the menu box and its messages ------------------------------------------

constexpr int kMenuColumn = 30;
constexpr int kMenuTopRow = 11;
constexpr std::array<std::string_view, 10> kMenuRows = {
    "┌──────────────────────────╨──────╖"_cp,  "│      L I S T E N D R U C K      ║"_cp,
    "├─────────────────────────────────╢"_cp,  "│                                 ║"_cp,
    "│  < F2 >  alle Stammdaten        ║"_cp,  "│  < F3 >  bestimmte Warengruppe  ║"_cp,
    "│                                 ║ "_cp,  // the blank clears the column after the box
    "╡  < F5 >  Warengruppenliste      ║"_cp,  "│                                 ║"_cp,
    "╘═════════════════════════════════╝"_cp,
};

constexpr std::string_view kBlanks = "                              ";
static_assert(kBlanks.size() == 30);

struct ScreenText {
  int column;
  int row;
  std::string_view text;
};

constexpr std::array<ScreenText, 3> kGroupPrompt = {{
    {33, 15, "    Ausdruck Gruppe:          "},
    {33, 16, kBlanks},
    {33, 18, kBlanks},
}};
constexpr int kGroupFieldColumn = 55;
constexpr int kGroupFieldRow = 15;
constexpr int kGroupFieldDigits = 2;

constexpr std::array<ScreenText, 3> kSortingMessage = {{
    {33, 15, " Bitte warten, Daten werden  "},
    {33, 16, "   für Druck sortiert ...    "_cp},
    {33, 18, kBlanks.substr(0, 29)},
}};
constexpr std::array<ScreenText, 2> kItemListPrintingMessage = {{
    {34, 15, "  Bitte warten,           "},
    {34, 16, "       ich drucke ...     "},
}};
constexpr std::array<ScreenText, 3> kGroupListPrintingMessage = {{
    {33, 15, "  Bitte warten,              "},
    {33, 16, "       ich drucke ...        "},
    {33, 18, kBlanks.substr(0, 29)},
}};

template <std::size_t N>
void Show(screen_base::ProgramContext& context, const std::array<ScreenText, N>& texts) {
  for (const ScreenText& text : texts) console::WriteAt(context.console(), text.column, text.row, text.text);
}

void DrawListPrintMenu(screen_base::ProgramContext& context) {
  for (std::size_t i = 0; i < kMenuRows.size(); ++i) {
    console::WriteAt(context.console(), kMenuColumn, kMenuTopRow + static_cast<int>(i), kMenuRows[i]);
  }
}

bool IsNamedGroup(screen_base::ProgramContext& context, int group) {
  const auto& groups = context.tables().groups;
  return groups.Contains(group) && !groups[group].Empty();
}

// F3: the group to list, asked for until it is 0 (nothing printed) or names
// a group.
void PrintChosenGroup(screen_base::ProgramContext& context) {
  Show(context, kGroupPrompt);
  std::uint8_t group = 0;
  do {
    console::EditByteField(context.machine, kGroupFieldColumn, kGroupFieldRow, kGroupFieldDigits, "", group);
  } while (group != 0 && !IsNamedGroup(context, group));
  if (group != 0) PrintItemList(context, group);
}

// ---- the printed lines --------------------------------------------------------

constexpr std::size_t kRuleLength = 78;
constexpr std::size_t kItemTextWidth = 60;
// The columns of an item's first line before its price: number, two
// blanks, text and group.
constexpr std::size_t kNumberWidth = 4;
constexpr std::size_t kTextGap = 2;
constexpr std::size_t kGroupWidth = 3;
constexpr std::size_t kColumnsBeforePrice = kNumberWidth + kTextGap + kItemTextWidth + kGroupWidth;
// How far the widest item number reaches beyond its column.
constexpr std::size_t kWiderNumberDigits =
    std::numeric_limits<decltype(store::ItemEntry::number)>::digits10 + 1 - kNumberWidth;
constexpr std::size_t kGroupNameWidth = 34;
constexpr int kPriceDecimals = 2;
constexpr int kPriceWidth = 10;
constexpr std::string_view kFurtherLineIndent = "      ";
constexpr int kHeaderLines = 6;

// A data set with marks lists each item's codes in the columns between its
// first line's text and its group, 48..66, and on lines of their own at
// that column below the item's further lines where they need more.
constexpr std::size_t kMarksColumn = 48;
constexpr std::size_t kMarksWidth = 19;
static_assert(kMarksColumn - 1 + kMarksWidth == kNumberWidth + kTextGap + kItemTextWidth);
static_assert(kNumberWidth + kTextGap + decltype(store::ItemEntry::text1)::kCapacity < kMarksColumn - 1);
constexpr std::string_view kMarksHeading = "Allergene";
constexpr std::string_view kNoAllergens = "keine";
// Before the codes of an entry made for another item, on each of its lines.
constexpr std::string_view kUnconfirmedSign = "?";

// The column headings up to "Gruppe" and its blank; the amounts' heading
// after them ends with the amounts' last column, "DM-Betrag".
constexpr std::string_view kColumnHeadings = " Nr.  Text (Zeilen 1-3)                                        Gruppe ";
constexpr std::size_t kAmountHeadingWidth = 9;
static_assert(kColumnHeadings.size() + kAmountHeadingWidth == 1 + kRuleLength);  // as wide as ListRule
constexpr std::string_view kAmountWord = "-Betrag";
// A currency of three characters leaves no room for the whole word.
constexpr std::string_view kShortAmountWord = "-Betr.";
static_assert(environment::kMaxCurrencyLength + kShortAmountWord.size() <= kAmountHeadingWidth);
static_assert(kMarksColumn - 1 + kMarksHeading.size() < kColumnHeadings.find("Gruppe"));

// text with blanks up to width, cut to width.
void AppendFitted(std::string& out, std::string_view text, std::size_t width) {
  out.append(text.substr(0, width));
  if (text.size() < width) out.append(width - text.size(), ' ');
}

std::string Fitted(std::string_view text, std::size_t width) {
  std::string fitted;
  AppendFitted(fitted, text, width);
  return fitted;
}

std::string AmountHeading(std::string_view currency) {
  std::string heading = std::string(currency) + std::string(kAmountWord);
  if (heading.size() > kAmountHeadingWidth) heading = std::string(currency) + std::string(kShortAmountWord);
  return console::PadLeft(heading, kAmountHeadingWidth);
}

// The slot's marks as the list shows them, in lines of the column's width:
// the codes of confirmed marks, "keine" for no allergens, each line of an
// unconfirmed entry after a question mark; nothing for a slot without an
// entry.
std::vector<std::string> ListedMarks(const store::MarkTable& marks, int slot) {
  const store::ItemMarks& item = marks.items[slot];
  if (item.state == store::ItemMarks::State::kNone) return {};
  std::vector<std::string> entries;
  if (item.noAllergens && item.allergens == 0) entries.emplace_back(kNoAllergens);
  const std::string codes = store::MarkCodes(marks, item);
  for (std::size_t start = 0; start < codes.size();) {
    const std::size_t end = std::min(codes.find(',', start), codes.size());
    entries.push_back(codes.substr(start, end - start));
    start = end + 1;
  }
  const std::string_view sign = item.state == store::ItemMarks::State::kUnconfirmed ? kUnconfirmedSign : "";
  std::vector<std::string> lines = WrapEntries(entries, ",", kMarksWidth - sign.size());
  for (std::string& line : lines) line.insert(0, sign);
  return lines;
}

// The item's first line: number, text, group and price. The columns before
// the price are built in one buffer and appended at once, as a list has a
// line like it for every item; a number wider than its column widens it,
// as every right-aligned field does, and moves the rest to the right. The
// marks' first line stands in its column.
void AppendItemLine(std::string& out, const store::ItemEntry& item, std::string_view marks) {
  static_assert(decltype(item.text1)::kCapacity <= kItemTextWidth);
  static_assert(std::numeric_limits<decltype(item.group)>::digits10 + 1 <= kGroupWidth);
  std::array<char, kWiderNumberDigits + kColumnsBeforePrice> columns;
  columns.fill(' ');
  char* const numberColumns = columns.data() + kWiderNumberDigits;
  const char* const start =
      std::min<const char*>(base::WriteFixedDigits(numberColumns + kNumberWidth, false, item.number, 0), numberColumns);
  const std::string_view text = item.text1.View();
  std::copy(text.begin(), text.end(), numberColumns + kNumberWidth + kTextGap);
  std::copy(marks.begin(), marks.begin() + std::min(marks.size(), kMarksWidth), numberColumns + kMarksColumn - 1);
  base::WriteFixedDigits(columns.end(), false, item.group, 0);
  out.append(start, static_cast<std::size_t>(columns.end() - start));
  if (item.price != 0.0) console::AppendFixedAligned(out, item.price, kPriceDecimals, kPriceWidth);
}

// The slot of each item number 1..999 at that number, 0 where no item has
// it; built in one pass over the slots. A number above 999 from a damaged
// file has no place and is left out.
using NumberIndex = std::array<int, store::kItemSlots + 1>;

NumberIndex SortByNumber(const store::Tables& tables) {
  NumberIndex index{};
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    const std::uint16_t number = tables.items[slot].number;
    if (number != 0 && number < index.size()) index[number] = slot;
  }
  return index;
}

// The first line of a list page up to its page number.
std::string PageTitle(screen_base::ProgramContext& context, std::uint8_t group) {
  std::string title = " Stammdatenliste ";
  if (group == kAllGroups) {
    title += "aller Speisen/Getränke                              Seite: "_cp;
  } else {
    const auto& groups = context.tables().groups;
    const std::string_view name = groups.Contains(group) ? groups[group].View() : std::string_view();
    title += "- Gruppe: " + Fitted(name, kGroupNameWidth) + "        Seite: ";
  }
  return title;
}

std::string ColumnHeadings(std::string_view currency, bool withMarks) {
  std::string headings(kColumnHeadings);
  if (withMarks) headings.replace(kMarksColumn - 1, kMarksHeading.size(), kMarksHeading);
  return headings + AmountHeading(currency);
}

// The header's lines after the first, with their line ends and that of the
// first line.
std::string BelowPageTitle(screen_base::ProgramContext& context, bool withMarks) {
  std::string lines(kLineEnd);
  for (const std::string& line : {ListDateLine(context.tables().today), ListRule(),
                                  ColumnHeadings(context.currency, withMarks), ListRule(), std::string()}) {
    lines += line;
    lines += kLineEnd;
  }
  return lines;
}

// The pages of an item list: printLine is the line on which the next item
// begins. The pages' headers differ in their numbers alone: they are built
// once.
class ItemListPages {
 public:
  ItemListPages(screen_base::ProgramContext& context, std::uint8_t group)
      : program_(context),
        group_(group),
        linesPerPage_(context.tables().settings[Setting::listLinesPerPage]),
        printLine_(linesPerPage_ + 1),
        withMarks_(store::MarksInUse(context.tables().marks)),
        title_(PageTitle(context, group)),
        belowTitle_(BelowPageTitle(context, withMarks_)) {}

  // False when the user has abandoned the list at the printer error dialog.
  bool Print(int slot) {
    if (!PrinterReady(program_)) return false;
    const store::ItemEntry& item = program_.tables().items[slot];
    if (group_ != kAllGroups && item.group != group_) return true;
    if (printLine_ > linesPerPage_ && !BeginPage()) return false;
    WriteItem(slot, item);
    return true;
  }

 private:
  bool BeginPage() {
    if (pageNumber_ > 0) {
      EndListPage(program_);
      WaitForPageTaken(program_);
    }
    if (!PrinterReady(program_)) return false;
    lines_ = title_;
    console::AppendRightAligned(lines_, ++pageNumber_, 3);
    lines_ += belowTitle_;
    WriteText(program_, lines_);
    printLine_ = kHeaderLines + 1;
    return true;
  }

  // The item's lines in one write: a list has hundreds of them.
  void WriteItem(int slot, const store::ItemEntry& item) {
    const std::vector<std::string> marks =
        withMarks_ ? ListedMarks(program_.tables().marks, slot) : std::vector<std::string>();
    lines_.clear();
    AppendItemLine(lines_, item, marks.empty() ? std::string_view() : std::string_view(marks.front()));
    lines_ += kLineEnd;
    program_.data.SeekItemText(slot);
    program_.data.ReadItemText();
    const store::ItemText& texts = program_.tables().itemTextBuffer;
    for (const auto* line : {&texts.text2, &texts.text3}) {
      if (line->Empty()) continue;
      lines_ += kFurtherLineIndent;
      lines_ += line->View();
      lines_ += kLineEnd;
      ++printLine_;
    }
    for (std::size_t more = 1; more < marks.size(); ++more) {
      lines_.append(kMarksColumn - 1, ' ');
      lines_ += marks[more];
      lines_ += kLineEnd;
      ++printLine_;
    }
    lines_ += kLineEnd;
    WriteText(program_, lines_);
    printLine_ += 2;
  }

  screen_base::ProgramContext& program_;
  std::string lines_;
  std::uint8_t group_;
  int linesPerPage_;
  int printLine_;
  int pageNumber_ = 0;
  bool withMarks_;
  std::string title_;
  std::string belowTitle_;
};

}  // namespace

void ListPrintMenu(screen_base::ProgramContext& context) {
  for (;;) {
    DrawListPrintMenu(context);
    context.lastKey = context.ReadKey();
    if (context.lastKey == console::kF5) PrintGroupList(context);
    if (context.lastKey == console::kF2) PrintItemList(context, kAllGroups);
    if (context.lastKey == console::kF3) PrintChosenGroup(context);
    if (context.lastKey == console::kEnter || context.lastKey == console::kEscape) return;
  }
}

void PrintItemList(screen_base::ProgramContext& context, std::uint8_t group) {
  const std::string title = group == kAllGroups ? "Speisenliste" : "Speisenliste Gruppe " + std::to_string(group);
  RunPrintout(context, title, [&] {
    const store::DataStore::RecordsInMemory inMemory(context.data);  // the list reads every item's record
    Show(context, kSortingMessage);
    const NumberIndex index = SortByNumber(context.tables());
    if (!PrinterReady(context)) return;
    Show(context, kItemListPrintingMessage);
    ItemListPages pages(context, group);
    for (const int slot : index) {
      if (slot != 0 && !pages.Print(slot)) return;  // abandoned: the page stays in the printer
    }
    EndListPage(context);
  });
}

void PrintGroupList(screen_base::ProgramContext& context) {
  RunPrintout(context, "Warengruppenliste", [&] {
    if (!PrinterReady(context)) return;
    Show(context, kGroupListPrintingMessage);
    SendControl(context, store::PrinterFunction::Bold, true);
    WriteListLine(context, " Stammdatenliste Warengruppen");
    SendControl(context, store::PrinterFunction::Bold, false);
    WriteListLine(context, ListDateLine(context.tables().today));
    WriteListLine(context, ListRule());
    WriteListLine(context, "      Nummer    Text");
    WriteListLine(context, ListRule());
    WriteLineEnd(context);
    const auto& groups = context.tables().groups;
    for (int group = groups.kFirst; group <= groups.kLast; ++group) {
      WriteListLine(context, "        " + console::RightAligned(group, 2) + "      " + groups[group].Str());
    }
    EndListPage(context);
  });
}

}  // namespace printouts
