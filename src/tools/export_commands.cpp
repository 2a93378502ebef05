/*
 * Carries out the subcommands that publish a data set as a price list, a card, a web menu or an
 * entrance list. The table at the end ties each name to its function and argument count. A
 * function reads the data set once, builds its document from that one snapshot, has it written,
 * and returns the path as it was given. Arguments that can be judged alone are checked before the
 * read, and cards and groups before they serve as an index. The failures foreseen here leave as
 * ExportFailure with the exit code that fits.
 */
#include "export_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "base/ascii_case.h"
#include "base/atomic_replace.h"
#include "base/cp437.h"
#include "environment/currency_setting.h"
#include "environment/shown_text.h"
#include "publication/house.h"
#include "publication/menu_builder.h"
#include "publication/price_list_csv.h"
#include "store/data_file_names.h"
#include "store/data_set_snapshot.h"
#include "store/run_time_error.h"
#include "typesetting/entrance_price_list.h"
#include "typesetting/typeset_card.h"
#include "web/qr_code.h"
#include "web/web_menu.h"

namespace tools {

namespace {

constexpr mode_t kOutputMode = 0644;

// A data set as the subcommands publish it.
struct DataSet {
  // Tables and texts come from the same read, so a slot number found in the tables fits the texts
  // too.
  store::DataSetSnapshot snapshot;
  // The currency of the prices as the program takes it: the data set's
  // own, else the configured one, else DM.
  std::string currency;
};

// Turns the two ways a read can fail into two exit codes, so that a script can tell a data set
// worth trying again (3) from one that cannot be read (2).
DataSet ReadDataSet(const ExportSettings& settings) {
  const std::string where = environment::ShownText(settings.dataDirectory.string());
  try {
    DataSet data{store::ReadDataSetSnapshot(settings.dataDirectory), {}};
    const std::string& own = data.snapshot.tables.currency;
    // An empty currency in the data set counts as none. With none there and "EUR" configured the
    // result is "EUR"; the default serves only when the configured one is unset.
    data.currency =
        !own.empty() ? own : settings.configuredCurrency.value_or(std::string(environment::kDefaultCurrency));
    return data;
  } catch (const store::DataSetChanging& error) {
    throw ExportFailure(kDataSetChanging, where + ": the data set is being changed, no consistent read: " +
                                              environment::ShownText(error.what()));
  } catch (const store::RunTimeError& error) {
    throw ExportFailure(kDataSetUnreadable, where + ": " + environment::ShownText(error.Report()));
  }
}

// A number of up to three digits, nothing else: a card's or a group's.
int NumberArgument(std::string_view text, std::string_view what) {
  // Three digits keep the value within 0 to 999, so the conversion below can neither fail nor
  // overflow and its result is not looked at. "007" gives 7; "", "-1" and "1000" are refused. The
  // range may be wider than a table, so the callers still check the number before they index with
  // it.
  if (text.empty() || text.size() > 3 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    throw ExportFailure(kUsage, std::string(what) + " is not a number: " + environment::ShownText(text));
  }
  int number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// Whether the output would take the place of a file of the data set or of
// the running program's lock.
bool IsDataFile(const ExportSettings& settings, const std::filesystem::path& directory, const std::string& name) {
  std::error_code error;
  // Compares the directories themselves and not their spelling, so "." matches the full path of
  // the same place. An error, such as a directory that does not exist, counts as another
  // directory.
  if (!std::filesystem::equivalent(directory, settings.dataDirectory, error)) return false;
  // The lock's name has to match exactly, while a data file's name also matches in other ASCII
  // case.
  return name == store::kLockFileName ||
         std::any_of(store::kDataFileNames.begin(), store::kDataFileNames.end(),
                     [&](std::string_view data) { return base::EqualIgnoringAsciiCase(name, data); });
}

// An output path that is a file name, and not that of a data file.
void CheckOutputPath(const ExportSettings& settings, const std::filesystem::path& path) {
  const std::string shown = environment::ShownText(path.string());
  // A path that ends in a separator, such as "out/", names no file.
  if (!path.has_filename()) throw ExportFailure(kNotWritten, shown + ": not a file name");
  // A bare "list.csv" is judged as a file of the current directory, which may be the data
  // directory itself.
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  if (IsDataFile(settings, directory, path.filename().string())) {
    throw ExportFailure(kNotWritten, shown + ": a file of the data set, not replaced");
  }
}

// The bytes as the file at path, whole or not at all.
void WriteOutput(const ExportSettings& settings, const std::filesystem::path& path, std::string_view bytes) {
  // Checked before the replacement is begun, so a refused path leaves nothing behind in its
  // directory.
  CheckOutputPath(settings, path);
  const std::string shown = environment::ShownText(path.string());
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  const std::string name = path.filename().string();
  try {
    base::AtomicReplacement file(directory, name, base::NewFileMode(kOutputMode));
    file.Write(bytes);
    // The order matters: the bytes go to disk before the file gets its name, and the directory is
    // synced after that, so that the name lasts through a crash too.
    file.Sync();
    file.Place(base::Existing::kReplace);
    base::SyncDirectory(directory, name);
  } catch (const base::ReplaceError& failure) {
    throw ExportFailure(kNotWritten, shown + ": " + failure.code().message());
  }
}

std::string PriceList(const ExportSettings& settings, std::span<const char* const> arguments) {
  const DataSet data = ReadDataSet(settings);
  // The whole table is built in memory first; a failure while building it comes before the output
  // is touched.
  const std::string csv =
      publication::PriceListCsv(data.snapshot.tables, [&](int slot) { return data.snapshot.itemTexts[slot]; });
  WriteOutput(settings, arguments[0], csv);
  return arguments[0];
}

// The card as the outputs set it, its texts from the snapshot.
publication::MenuCard MenuCardOf(const DataSet& data, int card) {
  // The card indexes cardContents unchecked. Callers pass 0 or a number that PrintedMenuCards
  // gave.
  const store::DataSetSnapshot& snapshot = data.snapshot;
  return publication::BuildMenuCard(
      snapshot.tables, card, snapshot.cardContents[card], [&](int slot) { return snapshot.itemTexts[slot]; },
      data.currency);
}

// CARD: the daily card (0) or a printed menu card.
std::string TypesetCard(const ExportSettings& settings, std::span<const char* const> arguments) {
  // Read before the data set, so a malformed number is a usage failure even where the data set
  // cannot be read.
  const int card = NumberArgument(arguments[0], "CARD");
  const DataSet data = ReadDataSet(settings);
  const std::vector<int> printed = publication::PrintedMenuCards(data.snapshot.tables);
  // The daily card passes without being looked for in the list; another number must be in it, or
  // the exit code is 5.
  if (card != 0 && std::find(printed.begin(), printed.end(), card) == printed.end()) {
    throw ExportFailure(kNotFound, "card " + std::to_string(card) + " is not a printed menu card");
  }
  // Stands before the try block: ExportFailure is itself a runtime_error, and the handler below
  // would catch it and report its text anew. The path is checked here because WriteTypesetCard
  // gets it directly, not through WriteOutput.
  CheckOutputPath(settings, arguments[1]);
  const publication::House house = publication::HouseOf(data.snapshot.tables.house);
  // The web menu's address, when the house has one, in a corner of the card.
  std::optional<publication::QrMatrix> qr;
  try {
    // Without an address qr stays empty and the typesetter gets a null pointer. An address that
    // cannot be encoded, if that throws a runtime_error, ends the export as not written.
    if (!house.webAddress.empty()) qr = web::EncodeQr(house.webAddress);
    typesetting::WriteTypesetCard(house, MenuCardOf(data, card), qr ? &*qr : nullptr, arguments[1]);
  } catch (const std::runtime_error& failure) {
    throw ExportFailure(kNotWritten, environment::ShownText(failure.what()));
  }
  return arguments[1];
}

// DIR: the daily card and every printed menu card, with an index.
std::string WebMenu(const ExportSettings& settings, std::span<const char* const> arguments) {
  const DataSet data = ReadDataSet(settings);
  // The daily card comes first, even when no menu card is printed.
  std::vector<publication::MenuCard> cards = {MenuCardOf(data, 0)};
  for (const int card : publication::PrintedMenuCards(data.snapshot.tables)) cards.push_back(MenuCardOf(data, card));
  const publication::House house = publication::HouseOf(data.snapshot.tables.house);
  try {
    web::WriteWebMenu(arguments[0], web::WebMenu(house, cards));
  } catch (const std::runtime_error& failure) {
    throw ExportFailure(kNotWritten, environment::ShownText(failure.what()));
  }
  return arguments[0];
}

// The groups in the order asked, each with its priced items in number
// order.
std::vector<typesetting::PriceListGroup> PriceListGroups(const DataSet& data, const std::vector<int>& groups) {
  const store::Tables& tables = data.snapshot.tables;
  // Sorted once and walked again for each group, which keeps the items of every list in number
  // order.
  const std::vector<int> slots = store::SlotsInNumberOrder(tables);
  std::vector<typesetting::PriceListGroup> lists;
  for (const int group : groups) {
    // The group indexes the table unchecked; EntrancePriceList has tested it. A group asked for
    // twice gives two lists, and one without priced items gives a list with its name alone.
    typesetting::PriceListGroup list{base::Cp437ToUtf8(tables.groups[group].View()), {}};
    for (const int slot : slots) {
      // A price of exactly zero marks an item as not priced, and it is left out.
      if (tables.items[slot].group != group || tables.items[slot].price == 0.0) continue;
      list.items.push_back(publication::BuildMenuEntry(
          tables, slot, [&](int s) { return data.snapshot.itemTexts[s]; }, data.currency));
    }
    lists.push_back(std::move(list));
  }
  return lists;
}

// GROUPS: named groups, comma-separated ("1,4,12").
std::string EntrancePriceList(const ExportSettings& settings, std::span<const char* const> arguments) {
  std::vector<int> groups;
  const std::string_view list = arguments[0];
  for (std::size_t begin = 0;;) {
    // Without a further comma find returns npos, which min turns into the end of the text.
    // "1,4,12" has commas at 1 and 3 and ends at 6, giving "1", "4" and "12". An empty piece, as
    // in "1,,4" or after the last comma of "1,", reaches NumberArgument and is refused.
    const std::size_t comma = std::min(list.find(',', begin), list.size());
    groups.push_back(NumberArgument(list.substr(begin, comma - begin), "GROUPS"));
    if (comma == list.size()) break;
    begin = comma + 1;
  }
  const DataSet data = ReadDataSet(settings);
  const store::Tables& tables = data.snapshot.tables;
  for (const int group : groups) {
    // Contains has to come first: a number up to 999 may lie outside the table, and only then is
    // the group looked up.
    if (!decltype(store::Tables::groups)::Contains(group) || tables.groups[group].Empty()) {
      throw ExportFailure(kNotFound, "group " + std::to_string(group) + " is not a named group");
    }
  }
  CheckOutputPath(settings, arguments[1]);
  try {
    typesetting::WriteEntrancePriceList(publication::HouseOf(tables.house), PriceListGroups(data, groups),
                                        arguments[1]);
  } catch (const std::runtime_error& failure) {
    throw ExportFailure(kNotWritten, environment::ShownText(failure.what()));
  }
  return arguments[1];
}

// The functions index their arguments without a check and rely on the caller to compare the count
// given here. A function that takes one more argument needs its count raised as well.
constexpr std::array<Subcommand, 4> kSubcommands = {{
    {"pdf", 2, TypesetCard},
    {"html", 1, WebMenu},
    {"csv", 1, PriceList},
    {"aushang", 2, EntrancePriceList},
}};

}  // namespace

// The table is static, so the span and pointers into it stay valid for the whole run.
std::span<const Subcommand> Subcommands() { return kSubcommands; }

}  // namespace tools
