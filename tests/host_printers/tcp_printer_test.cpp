// The network printer against a listener of the test on a loopback address:
// the bytes and connections a printer sees, the status when it cannot be
// reached, and a printer that hangs up in mid-printout.
#include "host_printers/tcp_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/tcp_printer_listener.h"
#include "support/temp_directory.h"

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

// A lookup as the resolver would answer it: the real one for the loopback
// addresses, the error for any other name.
host_printers::NameLookup AnswerWith(int error) {
  return [error](const char* host, const char* service, const addrinfo* hints, addrinfo** result) {
    const std::string_view name(host);
    if (name == "127.0.0.1" || name == "::1") return ::getaddrinfo(host, service, hints, result);
    return error;
  };
}

struct UnreachableCase {
  const char* name;
  const char* host;
  int lookupError;  // for a host that is no loopback address
  const char* reason;
};

class TcpPrinterUnreachableTest : public ::testing::TestWithParam<UnreachableCase> {};

// A port bound but not listening refuses at once; a name the resolver does
// not know, or cannot find for want of an answer, has no address. The
// reason names the host, and the port where the host was found.
TEST_P(TcpPrinterUnreachableTest, IsNoPrinterAndTakesNoBytes) {
  const int reserved = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(reserved, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(::bind(reserved, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::getsockname(reserved, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::uint16_t port = ntohs(address.sin_port);

  const std::unique_ptr<pc::PrinterPort> printer =
      OpenTcpPrinter(GetParam().host, port, AnswerWith(GetParam().lookupError));
  std::string reason = GetParam().reason;
  if (reason.ends_with(":")) reason += std::to_string(port);
  EXPECT_EQ(printer->Status(), kNoPrinter);
  EXPECT_EQ(printer->FailureReason(), reason);
  EXPECT_FALSE(printer->Write("lost"));
  EXPECT_EQ(printer->FailureReason(), reason);
  EXPECT_TRUE(printer->EndPrintout());
  ::close(reserved);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, TcpPrinterUnreachableTest,
    ::testing::Values(UnreachableCase{"Refused", "127.0.0.1", 0, "Keine Verbindung: 127.0.0.1:"},
                      UnreachableCase{"UnknownName", "drucker.lan", EAI_NONAME, "Name unbekannt: drucker.lan"},
                      UnreachableCase{"NameWithoutAddress", "drucker.lan", EAI_NODATA, "Name unbekannt: drucker.lan"},
                      UnreachableCase{"ResolverFailing", "drucker.lan", EAI_AGAIN, "DNS antwortet nicht: drucker.lan"}),
    [](const auto& info) { return std::string(info.param.name); });

// The system's resolver on a name in .invalid, which never resolves.
TEST(TcpPrinterUnresolvableTest, IsNoPrinterWithTheNameAsTheReason) {
  const std::unique_ptr<pc::PrinterPort> printer = OpenTcpPrinter("printer.invalid", 9100);
  EXPECT_EQ(printer->Status(), kNoPrinter);
  EXPECT_TRUE(printer->FailureReason().ends_with(": printer.invalid")) << printer->FailureReason();
  EXPECT_FALSE(printer->Write("lost"));
}

// A resolver that does not answer until the test lets it: it then answers
// as the real one does, and counts the questions it was asked.
class HeldResolver {
 public:
  host_printers::NameLookup Lookup() {
    return [state = state_](const char* host, const char* service, const addrinfo* hints, addrinfo** result) {
      std::unique_lock<std::mutex> lock(state->mutex);
      ++state->questions;
      state->changed.wait(lock, [&] { return state->released; });
      const int error = ::getaddrinfo(host, service, hints, result);
      ++state->answers;
      state->changed.notify_all();
      return error;
    };
  }
  // Whether every question has its answer within the timeout.
  bool AllAnswered(std::chrono::milliseconds timeout = 10s) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->changed.wait_for(lock, timeout, [&] { return state_->answers == state_->questions; });
  }
  void Release() {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }
  int Questions() {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->questions;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int questions = 0;
    int answers = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The status comes after the limit, not when the resolver answers; asked
// again, the printer waits for the same question instead of asking anew,
// and takes its answer once there is one.
TEST(TcpPrinterLookupTest, AResolverThatDoesNotAnswerIsGivenUpAfterTheLimit) {
  TcpPrinterListener listener;
  HeldResolver resolver;
  const auto limit = 300ms;
  const std::unique_ptr<pc::PrinterPort> printer =
      OpenTcpPrinter(listener.Address(), listener.Port(), resolver.Lookup(), limit);

  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(printer->Status(), kNoPrinter);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, limit);
    EXPECT_LT(waited, limit + 2s);
    EXPECT_EQ(printer->FailureReason(), "DNS antwortet nicht: 127.0.0.1");
  }
  EXPECT_EQ(resolver.Questions(), 1);

  resolver.Release();
  EXPECT_EQ(printer->Status(), kReady);
  ASSERT_TRUE(printer->Write("endlich"));
  EXPECT_TRUE(printer->EndPrintout());
  EXPECT_EQ(listener.WaitForPrintouts(1), std::vector<std::string>{"endlich"});
  EXPECT_EQ(resolver.Questions(), 1);
}

// A printer given up while its question is still open: the answer comes
// after it is gone, to the thread alone.
TEST(TcpPrinterLookupTest, TheAnswerMayComeAfterThePrinterIsGone) {
  HeldResolver resolver;
  {
    const std::unique_ptr<pc::PrinterPort> printer = OpenTcpPrinter("127.0.0.1", 9, resolver.Lookup(), 50ms);
    EXPECT_EQ(printer->Status(), kNoPrinter);
  }
  resolver.Release();
  EXPECT_TRUE(resolver.AllAnswered());
  EXPECT_EQ(resolver.Questions(), 1);
}

// ---- the system's resolver, asking a name server that never answers -------

// What the child that asks found, as its exit code.
enum SilentServerResult {
  kAsExpected = 0,
  kNotNoPrinter = 1,
  kNotAfterTheLimit = 2,
  kOtherReason = 3,
  kNoQuestionAsked = 76,  // the system's resolver does not ask resolv.conf's servers
  kNoNamespaces = 77,     // the kernel or the sandbox allows no namespaces
};

bool WriteTo(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

// A user, mount and network namespace of the process's own, with the
// loopback interface up; resolvConf is mounted over /etc/resolv.conf.
bool EnterNamespaces(const std::string& resolvConf) {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) return false;
  if (!WriteTo("/proc/self/setgroups", "deny") || !WriteTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return false;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(resolvConf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
    return false;
  }
  const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq loopback{};
  std::strncpy(loopback.ifr_name, "lo", sizeof(loopback.ifr_name) - 1);
  const bool up = control >= 0 && ::ioctl(control, SIOCGIFFLAGS, &loopback) == 0 &&
                  (loopback.ifr_flags |= IFF_UP, ::ioctl(control, SIOCSIFFLAGS, &loopback) == 0);
  if (control >= 0) ::close(control);
  return up;
}

// Runs in the child: a name server on 127.0.0.1 that reads the questions
// and never answers, the printer with the system's resolver and its limit.
SilentServerResult AskASilentNameServer(const std::string& resolvConf) {
  if (!EnterNamespaces(resolvConf)) return kNoNamespaces;
  const int server = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(53);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return kNoNamespaces;

  const std::unique_ptr<pc::PrinterPort> printer = OpenTcpPrinter("drucker.example", 9100);
  const auto start = std::chrono::steady_clock::now();
  const std::uint8_t status = printer->Status();
  const auto waited = std::chrono::steady_clock::now() - start;
  char question[512];
  if (::recv(server, question, sizeof(question), MSG_DONTWAIT) <= 0) return kNoQuestionAsked;
  if (status != kNoPrinter) return kNotNoPrinter;
  if (waited < host_printers::kNameLookupLimit || waited > host_printers::kNameLookupLimit + 2s) {
    return kNotAfterTheLimit;
  }
  return printer->FailureReason() == "DNS antwortet nicht: drucker.example" ? kAsExpected : kOtherReason;
}

// The real resolver, told by the test's resolv.conf to ask a name server
// that takes the question and never replies (and to wait 30 seconds for
// it): the status comes after the limit, with the host named. It runs in
// a child process in namespaces of its own, so that the system's resolver
// configuration is untouched.
TEST(TcpPrinterLookupTest, ANameServerThatNeverAnswersIsGivenUpAfterTheLimit) {
  const testing_support::TempDirectory dir;
  dir.Write("resolv.conf", "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(AskASilentNameServer((dir / "resolv.conf").string()));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  switch (WEXITSTATUS(status)) {
    case kNoNamespaces:
      GTEST_SKIP() << "no user, mount and network namespaces here";
    case kNoQuestionAsked:
      GTEST_SKIP() << "the system's resolver does not ask the name servers of /etc/resolv.conf";
    default:
      EXPECT_EQ(WEXITSTATUS(status), kAsExpected) << "1: not 48, 2: not after the limit, 3: another reason";
  }
}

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
