// The data backup: its box and prompts, the copy through the host's command
// processor into temporary directories, the tables read back afterwards, a
// failed copy, and the key it hands back to the main menu.
#include "settings/backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/lifecycle.h"
#include "base/cp437.h"
#include "base/file_operations.h"
#include "console/calendar.h"
#include "host_shell/host_command_processor.h"
#include "store/data_file_names.h"
#include "store/header_file.h"
#include "support/file_times.h"
#include "support/full_data_directory.h"
#include "support/program_fixture.h"
#include "support/removable_medium.h"
#include "support/screen_text.h"

namespace {

using testing_support::Rep;

using console::kEnter;
using console::kEscape;
using console::kF10;
using console::kF4;
using console::kF8;
using testing_support::ProgramFixture;
using testing_support::ScriptExhausted;
using testing_support::TempDirectory;

// With no marks set and no change log, these five are the complete backup: three files for the
// first copy command and two for the second.
constexpr std::array<std::string_view, 5> kDataFiles = {store::kHeaderFileName, store::kItemTextFileName,
                                                        store::kCardContentFileName, store::kSettingsFileName,
                                                        store::kPrinterFileName};

// Comes to 36 columns, 1 + 1 + 33 + 1, the same width BoxRows reads, so that the strings compare
// whole.
const std::string kBlankDateRow = " │" + std::string(33, ' ') + "║";

// Columns 25..60 of rows 13..19.
std::vector<std::string> ExpectedBox(const std::string& dateRow) {
  // The rows are UTF-8 text as the screen helper returns it. The date row is index 2 (row 15), the
  // prompt is index 4 (row 17) and the key hint is index 5 (row 18); later tests read these rows
  // singly.
  return {
      " ┌" + Rep("─", 30) + "╨──╖", " │  D A T E N S I C H E R U N G    ║", dateRow,
      " ├" + Rep("─", 33) + "╢",    " │ Bitte Laufwerk A/B angeben:  _  ║", "═╡ <ESC> Abbruch                   ║",
      " ╘" + Rep("═", 33) + "╝",
  };
}

// Binary mode keeps line ends as given, and truncation drops older content. The stream is a
// temporary, so the file is flushed and closed when the statement ends, before any code reads it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string, so comparing with expected non-empty
// content also catches a missing file.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists whatever is in the directory, subdirectories included, so an equality check also notices
// leftovers.
std::vector<std::string> FileNamesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator promises no order; callers must therefore give their expected names sorted.
  std::sort(names.begin(), names.end());
  return names;
}

// Column 4, row 5, 29 columns: fifteen letters with fourteen blanks between them. Seeing the title
// proves that the screen is back at the main menu.
std::string MainMenuTitle(const testing_support::ScriptedMachine& pc) { return pc.Text(4, 5, 29); }
const std::string kMainMenuTitle = "P R O G R A M M A U S W A H L";

// A program on the scripted machine whose command processor is the host's,
// copying from the data directory to a temporary drive A; drive B is a
// directory that does not exist.
class BackupTest : public ::testing::Test {
 protected:
  // The initializer uses the paths of f and driveA, which works because both are declared, and so
  // constructed, before processor. Keep that order of members.
  BackupTest()
      : processor(host_shell::OpenHostCommandProcessor({driveA.Path(), driveA / "missing"}, f.dir.Path(),
                                                       testing_support::NeverOnOwnDisk)) {
    f.pc.UseCommandProcessor(processor.get());
  }

  store::Tables& tables() { return f.context.tables(); }

  // Runs the backup until the key script runs out.
  void RunUntilScriptEnds() { EXPECT_THROW(settings::BackupData(f.context), ScriptExhausted); }

  // Reads columns 25 to 60 of rows 13 to 19, one string per row, for comparison with ExpectedBox.
  std::vector<std::string> BoxRows() const {
    std::vector<std::string> rows;
    for (int row = 13; row <= 19; ++row) rows.push_back(f.pc.Text(25, row, 36));
    return rows;
  }

  // Returns the rows first to last, both included, without their trailing blanks, so that expected
  // screens can be written as short strings.
  std::vector<std::string> Lines(int first, int last) const {
    std::vector<std::string> lines;
    for (int row = first; row <= last; ++row) {
      std::string line = f.pc.Row(row);
      // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row is
      // erased and an empty string remains.
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    return lines;
  }

  // The program's date is 5 March 2027. A successful backup records this day, while tests that
  // expect no change set an earlier one to tell the two apart.
  ProgramFixture f{{5, 3, 2027}};
  TempDirectory driveA;
  std::unique_ptr<pc::CommandProcessor> processor;
};

// No key is queued, so the first read of a key ends the run with the box just drawn. Column 57 is
// where the underscore of the prompt stands: the text begins in column 28, takes 27 columns and is
// followed by two blanks.
TEST_F(BackupTest, FirstOpeningShowsABlankDateRowAndWaitsOnTheDriveField) {
  RunUntilScriptEnds();

  EXPECT_EQ(BoxRows(), ExpectedBox(kBlankDateRow));
  EXPECT_EQ(f.pc.machine.console.WhereX(), 57);
  EXPECT_EQ(f.pc.machine.console.WhereY(), 17);
  EXPECT_EQ(f.context.lastKey, 0);
}

TEST_F(BackupTest, TheDateOfTheLastBackupHasBlankFilledDayAndMonth) {
  struct Case {
    pc::DosDate date;
    const char* shown;
  };
  // The cases cover both fields blank-filled, neither, and the day alone: 1 October 1999 must give
  // " 1.10.1999".
  for (const Case& c :
       {Case{{5, 3, 2027}, " 5. 3.2027"}, Case{{22, 12, 2026}, "22.12.2026"}, Case{{1, 10, 1999}, " 1.10.1999"}}) {
    SCOPED_TRACE(c.shown);
    tables().lastBackupDate = console::DateToDayNumber(c.date.day, c.date.month, c.date.year);

    RunUntilScriptEnds();

    EXPECT_EQ(BoxRows(), ExpectedBox(std::string(" │ letzte Sicherung am: ") + c.shown + " ║"));
  }
}

TEST_F(BackupTest, TheDrivePromptTakesOnlyTheDriveLettersAndEscape) {
  struct Case {
    std::vector<console::KeyCode> keys;
    const char* drive;
  };
  // In the first case x, Enter, 1, c and F8 must all be passed over before a is taken, and a small
  // letter is shown as a capital. W is not tried here because it switches to the restore.
  for (const Case& c :
       {Case{{'x', kEnter, '1', 'c', kF8, 'a'}, "A"}, Case{{'A'}, "A"}, Case{{' ', 'b'}, "B"}, Case{{'B'}, "B"}}) {
    SCOPED_TRACE(c.drive);
    for (const console::KeyCode key : c.keys) f.pc.Keys({key});

    RunUntilScriptEnds();

    EXPECT_EQ(f.pc.Text(25, 17, 36), std::string(" │  Diskette in Laufw. ") + c.drive + " einlegen  ║");
    EXPECT_EQ(f.pc.Text(25, 18, 36), "═╡  <ESC> Abbruch      ok <ENTER>  ║");
    // The letter only leads to the insert prompt; no command may run before that prompt has been
    // answered.
    EXPECT_TRUE(f.pc.CommandsRun().empty());
  }
}

TEST_F(BackupTest, EscapeAtEitherPromptLeavesEverythingAsItWas) {
  const store::DayNumber earlier = console::DateToDayNumber(1, 2, 2027);
  struct Case {
    const char* what;
    std::vector<console::KeyCode> keys;
  };
  for (const Case& c : {Case{"at the drive prompt", {kEscape}}, Case{"after an ignored key", {'x', kEscape}},
                        Case{"at the insert prompt", {'b', kEscape}}}) {
    SCOPED_TRACE(c.what);
    tables().lastBackupDate = earlier;
    // A day other than the program's date. Reading the tables back replaces it with 5 March 2027,
    // as the copy test shows, so finding it unchanged means that the tables were not reloaded.
    tables().dailyCardPrintDate = {24, 12, 2027};
    f.pc.ClearEvents();
    for (const console::KeyCode key : c.keys) f.pc.Keys({key});

    settings::BackupData(f.context);

    EXPECT_EQ(f.context.lastKey, kEscape);
    EXPECT_EQ(MainMenuTitle(f.pc), kMainMenuTitle);
    EXPECT_TRUE(f.pc.CommandsRun().empty());
    EXPECT_TRUE(f.context.data.IsOpen()) << "the data were not saved and closed";
    EXPECT_EQ(tables().lastBackupDate, earlier);
    EXPECT_EQ(tables().dailyCardPrintDate, (pc::DosDate{24, 12, 2027}));
    EXPECT_EQ(f.pc.BeepCount(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(driveA.Path()));
  }
}

TEST_F(BackupTest, CopiesTheSavedDataFilesToTheDriveAndReadsThemBack) {
  f.PutItem(7, 123, "Schnitzel Wiener Art", 2, 12.5, "mit Pommes frites");
  tables().groups[2] = "Hauptgerichte";
  tables().dailyCardPrintDate = {24, 12, 2027};
  f.pc.Keys({'a', kEnter});

  // The script ends at the wait for a key after the copy, so everything checked below, the reading
  // back included, has happened before that key is pressed.
  RunUntilScriptEnds();

  // One command for each family of names. Each prints its own count, hence 3 and 2 on the screen
  // instead of a single 5.
  EXPECT_EQ(f.pc.CommandsRun(), (std::vector<std::string>{"c:\\command.com /C copy speisen*.* A:",
                                                          "c:\\command.com /C copy tafelino*.* A:"}));
  EXPECT_EQ(Lines(1, 12),
            (std::vector<std::string>{"Datensicherung...", "", "SPEISEN1.DAT", "SPEISEN2.DAT", "SPEISEN3.DAT",
                                      "        3 Datei(en) kopiert", "TAFELINO.DRU", "TAFELINO.SET",
                                      "        2 Datei(en) kopiert", "", "---Taste-drücken---", ""}));
  for (const std::string_view name : kDataFiles) {
    const std::string file(name);
    EXPECT_FALSE(driveA.Read(file).empty()) << file;
    // The header is compared separately below, because it no longer equals its copy once the
    // backup is done.
    if (name != store::kHeaderFileName) {
      EXPECT_EQ(driveA.Read(file), f.dir.Read(file)) << file;
    }
  }
  // The backup done, the header file is written again at once: it differs
  // from its copy in the date of the last backup (its second line) only.
  const std::string header(store::kHeaderFileName);
  const std::string backupDate = std::to_string(console::DateToDayNumber(5, 3, 2027));
  std::string copiedHeader = driveA.Read(header);
  // Guards the replacement that follows: "1.1 " and its line end fill offsets 0 to 5, so the
  // single digit 0 of the backup date is at offset 6. The copy still has 0 because it was made
  // before the new date was recorded.
  ASSERT_EQ(copiedHeader.substr(0, 9), "1.1 \r\n0\r\n");
  copiedHeader.replace(6, 1, backupDate);
  EXPECT_EQ(f.dir.Read(header), copiedHeader);
  EXPECT_NE(driveA.Read(std::string(store::kHeaderFileName)).find("Schnitzel Wiener Art"), std::string::npos);
  EXPECT_NE(driveA.Read(std::string(store::kHeaderFileName)).find("Hauptgerichte"), std::string::npos);
  EXPECT_EQ(tables().items[7].number, 123);
  EXPECT_EQ(tables().items[7].text1.Str(), "Schnitzel Wiener Art");
  EXPECT_EQ(tables().groups[2].Str(), "Hauptgerichte");
  EXPECT_TRUE(f.context.data.IsOpen());
  // The second text is fetched through the item text file, so this also shows that the data store
  // is usable again after the copy.
  EXPECT_EQ(f.ItemTextOf(7).text2.Str(), "mit Pommes frites");
  // The 24 December set above has given way to the program's date, which tells tables that were
  // read again from tables merely left in memory.
  EXPECT_EQ(tables().dailyCardPrintDate, (pc::DosDate{5, 3, 2027}));
  EXPECT_EQ(tables().lastBackupDate, console::DateToDayNumber(5, 3, 2027));
}

// The marks travel with the data set: the backup copies the marks file,
// and a restore brings the marks back with their items.
TEST_F(BackupTest, TheMarksFileGoesAlongAndComesBackWithARestore) {
  f.PutItem(7, 123, "Schnitzel Wiener Art", 2, 12.5);
  // The first mask has bit 1 set and appears as the x in second place and as code 2. The second
  // has bits 0 and 2 set and appears as A and C.
  store::ConfirmItemMarks(tables().marks, 7, {1U << 1, 1U | (1U << 2), false, {}});
  f.pc.Keys({'a', kEnter, ' '});
  settings::BackupData(f.context);
  const std::string marks = f.dir.Read(std::string(store::kMarksFileName));
  // Must hold before the comparison with the drive, or two empty reads could pass as equal.
  ASSERT_NE(marks.find("007;123;A.C...........;.x..................;Schnitzel Wiener Art"), std::string::npos);
  EXPECT_EQ(driveA.Read("tafelino.alg"), marks) << testing::PrintToString(driveA.FileNames());

  // The marks are taken out and the tables saved, so that the restore starts from an item without
  // marks.
  store::RemoveItemMarks(tables().marks, 7);
  f.context.data.SaveTables();
  // W switches to the restore, a and Enter choose the drive and confirm the disk, j answers the
  // question, and the blank dismisses the final screen.
  f.pc.Keys({'W', 'a', kEnter, 'j', ' '});
  settings::BackupData(f.context);
  EXPECT_EQ(store::ConfirmedMarkCodes(tables().marks, 7), "A,C,2");
  EXPECT_EQ(f.dir.Read(std::string(store::kMarksFileName)), marks);
}

TEST_F(BackupTest, TheKeyAfterTheBackupIsLeftForTheMainMenuWithABeep) {
  // The x stands where other tests press Enter: at the insert prompt a key other than ESC can
  // start the copy. F10 then answers the wait after it.
  f.pc.Keys({'A', 'x', kF10});

  settings::BackupData(f.context);

  EXPECT_EQ(f.context.lastKey, kF10);
  EXPECT_EQ(MainMenuTitle(f.pc), kMainMenuTitle);
  EXPECT_EQ(f.pc.BeepCount(), 1);
  EXPECT_EQ(f.pc.KeysLeft(), 0u);

  // A second opening without keys shows the date that the first run recorded.
  RunUntilScriptEnds();
  EXPECT_EQ(BoxRows()[2], " │ letzte Sicherung am:  5. 3.2027 ║");
}

TEST_F(BackupTest, AFailedCopySaysSoAndKeepsTheDateOfTheLastBackup) {
  const store::DayNumber earlier = console::DateToDayNumber(1, 2, 2027);
  tables().lastBackupDate = earlier;
  // Drive B's directory does not exist, so each of the two commands reports the drive as not
  // ready; the second is run although the first has failed.
  f.pc.Keys({'b', kEnter});

  RunUntilScriptEnds();

  EXPECT_EQ(Lines(1, 8),
            (std::vector<std::string>{"Datensicherung...", "", "Laufwerk B: nicht bereit", "Laufwerk B: nicht bereit",
                                      "", "Die Datensicherung ist fehlgeschlagen !", "---Taste-drücken---", ""}));
  EXPECT_EQ(f.pc.CommandsRun().size(), 2u);
  EXPECT_EQ(tables().lastBackupDate, earlier);
  EXPECT_TRUE(f.context.data.IsOpen());
}

// A stick that fills up with the second run's files: neither run's copies
// replace the previous backup, and the screen counts none as copied.
TEST_F(BackupTest, AStickThatFillsUpInTheSecondRunKeepsThePreviousBackupAndCountsNothing) {
  constexpr std::size_t kRoom = 64 * 1024;
  const testing_support::RemovableMedium stick(kRoom);
  testing_support::LargeWritesRefused smallStick(kRoom);
  // Stands in only where no small medium could be mounted: large writes are then refused instead.
  // Being declared after smallStick, it is destroyed first and never outlives the object it refers
  // to.
  std::optional<base::ScopedFileOperations> refusingLargeWrites;
  if (!stick.Mounted()) refusingLargeWrites.emplace(smallStick);
  const auto toStick =
      host_shell::OpenHostCommandProcessor({stick.Path(), stick.Path()}, f.dir.Path(), testing_support::NeverOnOwnDisk);
  f.pc.UseCommandProcessor(toStick.get());
  // TAFELINO.DRU and TAFELINO.PRO are left out on purpose of the check: both are listed during the
  // copy, so finding them afterwards would reveal a partly replaced backup. The names are sorted
  // to match FileNamesIn.
  const std::vector<std::string> previous = {"SPEISEN1.DAT", "SPEISEN2.DAT", "SPEISEN3.DAT", "TAFELINO.SET"};
  // This content is not a header with an item count, so the backup does not stop to ask about
  // fewer items and the two keys below are enough.
  for (const std::string& name : previous) WriteFile(stick / name, "previous backup");
  // 200000 bytes exceed the 65536 of kRoom, so TAFELINO.PRO cannot fit, while the files of the
  // first run are written before the failure occurs.
  f.dir.Write(std::string(store::kChangeLogFileName), std::string(200000, 'x'));
  const store::DayNumber earlier = console::DateToDayNumber(1, 2, 2027);
  tables().lastBackupDate = earlier;
  f.pc.Keys({'a', kEnter});

  RunUntilScriptEnds();

  // The refusal stands under the first run's files although the error comes in the second: the two
  // runs are taken over together or not at all. The second run still goes on to TAFELINO.SET after
  // the error.
  EXPECT_EQ(Lines(1, 17), (std::vector<std::string>{
                              "Datensicherung...", "", "SPEISEN1.DAT", "SPEISEN2.DAT", "SPEISEN3.DAT",
                              "Nicht übernommen: die Sicherung wäre unvollständig", "        0 Datei(en) kopiert",
                              "TAFELINO.DRU", "TAFELINO.PRO", "Fehler beim Schreiben von TAFELINO.PRO",
                              "  Ursache: Datenträger voll", "TAFELINO.SET", "        0 Datei(en) kopiert", "",
                              "Die Datensicherung ist fehlgeschlagen !", "---Taste-drücken---", ""}));
  EXPECT_EQ(FileNamesIn(stick.Path()), previous);
  for (const std::string& name : previous) EXPECT_EQ(ReadFile(stick / name), "previous backup");
  EXPECT_EQ(tables().lastBackupDate, earlier);
}

// The header of a data set of the given number of items, as a backup
// leaves it on the drive.
std::string HeaderWithItems(int count) {
  auto tables = std::make_unique<store::Tables>();
  store::SetDefaults(*tables, {1, 1, 2027});
  for (int slot = 1; slot <= count; ++slot) {
    tables->items[slot].number = static_cast<std::uint16_t>(slot);
    tables->items[slot].text1 = "Speise " + std::to_string(slot);
  }
  tables->itemCount = static_cast<std::uint16_t>(count);
  return store::FormatHeaderFile(*tables);
}

// Defaults go in first and the header is parsed over them. A header that does not parse marks the
// test as failed but does not stop it.
int ItemCountOf(const std::string& header) {
  auto tables = std::make_unique<store::Tables>();
  store::SetDefaults(*tables, {1, 1, 2027});
  EXPECT_TRUE(store::ParseHeaderFile(header, *tables));
  return tables->itemCount;
}

// A data set of fewer items than the drive's backup (a start in a wrong
// directory) asks before it replaces the backup; J goes on, N and ESC leave
// everything as it was.
TEST_F(BackupTest, FewerItemsThanTheDrivesBackupAskFirst) {
  const std::string driveHeader = HeaderWithItems(120);
  for (const console::KeyCode answer :
       {console::KeyCode{'n'}, console::KeyCode{'N'}, kEscape, console::KeyCode{'j'}, console::KeyCode{'J'}}) {
    SCOPED_TRACE(answer);
    const bool goesOn = answer == 'j' || answer == 'J';
    for (int slot = 1; slot <= 3; ++slot) f.PutItem(slot, static_cast<std::uint16_t>(slot), "Suppe");
    // Written anew for each answer, since an accepted backup leaves a header of 3 items, which
    // would no longer raise the question.
    driveA.Write("SPEISEN1.DAT", driveHeader);
    // The list of commands grows over the whole loop, so only the difference counts: with the
    // final J it goes from 2 to 4.
    const std::size_t runsBefore = f.pc.CommandsRun().size();
    f.pc.Keys({'A', kEnter});
    // Runs inside BackupData when the script reaches this point, after Enter has been taken and
    // while the question is on the screen.
    f.pc.Then([&] {
      EXPECT_EQ(f.pc.Text(25, 17, 36), " │ Speisen: Diskette 120, hier 3   ║");
      EXPECT_EQ(f.pc.Text(25, 18, 36), "═╡ Trotzdem sichern (J/N) ?        ║");
    });
    // Neither x nor Enter may count as an answer; the question stays until the third key. Only a
    // backup that goes on needs the extra blank, for the wait after the copy.
    f.pc.Keys({'x', kEnter, answer});
    if (goesOn) f.pc.Keys({' '});

    settings::BackupData(f.context);

    EXPECT_EQ(f.pc.KeysLeft(), 0u);
    EXPECT_EQ(MainMenuTitle(f.pc), kMainMenuTitle);
    EXPECT_TRUE(f.context.data.IsOpen());
    EXPECT_EQ(f.pc.CommandsRun().size() - runsBefore, goesOn ? 2u : 0u);
    EXPECT_EQ(ItemCountOf(driveA.Read("SPEISEN1.DAT")), goesOn ? 3 : 120);
    if (!goesOn) {
      EXPECT_EQ(f.context.lastKey, answer);
    }
  }
}

TEST_F(BackupTest, NoBackupOfMoreItemsOnTheDriveAsksNothing) {
  // Against 2 items here, the first header has as many and not more, the second has a word in
  // place of the count, and the third claims 500 items under a different first line. None of them
  // may raise the question.
  for (const std::string& driveHeader :
       {HeaderWithItems(2), std::string("1.1 \r\n0\r\nzwei\r\n"), std::string("2.0 \r\n0\r\n500\r\n")}) {
    SCOPED_TRACE(driveHeader.substr(0, 16));
    f.PutItem(1, 1, "Suppe");
    f.PutItem(2, 2, "Braten");
    driveA.Write("speisen1.dat", driveHeader);
    // These keys suffice only if nothing is asked: a question would use up the blank, and the
    // script would run out.
    f.pc.Keys({'a', kEnter, ' '});

    settings::BackupData(f.context);

    EXPECT_EQ(f.pc.KeysLeft(), 0u);
    EXPECT_EQ(ItemCountOf(driveA.Read("speisen1.dat")), 2);
  }
}

// A backup on a stick written by DOS: the names in capitals.
class RestoreTest : public BackupTest {
 protected:
  // Makes a real backup holding only item 7, then adds item 8, which is thus in the current data
  // but not on the drive. The tests tell by "Gulasch" which of the two data sets they are looking
  // at.
  RestoreTest() {
    f.PutItem(7, 123, "Schnitzel Wiener Art");
    f.pc.Keys({'a', kEnter, ' '});
    settings::BackupData(f.context);
    for (const std::string& name : driveA.FileNames()) {
      std::string upper = name;
      // The cast to unsigned char is needed because toupper is undefined for negative values other
      // than EOF.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      std::filesystem::rename(driveA / name, driveA / upper);
    }
    // This day appears as the backup's date in the question before a restore, " 4. 1.2027".
    testing_support::SetChangedDay(driveA / "SPEISEN1.DAT", {4, 1, 2027});
    f.PutItem(8, 124, "Gulasch");
    // The backup above ended with a beep of its own; the tests count beeps from here.
    f.pc.ClearEvents();
  }

  // Finds the folders in which a restore puts aside the data it replaces. An empty result means
  // that no replaced data were kept.
  std::vector<std::string> KeptFolders() const {
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("tafelino-vorher-") && entry.is_directory()) folders.push_back(name);
    }
    return folders;
  }
};

// The data are saved before the restore copies over them; a disk that is
// full then offers to give the restore up, and given up nothing is copied.
TEST_F(RestoreTest, ASaveGivenUpBeforeTheRestoreCopiesNothing) {
  testing_support::FullDataDirectory disk(f.dir.Path());
  const base::ScopedFileOperations scope(disk);
  std::string choiceRow;
  // The disk becomes full only after Enter, with the question already up, so the first thing to
  // fail is the save that j sets off. ESC then answers the choice that this failure brings.
  f.pc.Keys({'w', 'a', kEnter}).Then([&] { disk.full = true; }).Keys({'j'});
  f.pc.Then([&] { choiceRow = f.pc.Text(3, 13, 76); }).Keys({kEscape});

  settings::BackupData(f.context);

  EXPECT_EQ(choiceRow, "║ [Enter] nochmals speichern             [ESC] Wiederherstellung abbrechen ║");
  EXPECT_TRUE(KeptFolders().empty());
  EXPECT_EQ(f.context.tables().items[8].number, 124) << "the data stay in memory";
}

TEST_F(RestoreTest, WAtTheDrivePromptRestoresTheBackupAndKeepsTheReplacedData) {
  // Taken before the restore, as the screen must list exactly these files, with one count for all
  // of them.
  const std::vector<std::string> driveNames = driveA.FileNames();
  f.pc.Keys({'W'});
  f.pc.Then([&] {
    EXPECT_EQ(f.pc.Text(25, 17, 36), " │ Wiederherstellen von A/B:  _    ║");
    EXPECT_EQ(f.pc.Text(25, 18, 36), "═╡ <ESC> Abbruch                   ║");
    EXPECT_EQ(f.pc.machine.console.WhereX(), 55);
  });
  // Both x and a second w are passed over at this prompt; a is the first key it takes.
  f.pc.Keys({'x', 'w', 'a', kEnter});
  f.pc.Then([&] {
    EXPECT_EQ(f.pc.Text(25, 17, 36), " │ Stand  4. 1.2027, Speisen: 1    ║");
    EXPECT_EQ(f.pc.Text(25, 18, 36), "═╡ Wiederherstellen (J/N) ?        ║");
  });
  f.pc.Keys({'x', 'j'});
  f.pc.Then([&] {
    std::vector<std::string> expected = {"Wiederherstellung...", ""};
    expected.insert(expected.end(), driveNames.begin(), driveNames.end());
    expected.push_back("        " + std::to_string(driveNames.size()) + " Datei(en) kopiert");
    EXPECT_EQ(Lines(1, static_cast<int>(expected.size())), expected);
    const std::vector<std::string> kept = KeptFolders();
    ASSERT_EQ(kept.size(), 1u);
    std::string rest;
    // The rows are joined untrimmed, so a long path that runs over the edge of the screen into the
    // next row can still be found as one string.
    for (int row = static_cast<int>(expected.size()) + 1; row <= 25; ++row) rest += f.pc.Row(row);
    EXPECT_NE(rest.find("Die bisherigen Daten liegen in " + (f.dir / kept[0]).string()), std::string::npos);
    EXPECT_NE(rest.find("---Taste-drücken---"), std::string::npos);
    EXPECT_EQ(rest.find("fehlgeschlagen"), std::string::npos);
    // Item 8 was never saved by the test itself, so finding it here shows that the data in memory
    // were written out before being put aside.
    EXPECT_NE(ReadFile(f.dir / kept[0] / std::string(store::kHeaderFileName)).find("Gulasch"), std::string::npos);
  });
  f.pc.Keys({kF10});

  settings::BackupData(f.context);

  EXPECT_EQ(f.pc.KeysLeft(), 0u);
  EXPECT_EQ(f.context.lastKey, kF10);
  EXPECT_EQ(MainMenuTitle(f.pc), kMainMenuTitle);
  EXPECT_EQ(f.pc.BeepCount(), 1);
  EXPECT_TRUE(f.context.data.IsOpen());
  EXPECT_EQ(tables().items[7].text1.Str(), "Schnitzel Wiener Art");
  EXPECT_EQ(tables().items[8].number, 0) << "the item made after the backup is gone";
  EXPECT_EQ(tables().itemCount, 1);
  // Byte for byte the drive's header: unlike a backup, a restore does not write a new backup date
  // into it.
  EXPECT_EQ(f.dir.Read(std::string(store::kHeaderFileName)), driveA.Read("SPEISEN1.DAT"));
  EXPECT_FALSE(f.dir.Exists("SPEISEN1.DAT")) << "restored under the data directory's own name";
}

TEST_F(RestoreTest, NoEscapeOrNoBackupOnTheDriveChangesNothing) {
  struct Case {
    const char* what;
    std::vector<console::KeyCode> keys;
    // The message expected in row 17, or null where the case ends without one.
    const char* row17;
  };
  for (const Case& c :
       {Case{"ESC at the drive prompt", {'w', kEscape}, nullptr},
        Case{"ESC at the insert prompt", {'w', 'b', kEscape}, nullptr},
        Case{"N to the question", {'w', 'a', kEnter, 'n'}, nullptr},
        Case{"no backup on drive B", {'w', 'b', kEnter, kF4}, " │ Keine Sicherung auf Laufw. B:   ║"}}) {
    SCOPED_TRACE(c.what);
    for (const console::KeyCode key : c.keys) {
      // F4 serves as the arbitrary key that dismisses the message. The check is queued just before
      // it, so it runs while the message is still shown.
      if (c.row17 != nullptr && key == kF4) {
        f.pc.Then([&] {
          EXPECT_EQ(f.pc.Text(25, 17, 36), c.row17);
          EXPECT_EQ(f.pc.Text(25, 18, 36), "═╡ weiter mit beliebiger Taste     ║");
        });
      }
      f.pc.Keys({key});
    }

    settings::BackupData(f.context);

    EXPECT_EQ(f.pc.KeysLeft(), 0u);
    EXPECT_EQ(f.context.lastKey, c.keys.back());
    EXPECT_EQ(MainMenuTitle(f.pc), kMainMenuTitle);
    EXPECT_TRUE(f.context.data.IsOpen());
    EXPECT_EQ(tables().items[8].text1.Str(), "Gulasch");
    EXPECT_TRUE(KeptFolders().empty());
    EXPECT_EQ(f.pc.BeepCount(), 0);
  }
}

TEST_F(RestoreTest, ARestoreThatFailsInTheMiddleSaysSoAndKeepsTheData) {
  constexpr std::size_t kRoom = 64 * 1024;
  // Larger than the 65536 bytes allowed below and second in name order, so the restore fails after
  // it has begun. It is written before the refusing file operations take effect.
  WriteFile(driveA / "SPEISEN2.DAT", std::string(200000, 'x'));
  testing_support::LargeWritesRefused fullDisk(kRoom);
  const std::string header = f.dir.Read(std::string(store::kHeaderFileName));
  f.pc.Keys({'w', 'a', kEnter, 'J'});
  f.pc.Then([&] {
    const std::vector<std::string> screen = Lines(1, 25);
    EXPECT_NE(std::find(screen.begin(), screen.end(), "Die Daten sind unverändert."), screen.end());
    EXPECT_NE(std::find(screen.begin(), screen.end(), "Die Wiederherstellung ist fehlgeschlagen !"), screen.end());
  });
  f.pc.Keys({' '});

  {
    // The block limits the refusal to the restore itself; the checks after it use normal file
    // operations again.
    const base::ScopedFileOperations failing(fullDisk);
    settings::BackupData(f.context);
  }

  EXPECT_EQ(f.pc.KeysLeft(), 0u);
  EXPECT_EQ(tables().items[8].text1.Str(), "Gulasch");
  EXPECT_TRUE(f.context.data.IsOpen());
  EXPECT_TRUE(KeptFolders().empty());
  // The header on disk has item 8 too: the save before the restore fitted within the limit, and
  // the failed copy did not replace its result.
  EXPECT_NE(f.dir.Read(std::string(store::kHeaderFileName)).find("Gulasch"), std::string::npos);
}

TEST(BackupInTheProgram, TheKeyThatEndsTheBackupIsTheMainMenusNextKey) {
  TempDirectory dataDirectory;
  TempDirectory driveA;
  const auto processor = host_shell::OpenHostCommandProcessor({driveA.Path(), driveA / "missing"}, dataDirectory.Path(),
                                                              testing_support::NeverOnOwnDisk);
  testing_support::ScriptedMachine pc;
  pc.UseCommandProcessor(processor.get());
  // F10 answers "---Taste-drücken---" and opens the exit dialog at once.
  pc.Keys({kF8, 'a', kEnter, kF10, 'J'});

  EXPECT_EQ(app::RunProgram(pc.machine, 0, dataDirectory.Path()).exitCode, 0);

  EXPECT_EQ(pc.KeysLeft(), 0u);
  EXPECT_EQ(pc.CommandsRun().size(), 2u);
  EXPECT_TRUE(driveA.Exists(std::string(store::kHeaderFileName)));
  // A separate store reads the directory after the program has ended, so the check rests on what
  // was saved. The defaults get a 2030 date, unlike the one expected from the files.
  store::DataStore saved(dataDirectory.Path());
  store::SetDefaults(saved.tables, {1, 1, 2030});
  saved.LoadData();
  EXPECT_EQ(saved.tables.lastBackupDate, console::DateToDayNumber(22, 12, 2026));
}

}  // namespace
