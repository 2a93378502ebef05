// The currency of a run: the data set's own currency file wins over an
// unset TAFELINO_CURRENCY, and one that names another currency refuses the
// start; a data set without the file is in the configured currency, DM
// when it is unset. The item list's amount heading shows the currency the
// run writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/lifecycle.h"
#include "store/data_store.h"
#include "support/scripted_machine.h"
#include "support/temp_directory.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::kF10;
using console::kF2;
using console::kF7;
using testing_support::ScriptedMachine;
using testing_support::TempDirectory;

struct StartCase {
  const char* name;
  std::optional<std::string> currencyFile;  // nothing: no file
  std::optional<std::string> configured;    // nothing: unset
  std::string amountHeading;
};

// The data set is built in the constructor, so it is on disk before the test body starts the
// program. GetParam can already be used there.
class CurrencyOfTheRun : public testing::TestWithParam<StartCase> {
 protected:
  // A data set with one item, which the item list prints.
  CurrencyOfTheRun() {
    store::DataStore data(dir.Path());
    store::SetDefaults(data.tables, {22, 12, 2026});
    // The directory is still empty, so loading has to report a first run. EXPECT is used because
    // the ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_EQ(data.LoadData(), store::LoadOutcome::kFirstRun);
    // The item is put into the tables by hand, so the count has to be set with it. Its text goes
    // to a file of its own: the seek to slot 1 must come before the write, and SaveData follows
    // for the tables.
    data.tables.itemCount = 1;
    data.tables.items[1] = {7, 1, std::string_view("Suppe"), 12.5, 0};
    data.SeekItemText(1);
    data.WriteItemText();
    data.SaveData();
    if (GetParam().currencyFile) dir.Write("tafelino.cur", *GetParam().currencyFile + "\r\n");
  }
  TempDirectory dir;
};

TEST_P(CurrencyOfTheRun, IsWrittenBesideThePrices) {
  ScriptedMachine pc;
  // F7 opens the list menu and F2 there prints the item list. F10 at the end asks whether to leave
  // the program, and 'j' says yes, which gives exit code 0.
  pc.Keys({kF7, kF2, kEnter, kEscape, kF10, 'j'});
  EXPECT_EQ(app::RunProgram(pc.machine, 0, dir.Path(), GetParam().configured).exitCode, 0);
  EXPECT_NE(pc.Printed().find(GetParam().amountHeading), std::string::npos) << pc.Printed();
  // The run must neither create the file from the configured currency nor remove one that is
  // there.
  EXPECT_EQ(dir.Exists("tafelino.cur"), GetParam().currencyFile.has_value()) << "only the changeover makes the file";
}

// Both headings are nine characters long, "EUR-Betr." being cut short to match "DM-Betrag".
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyOfTheRun,
                         testing::Values(StartCase{"NoFileUnset", std::nullopt, std::nullopt, "DM-Betrag"},
                                         StartCase{"NoFileConfiguredEuro", std::nullopt, "EUR", "EUR-Betr."},
                                         StartCase{"EuroFileUnset", "EUR", std::nullopt, "EUR-Betr."},
                                         StartCase{"EuroFileConfiguredEuro", "EUR", "EUR", "EUR-Betr."}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  std::string currencyFile;
  std::string configured;
  std::string firstLine;
};

class CurrencyContradiction : public testing::TestWithParam<RefusalCase> {};

TEST_P(CurrencyContradiction, RefusesTheStartNamingBoth) {
  TempDirectory dir;
  {
    // A complete first run, left at once with F10 and 'j', makes the data files. The currency file
    // is added only afterwards, so the second start finds an existing data set that contradicts
    // its configuration.
    ScriptedMachine first;
    first.Keys({kF10, 'j'});
    ASSERT_EQ(app::RunProgram(first.machine, 0, dir.Path()).exitCode, 0);
  }
  dir.Write("tafelino.cur", GetParam().currencyFile + "\r\n");
  // Read before the refused start and compared after it, to show that the refusal leaves the data
  // file as it was.
  const std::string header = dir.Read("speisen1.dat");
  // No keys are scripted: the refusal has to end the run without waiting for one.
  ScriptedMachine pc;
  const app::RunResult result = app::RunProgram(pc.machine, 0, dir.Path(), GetParam().configured);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.keepScreenText);
  EXPECT_EQ(pc.Text(1, 1, 80).substr(0, GetParam().firstLine.size()), GetParam().firstLine);
  // The fixed words take 52 characters, so a currency of three letters leaves 5 blanks up to
  // column 60.
  EXPECT_EQ(pc.Row(2).substr(0, 60), "Bitte TAFELINO_CURRENCY entfernen oder auf " + GetParam().currencyFile +
                                         " setzen !" + std::string(60 - 52 - GetParam().currencyFile.size(), ' '));
  EXPECT_EQ(dir.Read("tafelino.cur"), GetParam().currencyFile + "\r\n");
  EXPECT_EQ(dir.Read("speisen1.dat"), header);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrencyContradiction,
                         testing::Values(RefusalCase{"EuroAgainstMark", "EUR", "DM",
                                                     "Der Datenbestand ist in EUR, TAFELINO_CURRENCY nennt DM."},
                                         RefusalCase{"FrancAgainstEuro", "Fr.", "EUR",
                                                     "Der Datenbestand ist in Fr., TAFELINO_CURRENCY nennt EUR."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
