// The price list as a spreadsheet reads it: python3's csv module with
// German settings gives back every field exactly, texts that need quotes
// included; the raw bytes keep the byte-order mark and CR LF.
#include "publication/price_list_csv.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "store/item_marks.h"
#include "support/csv_reading.h"
#include "support/temp_directory.h"

namespace {

using namespace std::string_view_literals;
using testing_support::CsvRows;

const std::vector<std::string> kHeader = {"Nummer",  "Gruppe", "Warengruppe", "Zeile 1",     "Zeile 2",
                                          "Zeile 3", "Preis",  "Allergene",   "Zusatzstoffe"};

struct PriceListFixture {
  PriceListFixture() {
    store::SetDefaults(tables, {4, 1, 2027});
    tables.groups[1] = "Suppen"sv;
    tables.groups[2] = "Hauptgerichte; warm"sv;
    tables.groups[store::kTextLineGroup] = store::kTextLineGroupName;
    // Slots out of number order, texts padded as the editors leave them.
    Put(5, 30, 2, "Wiener \"Schnitzel\"   "sv, 1234.5, "mit Pommes; Salat"sv, " vom Kalb"sv);
    Put(2, 12, 1, "Gr\x81nkohlsuppe"sv, 4.5, ""sv, ""sv);  // Grünkohlsuppe
    Put(9, 7, store::kTextLineGroup, "Unsere Suppen"sv, 3.0, ""sv, ""sv);
    Put(3, 99, 9, "Wasser"sv, 0.0, "still"sv, ""sv);
    Put(4, 100, 1, "Tagessuppe"sv, 3.2, ""sv, ""sv);
    // A, C, G with additives 2 and 9 (the additives' places in number
    // order: 9 is the ninth of the twelve defaults); "keine"; marks that
    // are not confirmed are never shown.
    store::ConfirmItemMarks(tables.marks, 5, {(1U << 1) | (1U << 8), (1U << 0) | (1U << 2) | (1U << 6), false, {}});
    store::ConfirmItemMarks(tables.marks, 2, {0, 0, true, {}});
    tables.marks.items[4] = {0, 1U, false, store::ItemMarks::State::kUnconfirmed};
    tables.marks.recorded[4] = {100, "Suppe"sv};
  }
  void Put(int slot, std::uint16_t number, std::uint8_t group, std::string_view text1, double price,
           std::string_view text2, std::string_view text3) {
    tables.items[slot] = {number, group, text1, price, 0};
    ++tables.itemCount;
    texts[slot] = {text2, text3};
  }
  std::string Csv() {
    return publication::PriceListCsv(tables, [&](int slot) { return texts.at(slot); });
  }

  store::Tables tables;
  std::map<int, store::ItemText> texts;
};

TEST(PriceListCsv, PythonsCsvReaderReadsEveryFieldBack) {
  PriceListFixture f;
  testing_support::TempDirectory dir;
  dir.Write("preise.csv", f.Csv());

  const CsvRows rows = testing_support::ReadCsvWithPython(dir / "preise.csv");

  const CsvRows expected = {
      kHeader,
      {"7", "35", "Leer- / Textzeilen", "Unsere Suppen", "", "", "", "", ""},
      {"12", "1", "Suppen", "Grünkohlsuppe", "", "", "4,50", "keine", ""},
      {"30", "2", "Hauptgerichte; warm", "Wiener \"Schnitzel\"", "mit Pommes; Salat", " vom Kalb", "1234,50", "A, C, G",
       "2, 9"},
      {"99", "9", "", "Wasser", "still", "", "", "", ""},
      {"100", "1", "Suppen", "Tagessuppe", "", "", "3,20", "", ""},
  };
  EXPECT_EQ(rows, expected);
}

TEST(PriceListCsv, BytesAreUtf8WithAByteOrderMarkCrLfAndQuotesOnlyWhereNeeded) {
  PriceListFixture f;
  const std::string csv = f.Csv();
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFNummer;Gruppe;Warengruppe;Zeile 1;")) << csv.substr(0, 40);
  EXPECT_NE(csv.find("\r\n12;1;Suppen;Gr\xC3\xBCnkohlsuppe;;;4,50;keine;\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\n30;2;\"Hauptgerichte; warm\";\"Wiener \"\"Schnitzel\"\"\";\"mit Pommes; Salat\";\" vom "
                     "Kalb\";1234,50;A, C, G;2, 9\r\n"),
            std::string::npos)
      << csv;
  std::size_t lineFeeds = 0;
  for (std::size_t at = csv.find('\n'); at != std::string::npos; at = csv.find('\n', at + 1)) {
    ++lineFeeds;
    EXPECT_EQ(csv[at - 1], '\r') << "a line feed without CR at " << at;
  }
  EXPECT_EQ(lineFeeds, 6U);
}

TEST(PriceListCsv, ADataSetWithoutItemsIsTheHeaderRow) {
  store::Tables tables;
  store::SetDefaults(tables, {4, 1, 2027});
  EXPECT_EQ(publication::PriceListCsv(tables, [](int) { return store::ItemText{}; }),
            "\xEF\xBB\xBFNummer;Gruppe;Warengruppe;Zeile 1;Zeile 2;Zeile 3;Preis;Allergene;Zusatzstoffe\r\n");
}

}  // namespace
