// tafelino-export, the program: the price list of a saved data set written
// and read back by python3's csv module, from the data directory as the
// program finds it, also while the program holds the directory; every
// refusal with its exit code, one line on stderr, no output, and the data
// directory as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/instance_lock.h"
#include "printouts/printout_cards.h"
#include "support/child_process.h"
#include "support/csv_reading.h"
#include "support/directory_state.h"
#include "support/program_fixture.h"
#include "support/temp_directory.h"

namespace {

using testing_support::ChildOptions;
using testing_support::ChildRun;
using testing_support::StateOf;
using testing_support::TempDirectory;

// A data set saved by the program: two items, one of them marked and on
// card 2, which is printed; card 3 has a title but no page. Group 1 is
// named.
class ExportTest : public testing::Test {
 protected:
  // The exporter runs as a child process and sees what is on disk, not these tables. The order is
  // therefore fill the tables first, then save. A test that changes the tables afterwards has to
  // save again, as the web menu test does.
  void SetUp() override {
    program.PutItem(1, 42, "Gulaschsuppe", 1, 12.5, "mit Br\xC3\xB6tchen");
    // The semicolon inside the name has to come back from the CSV as part of one field. Record 2
    // carries number 7 and record 1 number 42, so the expected order, 7 before 42, follows neither
    // the record order nor the group order.
    program.PutItem(2, 7, "Bier; vom Fass", 2, 3.9);
    store::Tables& tables = program.context.tables();
    // Group 2 stays without a name, which is why the row of item 7 expects an empty "Warengruppe"
    // next to its group number 2.
    tables.groups[1] = std::string_view("Suppen");
    // The mark confirmed here for record 1 is what the tests look for as "A" in the price list and
    // as "A Gluten" on the typeset card.
    store::ConfirmItemMarks(tables.marks, 1, {0, 1U, false, {}});
    printout_cards::PutCard(program.context, 2, 1, 1, {1, 2}, "Karte");
    // The refusal case CardWithoutPage rests on this: a title alone does not make card 3 a printed
    // card, so exporting it ends with code 5.
    tables.cards[3].title = std::string_view("Entwurf");
    program.context.data.SaveData();
  }

  const std::filesystem::path& Data() const { return program.dir.Path(); }

  // The export with TAFELINO_DATA naming the data directory, started
  // elsewhere, no configuration file read.
  ChildRun Export(const std::vector<std::string>& arguments, ChildOptions options = {}) const {
    // By default the child starts in a directory without a data set, so an exporter that ignored
    // TAFELINO_DATA could not find the right data by accident in its current directory. A case
    // that sets its own working directory keeps it.
    if (options.workingDirectory.empty()) options.workingDirectory = elsewhere.Path();
    // The defaults go in front of the case's own entries, not behind them. Cases that give
    // TAFELINO_DATA or XDG_CONFIG_HOME again, or take the variable away with nullopt, rely on the
    // later entry for a name taking effect.
    options.environment.insert(options.environment.begin(),
                               {{"TAFELINO_DATA", Data().string()}, {"XDG_CONFIG_HOME", "/nonexistent"}});
    return testing_support::RunChild(TAFELINO_EXPORT, arguments, options);
  }

  testing_support::ProgramFixture program;
  // Outputs go here and not into the data directory, where a new file would itself upset the
  // comparison of the directory's state before and after.
  TempDirectory elsewhere;
};

// The rows as Python's reader returns them, so quoting is already undone. Prices have a decimal
// comma and two places: 3.9 becomes "3,90" and 12.5 becomes "12,50".
const testing_support::CsvRows kPriceList = {
    {"Nummer", "Gruppe", "Warengruppe", "Zeile 1", "Zeile 2", "Zeile 3", "Preis", "Allergene", "Zusatzstoffe"},
    {"7", "2", "", "Bier; vom Fass", "", "", "3,90", "", ""},
    {"42", "1", "Suppen", "Gulaschsuppe", "mit Brötchen", "", "12,50", "A", ""},
};

TEST_F(ExportTest, WritesThePriceListAndChangesNothingInTheDataDirectory) {
  const testing_support::DirectoryState before = StateOf(Data());
  const std::string output = (elsewhere / "preise.csv").string();

  const ChildRun run = Export({"csv", output});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, output + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(testing_support::ReadCsvWithPython(output), kPriceList);
  EXPECT_EQ(StateOf(Data()), before);
  // The complete listing is compared, so a temporary file left next to the result fails the test
  // as well.
  EXPECT_EQ(elsewhere.FileNames(), std::vector<std::string>{"preise.csv"});
}

// The web menu of the daily card and the printed card 2 with an index, the
// house's name on its pages, the data directory as it was.
TEST_F(ExportTest, WritesTheWebMenuOfTheDailyCardAndThePrintedCards) {
  program.context.tables().house.name = std::string_view("Zur Linde");
  program.context.data.SaveData();
  // Taken after the second save, since that save belongs to the preparation and must not count as
  // a change made by the export.
  const testing_support::DirectoryState before = StateOf(Data());
  // The test does not create this folder; the export has to make it.
  const std::filesystem::path folder = elsewhere / "web";

  const ChildRun run = Export({"html", folder.string()});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, folder.string() + "\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory iterator gives its entries in no specified order, so the names are sorted before
  // they are compared.
  std::sort(names.begin(), names.end());
  // Card 2 appears with a two-digit number. Card 3 has no page, so a karte-03.html in the folder
  // would fail the comparison.
  EXPECT_EQ(names, (std::vector<std::string>{"index.html", "karte-02.html", "tageskarte.html"}));
  std::ifstream page(folder / "karte-02.html");
  const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  EXPECT_NE(html.find("Zur Linde"), std::string::npos);
  EXPECT_NE(html.find("Gulaschsuppe"), std::string::npos);
  EXPECT_NE(html.find("12,50 DM"), std::string::npos);  // a data set in DM
  EXPECT_EQ(StateOf(Data()), before);
}

// The typeset card 2 and the price list by the entrance of group 1, read
// back by pdftotext; the data directory as it was.
TEST_F(ExportTest, WritesTheTypesetCardAndTheEntrancePriceList) {
  const testing_support::DirectoryState before = StateOf(Data());
  const std::string card = (elsewhere / "karte.pdf").string();
  const std::string entrance = (elsewhere / "aushang.pdf").string();

  const ChildRun cardRun = Export({"pdf", "2", card});
  const ChildRun entranceRun = Export({"aushang", "1", entrance});

  EXPECT_EQ(cardRun.exitCode, 0) << cardRun.err;
  EXPECT_EQ(cardRun.out, card + "\n");
  // The "-" makes pdftotext write to standard output, where RunChild collects the text; no text
  // file is created.
  const ChildRun cardText = testing_support::RunChild("pdftotext", {"-layout", card, "-"});
  EXPECT_NE(cardText.out.find("Karte"), std::string::npos) << cardText.out;
  EXPECT_NE(cardText.out.find("Gulaschsuppe"), std::string::npos) << cardText.out;
  EXPECT_NE(cardText.out.find("12,50 DM"), std::string::npos) << cardText.out;
  EXPECT_NE(cardText.out.find("A Gluten"), std::string::npos) << cardText.out;
  EXPECT_EQ(entranceRun.exitCode, 0) << entranceRun.err;
  const ChildRun entranceText = testing_support::RunChild("pdftotext", {"-layout", entrance, "-"});
  EXPECT_NE(entranceText.out.find("Suppen"), std::string::npos) << entranceText.out;
  EXPECT_NE(entranceText.out.find("Gulaschsuppe"), std::string::npos) << entranceText.out;
  EXPECT_EQ(entranceText.out.find("Bier"), std::string::npos) << "group 2 was not asked for";
  EXPECT_EQ(StateOf(Data()), before);
}

// The program holds the directory's lock and its record files open: the
// export neither waits for it nor disturbs it.
TEST_F(ExportTest, WorksWhileTheProgramHoldsTheDataDirectory) {
  program.context.data.LoadData();
  const app::InstanceLock lock(Data());
  // Without the lock the rest would pass and prove nothing about running side by side, so the test
  // stops here. The lock lives in the test process and the export runs in another one, as in real
  // use.
  ASSERT_TRUE(lock.Held());
  // The state is taken once the lock is held, so that whatever loading and locking do to the
  // directory is not blamed on the export.
  const testing_support::DirectoryState before = StateOf(Data());

  const ChildRun run = Export({"csv", (elsewhere / "preise.csv").string()});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing_support::ReadCsvWithPython(elsewhere / "preise.csv"), kPriceList);
  EXPECT_EQ(StateOf(Data()), before);
}

// The data directory found as the program finds it: the current directory
// without a setting, else the configuration file's.
TEST_F(ExportTest, FindsTheDataDirectoryAsTheProgramDoes) {
  ChildOptions inData;
  inData.workingDirectory = Data();
  // This takes away the variable that Export sets by default. XDG_CONFIG_HOME still names a
  // directory that does not exist, which leaves the current directory as the way to the data.
  inData.environment = {{"TAFELINO_DATA", std::nullopt}};
  const ChildRun fromCurrent = Export({"csv", (elsewhere / "a.csv").string()}, inData);
  EXPECT_EQ(fromCurrent.exitCode, 0) << fromCurrent.err;

  TempDirectory config;
  std::filesystem::create_directory(config / "tafelino");
  config.Write("tafelino/tafelino.conf", "TAFELINO_DATA=" + Data().string() + "\n");
  ChildOptions configured;
  // No working directory is given here, so the child starts in the other directory, which holds no
  // data set. Finding the price list then proves that the configuration file was read.
  configured.environment = {{"TAFELINO_DATA", std::nullopt}, {"XDG_CONFIG_HOME", config.Path().string()}};
  const ChildRun fromConfiguration = Export({"csv", (elsewhere / "b.csv").string()}, configured);
  EXPECT_EQ(fromConfiguration.exitCode, 0) << fromConfiguration.err;

  EXPECT_EQ(testing_support::ReadCsvWithPython(elsewhere / "a.csv"), kPriceList);
  EXPECT_EQ(testing_support::ReadCsvWithPython(elsewhere / "b.csv"), kPriceList);
}

TEST_F(ExportTest, HelpAndVersionAnswerOnStandardOutput) {
  const ChildRun help = Export({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: tafelino-export csv FILE\n")) << help.out;
  EXPECT_NE(help.out.find("\nExit codes:\n"), std::string::npos) << help.out;
  const ChildRun version = Export({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The whole output is compared, so a new version number of the program has to be entered here
  // too.
  EXPECT_EQ(version.out, "tafelino-export 1.1\n");
}

// The cases fill this by position, so the order of the fields matters. The preparation stands last
// with an empty default, which lets most cases leave it out.
struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  std::string message;  // after "tafelino-export: "
  // Before the run: given the data directory and the other one.
  std::function<void(const std::filesystem::path&, const std::filesystem::path&, ChildOptions&)> prepare = {};
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in
// testing::Test a second time, next to the one that ExportTest already has.
class ExportRefusalTest : public ExportTest, public testing::WithParamInterface<Refusal> {
 protected:
  // "<data>", "<other>" and "<out>" (a file in the other directory) in the
  // case's texts.
  std::string Placed(std::string text) const {
    const std::pair<std::string, std::string> places[] = {
        {"<data>", Data().string()}, {"<other>", elsewhere.Path().string()}, {"<out>", (elsewhere / "out").string()}};
    for (const auto& [mark, path] : places) {
      // The search goes on behind the inserted path, so a path that contained a mark itself could
      // not cause an endless loop. With "/tmp/d1" for the data directory, "<data>/x" becomes
      // "/tmp/d1/x" and the next search starts at position 7.
      for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + path.size()))
        text.replace(at, mark.size(), path);
    }
    return text;
  }
};

TEST_P(ExportRefusalTest, ExitsWithItsCodeAndOneLineAndWritesNothing) {
  const Refusal& r = GetParam();
  ChildOptions options;
  // The preparation runs before both states are taken, so the files it creates count as already
  // there and not as written by the export.
  if (r.prepare) r.prepare(Data(), elsewhere.Path(), options);
  std::vector<std::string> arguments;
  for (const std::string& argument : r.arguments) arguments.push_back(Placed(argument));
  const testing_support::DirectoryState data = StateOf(Data());
  const testing_support::DirectoryState other = StateOf(elsewhere.Path());

  const ChildRun run = Export(arguments, options);

  EXPECT_EQ(run.exitCode, r.exitCode) << run.err;
  // Comparing all of stderr, not searching in it, is what proves that there is exactly one line
  // and nothing around it.
  EXPECT_EQ(run.err, "tafelino-export: " + Placed(r.message) + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(StateOf(Data()), data);
  EXPECT_EQ(StateOf(elsewhere.Path()), other);
}

// Four cases compare this line in full, so a new command or argument in the program's usage has to
// be added here.
const std::string kUsageLine = "usage: tafelino-export csv FILE | pdf CARD FILE | html DIR | aushang GROUPS FILE";

// The codes go by cause: 1 for the arguments, 2 for a data directory that is missing or has no
// data set, 3 for a change under way, 4 for the output and 5 for a card or group that cannot be
// exported. One bad entry refuses a whole list of groups: "1,40" fails for 40 although group 1 is
// named.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportRefusalTest,
    testing::Values(
        Refusal{"NoArguments", {}, 1, kUsageLine}, Refusal{"UnknownCommand", {"xls", "<out>"}, 1, kUsageLine},
        Refusal{"CsvWithoutFile", {"csv"}, 1, kUsageLine},
        Refusal{"PdfWithOneArgumentTooMany", {"pdf", "2", "<out>", "x"}, 1, kUsageLine},
        Refusal{"CardNotANumber", {"pdf", "2a", "<out>"}, 1, "CARD is not a number: 2a"},
        Refusal{"GroupsNotNumbers", {"aushang", "1,x", "<out>"}, 1, "GROUPS is not a number: x"},
        Refusal{"DataDirectoryMissing",
                {"csv", "<out>"},
                2,
                "TAFELINO_DATA: no such directory",
                [](const auto&, const auto&, ChildOptions& o) {
                  o.environment = {{"TAFELINO_DATA", "/nonexistent/daten"}};
                }},
        Refusal{"NoDataSet",
                {"csv", "<out>"},
                2,
                "<other>: Runtime error 2: speisen1.dat: file not found: no data set in the directory",
                [](const auto&, const std::filesystem::path& other, ChildOptions& o) {
                  // The other directory exists but is empty, which separates this case from the
                  // missing directory above.
                  o.environment = {{"TAFELINO_DATA", other.string()}};
                }},
        Refusal{"AnItemChangeUnderWay",
                {"csv", "<out>"},
                3,
                "<data>: the data set is being changed, no consistent read: tafelino.jnl: an item's change is under "
                "way (5 tries)",
                [](const std::filesystem::path& data, const auto&, ChildOptions&) {
                  // The temporary stream is closed at the end of this statement, so the journal is
                  // complete on disk before the child starts. Nothing removes it during the run,
                  // so all 5 tries in the message find it.
                  std::ofstream(data / "tafelino.jnl") << "1\r\n";
                }},
        Refusal{"OutputDirectoryMissing",
                {"csv", "/nonexistent/preise.csv"},
                4,
                "/nonexistent/preise.csv: No such file or directory"},
        Refusal{"OutputIsADataFile",
                {"csv", "<data>/SPEISEN1.DAT"},
                4,
                "<data>/SPEISEN1.DAT: a file of the data set, not replaced"},
        Refusal{"CardWithoutPage", {"pdf", "3", "<out>"}, 5, "card 3 is not a printed menu card"},
        Refusal{"CardOutOfRange", {"pdf", "150", "<out>"}, 5, "card 150 is not a printed menu card"},
        Refusal{"GroupWithoutName", {"aushang", "1,40", "<out>"}, 5, "group 40 is not a named group"},
        Refusal{"GroupZero", {"aushang", "0", "<out>"}, 5, "group 0 is not a named group"},
        Refusal{"PdfIntoADataFile",
                {"pdf", "2", "<data>/tafelino.alg"},
                4,
                "<data>/tafelino.alg: a file of the data set, not replaced"},
        Refusal{"PdfIntoAMissingFolder",
                {"pdf", "2", "<other>/fehlt/karte.pdf"},
                4,
                "PDF not written: <other>/fehlt/karte.pdf: No such file or directory"},
        Refusal{"WebFolderIsAFile",
                {"html", "<out>"},
                4,
                "web menu: directory <out> not made: Not a directory",
                [](const auto&, const std::filesystem::path& other, ChildOptions&) {
                  // A plain file takes the name the web folder should get. The state comparison
                  // also shows that this file is still there afterwards.
                  std::ofstream(other / "out") << "x";
                }},
        Refusal{"AushangIntoADataFile",
                {"aushang", "1", "<data>/SPEISEN3.DAT"},
                4,
                "<data>/SPEISEN3.DAT: a file of the data set, not replaced"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
