// tafelino-export beside the running program in the same data directory:
// the program holds its lock and its record files; the export neither
// waits for it nor changes a file there, and shows an item as soon as the
// program has stored it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "support/child_process.h"
#include "support/csv_reading.h"
#include "support/directory_state.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

TEST(ExportBesideTheProgram, ReadsWhatTheRunningProgramStoredAndChangesNothing) {
  testing_support::TempDirectory data;
  testing_support::TempDirectory elsewhere;
  PtyOptions options;
  options.workingDirectory = data.Path();
  PtyTerminal terminal(TAFELINO_BINARY, options);
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(StoreTheSoup(terminal));
  ASSERT_TRUE(terminal.WaitFor([&] { return data.Read("speisen1.dat").find("Gulaschsuppe") != std::string::npos; }));
  ASSERT_TRUE(data.Exists(".tafelino.lock"));
  const testing_support::DirectoryState before = testing_support::StateOf(data.Path());

  testing_support::ChildOptions exportOptions;
  exportOptions.environment = {{"TAFELINO_DATA", data.Path().string()}, {"XDG_CONFIG_HOME", "/nonexistent"}};
  const testing_support::ChildRun run = testing_support::RunChild(
      TAFELINO_EXPORT_BINARY, {"csv", (elsewhere / "preise.csv").string()}, exportOptions);

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing_support::ReadCsvWithPython(elsewhere / "preise.csv"),
            (testing_support::CsvRows{{"Nummer", "Gruppe", "Warengruppe", "Zeile 1", "Zeile 2", "Zeile 3", "Preis",
                                       "Allergene", "Zusatzstoffe"},
                                      {"42", "12", "", "Gulaschsuppe", "mit Brötchen", "", "12,50", "", ""}}));
  EXPECT_EQ(testing_support::StateOf(data.Path()), before);
  // The program goes on undisturbed.
  terminal.Send(kEscape);
  ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Text(9, 19, 13) != "F2: Neuanlage"; })) << terminal.Row(19);
}

}  // namespace
}  // namespace e2e
