// The publications of the publishing box on the scripted machine, each made
// by a stand-in for the export program (a shell script named by
// TAFELINO_EXPORT_PROGRAM) that records its arguments, its environment,
// its input and the house file it finds, and prints the path or fails: the
// exact command line, the data saved before it runs, the card numbers and
// groups refused, and what the user is shown.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_printers/host_printer.h"
#include "host_printers/module/module_contents.h"
#include "pc/printer_port.h"
#include "publishing/publishing_menu.h"
#include "publishing/publishing_requests.h"
#include "screen_base/main_menu_drawing.h"
#include "support/case_names.h"
#include "support/private_cupsd.h"
#include "support/program_fixture.h"
#include "support/scoped_environment.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"

namespace {

using console::kEnter;
using console::kEscape;
using console::kF2;
using console::kF3;
using console::kF4;
using console::kF5;
using testing_support::Blanks;
using testing_support::Cp;
using testing_support::Pad;
using testing_support::ProgramFixture;
using testing_support::ScopedEnvironmentVariable;
using testing_support::TempDirectory;

// What the stand-in does after it has recorded its call.
enum class Stand { kPrintsThePath, kWritesTheFile, kFailsWithAMessage, kFailsSilently };

// What kWritesTheFile writes.
constexpr std::string_view kWrittenFile = "%%PDF-1.4 Mittagskarte";

std::string Script(const TempDirectory& tools, Stand stand) {
  const std::string record = (tools / "call").string();
  std::string script =
      "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n"
      "  printf 'TAFELINO_DATA=%s\\n' \"$TAFELINO_DATA\"\n"
      "  printf 'input=%s\\n' \"$(readlink /proc/self/fd/0)\"; } > '" +
      record +
      "'\n"
      "cp \"$TAFELINO_DATA/tafelino.hau\" '" +
      (tools / "house").string() + "' 2>/dev/null\n";
  switch (stand) {
    case Stand::kPrintsThePath:
      return script + "for a in \"$@\"; do last=$a; done\nprintf '%s\\n' \"$last\"\n";
    case Stand::kWritesTheFile:
      return script + "for a in \"$@\"; do last=$a; done\nprintf '" + std::string(kWrittenFile) +
             "' > \"$last\"\nprintf '%s\\n' \"$last\"\n";
    case Stand::kFailsWithAMessage:
      return script + "echo 'tafelino-export: Karte 3 hat keine Eintr\xc3\xa4ge' >&2\necho zweite Zeile >&2\nexit 2\n";
    case Stand::kFailsSilently:
      return script + "exit 3\n";
  }
  return script;
}

class Publications : public testing::Test {
 protected:
  Publications() {
    store::Tables& tables = f.context.tables();
    tables.groups[1] = Cp("Suppen");
    tables.groups[5] = Cp("Fisch");
    tables.cards[3].title = Cp("Mittagskarte");
    tables.cards[3].page = 1;
    tables.cards[4].title = Cp("ohne Seite");
    UseStandIn(Stand::kPrintsThePath);
    screen_base::DrawMainMenu(f.context);
  }

  void UseStandIn(Stand stand) {
    tools.Write("tafelino-export", Script(tools, stand));
    ::chmod((tools / "tafelino-export").c_str(), 0755);
  }

  // The box's key, what is typed for it, then rows 22 and 23 as shown, and
  // as they are once a key has answered the message.
  void Publish(std::initializer_list<console::KeyCode> keys) {
    f.pc.Keys(keys).Then([&] {
      above = f.pc.Row(22);
      message = f.pc.Row(23);
    });
    f.pc.Keys({kF10AsAnswer}).Then([&] { rowsAfter = {f.pc.Row(22), f.pc.Row(23)}; });
    f.pc.Keys({kEscape});
    publishing::RunPublishingMenu(f.context);
  }

  // The stand-in's record: its arguments, TAFELINO_DATA and its input.
  std::vector<std::string> Call() const {
    std::vector<std::string> lines;
    const std::string record = tools.Read("call");
    for (std::size_t at = 0; at < record.size();) {
      const std::size_t end = record.find('\n', at);
      lines.push_back(record.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }
  std::vector<std::string> Expected(std::vector<std::string> arguments) const {
    arguments.push_back("TAFELINO_DATA=" + f.dir.Path().string());
    arguments.push_back("input=/dev/null");
    return arguments;
  }
  std::string In(const std::string& name) const { return (f.dir / name).string(); }
  static std::string Shown(const std::string& text) { return Pad("  " + text, 80); }

  // The key that answers the message: F10 would end the program where it
  // reached the main menu.
  static constexpr console::KeyCode kF10AsAnswer = console::kF10;

  ProgramFixture f;
  TempDirectory tools;
  ScopedEnvironmentVariable program{"TAFELINO_EXPORT_PROGRAM", (tools / "tafelino-export").string()};
  ScopedEnvironmentVariable printer{"TAFELINO_PRINTER", std::nullopt};
  std::string above;
  std::string message;
  std::vector<std::string> rowsAfter;
};

struct CallCase {
  const char* name;
  std::vector<console::KeyCode> keys;
  std::vector<std::string> arguments;  // with DATA for the data directory
};

class PublicationCalls : public Publications, public testing::WithParamInterface<CallCase> {};

std::string WithData(const std::string& text, const std::string& data) {
  const std::size_t at = text.find("DATA");
  return at == std::string::npos ? text : text.substr(0, at) + data + text.substr(at + 4);
}

TEST_P(PublicationCalls, RunTheExportProgramAndShowWhereTheFileWent) {
  const CallCase& c = GetParam();
  for (const console::KeyCode key : c.keys) f.pc.Keys({key});
  Publish({});
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) arguments.push_back(WithData(argument, f.dir.Path().string()));
  EXPECT_EQ(Call(), Expected(arguments));
  EXPECT_EQ(message, Shown("Gespeichert: " + arguments.back()));
  EXPECT_EQ(rowsAfter, (std::vector<std::string>{Blanks(80), Blanks(80)})) << "rows 22..23 as they were";
  EXPECT_EQ(f.context.lastKey, 0);
  EXPECT_EQ(f.pc.BeepCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PublicationCalls,
    testing::Values(
        CallCase{"DailyCard", {kF2, kEnter}, {"pdf", "0", "DATA/ausgabe/tageskarte.pdf"}},
        CallCase{"MenuCard", {kF2, '3', kEnter}, {"pdf", "3", "DATA/ausgabe/karte-03.pdf"}},
        CallCase{"WebMenu", {kF3}, {"html", "DATA/web"}},
        CallCase{"PriceList", {kF4}, {"csv", "DATA/ausgabe/preisliste.csv"}},
        CallCase{"PriceBoard", {kF5, ' ', '5', ',', '1', kEnter}, {"aushang", "5,1", "DATA/ausgabe/preisaushang.pdf"}}),
    [](const testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

TEST_F(Publications, TheOutputFolderIsMadeWithMode0755) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  Publish({kF4});
  struct stat status {};
  ASSERT_EQ(::stat(In("ausgabe").c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0755 & ~mask);
}

// The export program reads the data on disk: what the screens changed is
// saved before it runs.
TEST_F(Publications, TheDataAreSavedBeforeTheProgramRuns) {
  f.context.tables().house.name = Cp("Gasthaus zur Linde");
  f.context.tables().house.webFolder = "karte/neu";
  std::filesystem::create_directory(f.dir / "karte");
  Publish({kF3});
  EXPECT_EQ(tools.Read("house").substr(0, 25), "Name=Gasthaus zur Linde\r\n");
  EXPECT_EQ(Call(), Expected({"html", In("karte/neu")})) << "a relative web folder lies in the data directory";
}

// A path too long for the row loses its middle; the folder's name stays.
TEST_F(Publications, ALongPathIsShownWithItsEnd) {
  const std::string name = "speisekarte-fuer-die-terrasse-im-sommer-mit-allen-getraenken";
  f.context.tables().house.webFolder = name;
  Publish({kF3});
  EXPECT_EQ(Call(), Expected({"html", In(name)}));
  EXPECT_EQ(message.substr(0, 20), "  Gespeichert: " + f.dir.Path().string().substr(0, 5));
  EXPECT_NE(message.find("..."), std::string::npos) << message;
  EXPECT_EQ(message.substr(2 + 76 - 37), name.substr(name.size() - 37) + "  ") << message;
}

TEST_F(Publications, TheCardGoesIntoTheFolderOfThePdfPrinter) {
  TempDirectory printouts;
  const ScopedEnvironmentVariable pdfPrinter("TAFELINO_PRINTER", "PDF:" + printouts.Path().string());
  Publish({kF2, '3', kEnter});
  EXPECT_EQ(Call(), Expected({"pdf", "3", (printouts / "karte-03.pdf").string()}));
}

// A card that is not printed (no title, or no page) beeps and is asked
// again.
TEST_F(Publications, ACardThatIsNotPrintedIsRefused) {
  Publish({kF2, '5', kEnter, '4', kEnter, '3', kEnter});
  EXPECT_EQ(f.pc.BeepCount(), 2);
  EXPECT_EQ(Call(), Expected({"pdf", "3", In("ausgabe/karte-03.pdf")}));
}

TEST_F(Publications, EscapeAtTheCardRunsNothing) {
  f.pc.Keys({kF2, '3', kEscape, kEscape});
  publishing::RunPublishingMenu(f.context);
  EXPECT_FALSE(tools.Exists("call"));
  EXPECT_EQ(f.pc.Row(22), Blanks(80)) << "the prompt's row as it was";
}

TEST_F(Publications, AWrongGroupIsRefusedAndAskedAnew) {
  f.pc.Keys({kF5}).Type("1,2").Keys({kEnter}).Then(
      [&] { EXPECT_EQ(f.pc.Text(1, 22, 60), Pad("  Warengruppen (z.B. 1,2,5):", 60)) << "asked anew"; });
  f.pc.Type("69").Keys({kEnter}).Type("1,1").Keys({kEnter});
  Publish({'1', kEnter});
  EXPECT_EQ(f.pc.BeepCount(), 3);
  EXPECT_EQ(Call(), Expected({"aushang", "1", In("ausgabe/preisaushang.pdf")}));
}

TEST_F(Publications, EscapeOrNothingAtTheGroupsRunsNothing) {
  f.pc.Keys({kF5, '1', kEscape, kF5, kEnter, kEscape});
  publishing::RunPublishingMenu(f.context);
  EXPECT_FALSE(tools.Exists("call"));
  EXPECT_EQ(f.pc.BeepCount(), 0);
}

struct FailureCase {
  const char* name;
  Stand stand;
  const char* shown;
};

class PublicationFailures : public Publications, public testing::WithParamInterface<FailureCase> {};

TEST_P(PublicationFailures, ShowWhatTheProgramSaid) {
  UseStandIn(GetParam().stand);
  Publish({kF4});
  EXPECT_EQ(message, Shown(GetParam().shown));
  EXPECT_EQ(rowsAfter, (std::vector<std::string>{Blanks(80), Blanks(80)}));
}

INSTANTIATE_TEST_SUITE_P(
    Stands, PublicationFailures,
    testing::Values(FailureCase{"ItsMessage", Stand::kFailsWithAMessage, "tafelino-export: Karte 3 hat keine Einträge"},
                    FailureCase{"ItsExitCode", Stand::kFailsSilently, "tafelino-export mit Code 3 beendet"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(Publications, AProgramThatIsNotThereIsNamed) {
  const ScopedEnvironmentVariable missing("TAFELINO_EXPORT_PROGRAM", (tools / "fehlt").string());
  Publish({kF4});
  EXPECT_EQ(message, Shown((tools / "fehlt").string() + " nicht gefunden"));
}

// ---- the typeset card on the printer ---------------------------------------

// A printer that takes finished PDF documents as the test says, and records
// what it was given.
class DocumentPrinter : public pc::PrinterPort {
 public:
  bool Write(std::string_view) override { return true; }
  std::uint8_t Status() override { return pc::kReadyStatus; }
  std::string_view FailureReason() const override { return reason; }
  pc::PdfDocumentResult PrintPdfDocument(const std::string& path, std::string_view title) override {
    documents.push_back({path, std::string(title)});
    return result;
  }

  pc::PdfDocumentResult result;
  std::string reason;
  std::vector<std::vector<std::string>> documents;  // path and title of each
};

struct CardPrintCase {
  const char* name;
  pc::PdfDocumentResult result;
  std::string reason;  // CP437
  std::string above;   // the row above the message, "" for blank
};

class CardOnThePrinter : public Publications, public testing::WithParamInterface<CardPrintCase> {
 protected:
  CardOnThePrinter() { f.pc.UsePrinter(&printer); }
  DocumentPrinter printer;
};

// The card the export program made in the output folder is given to the
// printer; the row above the message says where it was printed, or why
// not, and the message where it was saved.
TEST_P(CardOnThePrinter, TheRowAboveTheMessageSaysWhereTheCardWasPrinted) {
  const CardPrintCase& c = GetParam();
  printer.result = c.result;
  printer.reason = c.reason;
  Publish({kF2, '3', kEnter});
  const std::string file = In("ausgabe/karte-03.pdf");
  EXPECT_EQ(Call(), Expected({"pdf", "3", file}));
  EXPECT_EQ(printer.documents, (std::vector<std::vector<std::string>>{{file, Cp("Mittagskarte")}}));
  EXPECT_EQ(above, c.above.empty() ? Blanks(80) : Shown(c.above));
  EXPECT_EQ(message, Shown("Gespeichert: " + file));
  EXPECT_EQ(rowsAfter, (std::vector<std::string>{Blanks(80), Blanks(80)}));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CardOnThePrinter,
    testing::Values(CardPrintCase{"Printed", {pc::PdfDocumentOutcome::kPrinted, "office"}, "", "Gedruckt auf office"},
                    CardPrintCase{"RefusedWithAReason",
                                  {pc::PdfDocumentOutcome::kRefused, ""},
                                  Cp("Warteschlange fehlt: Büro"),
                                  "Nicht gedruckt: Warteschlange fehlt: Büro"},
                    CardPrintCase{
                        "RefusedWithoutAReason", {pc::PdfDocumentOutcome::kRefused, ""}, "", "Nicht gedruckt"},
                    CardPrintCase{"NotTaken", {pc::PdfDocumentOutcome::kNotTaken, ""}, "", ""}),
    [](const testing::TestParamInfo<CardPrintCase>& info) { return std::string(info.param.name); });

TEST_F(Publications, TheDailyCardIsPrintedAsTageskarte) {
  DocumentPrinter printer;
  printer.result = {pc::PdfDocumentOutcome::kPrinted, "office"};
  f.pc.UsePrinter(&printer);
  Publish({kF2, kEnter});
  EXPECT_EQ(printer.documents, (std::vector<std::vector<std::string>>{{In("ausgabe/tageskarte.pdf"), "Tageskarte"}}));
}

// The pdf: printer's folder holds its printouts: the card made there is
// not printed again; nor is a card the export program did not make, nor
// any other publication.
TEST_F(Publications, OnlyACardMadeInTheOutputFolderIsGivenToThePrinter) {
  DocumentPrinter printer;
  printer.result = {pc::PdfDocumentOutcome::kPrinted, "office"};
  f.pc.UsePrinter(&printer);
  {
    TempDirectory printouts;
    const ScopedEnvironmentVariable pdfPrinter("TAFELINO_PRINTER", "pdf:" + printouts.Path().string());
    Publish({kF2, '3', kEnter});
    EXPECT_EQ(message, Shown("Gespeichert: " + (printouts / "karte-03.pdf").string()));
    EXPECT_EQ(above, Blanks(80));
  }
  Publish({kF5, '1', kEnter});
  Publish({kF4});
  UseStandIn(Stand::kFailsWithAMessage);
  Publish({kF2, '3', kEnter});
  EXPECT_EQ(message, Shown("tafelino-export: Karte 3 hat keine Einträge"));
  EXPECT_TRUE(printer.documents.empty());
}

// The whole way to a private scheduler's queue with a driver, through the
// host's printer as the program opens it for TAFELINO_PRINTER.
class CardOnACupsQueue : public Publications {
 protected:
  CardOnACupsQueue() {
    cupsSetServer(cupsd.Server().c_str());
    cupsd.AddDriverQueue("office");
    UseStandIn(Stand::kWritesTheFile);
  }
  ~CardOnACupsQueue() override { cupsSetServer(nullptr); }

  testing_support::PrivateCupsd cupsd;
};

TEST_F(CardOnACupsQueue, TheCardMadeIsPrintedOnTheQueue) {
  const ScopedEnvironmentVariable setting("TAFELINO_PRINTER", "cups:office");
  const std::unique_ptr<pc::PrinterPort> printer =
      host_printers::OpenHostPrinter(f.dir.Path(), host_printers::OpenLibraryPrinter);
  f.pc.UsePrinter(printer.get());
  Publish({kF2, '3', kEnter});
  const std::string file = In("ausgabe/karte-03.pdf");
  EXPECT_EQ(above, Shown("Gedruckt auf office"));
  EXPECT_EQ(message, Shown("Gespeichert: " + file));
  EXPECT_EQ(cupsd.JobFormats("office"), std::vector<std::string>{"application/pdf"});
  EXPECT_EQ(cupsd.JobTitles("office"), std::vector<std::string>{"Mittagskarte"});
  EXPECT_EQ(cupsd.WaitForJobs("office", 1), std::vector<std::string>{"%PDF-1.4 Mittagskarte"});
}

// ---- the groups as typed --------------------------------------------------

struct GroupsCase {
  const char* typed;
  std::optional<std::string> argument;
};

class GroupArgument : public testing::TestWithParam<GroupsCase> {};

TEST_P(GroupArgument, TakesNamedGroupsOnce) {
  store::Tables tables;
  tables.groups[1] = Cp("Suppen");
  tables.groups[5] = Cp("Fisch");
  tables.groups[68] = Cp("Getränke");
  EXPECT_EQ(publishing::GroupArgument(GetParam().typed, tables), GetParam().argument);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, GroupArgument,
    testing::Values(GroupsCase{"1,5,68", "1,5,68"}, GroupsCase{" 5 , 1 ", "5,1"}, GroupsCase{"05", "5"},
                    GroupsCase{"", std::nullopt}, GroupsCase{"1,", std::nullopt}, GroupsCase{"2", std::nullopt},
                    GroupsCase{"0", std::nullopt}, GroupsCase{"69", std::nullopt}, GroupsCase{"1,1", std::nullopt},
                    GroupsCase{"1;5", std::nullopt}, GroupsCase{"1 5 ", std::nullopt}, GroupsCase{"005", std::nullopt}),
    [](const testing::TestParamInfo<GroupsCase>& info) { return testing_support::CaseName(info.param.typed); });

}  // namespace
