// The printed list of every dish's allergens and additives: its bytes for a
// small data set, a dish's lines kept on one page, and a printout given up
// at the printer error dialog.
#include "allergens/marks_printout.h"

#include <gtest/gtest.h>

#include <string>

#include "allergens/marks_fixture.h"
#include "printouts/printer_bytes.h"

namespace {

using allergens_tests::ItemMarks;
using allergens_tests::kGlutenEggMilk;
using console::kEscape;
using printer_bytes::kCrLf;
using printer_bytes::kPageEnd;
using testing_support::Cp;

// Additives 2, 4, 9 and 10 are in places 1, 3, 8 and 9.
constexpr std::uint32_t kFourAdditives = (1U << 1) | (1U << 3) | (1U << 8) | (1U << 9);

// Beside the fixture's items, 200 Forelle blau without marks; Salat has
// none, Wiener Schnitzel allergens and four additives, Schnitzel Wiener Art
// marks made for another item, the text line A.
class MarksPrintout : public allergens_tests::MarksFixture, public testing::Test {
 protected:
  MarksPrintout() {
    f.PutItem(5, 200, "Forelle blau", 3, 16.9);
    store::ConfirmItemMarks(Marks(), 4, {0, 0, true, {}});
    store::ConfirmItemMarks(Marks(), 1, {kFourAdditives, kGlutenEggMilk, false, {}});
    Marks().items[2] = {0, kGlutenEggMilk, false, ItemMarks::State::kUnconfirmed};
    Marks().recorded[2] = {109, std::string_view("Schnitzel vom Schwein")};
    store::ConfirmItemMarks(Marks(), 3, {0, 1, false, {}});
  }
};

std::string Header(const char* page) {
  const std::string rule = " " + std::string(78, '-') + kCrLf;
  return " Allergene und Zusatzstoffe" + std::string(42, ' ') + "Seite: " + page + kCrLf + " Stand: 22.12.2026" +
         kCrLf + rule + Cp(" Nr.  Speise / Getränk") + kCrLf + rule + kCrLf;
}

const std::string kSalad = "  20  Salat" + kCrLf + "      Allergene:     keine Allergene" + kCrLf + kCrLf;
const std::string kUnconfirmed = " 110  Schnitzel Wiener Art" + kCrLf + Cp("      nicht bestätigt") + kCrLf + kCrLf;
const std::string kSchnitzel =
    " 112  Wiener Schnitzel" + kCrLf + "      Allergene:     Gluten, Ei, Milch" + kCrLf +
    Cp("      Zusatzstoffe:  mit Konservierungsstoff, mit Geschmacksverstärker, mit") + kCrLf +
    Cp("                     Süßungsmittel, enthält eine Phenylalaninquelle") + kCrLf + kCrLf;
const std::string kTrout = " 200  Forelle blau" + kCrLf + "      noch nicht erfasst" + kCrLf + kCrLf;

TEST_F(MarksPrintout, ListsEveryDishWithItsMarksInNumberOrder) {
  allergens::PrintMarksList(context);
  ASSERT_EQ(pc.Printouts().size(), 1u);
  EXPECT_EQ(pc.Printouts()[0], Header("  1") + kSalad + kUnconfirmed + kSchnitzel + kTrout + kPageEnd);
  EXPECT_EQ(pc.PrintoutTitles()[0], "Allergene und Zusatzstoffe");
}

// Fourteen lines a page: the header's six and two dishes of three; the
// Schnitzel's five lines go to the next page whole.
TEST_F(MarksPrintout, ADishsLinesStayOnOnePage) {
  context.tables().settings[store::Setting::listLinesPerPage] = 14;
  allergens::PrintMarksList(context);
  ASSERT_EQ(pc.Printouts().size(), 1u);
  EXPECT_EQ(pc.Printouts()[0],
            Header("  1") + kSalad + kUnconfirmed + kPageEnd + Header("  2") + kSchnitzel + kTrout + kPageEnd);
}

TEST_F(MarksPrintout, ADataSetWithoutDishesPrintsTheHeaderAlone) {
  for (const int slot : {1, 2, 4, 5}) context.tables().items[slot] = {};
  allergens::PrintMarksList(context);
  ASSERT_EQ(pc.Printouts().size(), 1u);
  EXPECT_EQ(pc.Printouts()[0], Header("  1") + kPageEnd);
}

// The printer goes off line before the second dish: ESC gives the rest up.
TEST_F(MarksPrintout, EscAtThePrinterErrorDialogEndsThePrintout) {
  pc.PrinterStatuses({144, 144, 144, 48}).Keys({kEscape});
  allergens::PrintMarksList(context);
  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.Printed(), Header("  1") + kSalad);
}

}  // namespace
