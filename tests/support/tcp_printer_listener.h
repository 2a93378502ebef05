#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

using namespace std::chrono_literals;

// A network printer on a loopback address (127.0.0.1 or ::1) for the tests:
// a thread accepts every connection on a free port and keeps the bytes of
// each one that the client has closed. It can stop listening and listen
// again on the same port, and hang up on a connection in mid-printout.
// Every wait has a timeout.
class TcpPrinterListener {
 public:
  // Throws std::runtime_error when the address cannot be used here (no IPv6).
  explicit TcpPrinterListener(std::string address = "127.0.0.1");
  ~TcpPrinterListener();
  TcpPrinterListener(const TcpPrinterListener&) = delete;
  TcpPrinterListener& operator=(const TcpPrinterListener&) = delete;

  const std::string& Address() const { return address_; }
  std::uint16_t Port() const { return port_; }

  // The bytes of each connection the client has closed, in the order they
  // were accepted, once count of them are complete; throws after the timeout.
  std::vector<std::string> WaitForPrintouts(std::size_t count, std::chrono::milliseconds timeout = 10s);
  // The connections accepted so far, complete or not.
  std::size_t Accepted();

  // Connections are refused until Listen; both return once in effect.
  void StopListening();
  void Listen();
  // The next connection is closed by this side as soon as it has brought
  // this many bytes, without reading further.
  void HangUpAfter(std::size_t bytes);

 private:
  struct Connection {
    int fd;
    std::size_t index;  // into printouts_
  };

  void Serve();
  void OpenListeningSocket();
  void AcceptPending();
  void ReadFrom(Connection& connection, bool& ended);
  void ChangeListening(bool on);

  std::string address_;
  std::uint16_t port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool wantListening_ = true;
  bool listening_ = false;
  bool stopping_ = false;
  std::size_t hangUpAfter_ = 0;  // 0: none
  int listenFd_ = -1;
  std::vector<Connection> open_;
  std::vector<std::string> printouts_;
  std::vector<bool> complete_;
  std::thread thread_;
};

}  // namespace testing_support
