/*
 * Converts the prices of a data set from DM to euro, after one question in a box. The path is
 * strict: refuse a data set that is not in DM, ask, save the current state, copy the files aside,
 * and only then change the tables in memory, save again and log the change. Leaving at any step
 * before the conversion keeps every price as it was. The tables and the currency live in the
 * shared program context, which all steps read or alter.
 */
#include "prices/euro_changeover.h"

#include <array>
#include <optional>
#include <string>

#include "base/cp437.h"
#include "base/decimal_text.h"
#include "console/keys.h"
#include "console/menu_box.h"
#include "prices/euro_conversion.h"
#include "screen_base/data_saving.h"
#include "screen_base/main_menu_drawing.h"
#include "screen_base/save_failure_dialog.h"
#include "store/change_log.h"
#include "store/kept_data_set.h"
#include "store/run_time_error.h"

namespace prices {

namespace {

using base::operator""_cp;

constexpr console::MenuBox kBox{.leftColumn = 21, .topRow = 11, .width = 50, .blankBefore = true};
constexpr int kTextColumn = 24;
constexpr std::size_t kTextWidth = kBox.RightColumn() - kTextColumn;
// The ninth row of the box, 11 + 8 = 19; it must move along when DrawBox gains or loses a row
// above the prompt.
constexpr int kPromptRow = 19;
constexpr std::string_view kTitle = "U M S T E L L U N G   D M  ->  E U R O"_cp;
constexpr std::string_view kQuestion = "Alle Preise umrechnen (J/N) ?"_cp;
constexpr std::string_view kAnyKey = "weiter mit beliebiger Taste"_cp;

// The four rows of text between the title and the prompt.
using BoxLines = std::array<std::string, 4>;

// Cuts the text to the room inside the frame, since item names, file names and error causes can be
// longer than a row.
std::string Row(std::string_view text) { return kBox.Text(kTextColumn, text.substr(0, kTextWidth)); }

// The box with its lines and the prompt, the cursor after the prompt.
void DrawBox(screen_base::ProgramContext& context, const BoxLines& lines, std::string_view prompt) {
  kBox.Draw(context.console(), {
                                   kBox.Top(),
                                   kBox.Centred(kTitle),
                                   kBox.Separator(),
                                   Row(lines[0]),
                                   Row(lines[1]),
                                   Row(lines[2]),
                                   Row(lines[3]),
                                   kBox.Empty(),
                                   Row(prompt),
                                   kBox.Bottom(),
                               });
  // One blank is left after the prompt: the 29 characters of kQuestion fill columns 24 to 52, and
  // the cursor stands in 54.
  context.console().GotoXY(kTextColumn + static_cast<int>(prompt.size()) + 1, kPromptRow);
}

void ShowAndWait(screen_base::ProgramContext& context, const BoxLines& lines) {
  DrawBox(context, lines, kAnyKey);
  context.ReadKey();
}

std::string PriceText(double price, std::string_view currency) {
  return base::FixedDecimal(price, 2) + " " + std::string(currency);
}

// The items whose price the changeover converts: every item with a price
// other than 0.
int ConvertedCount(const store::Tables& tables) {
  int count = 0;
  // Entries with number 0 do not count as items. FirstConverted uses the same test, so the offer
  // has an example exactly when this count is not 0.
  for (const store::ItemEntry& item : tables.items) count += item.number != 0 && item.price != 0.0 ? 1 : 0;
  return count;
}

std::optional<store::ItemEntry> FirstConverted(const store::Tables& tables) {
  for (const store::ItemEntry& item : tables.items) {
    if (item.number != 0 && item.price != 0.0) return item;
  }
  return std::nullopt;
}

// Only reads the tables: the example price is converted for display, with the same function that
// ConvertPrices applies later. Without a price to convert, the third line stays "keiner" and the
// fourth empty.
BoxLines Offer(const store::Tables& tables) {
  BoxLines lines = {"Kurs:      1 EUR = " + std::string(kRateText) + " DM",
                    "Preise:    " + std::to_string(ConvertedCount(tables)) + " werden umgerechnet", "Beispiel:  keiner",
                    ""};
  if (const std::optional<store::ItemEntry> example = FirstConverted(tables)) {
    lines[2] = "Beispiel:  " + example->text1.Str();
    lines[3] = "           " + PriceText(example->price, kMarkCurrency) + "  ->  " +
               PriceText(EuroPriceOfMarkPrice(example->price), kEuroCurrency);
  }
  return lines;
}

bool AskOnce(screen_base::ProgramContext& context, const store::Tables& tables) {
  DrawBox(context, Offer(tables), kQuestion);
  const console::KeyCode answer = context.ReadKey();
  // Any key other than j or J declines; the question is not repeated.
  return answer == 'j' || answer == 'J';
}

// The data set's files as they were, or nothing when they could not be
// copied: then the cause is shown and nothing is converted.
std::optional<std::string> KeepDataSet(screen_base::ProgramContext& context) {
  // Only store::RunTimeError becomes a message and an empty result; any other exception passes
  // through to the caller, still before a price has changed.
  try {
    return store::KeepDataSetCopy(context.data, kKeptFolderPrefix);
  } catch (const store::RunTimeError& failure) {
    ShowAndWait(context, {std::string("Die bisherigen Daten lassen sich nicht"_cp),
                          "aufbewahren: " + failure.File() + ", " + screen_base::SaveFailureCause(failure),
                          std::string("Es wurde nichts umgerechnet."_cp), ""});
    return std::nullopt;
  }
}

// Prices and currency change together in memory, so that no save can pair euro amounts with the DM
// label. There is no check here against a second conversion; the caller's currency test has to
// come first.
void ConvertPrices(screen_base::ProgramContext& context) {
  store::Tables& tables = context.tables();
  for (store::ItemEntry& item : tables.items) {
    if (item.number != 0) item.price = EuroPriceOfMarkPrice(item.price);
  }
  tables.currency = kEuroCurrency;
  // The context holds a currency of its own, which ChangeOver tests and the change log is given,
  // so it follows once the tables carry the new one.
  context.TakeCurrencyOfDataSet();
}

void ChangeOver(screen_base::ProgramContext& context) {
  store::Tables& tables = context.tables();
  // Keeps prices already in euro from being divided by the rate a second time.
  if (context.currency != kMarkCurrency) {
    ShowAndWait(context, {"Die Preise sind in " + context.currency + ", nicht in DM:",
                          std::string("eine Umstellung ist nicht möglich."_cp), "", ""});
    return;
  }
  if (!AskOnce(context, tables)) return;
  // The kept files hold the data set as it is now, changes not yet saved
  // included.
  if (!screen_base::SaveCompletedOperation(context)) return;
  // Has to stand between the save and the conversion: earlier, the copy would lack unsaved
  // changes; after the conversion had been saved, it would hold euro prices.
  const std::optional<std::string> kept = KeepDataSet(context);
  if (!kept) return;
  // Counted on the DM prices, as in the offer, so that the closing message names the number the
  // user agreed to.
  const int converted = ConvertedCount(tables);
  ConvertPrices(context);
  // The prices and the currency go to disk together, in one replacement of
  // the header and the currency file.
  screen_base::SaveCompletedOperation(context);
  // Runs after ConvertPrices, so the log is opened with the context's currency as it stands after
  // the change.
  screen_base::CompleteWrite(context, [&] {
    store::ChangeLog(context.data, context.currency).WriteEuroChangeover(tables.settings, tables.today, kRateText);
  });
  ShowAndWait(context, {"Umgestellt: " + std::to_string(converted) + " Preise, jetzt in EUR.",
                        "Die bisherigen Daten liegen in", "  " + *kept, ""});
}

}  // namespace

// Whichever way ChangeOver returns, declined or done, the last key is cleared and the main menu
// drawn over the box.
void RunEuroChangeover(screen_base::ProgramContext& context) {
  ChangeOver(context);
  context.lastKey = 0;
  screen_base::DrawMainMenu(context);
}

}  // namespace prices
