// The real program in a pseudo-terminal with a printer that is not there:
// the printer error dialog names what is missing on a row above its keys,
// ESC gives the printout up and the program goes on.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "support/private_cupsd.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

using Environment = decltype(PtyOptions::environment);

// The reason in the middle of the box's row, between its sides.
std::string ReasonRow(const std::string& reason) {
  const std::size_t lead = (46 - reason.size()) / 2;
  return "║" + std::string(lead, ' ') + reason + std::string(46 - lead - reason.size(), ' ') + "║";
}

// Prints the group list with the environment's printer and expects the
// dialog with the reason, gives the printout up and ends the program.
void ExpectTheReasonInTheDialog(const Environment& environment, const std::string& reason) {
  testing_support::TempDirectory data;
  PtyOptions options;
  options.workingDirectory = data.Path();
  options.environment = environment;
  PtyTerminal terminal(TAFELINO_BINARY, options);
  WaitForMainMenu(terminal);

  terminal.Send(kF7);
  ASSERT_TRUE(terminal.WaitForText(30, 18, kGroupListChoice)) << terminal.Row(18);
  const std::string rowBelowTheBox = terminal.Row(15);
  terminal.Send(kF5);
  // The box's last row first: the screen may reach the terminal in pieces.
  ASSERT_TRUE(terminal.WaitForText(18, 15, "╙──────────────────────────────────────────────╜")) << terminal.Row(15);
  EXPECT_EQ(terminal.Text(18, 12, 48), "║ ! DRUCKER-FEHLER !  kein Drucker vorhanden ! ║");
  EXPECT_EQ(terminal.Text(18, 13, 48), ReasonRow(reason));
  EXPECT_EQ(terminal.Text(18, 14, 48), "║ [ESC] Druck abbrechen  [Enter] weiterdrucken ║");
  terminal.Send(kEscape);
  EXPECT_TRUE(terminal.WaitFor([&] { return terminal.Row(15) == rowBelowTheBox; })) << terminal.Row(15);
  terminal.Send(kEscape);
  WaitForMainMenu(terminal);
  ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
}

// A relative directory, from the directory the program is started in.
TEST(PrinterReasonsEndToEnd, AMissingPdfFolderIsNamed) {
  ExpectTheReasonInTheDialog({{"TAFELINO_PRINTER", "pdf:ausdrucke"}}, "Ordner fehlt: ausdrucke");
}

// The kind in capitals is a CUPS queue all the same.
TEST(PrinterReasonsEndToEnd, AMissingCupsQueueIsNamed) {
  testing_support::PrivateCupsd cupsd;
  cupsd.AddRawQueue("epson");
  ExpectTheReasonInTheDialog({{"CUPS_SERVER", cupsd.Server()}, {"TAFELINO_PRINTER", "CUPS:laser"}},
                             "Warteschlange fehlt: laser");
}

}  // namespace
}  // namespace e2e
