/*
 * Checks key decoding, direct access to screen cells and the beep against a scripted machine. Keys
 * queued on the machine come back as single codes, while cells go straight into text video memory
 * at the segment SelectVideoSegment picks, so the tests call it before they touch a cell. Results
 * are read back through the cells, the video adapter, the console or the recorded events.
 */
#include "console/screen_cells.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "support/scripted_machine.h"

namespace {

using pc::VideoMemory;
using testing_support::ScriptedMachine;

// An extended key arrives as two bytes and comes back as 300 plus its scan code: Home, scan code
// 71, gives 371. Plain characters keep their value, also above 127.
TEST(ReadKeyCode, CharactersAndExtendedKeys) {
  ScriptedMachine pc;
  pc.Keys({console::kF10, 'a', 129, console::kHome, console::kDel});
  EXPECT_EQ(console::ReadKeyCode(pc.machine.keyboard), 368);
  EXPECT_EQ(console::ReadKeyCode(pc.machine.keyboard), 97);
  EXPECT_EQ(console::ReadKeyCode(pc.machine.keyboard), 129);
  EXPECT_EQ(console::ReadKeyCode(pc.machine.keyboard), 371);
  // The raw stream gives an extended key as 0 and then its scan code.
  EXPECT_EQ(pc.machine.keyboard.ReadKey(), 0);
  EXPECT_EQ(pc.machine.keyboard.ReadKey(), 83);
}

TEST(ScreenCells, TheVideoModeChoosesTheSegment) {
  struct Case {
    std::uint8_t mode;
    std::uint16_t segment;
  };
  for (const Case c : {Case{7, 0xB000}, Case{3, 0xB800}, Case{2, 0xB800}}) {
    ScriptedMachine pc;
    pc.machine.video.SetModeByte(c.mode);
    console::ScreenCells cells(pc.machine.video);
    cells.SelectVideoSegment();
    EXPECT_EQ(cells.VideoSegment(), c.segment);
    cells.PutCell(3, 2, 'Q', 0x1E);
    EXPECT_EQ(pc.machine.video.Read(c.segment, VideoMemory::CellOffset(3, 2)), 'Q');
    EXPECT_EQ(pc.machine.video.CharAt(3, 2), 'Q');  // the adapter shows it
    EXPECT_EQ(cells.GetCellAttr(3, 2), 0x1E);
  }
}

// Writing a character to the last cell through the console would scroll the screen and push "top"
// off row 1. PutCell also leaves the cursor where it was.
TEST(ScreenCells, PutCellOnTheLastCellDoesNotScroll) {
  ScriptedMachine pc;
  console::ScreenCells cells(pc.machine.video);
  cells.SelectVideoSegment();
  pc.machine.console.GotoXY(1, 1);
  pc.machine.console.Write("top");
  cells.PutCell(80, 25, 'Z', 0x07);
  EXPECT_EQ(pc.Text(80, 25, 1), "Z");
  EXPECT_EQ(pc.Text(1, 1, 3), "top");
  EXPECT_EQ(pc.machine.console.WhereX(), 4);
}

TEST(ScreenCells, ARestoredRectangleIsExactlyWhatWasSavedAndNothingElseChanges) {
  ScriptedMachine pc;
  console::ScreenCells cells(pc.machine.video);
  cells.SelectVideoSegment();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Letter and attribute together tell shifted cells apart: one row down and one column left
      // keeps the letter but adds 6 to the attribute.
      cells.PutCell(column, row, static_cast<std::uint8_t>('A' + (row + column) % 26),
                    static_cast<std::uint8_t>((row * 7 + column) & 0xFF));
    }
  }
  const VideoMemory before = pc.machine.video;
  console::SavedScreenRect saved;
  cells.SaveScreenRect(saved, 18, 80, 11, 14);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) cells.PutCell(column, row, '#', 0x4C);
  }
  cells.RestoreScreenRect(saved, 18, 80, 11, 14);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // The right bound needs no test, as the rectangle reaches column 80, the last one.
      const bool inside = column >= 18 && row >= 11 && row <= 14;
      const int offset = VideoMemory::CellOffset(column, row);
      const std::uint8_t expectedChar = inside ? before.Read(0xB800, offset) : '#';
      const std::uint8_t expectedAttr = inside ? before.Read(0xB800, offset + 1) : 0x4C;
      ASSERT_EQ(cells.GetCellChar(column, row), expectedChar) << column << "," << row;
      ASSERT_EQ(cells.GetCellAttr(column, row), expectedAttr) << column << "," << row;
    }
  }
}

// The order matters: the delay between sound on and sound off gives the tone its length.
TEST(Beep, IsOneThousandHertzForFortyMilliseconds) {
  ScriptedMachine pc;
  console::Beep(pc.machine);
  using testing_support::MachineEvent;
  const std::vector<MachineEvent> expected = {
      {MachineEvent::kSound, 1000}, {MachineEvent::kDelay, 40}, {MachineEvent::kNoSound, 0}};
  EXPECT_EQ(pc.Events(), expected);
  EXPECT_EQ(pc.BeepCount(), 1);
}

}  // namespace
