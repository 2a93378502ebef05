// The real program in a pseudo-terminal: an item entered on the item screen,
// found by the search, kept over a regular end and found again after the
// next start in the same directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

class MasterDataTest : public ::testing::Test {
 protected:
  PtyOptions Options() const {
    PtyOptions options;
    options.workingDirectory = directory.Path();
    return options;
  }

  // F4 and the search text; waits for the first hit.
  static void SearchFor(PtyTerminal& terminal, std::string_view text) {
    terminal.Send(kF4);
    ASSERT_TRUE(terminal.WaitForText(9, 12, "Text: ")) << terminal.Row(12);
    terminal.Send(std::string(text) + "\r");
    ASSERT_TRUE(terminal.WaitForText(9, 19, "F2: Ändern/Löschen")) << terminal.Row(19);
  }

  static void ExpectTheSoup(const PtyTerminal& terminal) {
    EXPECT_EQ(terminal.Text(9, 12, 65), "Nr:  42                  Gulaschsuppe" + std::string(28, ' '));
    EXPECT_EQ(terminal.Text(9, 13, 12), "mit Brötchen");
    EXPECT_EQ(terminal.Text(17, 16, 50), "Warengruppe:  12            Preis Verkauf:   12.50");
  }

  // F10 out of the hit, ESC out of the item screen and the master-data menu,
  // F10 and J: the regular end.
  static void LeaveAndEnd(PtyTerminal& terminal) {
    terminal.Send(kF10);
    ASSERT_TRUE(terminal.WaitForText(9, 19, "F2: Neuanlage")) << terminal.Row(19);
    terminal.Send(kEscape);
    ASSERT_TRUE(terminal.WaitFor([&] {
      return terminal.Text(36, 12, 19) == "S T A M M D A T E N" && terminal.Text(9, 19, 13) != "F2: Neuanlage";
    })) << terminal.Row(19);
    terminal.Send(kEscape);
    WaitForMainMenu(terminal);
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Text(36, 12, 19) != "S T A M M D A T E N"; }));
    ASSERT_NO_FATAL_FAILURE(EndFromTheMainMenu(terminal));
  }

  testing_support::TempDirectory directory;
};

TEST_F(MasterDataTest, AnItemEnteredAndFoundIsKeptForTheNextStart) {
  {
    PtyTerminal terminal(TAFELINO_BINARY, Options());
    WaitForMainMenu(terminal);
    ASSERT_NO_FATAL_FAILURE(StoreTheSoup(terminal));
    EXPECT_EQ(terminal.Text(60, 6, 21), "│    1   frei: 998  ║");
    EXPECT_EQ(terminal.Text(9, 12, 65), std::string(65, ' '));

    SearchFor(terminal, "suppe");
    ExpectTheSoup(terminal);
    LeaveAndEnd(terminal);
  }

  const std::string header = directory.Read("speisen1.dat");
  EXPECT_NE(header.find("\r\n0\r\n1\r\nc:\\\r\n1\r\n42\r\n12\r\nGulaschsuppe\r\n 1.2500000000E+01\r\n0\r\n"),
            std::string::npos)
      << header.substr(0, 120);
  const std::string texts = directory.Read("speisen2.dat");
  ASSERT_EQ(texts.size(), 2u * 132u);
  EXPECT_EQ(texts.substr(132, 13),
            "\x0c"
            "mit Br\x94tchen");
  EXPECT_EQ(texts[132 + 66], '\0');  // an empty third line

  PtyTerminal again(TAFELINO_BINARY, Options());
  WaitForMainMenu(again);
  EXPECT_EQ(again.Text(60, 6, 21), "│    1   frei: 998  ║");
  OpenItemScreen(again);
  SearchFor(again, "42");
  ExpectTheSoup(again);
  LeaveAndEnd(again);
}

}  // namespace
}  // namespace e2e
