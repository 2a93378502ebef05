// The real program started elsewhere with TAFELINO_DATA: the data files, the
// printer file of the default printer and the backup's files are those of
// the directory it names, and nothing lands in the directory it was started
// in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "support/removable_medium.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

// Both tests give the program one directory to start in and another through TAFELINO_DATA, drive
// it by keys and compare directory listings once it has been ended from the main menu. The first
// prints a list to the default printer's file, the second backs up to a mounted medium. The start
// directory must stay empty in both.
constexpr const char* kF5 = "\x1b[15~";
constexpr const char* kF7 = "\x1b[18~";
constexpr const char* kF8 = "\x1b[19~";

// Keep these in ascending order: the backup test compares them with the sorted result of NamesIn.
const std::vector<std::string> kDataFiles = {"speisen1.dat", "speisen2.dat", "speisen3.dat", "tafelino.dru",
                                             "tafelino.set"};

// Searches row by row, so a text that runs over a line end is not found.
bool ShowsAnywhere(const PtyTerminal& terminal, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (terminal.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Sorted because directory_iterator gives the entries in no specified order.
std::vector<std::string> NamesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class DataDirectoryTest : public ::testing::Test {
 protected:
  PtyOptions Options() const {
    PtyOptions options;
    options.workingDirectory = elsewhere.Path();
    options.environment = {{"TAFELINO_DATA", data.Path().string()}};
    return options;
  }

  testing_support::TempDirectory data;
  testing_support::TempDirectory elsewhere;
};

TEST_F(DataDirectoryTest, HoldsTheDataFilesAndThePrinterFile) {
  PtyTerminal terminal(TAFELINO_BINARY, Options());
  WaitForMainMenu(terminal);
  terminal.Send(kF7);
  ASSERT_TRUE(terminal.WaitForText(30, 18, "╡  < F5 >  Warengruppenliste      ║")) << terminal.Row(18);
  terminal.Send(kF5);
  // Waits for the heading in the content, since the file can exist before its text is written.
  ASSERT_TRUE(terminal.WaitFor([&] { return data.Read("lpt1.prn").find("Warengruppen") != std::string::npos; }));
  terminal.Send(kEscape);
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));

  std::vector<std::string> expected = kDataFiles;
  // Goes to the front because "lpt1.prn" sorts before "speisen1.dat".
  expected.insert(expected.begin(), "lpt1.prn");
  EXPECT_EQ(data.FileNames(), expected);
  EXPECT_TRUE(elsewhere.FileNames().empty());
}

TEST_F(DataDirectoryTest, IsWhatTheBackupCopies) {
  // Declared before the terminal, so it is destroyed after it.
  const testing_support::RemovableMedium stick;
  if (!stick.Mounted()) GTEST_SKIP() << "no file system of its own can be mounted here (not root)";
  PtyOptions options = Options();
  options.environment.emplace_back("TAFELINO_DRIVE_A", stick.Path().string());
  PtyTerminal terminal(TAFELINO_BINARY, options);
  WaitForMainMenu(terminal);
  terminal.Send(kF8);
  ASSERT_TRUE(terminal.WaitFor([&] { return ShowsAnywhere(terminal, "D A T E N S I C H E R U N G"); }));
  terminal.Send("a\r");
  // The file's existence does not show that its content is complete, so the wait for input comes
  // before the program is ended.
  ASSERT_TRUE(terminal.WaitFor([&] { return std::filesystem::exists(stick / "tafelino.set"); }, 10s));
  ASSERT_TRUE(terminal.WaitUntilInputRead());
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
  EXPECT_EQ(NamesIn(stick.Path()), kDataFiles);
  EXPECT_TRUE(elsewhere.FileNames().empty());
}

}  // namespace
}  // namespace e2e
