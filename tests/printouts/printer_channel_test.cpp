// The printer channel on the scripted printer: bytes, control sequences,
// the printer error dialog and the end of a printout the printer refuses.
#include "printouts/printer_channel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "host_printers/module/module_loader.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"

namespace {

using testing_support::Rep;

using console::kEnter;
using console::kEscape;
using printouts::PrinterReady;
using printouts::PrinterWriteFailed;
using printouts::RunPrintout;
using store::PrinterFunction;
using testing_support::ProgramFixture;
using testing_support::ScriptExhausted;

constexpr std::uint8_t kCallerAttr = 0x1E;  // yellow on blue: not the dialog's
constexpr std::uint8_t kLightRed = 12;
// 140 is 12 + 128, the light red of the box with the blink bit of the text-mode attribute set.
constexpr std::uint8_t kBlinkingLightRed = 140;

// Each row of the box is 48 characters wide, 46 between two border characters, and so fills
// columns 18 to 65.
const std::string kTopFrame = "╔" + Rep("═", 46) + "╗";
const std::string kBottomFrame = "╙" + Rep("─", 46) + "╜";
const std::string kDialogKeys = "║ [ESC] Druck abbrechen  [Enter] weiterdrucken ║";

// Every cell of the screen, character and attribute.
struct Cell {
  std::uint8_t character;
  std::uint8_t attribute;
  // Both members take part in the comparison, so a cell put back with its character but in another
  // colour still fails.
  friend bool operator==(const Cell&, const Cell&) = default;
};
using Screen = std::vector<Cell>;

// Cells are stored row by row, so the cell at a 1-based column and row has the index (row - 1) *
// 80 + column - 1; column 18 of row 11 is at 817. ExpectScreen and ExpectCellsAsBefore rely on
// this order.
Screen Snapshot(const ProgramFixture& f) {
  Screen screen;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      screen.push_back({f.pc.machine.video.CharAt(column, row), f.pc.machine.video.AttrAt(column, row)});
    }
  }
  return screen;
}

// A caller's screen in which every cell differs from its neighbours in
// character and colour, blinking and backgrounds included, and a text
// attribute of its own.
void FillCallerScreen(ProgramFixture& f) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // The casts wrap the sums at 256: column 80 of row 25 gives character 240 + 175 = 415,
      // stored as 159, and attribute 400 + 275 = 675, stored as 163. Steps of 3 and 7, or 5 and
      // 11, keep adjacent cells different, so a block put back one column or row off is noticed.
      f.context.cells.PutCell(column, row, static_cast<std::uint8_t>(column * 3 + row * 7),
                              static_cast<std::uint8_t>(column * 5 + row * 11));
    }
  }
  // The text attribute is state apart from the cells. It gets its own value so that a test can ask
  // for it again after the dialog has closed.
  f.pc.machine.console.SetTextAttr(kCallerAttr);
}

// Compares the whole screen with an earlier Snapshot and reports each differing cell with its
// position instead of stopping at the first one.
void ExpectScreen(const ProgramFixture& f, const Screen& expected) {
  const Screen actual = Snapshot(f);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Reverses the index of Snapshot: 817 % 80 + 1 is column 18 and 817 / 80 + 1 is row 11.
    const int column = static_cast<int>(i % 80) + 1;
    const int row = static_cast<int>(i / 80) + 1;
    EXPECT_EQ(actual[i], expected[i]) << "column " << column << ", row " << row;
  }
}

// Checks one row from firstColumn to the right edge against the snapshot. ExpectBox calls it with
// 66 for what lies beside the box and with 1 for the full row below it.
void ExpectCellsAsBefore(const ProgramFixture& f, const Screen& before, int row, int firstColumn) {
  for (int column = firstColumn; column <= 80; ++column) {
    const Cell cell = before[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
    EXPECT_EQ(f.pc.machine.video.CharAt(column, row), cell.character) << column << "," << row;
    EXPECT_EQ(f.pc.Attr(column, row), cell.attribute) << column << "," << row;
  }
}

// The box in columns 18..65 of rows 11 and below, one row each, light red
// with "FEHLER" blinking; columns 66..80 of those rows and the row under the
// box as the caller left them.
void ExpectBox(const ProgramFixture& f, const std::vector<std::string>& rows, const Screen& before) {
  // Four rows end on row 14; a box with the additional row for the printer's reason ends on row
  // 15.
  const int bottomRow = 10 + static_cast<int>(rows.size());
  for (int row = 11; row <= bottomRow; ++row) {
    EXPECT_EQ(f.pc.Text(18, row, 48), rows[static_cast<std::size_t>(row - 11)]) << "row " << row;
    for (int column = 18; column <= 65; ++column) {
      // "FEHLER" starts after 12 characters of row 12, so it covers columns 18 + 12 = 30 to 35.
      const bool blinking = row == 12 && column >= 30 && column <= 35;
      EXPECT_EQ(f.pc.Attr(column, row), blinking ? kBlinkingLightRed : kLightRed) << column << "," << row;
    }
    ExpectCellsAsBefore(f, before, row, 66);
  }
  // The row under the box is checked from column 1, because a taller box drawn before this one
  // would leave its bottom frame there if the cells were not put back first.
  ExpectCellsAsBefore(f, before, bottomRow + 1, 1);
}

// The status changes row 12 alone; frame and key row stay the same in every dialog without a
// reason from the printer.
std::vector<std::string> DialogRows(const std::string& row12) { return {kTopFrame, row12, kDialogKeys, kBottomFrame}; }

const std::string kNoPrinterRow = "║ ! DRUCKER-FEHLER !  kein Drucker vorhanden ! ║";
// A status without a text of its own appears as a number, right-aligned in three places: 16 has
// one blank before it, 0 has two and 255 has none.
const std::string kBusyRow = "║ ! DRUCKER-FEHLER !    ERROR # 16             ║";

// Builds the string byte by byte, since a zero inside a plain literal would end the text there and
// the control sequences contain zeros.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int value : values) out += static_cast<char>(value);
  return out;
}

TEST(PrinterReady, ReadyAtOnceLeavesTheScreenAndTheTextAttributeUntouched) {
  ProgramFixture f;
  FillCallerScreen(f);
  const Screen before = Snapshot(f);
  // 144 is the status that PrinterReady accepts: it returns true without drawing, beeping or
  // sending a byte.
  f.pc.PrinterStatuses({144});
  EXPECT_TRUE(PrinterReady(f.context));
  ExpectScreen(f, before);
  EXPECT_EQ(f.pc.machine.console.TextAttr(), kCallerAttr);
  EXPECT_TRUE(f.pc.Events().empty());
  EXPECT_TRUE(f.pc.Printed().empty());
}

TEST(PrinterReady, TheDialogForEachStatus) {
  struct Case {
    std::uint8_t status;
    std::string row12;
  };
  // 16, 0 and 255 fall through to the row with the number; the other four statuses each have their
  // own text.
  const std::vector<Case> cases = {
      {16, kBusyRow},
      {48, kNoPrinterRow},
      {40, "║ ! DRUCKER-FEHLER !  kein Papier im Drucker ! ║"},
      {8, "║ ! DRUCKER-FEHLER !  Bitte  ONLINE  drücken ! ║"},
      {200, "║ ! DRUCKER-FEHLER !    Drucker einschalten  ! ║"},
      {0, "║ ! DRUCKER-FEHLER !    ERROR #  0             ║"},
      {255, "║ ! DRUCKER-FEHLER !    ERROR #255             ║"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("status " + std::to_string(c.status));
    ProgramFixture f;
    FillCallerScreen(f);
    const Screen before = Snapshot(f);
    f.pc.PrinterStatuses({c.status});
    // No key is scripted, so the exception leaves PrinterReady at its key wait and the box stays
    // on the screen to be examined.
    EXPECT_THROW(PrinterReady(f.context), ScriptExhausted);  // the dialog waits for its key
    ExpectBox(f, DialogRows(c.row12), before);
    EXPECT_EQ(f.pc.BeepCount(), 1);
  }
}

TEST(PrinterReady, EnterWhileStillNotReadyDrawsTheDialogAgainWithTheNewStatus) {
  ProgramFixture f;
  FillCallerScreen(f);
  const Screen before = Snapshot(f);
  // 48 brings up the first dialog. Enter asks for the status again and gets 16, and the second
  // dialog then finds no key left. Each dialog drawn beeps once, which makes two.
  f.pc.PrinterStatuses({48, 16}).Keys({kEnter});
  EXPECT_THROW(PrinterReady(f.context), ScriptExhausted);
  ExpectBox(f, DialogRows(kBusyRow), before);
  EXPECT_EQ(f.pc.BeepCount(), 2);
}

TEST(PrinterReady, EnterOnceThePrinterIsReadyReturnsTrueWithTheScreenBack) {
  ProgramFixture f;
  FillCallerScreen(f);
  const Screen before = Snapshot(f);
  // Two refusing statuses need two Enter keys; the third status, 144, ends the loop without a
  // further dialog or beep.
  f.pc.PrinterStatuses({48, 40, 144}).Keys({kEnter, kEnter});
  EXPECT_TRUE(PrinterReady(f.context));
  ExpectScreen(f, before);
  EXPECT_EQ(f.pc.machine.console.TextAttr(), kCallerAttr);
  EXPECT_EQ(f.pc.BeepCount(), 2);
  EXPECT_EQ(f.pc.KeysLeft(), 0U);
}

// The printer names what is missing on a row of its own above the keys;
// the next status without a reason draws the box without the row, and
// every cell under both is put back.
TEST(PrinterReady, ThePrintersReasonHasARowAboveTheKeys) {
  ProgramFixture f;
  FillCallerScreen(f);
  const Screen before = Snapshot(f);
  f.pc.PrinterStatuses({48, 16});
  f.pc.GiveStatusReason("Warteschlange fehlt: laser");
  // This step stands before Enter in the script, so it runs while the first dialog waits for its
  // key. The reason has 26 characters, which leaves 10 blanks on either side within the 46.
  f.pc.Then([&] {
    ExpectBox(f,
              {kTopFrame, kNoPrinterRow, "║          Warteschlange fehlt: laser          ║", kDialogKeys, kBottomFrame},
              before);
    // The reason has to be gone before Enter is taken, because that key leads to the next status
    // query and the next box.
    f.pc.GiveStatusReason("");
  });
  f.pc.Keys({kEnter});
  // The second box is one row shorter. ExpectBox therefore also proves that row 15, where the
  // first box had its bottom frame, shows the caller's cells again.
  f.pc.Then([&] { ExpectBox(f, DialogRows(kBusyRow), before); });
  f.pc.Keys({kEscape});
  EXPECT_FALSE(PrinterReady(f.context));
  ExpectScreen(f, before);
  EXPECT_EQ(f.pc.machine.console.TextAttr(), kCallerAttr);
  EXPECT_EQ(f.pc.KeysLeft(), 0U);
}

TEST(PrinterReady, EscapeReturnsFalseAndPutsBackEveryCellAndTheTextAttribute) {
  ProgramFixture f;
  FillCallerScreen(f);
  const Screen before = Snapshot(f);
  // One more status is scripted than the dialog may use: 8 opens it, Enter fetches 200, and Escape
  // must return without fetching 40.
  f.pc.PrinterStatuses({8, 200, 40}).Keys({kEnter, kEscape});
  EXPECT_FALSE(PrinterReady(f.context));
  ExpectScreen(f, before);  // the 63 x 4 cells under the dialog, colours included, and all others
  EXPECT_EQ(f.pc.machine.console.TextAttr(), kCallerAttr);
  EXPECT_EQ(f.pc.BeepCount(), 2);
  // Reading the status here yields the 40 left over in the script, which shows that Escape made no
  // query of its own.
  EXPECT_EQ(printouts::QueryPrinterStatus(f.context), 40);  // queried twice, no more
  EXPECT_TRUE(f.pc.Printed().empty());
}

TEST(PrinterReady, OtherKeysChangeNothingAndMakeNoSound) {
  const std::initializer_list<console::KeyCode> others = {'a',
                                                          'J',
                                                          'j',
                                                          'n',
                                                          ' ',
                                                          '0',
                                                          129,
                                                          console::kBackspace,
                                                          console::kF1,
                                                          console::kF2,
                                                          console::kF10,
                                                          console::kHome,
                                                          console::kCursorLeft,
                                                          console::kCursorRight,
                                                          372 /* up */,
                                                          380 /* down */,
                                                          console::kDel};
  {
    ProgramFixture f;
    FillCallerScreen(f);
    const Screen before = Snapshot(f);
    // A key wrongly taken for Enter would draw the dialog again and beep a second time, so the
    // event count below would reveal it.
    f.pc.PrinterStatuses({48}).Keys(others);
    EXPECT_THROW(PrinterReady(f.context), ScriptExhausted);
    ExpectBox(f, DialogRows(kNoPrinterRow), before);
    EXPECT_EQ(f.pc.Events().size(), 3U);  // the one beep: sound, delay, silence
    EXPECT_EQ(f.pc.BeepCount(), 1);
  }
  {
    ProgramFixture f;
    FillCallerScreen(f);
    const Screen before = Snapshot(f);
    // With Escape behind the same keys the dialog still closes in the usual way and restores the
    // screen.
    f.pc.PrinterStatuses({48}).Keys(others).Keys({kEscape});
    EXPECT_FALSE(PrinterReady(f.context));
    ExpectScreen(f, before);
    EXPECT_EQ(f.pc.BeepCount(), 1);
  }
}

TEST(SendControl, TheThreeBytesOfTheRowInOneWriteZerosIncluded) {
  struct Case {
    PrinterFunction function;
    bool on;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {PrinterFunction::Bold, true, Bytes({27, 69, 0})},
      {PrinterFunction::Bold, false, Bytes({27, 70, 0})},
      {PrinterFunction::FormFeed, true, Bytes({12, 0, 0})},
      {PrinterFunction::Condensed, false, Bytes({18, 0, 0})},
      {PrinterFunction::DoubleWidth, true, Bytes({27, 87, 1})},
      {PrinterFunction::CharSpacing, false, Bytes({27, 32, 0})},
  };
  for (const Case& c : cases) {
    // The trace combines function and direction in one number, with 1 as the last digit for on and
    // 0 for off.
    SCOPED_TRACE(static_cast<int>(c.function) * 10 + c.on);
    ProgramFixture f;
    // The first write is accepted and a second one would throw, so a sequence sent byte by byte
    // could not pass.
    f.pc.FailPrinterWritesFrom(2);  // a second write would fail: the three bytes are one
    printouts::SendControl(f.context, c.function, c.on);
    EXPECT_EQ(f.pc.Printed(), c.bytes);
  }
}

TEST(SendControl, ARowOfZerosSendsThreeNulBytes) {
  ProgramFixture f;
  // A row holds six bytes, the first three for switching on and the last three for switching off.
  f.context.tables().printer.Row(PrinterFunction::Underline) = {0, 0, 0, 0, 0, 0};
  // Two writes are allowed, one for each SendControl below. Zeros must not be skipped, so six NUL
  // bytes arrive in all.
  f.pc.FailPrinterWritesFrom(3);
  printouts::SendControl(f.context, PrinterFunction::Underline, true);
  printouts::SendControl(f.context, PrinterFunction::Underline, false);
  EXPECT_EQ(f.pc.Printed(), std::string(6, '\0'));
}

TEST(SendControl, TheSpacingAmountWrittenIntoTheTableGoesOut) {
  ProgramFixture f;
  // Index 2 is the third byte of the switch-on half, which carries the spacing amount; SendControl
  // must read the table at the time of the call.
  f.context.tables().printer.Row(PrinterFunction::CharSpacing)[2] = 5;
  printouts::SendControl(f.context, PrinterFunction::CharSpacing, true);
  EXPECT_EQ(f.pc.Printed(), Bytes({27, 32, 5}));
}

TEST(PrinterChannel, EveryByteValuePassesUnchanged) {
  ProgramFixture f;
  std::string all;
  for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
  printouts::WriteText(f.context, all);
  // Byte 26 is sent once more as a write of its own, so it must also get through when it is the
  // entire text.
  printouts::WriteText(f.context, Bytes({26}));
  EXPECT_EQ(f.pc.Printed(), all + Bytes({26}));
}

TEST(PrinterChannel, TextLineEndsAndControlsInTheOrderWritten) {
  ProgramFixture f;
  printouts::WriteText(f.context, "Tageskarte");
  printouts::SendControl(f.context, PrinterFunction::Bold, true);
  printouts::WriteLineEnd(f.context);
  printouts::SendControl(f.context, PrinterFunction::Bold, false);
  // The line end was written between the two control sequences and must stay there: 27 69 0, then
  // 13 10, then 27 70 0.
  EXPECT_EQ(f.pc.Printed(), "Tageskarte" + Bytes({27, 69, 0, 13, 10, 27, 70, 0}));
}

TEST(PrinterChannel, ARefusedWriteThrows) {
  ProgramFixture f;
  // Refusal starts with the first write and goes on, so all three ways of sending are seen to
  // throw and not a byte arrives.
  f.pc.FailPrinterWritesFrom(1);
  EXPECT_THROW(printouts::WriteText(f.context, "x"), PrinterWriteFailed);
  EXPECT_THROW(printouts::WriteLineEnd(f.context), PrinterWriteFailed);
  EXPECT_THROW(printouts::SendControl(f.context, PrinterFunction::Bold, true), PrinterWriteFailed);
  EXPECT_TRUE(f.pc.Printed().empty());
}

TEST(RunPrintout, APrintoutThatEndsNormallyReturnsTrueAndTouchesNothing) {
  ProgramFixture f;
  FillCallerScreen(f);
  const Screen before = Snapshot(f);
  EXPECT_TRUE(RunPrintout(f.context, "Test", [&] {
    printouts::WriteText(f.context, "eins");
    printouts::WriteLineEnd(f.context);
  }));
  EXPECT_EQ(f.pc.Printed(), "eins\r\n");
  ExpectScreen(f, before);
  EXPECT_TRUE(f.pc.Events().empty());
}

// A printout is what goes to the printer between key waits: a print queue
// gets one job for it, and a second one after the user answered the
// printer error dialog.
TEST(RunPrintout, APrintoutEndsAtItsEndAndAtEveryKeyWait) {
  ProgramFixture f;
  EXPECT_TRUE(RunPrintout(f.context, "Test", [&] {
    printouts::WriteText(f.context, "eins");
    printouts::WriteLineEnd(f.context);
  }));
  // Text and line end were two writes but form one printout, because no key wait came between
  // them.
  EXPECT_EQ(f.pc.Printouts(), (std::vector<std::string>{"eins\r\n"}));

  // 48 opens the dialog in the middle of the printout, Enter answers it and 144 lets the printout
  // go on. The wait closes the job with "zwei", and "drei" becomes the next one.
  f.pc.PrinterStatuses({48, 144}).Keys({kEnter});
  EXPECT_TRUE(RunPrintout(f.context, "Test", [&] {
    printouts::WriteText(f.context, "zwei");
    ASSERT_TRUE(PrinterReady(f.context));
    printouts::WriteText(f.context, "drei");
  }));
  EXPECT_EQ(f.pc.Printouts(), (std::vector<std::string>{"eins\r\n", "zwei", "drei"}));
}

// Same width and place as the status dialog. The cases with a reason take rows 1 and 2 from here
// by index and put the reason between them.
const std::vector<std::string> kWriteFailureRows = {
    kTopFrame,
    "║ ! DRUCKER-FEHLER !  Druck wurde abgebrochen. ║",
    "║         weiter mit beliebiger Taste          ║",
    kBottomFrame,
};

TEST(RunPrintout, ARefusedWriteShowsTheMessageInTheDialogBox) {
  ProgramFixture f;
  FillCallerScreen(f);
  const Screen before = Snapshot(f);
  // The text is the first write and passes; the line end is the second and is refused.
  f.pc.FailPrinterWritesFrom(2);
  const auto printout = [&] {
    printouts::WriteText(f.context, "xx");
    printouts::WriteLineEnd(f.context);  // refused
  };
  EXPECT_THROW(RunPrintout(f.context, "Test", printout), ScriptExhausted);  // the message waits for its key
  ExpectBox(f, kWriteFailureRows, before);
  EXPECT_EQ(f.pc.BeepCount(), 1);
}

TEST(RunPrintout, ARefusedWriteStopsThePrintoutAndAKeyPutsTheScreenBack) {
  ProgramFixture f;
  FillCallerScreen(f);
  const Screen before = Snapshot(f);
  // PrinterReady sends nothing, so the writes counted are "eins", its line end and, as the third,
  // "zwei".
  f.pc.FailPrinterWritesFrom(3);
  f.pc.Keys({'x', 'y'});
  // Stays false only if the refused write leaves the callback by its exception, so that the
  // statements after it do not run.
  bool carriedOn = false;
  EXPECT_FALSE(RunPrintout(f.context, "Test", [&] {
    ASSERT_TRUE(PrinterReady(f.context));
    printouts::WriteText(f.context, "eins");
    printouts::WriteLineEnd(f.context);
    printouts::WriteText(f.context, "zwei");  // refused
    carriedOn = true;
    printouts::WriteText(f.context, "drei");
  }));
  EXPECT_FALSE(carriedOn);
  EXPECT_EQ(f.pc.Printed(), "eins\r\n");
  ExpectScreen(f, before);
  EXPECT_EQ(f.pc.machine.console.TextAttr(), kCallerAttr);
  EXPECT_EQ(f.pc.BeepCount(), 1);
  EXPECT_EQ(f.pc.KeysLeft(), 1U);  // one key consumed, whichever it was
}

// A printout the printer could not deliver at its end: the message of a
// refused write, and the printer's reason, when it gives one, on a row of
// its own above the prompt.
TEST(RunPrintout, AnUndeliveredPrintoutShowsTheMessageAndThePrintersReason) {
  struct Case {
    std::string reason;  // ASCII, the same in CP437
    std::vector<std::string> rows;
  };
  // 44 characters are the widest reason tested: the 46 inside the frame less one blank on each
  // side.
  const std::string widest(44, 'x');
  // The reason is centred and an odd blank goes to the right: 43 characters leave 3 blanks, one
  // before and two after, while "Fehler" leaves 20 on each side.
  const std::vector<Case> cases = {
      {"", kWriteFailureRows},
      {"PDF nicht erstellt: fonts-dejavu-core fehlt",
       {kTopFrame, kWriteFailureRows[1], "║ PDF nicht erstellt: fonts-dejavu-core fehlt  ║", kWriteFailureRows[2],
        kBottomFrame}},
      {widest, {kTopFrame, kWriteFailureRows[1], "║ " + widest + " ║", kWriteFailureRows[2], kBottomFrame}},
      {"Fehler",
       {kTopFrame, kWriteFailureRows[1], "║                    Fehler                    ║", kWriteFailureRows[2],
        kBottomFrame}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("reason \"" + c.reason + "\"");
    ProgramFixture f;
    FillCallerScreen(f);
    const Screen before = Snapshot(f);
    // Here the write itself succeeds and the failure comes when the printout is closed, after the
    // callback has returned. RunPrintout must still report false.
    f.pc.FailPrintoutEnds(c.reason);
    f.pc.Then([&] {
      ExpectBox(f, c.rows, before);
      EXPECT_EQ(f.pc.BeepCount(), 1);
    });
    f.pc.Keys({'x'});
    EXPECT_FALSE(RunPrintout(f.context, "Test", [&] { printouts::WriteText(f.context, "verloren"); }));
    ExpectScreen(f, before);
    EXPECT_EQ(f.pc.machine.console.TextAttr(), kCallerAttr);
    // A printout that failed at its end does not count as delivered, although its text had been
    // accepted.
    EXPECT_TRUE(f.pc.Printouts().empty());
  }
}

// A printer that says why it refused a write: the printer module is not
// there.
TEST(RunPrintout, ARefusedWriteShowsThePrintersReason) {
  ProgramFixture f;
  FillCallerScreen(f);
  const Screen before = Snapshot(f);
  // The directory starts empty, so the module path built from it below names a file that does not
  // exist. Opening the printer still succeeds; the missing module shows up as a refused write.
  const testing_support::TempDirectory dir;
  const auto printer = host_printers::OpenModulePrinterFrom({host_printers::PrinterDestination::Kind::kPdf, dir.Path()},
                                                            {dir / "tafelino-printers.so"});
  // The test keeps ownership and lends out a raw pointer, so printer has to stay alive until the
  // printout below is over.
  f.pc.UsePrinter(printer.get());
  f.pc.Then([&] {
    ExpectBox(f,
              {kTopFrame, kWriteFailureRows[1], "║    Druckmodul fehlt: tafelino-printers.so    ║",
               kWriteFailureRows[2], kBottomFrame},
              before);
  });
  f.pc.Keys({'x'});
  EXPECT_FALSE(RunPrintout(f.context, "Test", [&] { printouts::WriteText(f.context, "verloren"); }));
  ExpectScreen(f, before);
  // The directory is also the destination of the PDF, and the refused printout must leave no file
  // in it.
  EXPECT_TRUE(dir.FileNames().empty());
}

// The title reaches the printer before the printout's first byte and
// names every printout of it, also the one after a key wait in the middle.
TEST(RunPrintout, NamesThePrintoutsWithItsTitle) {
  ProgramFixture f;
  f.pc.PrinterStatuses({48, 144}).Keys({kEnter});
  EXPECT_TRUE(RunPrintout(f.context, "Speisenliste", [&] {
    printouts::WriteText(f.context, "eins");
    ASSERT_TRUE(PrinterReady(f.context));
    printouts::WriteText(f.context, "zwei");
  }));
  EXPECT_TRUE(RunPrintout(f.context, "Warengruppenliste", [&] { printouts::WriteText(f.context, "drei"); }));
  EXPECT_EQ(f.pc.Printouts(), (std::vector<std::string>{"eins", "zwei", "drei"}));
  // The dialog splits the first run into two printouts that share its title; the second run brings
  // a title of its own.
  EXPECT_EQ(f.pc.PrintoutTitles(), (std::vector<std::string>{"Speisenliste", "Speisenliste", "Warengruppenliste"}));
}

TEST(RunPrintout, OtherExceptionsPassThrough) {
  ProgramFixture f;
  // RunPrintout turns a refused write into a message and false, but an error of another kind must
  // reach the caller without a dialog, hence no beep among the events.
  EXPECT_THROW(RunPrintout(f.context, "Test", [] { throw std::logic_error("not the printer"); }), std::logic_error);
  EXPECT_TRUE(f.pc.Events().empty());
}

}  // namespace
