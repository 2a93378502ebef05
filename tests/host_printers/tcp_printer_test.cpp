// The network printer against a listener of the test on a loopback address:
// the bytes and connections a printer sees, the status when it cannot be
// reached, and a printer that hangs up in mid-printout.
#include "host_printers/tcp_printer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/tcp_printer_listener.h"

namespace {

using host_printers::OpenTcpPrinter;
using pc::PrinterPort;
using testing_support::TcpPrinterListener;
using namespace std::chrono_literals;

constexpr std::uint8_t kReady = 144;
constexpr std::uint8_t kNoPrinter = 48;

std::string AllByteValues() {
  std::string all;
  for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
  return all;
}

// A long printout, so that the end of it is still under way at the close.
std::string LargePrintout() {
  std::string bytes;
  for (int i = 0; bytes.size() < 4 * 1024 * 1024; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  return bytes;
}

// Writes until the printer refuses; false when it never did within the
// timeout. Bytes may be taken by the kernel after the peer has gone.
bool WritesUntilRefused(pc::PrinterPort& printer, std::chrono::milliseconds timeout = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!printer.Write("more bytes\r\n")) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

// The listener on 127.0.0.1 and on ::1, where the host has IPv6.
class TcpPrinterTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    try {
      listener.emplace(GetParam());
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << GetParam() << " cannot be used here: " << error.what();
    }
    printer = OpenTcpPrinter(listener->Address(), listener->Port());
  }

  std::optional<TcpPrinterListener> listener;
  std::unique_ptr<pc::PrinterPort> printer;
};

INSTANTIATE_TEST_SUITE_P(Loopback, TcpPrinterTest, ::testing::Values("127.0.0.1", "::1"),
                         [](const auto& info) { return std::string(info.param[0] == ':' ? "IPv6" : "IPv4"); });

// Status queries while connected use the connection they opened; every
// printout has a connection of its own, and a printout without bytes
// (EndPrintout twice in a row) none.
TEST_P(TcpPrinterTest, EachPrintoutArrivesUnchangedOnOneConnection) {
  const std::string all = AllByteValues();
  const std::string large = LargePrintout();

  EXPECT_EQ(printer->Status(), kReady);
  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write(all.substr(0, 100)));
  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write(all.substr(100)));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_TRUE(printer->EndPrintout());
  ASSERT_TRUE(printer->Write(large));
  EXPECT_TRUE(printer->EndPrintout());

  const std::vector<std::string> printouts = listener->WaitForPrintouts(2);
  ASSERT_EQ(printouts.size(), 2u);
  EXPECT_EQ(printouts[0], all);
  EXPECT_EQ(printouts[1].size(), large.size());
  EXPECT_TRUE(printouts[1] == large);
  // Connections are accepted in the order they were made: a second one
  // from the first printout would come before the second printout's.
  EXPECT_EQ(listener->Accepted(), 2u);
  EXPECT_FALSE(printer->FeedsPaper());
}

TEST_P(TcpPrinterTest, APrinterThatHangsUpInMidPrintoutRefusesTheWriteAndTheNextPrintoutReconnects) {
  listener->HangUpAfter(5);
  ASSERT_TRUE(printer->Write("first"));
  EXPECT_TRUE(WritesUntilRefused(*printer));
  printer->EndPrintout();

  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write("second"));
  EXPECT_TRUE(printer->EndPrintout());
  const std::vector<std::string> printouts = listener->WaitForPrintouts(1);
  EXPECT_EQ(printouts, std::vector<std::string>{"second"});
  EXPECT_EQ(listener->Accepted(), 2u);
}

TEST_P(TcpPrinterTest, APrinterThatRefusesConnectionsIsMissingUntilItListensAgain) {
  listener->StopListening();
  EXPECT_EQ(printer->Status(), kNoPrinter);
  EXPECT_FALSE(printer->Write("lost"));
  EXPECT_TRUE(printer->EndPrintout());

  listener->Listen();
  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write("back"));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(listener->WaitForPrintouts(1), std::vector<std::string>{"back"});
}

struct UnreachableCase {
  const char* name;
  const char* host;
};

class TcpPrinterUnreachableTest : public ::testing::TestWithParam<UnreachableCase> {};

// A port bound but not listening refuses at once; a name in .invalid never
// resolves.
TEST_P(TcpPrinterUnreachableTest, IsNoPrinterAndTakesNoBytes) {
  const int reserved = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(reserved, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(::bind(reserved, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::getsockname(reserved, reinterpret_cast<sockaddr*>(&address), &length), 0);

  const std::unique_ptr<pc::PrinterPort> printer = OpenTcpPrinter(GetParam().host, ntohs(address.sin_port));
  EXPECT_EQ(printer->Status(), kNoPrinter);
  EXPECT_FALSE(printer->Write("lost"));
  EXPECT_TRUE(printer->EndPrintout());
  ::close(reserved);
}

INSTANTIATE_TEST_SUITE_P(Hosts, TcpPrinterUnreachableTest,
                         ::testing::Values(UnreachableCase{"Refused", "127.0.0.1"},
                                           UnreachableCase{"Unresolvable", "printer.invalid"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A listener whose queue of pending connections is full drops further
// connection requests, as a host that does not answer: the attempt is
// given up after its timeout instead of the kernel's minutes of retries.
TEST(TcpPrinterTimeoutTest, AConnectionThatIsNeverAnsweredIsGivenUp) {
  const int full = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::listen(full, 0), 0);
  ASSERT_EQ(::getsockname(full, reinterpret_cast<sockaddr*>(&address), &length), 0);
  std::vector<int> fillers;
  for (int i = 0; i < 2; ++i) {
    fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), length);
  }

  const std::unique_ptr<pc::PrinterPort> printer = OpenTcpPrinter("127.0.0.1", ntohs(address.sin_port));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(printer->Status(), kNoPrinter);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);

  for (const int fd : fillers) ::close(fd);
  ::close(full);
}

}  // namespace
