#include "host_printers/buffered_printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A device that records each write it gets, and can refuse them.
class RecordingDevice : public pc::PrinterPort {
 public:
  explicit RecordingDevice(std::vector<std::string>& writes) : writes_(writes) {}
  bool Write(std::string_view bytes) override {
    if (refuse) return false;
    writes_.emplace_back(bytes);
    return true;
  }
  std::uint8_t Status() override {
    statusAfterWrites = writes_.size();
    return 144;
  }
  bool EndPrintout() override {
    endsAfterWrites.push_back(writes_.size());
    return !refuseEnd;
  }
  bool HoldsRefusedBytes() const override { return holds; }
  void AbandonPrintout() override { abandonsAfterWrites.push_back(writes_.size()); }
  bool StatusFollowsTheBytes() const override { return statusFollowsTheBytes; }
  bool refuse = false;
  bool refuseEnd = false;
  bool holds = false;
  bool statusFollowsTheBytes = true;
  std::vector<std::size_t> abandonsAfterWrites;
  std::size_t statusAfterWrites = 0;
  std::vector<std::size_t> endsAfterWrites;

 private:
  std::vector<std::string>& writes_;
};

struct Buffered {
  explicit Buffered(std::size_t capacity = 8) {
    auto owned = std::make_unique<RecordingDevice>(writes);
    device = owned.get();
    port = std::make_unique<host_printers::BufferedPrinterPort>(std::move(owned), capacity);
  }
  std::vector<std::string> writes;
  RecordingDevice* device = nullptr;
  std::unique_ptr<host_printers::BufferedPrinterPort> port;
};

TEST(BufferedPrinterPort, GathersBytesUntilFlushOrAFullBuffer) {
  Buffered printer;
  EXPECT_TRUE(printer.port->Write("abc"));
  EXPECT_TRUE(printer.port->Write("de"));
  EXPECT_TRUE(printer.writes.empty());
  EXPECT_TRUE(printer.port->Write("fgh"));  // eight bytes: the buffer is full
  EXPECT_EQ(printer.writes, std::vector<std::string>{"abcdefgh"});
  EXPECT_TRUE(printer.port->Write(std::string("\0\x1A\xFF", 3)));
  EXPECT_TRUE(printer.port->Flush());
  EXPECT_EQ(printer.writes, (std::vector<std::string>{"abcdefgh", std::string("\0\x1A\xFF", 3)}));
  EXPECT_TRUE(printer.port->Flush());  // nothing held: no empty write
  EXPECT_EQ(printer.writes.size(), 2u);
}

TEST(BufferedPrinterPort, TheStatusSpeaksOfEverythingWrittenBefore) {
  Buffered printer;
  printer.port->Write("xy");
  EXPECT_EQ(printer.port->Status(), 144);
  EXPECT_EQ(printer.device->statusAfterWrites, 1u);
  EXPECT_EQ(printer.writes, std::vector<std::string>{"xy"});
}

// A spool file's status does not follow the bytes: they stay gathered.
TEST(BufferedPrinterPort, AStatusThatDoesNotFollowTheBytesLeavesThemGathered) {
  Buffered printer;
  printer.device->statusFollowsTheBytes = false;
  printer.port->Write("xy");
  EXPECT_EQ(printer.port->Status(), 144);
  EXPECT_TRUE(printer.writes.empty());
  EXPECT_TRUE(printer.port->Flush());
  EXPECT_EQ(printer.writes, std::vector<std::string>{"xy"});
}

// A device that loses what it refuses while its status is asked has lost
// the printout: the next write says so, and so does the end of the printout.
TEST(BufferedPrinterPort, ARefusalWhileTheStatusIsAskedIsReportedByTheNextWriteOrTheEnd) {
  for (const bool byTheEnd : {false, true}) {
    SCOPED_TRACE(byTheEnd ? "the end" : "the next write");
    Buffered printer;
    printer.port->Write("lost");
    printer.device->refuse = true;
    EXPECT_EQ(printer.port->Status(), 144);
    printer.device->refuse = false;
    EXPECT_FALSE(byTheEnd ? printer.port->EndPrintout() : printer.port->Write("more"));
    EXPECT_TRUE(printer.port->Write("next"));
    EXPECT_TRUE(printer.port->EndPrintout());
    EXPECT_EQ(printer.writes, std::vector<std::string>{"next"});
  }
}

// A device that keeps what it refused has it, not the buffer: no refusal is
// left for the next write, and the port tells that the device holds bytes.
TEST(BufferedPrinterPort, WhatTheDeviceKeepsOfARefusalIsTheDevicesToSend) {
  Buffered printer;
  printer.port->Write("kept");
  printer.device->refuse = true;
  printer.device->holds = true;
  EXPECT_EQ(printer.port->Status(), 144);
  EXPECT_TRUE(printer.port->HoldsRefusedBytes());
  printer.device->refuse = false;
  EXPECT_TRUE(printer.port->Write("next"));
  EXPECT_TRUE(printer.port->Flush());
  EXPECT_EQ(printer.writes, std::vector<std::string>{"next"});
}

TEST(BufferedPrinterPort, AnAbandonedPrintoutSendsWhatWasPrintedThenTellsTheDevice) {
  Buffered printer;
  printer.port->Write("half");
  printer.port->AbandonPrintout();
  EXPECT_EQ(printer.writes, std::vector<std::string>{"half"});
  EXPECT_EQ(printer.device->abandonsAfterWrites, std::vector<std::size_t>{1});
}

TEST(BufferedPrinterPort, ARefusalIsReportedAndTheAbandonedBytesAreDropped) {
  Buffered printer;
  printer.port->Write("lost");
  printer.device->refuse = true;
  EXPECT_FALSE(printer.port->Flush());
  printer.device->refuse = false;
  EXPECT_TRUE(printer.port->Write("next"));
  EXPECT_TRUE(printer.port->Flush());
  EXPECT_EQ(printer.writes, std::vector<std::string>{"next"});
  printer.device->refuse = true;
  EXPECT_FALSE(printer.port->Write("123456789"));  // full at once, and refused
}

TEST(BufferedPrinterPort, WhatIsHeldAtTheEndIsSent) {
  std::vector<std::string> writes;
  {
    host_printers::BufferedPrinterPort port(std::make_unique<RecordingDevice>(writes), 64);
    port.Write("Rest");
  }
  EXPECT_EQ(writes, std::vector<std::string>{"Rest"});
}

TEST(BufferedPrinterPort, TheEndOfAPrintoutReachesTheDeviceAfterItsBytes) {
  Buffered printer;
  printer.port->Write("job");
  EXPECT_TRUE(printer.port->EndPrintout());
  EXPECT_EQ(printer.writes, std::vector<std::string>{"job"});
  EXPECT_EQ(printer.device->endsAfterWrites, std::vector<std::size_t>{1});

  printer.port->Write("lost");
  printer.device->refuse = true;
  EXPECT_FALSE(printer.port->EndPrintout());  // the bytes were refused: the job still ends
  printer.device->refuse = false;
  printer.device->refuseEnd = true;
  EXPECT_FALSE(printer.port->EndPrintout());  // the device could not deliver the job
  EXPECT_EQ(printer.device->endsAfterWrites, (std::vector<std::size_t>{1, 1, 1}));
}

}  // namespace
