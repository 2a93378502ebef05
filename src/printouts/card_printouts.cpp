#include "printouts/card_printouts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/error_box.h"
#include "console/field_editors.h"
#include "console/keys.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"
#include "environment/currency_setting.h"
#include "printouts/entry_wrapping.h"
#include "printouts/printer_channel.h"
#include "store/item_marks.h"

namespace printouts {

namespace {

using store::PrinterFunction;
using store::Setting;

constexpr std::string_view kDotLeader = " .....................................";
static_assert(kDotLeader.size() == 38);
// A priced item's text and dots: the prices of such items line up.
constexpr std::size_t kPricedTextWidth = 40;
// An item whose first line begins with this word stands for an empty line.
constexpr std::string_view kBlankLineWord = "Leerzeile";
constexpr std::size_t kFurtherLinePadding = 38;
constexpr std::size_t kFurtherLineWidth = 65;
constexpr int kFirstUnderlinedNumber = 980;
constexpr int kLastItemNumber = 999;
constexpr int kPriceDecimals = 2;

constexpr std::size_t kRuleWidth = 51;  // the width of a priced item line
constexpr int kDailyPriceWidth = 6;
// Between the dots and the price: the currency after one blank, " DM  ".
constexpr std::size_t kDailyPriceLeadWidth = 5;
static_assert(1 + environment::kMaxCurrencyLength <= kDailyPriceLeadWidth);

constexpr std::size_t kMenuCardIndent = 7;
constexpr std::size_t kHeadingCentre = 30;  // the double-width title centred on this column
constexpr std::uint8_t kMenuCardSpacing = 2;
constexpr int kMenuPriceWidth = 8;
// Between the dots and the price: the currency ending where the column
// ends, "   DM", at least one blank after the dots.
constexpr std::size_t kMenuPriceLeadWidth = 5;
static_assert(environment::kMaxCurrencyLength < kMenuPriceLeadWidth);
using store::kFirstMenuCard;
using store::kLastMenuCard;

constexpr int kPromptColumn = 4;
constexpr int kPromptRow = console::kPromptRow;
constexpr std::size_t kPromptWidth = 74;
constexpr int kPageFieldColumn = 38;
constexpr int kPageFieldDigits = 2;

// The notice of a legend too long for its card, over the calling screen's
// prompt row.
constexpr int kNoticeColumn = 3;
constexpr std::size_t kNoticeWidth = 76;
// Between two explanations of the legend: "A Gluten, C Ei".
constexpr std::string_view kLegendSeparator = ", ";

bool IsOn(screen_base::ProgramContext& context, Setting setting) { return context.tables().settings[setting] == 1; }

void WriteLineEnds(screen_base::ProgramContext& context, int count) {
  for (int i = 0; i < count; ++i) WriteLineEnd(context);
}

// The spacing amount travels in the table: byte 3 of the on-sequence.
void SendCharSpacingOn(screen_base::ProgramContext& context, std::uint8_t spacing) {
  context.tables().printer.Row(PrinterFunction::CharSpacing)[2] = spacing;
  SendControl(context, PrinterFunction::CharSpacing, true);
}

// The first line of an item as both printouts write it, without the
// underline.
std::string ItemLineText(const store::ItemEntry& item) {
  std::string text = item.text1.Str();
  if (item.price != 0.0) {
    text += kDotLeader;
    text.resize(std::min(text.size(), kPricedTextWidth));
  }
  if (text.starts_with(kBlankLineWord)) return " ";
  return text;
}

// The first line's text, underlined for the numbers kept for that.
void WriteItemLineText(screen_base::ProgramContext& context, const store::ItemEntry& item) {
  const bool underlined = item.number >= kFirstUnderlinedNumber && item.number <= kLastItemNumber;
  if (underlined) SendControl(context, PrinterFunction::Underline, true);
  WriteText(context, ItemLineText(item));
  if (underlined) SendControl(context, PrinterFunction::Underline, false);
}

// A line after an item's first as printed: padded with blanks to its
// width, but where the item's codes follow it, as it stands.
struct FurtherLine {
  std::string text;
  std::string codes;
};

// An entry's item beyond its first line: the non-empty second and third
// lines, and the codes of its confirmed marks, which follow its last line.
struct Dish {
  std::vector<FurtherLine> furtherLines;
  std::string firstLineCodes;
};

Dish ReadDish(screen_base::ProgramContext& context, int slot) {
  context.data.SeekItemText(slot);
  context.data.ReadItemText();
  const store::ItemText& texts = context.tables().itemTextBuffer;
  Dish dish;
  for (const auto* line : {&texts.text2, &texts.text3}) {
    if (!line->Empty()) dish.furtherLines.push_back({line->Str(), {}});
  }
  std::string& lastLineCodes = dish.furtherLines.empty() ? dish.firstLineCodes : dish.furtherLines.back().codes;
  lastLineCodes = store::ConfirmedMarkCodes(context.tables().marks, slot);
  for (FurtherLine& line : dish.furtherLines) {
    if (!line.codes.empty()) continue;
    line.text.append(kFurtherLinePadding, ' ');
    line.text.resize(std::min(line.text.size(), kFurtherLineWidth));
  }
  return dish;
}

// After a line's text: one blank and the codes in condensed type, the
// smallest the printer has; nothing without codes. condensed: whether the
// line is condensed already. Returns whether condensed type is on
// afterwards, for the caller to switch it off.
bool WriteCodes(screen_base::ProgramContext& context, std::string_view codes, bool condensed) {
  if (codes.empty()) return condensed;
  if (!condensed) SendControl(context, PrinterFunction::Condensed, true);
  WriteText(context, " " + std::string(codes));
  return true;
}

// A legend's line after the margin, in condensed type, without its line
// end.
void WriteLegendLine(screen_base::ProgramContext& context, const std::string& margin, const std::string& line) {
  WriteText(context, margin);
  SendControl(context, PrinterFunction::Condensed, true);
  WriteText(context, line);
  SendControl(context, PrinterFunction::Condensed, false);
}

// A card as it is printed: the slots of its entries and the lines of its
// legend, which follow them: the codes its dishes' confirmed marks use,
// explained ("A Gluten, C Ei, G Milch, 2 mit Konservierungsstoff").
struct PrintedCard {
  int card = 0;
  std::vector<int> slots;
  std::vector<std::string> legend;
};

PrintedCard CardToPrint(const store::MarkTable& marks, int card, const store::CardContent& content) {
  PrintedCard printed{card, store::EntrySlots(content), {}};
  printed.legend = WrapEntries(store::MarkLegend(marks, printed.slots), kLegendSeparator, kFurtherLineWidth);
  return printed;
}

// Pre: nothing of the printout has been sent. A legend longer than the
// card's free lines (a signed count): the notice over row 23, a beep and a
// key; ESC gives the printout up (false), any other key keeps the legend's
// first lines, as many as are free.
bool FitLegend(screen_base::ProgramContext& context, std::string_view cardName, int freeLines,
               std::vector<std::string>& legend) {
  const int needed = static_cast<int>(legend.size());
  if (legend.empty() || needed <= freeLines) return true;
  const int kept = std::max(freeLines, 0);
  console::CoveredArea covered(context.cells, context.console(), 1, console::kScreenColumns, kPromptRow, kPromptRow);
  std::string notice = std::string(cardName) + ": Legende " + std::to_string(needed) + " Zeilen, frei " +
                       std::to_string(kept) + ". Taste: drucken, ESC: nicht drucken";
  notice.resize(kNoticeWidth, ' ');
  console::WriteAt(context.console(), kNoticeColumn, kPromptRow, notice);
  console::Beep(context.machine);
  const bool print = context.ReadKey() != console::kEscape;
  covered.Restore();
  legend.resize(static_cast<std::size_t>(kept));
  return print;
}

std::string Price(double price, int width) { return console::FixedAligned(price, kPriceDecimals, width); }

// The print date as the heading gives it: "4.1.2027".
std::string PrintDate(const pc::DosDate& date) {
  return std::to_string(date.day) + "." + std::to_string(date.month) + "." + std::to_string(date.year);
}

// ---- the daily card ----

void WriteDailyHeading(screen_base::ProgramContext& context, const std::string& margin, bool withDate) {
  SendControl(context, PrinterFunction::DoubleWidth, true);
  SendControl(context, PrinterFunction::Bold, true);
  SendControl(context, PrinterFunction::Italic, true);
  WriteText(context, margin);
  WriteText(context, withDate ? "  TAGESKARTE" : "      TAGESKARTE");
  SendControl(context, PrinterFunction::DoubleWidth, false);
  if (withDate) WriteText(context, "  vom " + PrintDate(context.tables().dailyCardPrintDate));
  WriteLineEnd(context);
  SendControl(context, PrinterFunction::DoubleWidth, true);
  WriteLineEnd(context);
  WriteText(context, margin);
  WriteText(context, " Wir empfehlen heute:");
  SendControl(context, PrinterFunction::Italic, false);
  SendControl(context, PrinterFunction::DoubleWidth, false);
  WriteLineEnds(context, 2);
  WriteText(context, margin);
  WriteText(context, std::string(kRuleWidth, '-'));
  WriteLineEnds(context, 3);
}

void WriteDailyFurtherLine(screen_base::ProgramContext& context, const std::string& margin, const FurtherLine& line) {
  WriteText(context, margin);
  SendCharSpacingOn(context, context.tables().settings[Setting::dailySpacingLines2And3]);
  const bool condensed = IsOn(context, Setting::dailyCondensedLines2And3);
  if (condensed) SendControl(context, PrinterFunction::Condensed, true);
  WriteText(context, line.text);
  if (WriteCodes(context, line.codes, condensed)) SendControl(context, PrinterFunction::Condensed, false);
  SendControl(context, PrinterFunction::CharSpacing, false);
  WriteLineEnd(context);
}

void WriteDailyEntry(screen_base::ProgramContext& context, const std::string& margin, int slot, bool spread) {
  const store::ItemEntry& item = context.tables().items[slot];
  const Dish dish = ReadDish(context, slot);
  WriteText(context, margin);
  WriteItemLineText(context, item);
  if (item.price != 0.0) {
    WriteText(context,
              console::PadRight(" " + context.currency, kDailyPriceLeadWidth) + Price(item.price, kDailyPriceWidth));
  }
  if (WriteCodes(context, dish.firstLineCodes, false)) SendControl(context, PrinterFunction::Condensed, false);
  WriteLineEnd(context);
  const bool bold = IsOn(context, Setting::dailyBoldLines2And3);
  // Bold is on from the heading to the end, so both switchings are on.
  if (bold) SendControl(context, PrinterFunction::Bold, true);
  for (const FurtherLine& line : dish.furtherLines) WriteDailyFurtherLine(context, margin, line);
  if (bold) SendControl(context, PrinterFunction::Bold, true);
  WriteLineEnds(context, spread ? 2 : 1);
}

int FreeLines(const store::CardHeader& card) { return int{card.lineCapacity} - int{card.linesUsed}; }

// Pre: the printer is ready. The legend's lines are taken from the free
// lines before the spacing is decided.
void SendDailyCard(screen_base::ProgramContext& context, const PrintedCard& daily, bool withDate) {
  store::Tables& tables = context.tables();
  const int freeLines = FreeLines(tables.cards[0]) - static_cast<int>(daily.legend.size());
  const bool spread = freeLines >= int{tables.cardContentBuffer.entryCount};
  const std::string margin(tables.settings[Setting::leftMarginSpaces], ' ');
  WriteLineEnds(context, tables.settings[Setting::dailyTopBlankLines]);
  WriteDailyHeading(context, margin, withDate);
  for (const int slot : daily.slots) WriteDailyEntry(context, margin, slot, spread);
  for (const std::string& line : daily.legend) {
    WriteLegendLine(context, margin, line);
    WriteLineEnd(context);
  }
  SendControl(context, PrinterFunction::Bold, false);
  SendControl(context, PrinterFunction::FormFeed, true);
}

// ---- the card page ----

// printLine counts the lines sent on the page, as an 8-bit value.
struct CardPageWriter {
  screen_base::ProgramContext& context;
  std::string margin;
  std::uint8_t printLine = 1;

  void EndLines(int count) {
    WriteLineEnds(context, count);
    printLine = static_cast<std::uint8_t>(printLine + count);
  }

  void WriteHeading(const store::ShortText<30>& title) {
    WriteText(context, std::string(kHeadingCentre - title.Length(), ' ') + margin);
    SendControl(context, PrinterFunction::Bold, true);
    SendControl(context, PrinterFunction::DoubleWidth, true);
    WriteText(context, title.View());
    SendControl(context, PrinterFunction::DoubleWidth, false);
    SendControl(context, PrinterFunction::Bold, false);
    EndLines(2);
  }

  void WriteFirstLine(const store::ItemEntry& item, std::string_view codes) {
    WriteText(context, margin);
    SendCharSpacingOn(context, kMenuCardSpacing);
    SendControl(context, PrinterFunction::Bold, true);
    WriteItemLineText(context, item);
    SendControl(context, PrinterFunction::Bold, false);
    SendControl(context, PrinterFunction::CharSpacing, false);
    if (item.price != 0.0) {
      WriteText(context, console::PadLeft(context.currency, kMenuPriceLeadWidth));
      SendControl(context, PrinterFunction::Bold, true);
      WriteText(context, Price(item.price, kMenuPriceWidth));
    }
    SendControl(context, PrinterFunction::Bold, false);
    if (WriteCodes(context, codes, false)) SendControl(context, PrinterFunction::Condensed, false);
    EndLines(1);
  }

  void WriteFurtherLine(const FurtherLine& line) {
    WriteText(context, margin);
    const bool condensed = IsOn(context, Setting::cardCondensedLines2And3);
    if (condensed) SendControl(context, PrinterFunction::Condensed, true);
    WriteText(context, line.text);
    WriteCodes(context, line.codes, condensed);
    SendControl(context, PrinterFunction::Condensed, false);
    EndLines(1);
  }

  void WriteEntry(int slot) {
    const Dish dish = ReadDish(context, slot);
    WriteFirstLine(context.tables().items[slot], dish.firstLineCodes);
    const bool bold = IsOn(context, Setting::cardBoldLines2And3);
    if (bold) SendControl(context, PrinterFunction::Bold, true);
    for (const FurtherLine& line : dish.furtherLines) WriteFurtherLine(line);
    if (bold) SendControl(context, PrinterFunction::Bold, false);
  }

  // After an empty line: the line the card's account keeps after its last
  // entry.
  void WriteLegend(const std::vector<std::string>& legend) {
    if (legend.empty()) return;
    EndLines(1);
    for (const std::string& line : legend) {
      WriteLegendLine(context, margin, line);
      EndLines(1);
    }
  }

  // Each card from its own start line; a card that begins above the line
  // reached follows right on.
  void WriteCard(const PrintedCard& card) {
    const store::CardHeader& header = context.tables().cards[card.card];
    if (header.startLine > printLine) EndLines(header.startLine - printLine);
    if (header.printHeading) WriteHeading(header.title);
    for (std::size_t entry = 0; entry < card.slots.size(); ++entry) {
      if (entry > 0) EndLines(1);  // an empty line between entries, none after the last
      WriteEntry(card.slots[entry]);
    }
    WriteLegend(card.legend);
  }
};

// Every card of the page in number order, each card's content read into
// cardContentBuffer.
std::vector<PrintedCard> ReadCardPage(screen_base::ProgramContext& context, std::uint8_t page) {
  std::vector<PrintedCard> cards;
  for (int card = kFirstMenuCard; card <= kLastMenuCard; ++card) {
    if (context.tables().cards[card].page != page) continue;
    context.data.SeekCardContent(card);
    context.data.ReadCardContent();
    cards.push_back(CardToPrint(context.tables().marks, card, context.tables().cardContentBuffer));
  }
  return cards;
}

// Pre: the printer is ready.
void SendCardPage(screen_base::ProgramContext& context, const std::vector<PrintedCard>& cards) {
  CardPageWriter writer{context,
                        std::string(kMenuCardIndent + context.tables().settings[Setting::leftMarginSpaces], ' ')};
  SendControl(context, PrinterFunction::Italic, true);
  for (const PrintedCard& card : cards) writer.WriteCard(card);
  SendControl(context, PrinterFunction::Italic, false);
  SendControl(context, PrinterFunction::FormFeed, true);
}

bool SomeCardOnPage(screen_base::ProgramContext& context, std::uint8_t page) {
  const auto& cards = context.tables().cards;
  for (int card = kFirstMenuCard; card <= kLastMenuCard; ++card) {
    if (cards[card].page == page) return true;
  }
  return false;
}

}  // namespace

void PrintDailyCard(screen_base::ProgramContext& context, bool withDate) {
  store::Tables& tables = context.tables();
  PrintedCard daily = CardToPrint(tables.marks, 0, tables.cardContentBuffer);
  if (!FitLegend(context, "Tageskarte", FreeLines(tables.cards[0]), daily.legend)) return;
  const std::string title = withDate ? "Tageskarte " + PrintDate(tables.dailyCardPrintDate) : std::string("Tageskarte");
  RunPrintout(context, title, [&] {
    if (!PrinterReady(context)) return;
    SendDailyCard(context, daily, withDate);
  });
}

void PrintCardPage(screen_base::ProgramContext& context, std::uint8_t page) {
  const store::DataStore::RecordsInMemory inMemory(context.data);  // a page reads the records of up to 99 cards
  std::vector<PrintedCard> cards = ReadCardPage(context, page);
  for (PrintedCard& card : cards) {
    const int freeLines = FreeLines(context.tables().cards[card.card]);
    if (!FitLegend(context, "Karte " + std::to_string(card.card), freeLines, card.legend)) return;
  }
  RunPrintout(context, "Speisekarte Seite " + std::to_string(page), [&] {
    if (!PrinterReady(context)) return;
    SendCardPage(context, cards);
  });
}

void ChooseCardPage(screen_base::ProgramContext& context) {
  console::WriteAt(context.console(), kPromptColumn, kPromptRow,
                   console::PadRight("Welche Seite wollen Sie drucken ?", kPromptWidth));
  std::uint8_t page = 0;
  console::EditByteField(context.machine, kPageFieldColumn, kPromptRow, kPageFieldDigits, "", page);
  if (page == 0) return;
  if (SomeCardOnPage(context, page)) {
    PrintCardPage(context, page);
  } else {
    console::Beep(context.machine);
  }
}

}  // namespace printouts
