// Printouts into a spool file on a disk that fills up, through the host's
// printer with a small buffer, so that the list's writes come in the middle
// of it as well as at its end: the printer error dialog, Enter once there is
// room again, and the file holding every byte once; ESC, and the next
// printout after what the file took.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/file_operations.h"
#include "host_printers/buffered_printer.h"
#include "host_printers/host_printer.h"
#include "printouts/list_printouts.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"

namespace {

using console::kEnter;
using console::kEscape;
using testing_support::ProgramFixture;

constexpr std::size_t kBufferCapacity = 256;
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
const std::string kNoPrinterRow = "║ ! DRUCKER-FEHLER !  kein Drucker vorhanden ! ║";

// The writes of the printer file: the disk takes so many bytes more, then
// refuses every write with ENOSPC (a write that reaches the end takes what
// fits) until room is made.
class FillingDisk : public base::FileOperations {
 public:
  explicit FillingDisk(std::size_t room) : room_(room) {}
  void MakeRoom() { room_ = kNoLimit; }

  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (room_ == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t written = FileOperations::Write(fd, data, std::min(size, room_));
    if (written > 0 && room_ != kNoLimit) room_ -= static_cast<std::size_t>(written);
    return written;
  }

 private:
  std::size_t room_;
};

struct Printout {
  const char* name;
  std::function<void(screen_base::ProgramContext&)> print;
};

const std::vector<Printout> kPrintouts = {
    {"the item list", [](screen_base::ProgramContext& p) { printouts::PrintItemList(p, printouts::kAllGroups); }},
    {"the group list", [](screen_base::ProgramContext& p) { printouts::PrintGroupList(p); }},
};

// Twelve items with three lines: a list of some 2,500 bytes.
class SpoolFilePrintoutTest : public ::testing::Test {
 protected:
  SpoolFilePrintoutTest() {
    for (int slot = 1; slot <= 12; ++slot) {
      f.PutItem(slot, static_cast<std::uint16_t>(100 + slot), "Schweinebraten " + std::to_string(slot), 2, 7.5 + slot,
                "mit Knödeln", "und Rotkohl");
    }
    f.context.tables().groups[2] = "Hauptgerichte";
  }

  // The printout into a file of its own, on a disk with room.
  std::string Reference(const Printout& printout) {
    const std::filesystem::path path = f.dir / ("referenz-" + std::to_string(references_++) + ".prn");
    {
      host_printers::BufferedPrinterPort printer(host_printers::OpenPrinterDevice(path), kBufferCapacity);
      f.pc.UsePrinter(&printer);
      printout.print(f.context);
      f.pc.UsePrinter(nullptr);
    }
    return Spooled(path);
  }

  std::string Spooled(const std::filesystem::path& path) const { return f.dir.Read(path.filename().string()); }

  ProgramFixture f;
  const std::filesystem::path spool = f.dir / "lpt1.prn";

 private:
  int references_ = 0;
};

TEST_F(SpoolFilePrintoutTest, AFullDiskShowsThePrinterErrorAndEnterPrintsTheRestWhereItStopped) {
  struct Case {
    const char* what;
    std::size_t room;  // bytes the disk takes before it is full
  };
  const std::vector<Case> cases = {
      {"the first write refused", 0},
      {"part of the first write taken", 100},
      {"part of a later write taken", 700},
  };
  for (const Printout& printout : kPrintouts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(printout.name) + ", " + c.what);
      const std::string expected = Reference(printout);
      std::filesystem::remove(spool);
      const std::string row12 = f.pc.Text(18, 12, 48);
      FillingDisk disk(c.room);
      const base::ScopedFileOperations scope(disk);
      host_printers::BufferedPrinterPort printer(host_printers::OpenPrinterDevice(spool), kBufferCapacity);
      f.pc.UsePrinter(&printer);
      std::string shown;
      std::string spooledDuringTheDialog;
      f.pc.Then([&] {
            shown = f.pc.Text(18, 12, 48);
            spooledDuringTheDialog = Spooled(spool);
            disk.MakeRoom();
          })
          .Keys({kEnter});

      printout.print(f.context);

      EXPECT_EQ(shown, kNoPrinterRow);
      EXPECT_EQ(spooledDuringTheDialog, expected.substr(0, c.room));
      EXPECT_EQ(Spooled(spool), expected) << "every byte once";
      EXPECT_EQ(f.pc.Text(18, 12, 48), row12) << "the screen as it was";
      EXPECT_EQ(f.pc.KeysLeft(), 0U);
      f.pc.UsePrinter(nullptr);
    }
  }
}

// The same with a real file size limit, as a full disk gives it: the write
// that reaches the limit takes what fits, the next one fails with EFBIG.
TEST_F(SpoolFilePrintoutTest, AFileAtItsSizeLimitGetsTheRestOnceItMayGrow) {
  const std::string expected = Reference(kPrintouts[0]);
  std::optional<testing_support::FileSizeLimit> limit;
  limit.emplace(1000);
  host_printers::BufferedPrinterPort printer(host_printers::OpenPrinterDevice(spool), kBufferCapacity);
  f.pc.UsePrinter(&printer);
  std::string shown;
  f.pc.Then([&] {
        shown = f.pc.Text(18, 12, 48);
        limit.reset();
      })
      .Keys({kEnter});

  kPrintouts[0].print(f.context);

  EXPECT_EQ(shown, kNoPrinterRow);
  EXPECT_EQ(Spooled(spool), expected);
  f.pc.UsePrinter(nullptr);
}

// ESC gives the printout up without a further message: the file keeps what
// it took, and the next printout follows it with nothing of the abandoned
// one in between.
TEST_F(SpoolFilePrintoutTest, EscapeGivesThePrintoutUpAndTheNextOneFollowsWhatTheFileTook) {
  const std::string list = Reference(kPrintouts[0]);
  const std::string groups = Reference(kPrintouts[1]);
  FillingDisk disk(700);
  const base::ScopedFileOperations scope(disk);
  host_printers::BufferedPrinterPort printer(host_printers::OpenPrinterDevice(spool), kBufferCapacity);
  f.pc.UsePrinter(&printer);
  const std::string row12 = f.pc.Text(18, 12, 48);
  f.pc.Keys({kEscape});

  kPrintouts[0].print(f.context);

  EXPECT_EQ(f.pc.KeysLeft(), 0U);
  EXPECT_EQ(f.pc.Text(18, 12, 48), row12);
  EXPECT_EQ(Spooled(spool), list.substr(0, 700));
  disk.MakeRoom();
  kPrintouts[1].print(f.context);
  EXPECT_EQ(Spooled(spool), list.substr(0, 700) + groups);
  f.pc.UsePrinter(nullptr);
}

}  // namespace
