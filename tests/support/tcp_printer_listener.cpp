/*
 * Runs a small TCP server on a background thread that stores what each client sends, while the
 * test waits on a condition variable for printouts or state changes. Once the thread runs, the
 * test's calls leave the sockets alone: they set fields under mutex_, which Serve acts on in its
 * next round. The destructor stops the thread first and then closes the remaining sockets.
 */
#include "support/tcp_printer_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testing_support {

namespace {

// Nothing wakes the poll when a field changes, so this bounds how long a request to stop or to
// change listening goes unnoticed.
constexpr int kPollMs = 20;
constexpr auto kChangeTimeout = 5s;

// The socket address of address:port, IPv4 or IPv6.
sockaddr_storage SocketAddress(const std::string& address, std::uint16_t port, socklen_t& length) {
  sockaddr_storage storage{};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
  if (::inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    length = sizeof(sockaddr_in);
  } else if (::inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    length = sizeof(sockaddr_in6);
  } else {
    throw std::runtime_error("not an address: " + address);
  }
  return storage;
}

}  // namespace

TcpPrinterListener::TcpPrinterListener(std::string address) : address_(std::move(address)) {
  // Opened before the thread starts, so that a bad address throws from the constructor and Port()
  // is valid once it returns.
  OpenListeningSocket();
  thread_ = std::thread([this] { Serve(); });
}

TcpPrinterListener::~TcpPrinterListener() {
  {
    // The lock must be released before the join, since Serve needs the mutex to see stopping_ and
    // leave its loop.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  thread_.join();
  for (const Connection& connection : open_) ::close(connection.fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

// Binds port 0 the first time and the same port again after StopListening.
void TcpPrinterListener::OpenListeningSocket() {
  socklen_t length = 0;
  sockaddr_storage address = SocketAddress(address_, port_, length);
  const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) throw std::runtime_error("socket: " + std::string(std::strerror(errno)));
  // Lets the same port be bound again while closed connections still linger on it in TIME_WAIT.
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    // Taken before close, which may overwrite errno.
    const std::string reason = std::strerror(errno);
    ::close(fd);
    throw std::runtime_error("cannot listen on " + address_ + ": " + reason);
  }
  // Asks which port the system chose for port 0; keeping it in port_ makes a later Listen return
  // to the same one.
  length = sizeof(address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&address)->sin_port
                                             : reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  listenFd_ = fd;
  listening_ = true;
}

void TcpPrinterListener::Serve() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (wantListening_ != listening_) {
      if (wantListening_) {
        try {
          OpenListeningSocket();
        } catch (const std::runtime_error&) {
          // Taking the wish back stops a retry in every round; the waiting call sees listening_
          // still false and throws after kChangeTimeout.
          wantListening_ = false;  // the port was taken meanwhile: Listen reports it
        }
      } else {
        ::close(listenFd_);
        listenFd_ = -1;
        listening_ = false;
      }
      changed_.notify_all();
    }
    std::vector<pollfd> fds;
    if (listenFd_ >= 0) fds.push_back({listenFd_, POLLIN, 0});
    for (const Connection& connection : open_) fds.push_back({connection.fd, POLLIN, 0});
    // Unlocked so that the test's calls can get in during the wait. Only this thread changes open_
    // and listenFd_ meanwhile.
    lock.unlock();
    ::poll(fds.data(), fds.size(), kPollMs);
    lock.lock();
    // The poll result is not needed: the sockets are non-blocking, so accepting or reading with
    // nothing pending returns at once.
    AcceptPending();
    for (auto it = open_.begin(); it != open_.end();) {
      bool ended = false;
      ReadFrom(*it, ended);
      if (ended) {
        ::close(it->fd);
        it = open_.erase(it);
      } else {
        ++it;
      }
    }
    changed_.notify_all();
  }
}

void TcpPrinterListener::AcceptPending() {
  if (listenFd_ < 0) return;
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // The index is the size before the new entry is added. printouts_ and complete_ grow together
    // and never shrink, so indexes stay valid when other connections are erased.
    open_.push_back({fd, printouts_.size()});
    printouts_.emplace_back();
    complete_.push_back(false);
  }
}

// Reads what is there. A connection ends when the client closes it (its
// printout is complete) or when this side hangs up on it.
void TcpPrinterListener::ReadFrom(Connection& connection, bool& ended) {
  std::string& bytes = printouts_[connection.index];
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t received = ::recv(connection.fd, buffer, sizeof(buffer), 0);
    if (received > 0) {
      bytes.append(buffer, static_cast<std::size_t>(received));
      // Checked after a whole chunk is stored, so a limit of 100 with a first chunk of 150 keeps
      // 150 bytes. The limit is then cleared, so only one connection is cut, and its printout
      // stays incomplete.
      if (hangUpAfter_ != 0 && bytes.size() >= hangUpAfter_) {
        hangUpAfter_ = 0;
        ended = true;
        return;
      }
      continue;
    }
    // EAGAIN means drained for now and EINTR interrupted; both leave the connection open for the
    // next round. Other errors end it without marking the printout complete.
    if (received == 0) complete_[connection.index] = true;
    ended = received == 0 || (errno != EAGAIN && errno != EINTR);
    return;
  }
}

std::vector<std::string> TcpPrinterListener::WaitForPrintouts(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  std::vector<std::string> done;
  // Rebuilds the list at each wake-up, so the result may hold more than count. Printouts are not
  // used up: after two jobs, waiting for a third takes a count of 3.
  const auto collect = [&] {
    done.clear();
    for (std::size_t i = 0; i < printouts_.size(); ++i) {
      if (complete_[i]) done.push_back(printouts_[i]);
    }
    return done.size() >= count;
  };
  if (!changed_.wait_for(lock, timeout, collect)) {
    throw std::runtime_error(std::to_string(done.size()) + " of " + std::to_string(count) + " printouts complete on " +
                             address_);
  }
  return done;
}

std::size_t TcpPrinterListener::Accepted() {
  std::lock_guard lock(mutex_);
  return printouts_.size();
}

void TcpPrinterListener::ChangeListening(bool on) {
  std::unique_lock lock(mutex_);
  wantListening_ = on;
  if (!changed_.wait_for(lock, kChangeTimeout, [&] { return listening_ == on; })) {
    throw std::runtime_error("the listener did not change in time");
  }
}

void TcpPrinterListener::StopListening() { ChangeListening(false); }

void TcpPrinterListener::Listen() { ChangeListening(true); }

void TcpPrinterListener::HangUpAfter(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  hangUpAfter_ = bytes;
}

}  // namespace testing_support
