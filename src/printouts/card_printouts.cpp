#include "printouts/card_printouts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/field_editors.h"
#include "console/screen_cells.h"
#include "console/screen_size.h"
#include "console/text_format.h"
#include "environment/currency_setting.h"
#include "printouts/printer_channel.h"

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

std::string FurtherLine(std::string_view line) {
  std::string text(line);
  text.append(kFurtherLinePadding, ' ');
  text.resize(std::min(text.size(), kFurtherLineWidth));
  return text;
}

// The non-empty second and third lines of the item in the slot.
std::vector<std::string> ReadFurtherLines(screen_base::ProgramContext& context, int slot) {
  context.data.SeekItemText(slot);
  context.data.ReadItemText();
  const store::ItemText& texts = context.tables().itemTextBuffer;
  std::vector<std::string> lines;
  for (const auto* line : {&texts.text2, &texts.text3}) {
    if (!line->Empty()) lines.push_back(FurtherLine(line->View()));
  }
  return lines;
}

// The item slots of the entries in order. A record from a damaged file may
// claim more than 30 entries or name no slot of the item table; such
// entries are left out.
std::vector<int> EntrySlots(const store::CardContent& content) {
  const int count = std::min<int>(content.entryCount, store::kCardEntries);
  std::vector<int> slots;
  for (int entry = 1; entry <= count; ++entry) {
    const int slot = content.itemSlot[entry];
    if (decltype(store::Tables::items)::Contains(slot)) slots.push_back(slot);
  }
  return slots;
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

void WriteDailyFurtherLine(screen_base::ProgramContext& context, const std::string& margin, const std::string& line) {
  WriteText(context, margin);
  SendCharSpacingOn(context, context.tables().settings[Setting::dailySpacingLines2And3]);
  if (IsOn(context, Setting::dailyCondensedLines2And3)) {
    SendControl(context, PrinterFunction::Condensed, true);
    WriteText(context, line);
    SendControl(context, PrinterFunction::Condensed, false);
  } else {
    WriteText(context, line);
  }
  SendControl(context, PrinterFunction::CharSpacing, false);
  WriteLineEnd(context);
}

void WriteDailyEntry(screen_base::ProgramContext& context, const std::string& margin, int slot, bool spread) {
  const store::ItemEntry& item = context.tables().items[slot];
  WriteText(context, margin);
  WriteItemLineText(context, item);
  if (item.price != 0.0) {
    WriteText(context,
              console::PadRight(" " + context.currency, kDailyPriceLeadWidth) + Price(item.price, kDailyPriceWidth));
  }
  WriteLineEnd(context);
  const std::vector<std::string> furtherLines = ReadFurtherLines(context, slot);
  const bool bold = IsOn(context, Setting::dailyBoldLines2And3);
  // Bold is on from the heading to the end, so both switchings are on.
  if (bold) SendControl(context, PrinterFunction::Bold, true);
  for (const std::string& line : furtherLines) WriteDailyFurtherLine(context, margin, line);
  if (bold) SendControl(context, PrinterFunction::Bold, true);
  WriteLineEnds(context, spread ? 2 : 1);
}

// Pre: the printer is ready.
void SendDailyCard(screen_base::ProgramContext& context, bool withDate) {
  store::Tables& tables = context.tables();
  const store::CardHeader& card = tables.cards[0];
  const int freeLines = int{card.lineCapacity} - int{card.linesUsed};
  const bool spread = freeLines >= int{tables.cardContentBuffer.entryCount};
  const std::string margin(tables.settings[Setting::leftMarginSpaces], ' ');
  WriteLineEnds(context, tables.settings[Setting::dailyTopBlankLines]);
  WriteDailyHeading(context, margin, withDate);
  for (const int slot : EntrySlots(tables.cardContentBuffer)) WriteDailyEntry(context, margin, slot, spread);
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

  void WriteFirstLine(const store::ItemEntry& item) {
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
    EndLines(1);
  }

  void WriteFurtherLine(const std::string& line) {
    WriteText(context, margin);
    if (IsOn(context, Setting::cardCondensedLines2And3)) SendControl(context, PrinterFunction::Condensed, true);
    WriteText(context, line);
    SendControl(context, PrinterFunction::Condensed, false);
    EndLines(1);
  }

  void WriteEntry(int slot) {
    WriteFirstLine(context.tables().items[slot]);
    const std::vector<std::string> furtherLines = ReadFurtherLines(context, slot);
    const bool bold = IsOn(context, Setting::cardBoldLines2And3);
    if (bold) SendControl(context, PrinterFunction::Bold, true);
    for (const std::string& line : furtherLines) WriteFurtherLine(line);
    if (bold) SendControl(context, PrinterFunction::Bold, false);
  }

  // Each card from its own start line; a card that begins above the line
  // reached follows right on.
  void WriteCard(int card) {
    const store::CardHeader& header = context.tables().cards[card];
    if (header.startLine > printLine) EndLines(header.startLine - printLine);
    if (header.printHeading) WriteHeading(header.title);
    context.data.SeekCardContent(card);
    context.data.ReadCardContent();
    const std::vector<int> slots = EntrySlots(context.tables().cardContentBuffer);
    for (std::size_t entry = 0; entry < slots.size(); ++entry) {
      if (entry > 0) EndLines(1);  // an empty line between entries, none after the last
      WriteEntry(slots[entry]);
    }
  }
};

// Pre: the printer is ready.
void SendCardPage(screen_base::ProgramContext& context, std::uint8_t page) {
  CardPageWriter writer{context,
                        std::string(kMenuCardIndent + context.tables().settings[Setting::leftMarginSpaces], ' ')};
  SendControl(context, PrinterFunction::Italic, true);
  for (int card = kFirstMenuCard; card <= kLastMenuCard; ++card) {
    if (context.tables().cards[card].page == page) writer.WriteCard(card);
  }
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
  const std::string title =
      withDate ? "Tageskarte " + PrintDate(context.tables().dailyCardPrintDate) : std::string("Tageskarte");
  RunPrintout(context, title, [&] {
    if (!PrinterReady(context)) return;
    SendDailyCard(context, withDate);
  });
}

void PrintCardPage(screen_base::ProgramContext& context, std::uint8_t page) {
  RunPrintout(context, "Speisekarte Seite " + std::to_string(page), [&] {
    const store::DataStore::RecordsInMemory inMemory(context.data);  // a page reads the records of up to 99 cards
    if (!PrinterReady(context)) return;
    SendCardPage(context, page);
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
