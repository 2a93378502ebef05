#include "host_printers/tcp_printer.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "host_printers/failure_reason.h"

namespace host_printers {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kConnectTimeout{3000};
constexpr milliseconds kCloseTimeout{3000};
// Unacknowledged bytes for this long end the connection: a printer switched
// off in mid-printout gives a refused write instead of the kernel's quarter
// of an hour of retries. A printer that is out of paper still answers.
constexpr unsigned kUnacknowledgedLimitMs = 60'000;

// Waits for events on fd until the deadline; the revents, 0 on timeout.
short WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max<milliseconds::rep>(left.count(), 0)));
    if (ready > 0) return entry.revents;
    if (ready == 0 || errno != EINTR) return 0;
  }
}

int PendingError(int fd) {
  int error = 0;
  socklen_t length = sizeof(error);
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

// A blocking socket connected to the address, or -1. The connection is made
// non-blocking so that it can be given up after the timeout.
int ConnectTo(const addrinfo& address) {
  const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return -1;
  bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
  if (!connected && errno == EINPROGRESS) {
    connected = WaitFor(fd, POLLOUT, Clock::now() + kConnectTimeout) != 0 && PendingError(fd) == 0;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (!connected || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUnacknowledgedLimitMs, sizeof(kUnacknowledgedLimitMs));
  return fd;
}

// The first of the addresses that takes the connection, or -1.
int ConnectToOneOf(const addrinfo* addresses) {
  int fd = -1;
  for (const addrinfo* address = addresses; address != nullptr && fd < 0; address = address->ai_next) {
    fd = ConnectTo(*address);
  }
  return fd;
}

// The host as the setting writes it, an IPv6 address in brackets.
std::string HostAndPort(const std::string& host, std::uint16_t port) {
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

class TcpPrinter : public pc::PrinterPort {
 public:
  TcpPrinter(std::string host, std::uint16_t port, NameLookup lookup, std::chrono::milliseconds lookupLimit)
      : host_(std::move(host)), port_(port), lookup_(std::move(lookup), lookupLimit) {}
  TcpPrinter(const TcpPrinter&) = delete;
  TcpPrinter& operator=(const TcpPrinter&) = delete;
  ~TcpPrinter() override { EndPrintout(); }

  bool Write(std::string_view bytes) override {
    if (bytes.empty()) return true;
    if (!Open()) return false;
    if (PeerClosed()) return Refuse();
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) return Refuse();
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  std::uint8_t Status() override { return Open() ? pc::kReadyStatus : pc::kNoPrinterStatus; }

  bool EndPrintout() override {
    if (fd_ < 0) return true;
    const bool delivered = ::shutdown(fd_, SHUT_WR) == 0 && AwaitPeerClose();
    Close();
    return delivered;
  }

  std::string_view FailureReason() const override { return failureReason_; }
  bool FeedsPaper() const override { return false; }

 private:
  bool Open() {
    if (fd_ >= 0) return true;
    failureReason_.clear();
    const FoundAddresses found = lookup_.Find(host_, std::to_string(port_));
    switch (found.outcome) {
      case FoundAddresses::Outcome::kUnknown:
        failureReason_ = NamingReason("Name unbekannt: ", host_);
        return false;
      case FoundAddresses::Outcome::kNoAnswer:
        failureReason_ = NamingReason("DNS antwortet nicht: ", host_);
        return false;
      case FoundAddresses::Outcome::kFound:
        break;
    }
    fd_ = ConnectToOneOf(found.addresses.get());
    if (fd_ < 0) failureReason_ = NamingReason("Keine Verbindung: ", HostAndPort(host_, port_));
    return fd_ >= 0;
  }

  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  bool Refuse() {
    Close();
    return false;
  }

  // A printer that has closed its side or reset the connection takes no
  // more bytes; the kernel would accept the first ones all the same.
  bool PeerClosed() const {
    pollfd entry{fd_, POLLRDHUP, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
  }

  // Reads and drops what the printer sends until it closes its side: false
  // when it reset the connection, so that bytes may have been lost. A
  // printer that keeps the connection open past the timeout is taken to
  // have everything; the kernel still sends what it holds after close.
  bool AwaitPeerClose() {
    const Clock::time_point deadline = Clock::now() + kCloseTimeout;
    char discard[512];
    for (;;) {
      if (WaitFor(fd_, POLLIN, deadline) == 0) return true;
      const ssize_t received = ::recv(fd_, discard, sizeof(discard), MSG_DONTWAIT);
      if (received == 0) return PendingError(fd_) == 0;
      if (received < 0 && errno != EINTR && errno != EAGAIN) return false;
    }
  }

  std::string host_;
  std::uint16_t port_;
  TimedNameLookup lookup_;
  int fd_ = -1;
  std::string failureReason_;
};

}  // namespace

std::unique_ptr<pc::PrinterPort> OpenTcpPrinter(std::string host, std::uint16_t port, NameLookup lookup,
                                                std::chrono::milliseconds lookupLimit) {
  return std::make_unique<TcpPrinter>(std::move(host), port, std::move(lookup), lookupLimit);
}

}  // namespace host_printers
