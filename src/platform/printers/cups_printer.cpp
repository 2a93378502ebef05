#include "platform/printers/cups_printer.h"

#include <cups/cups.h>

namespace platform {

namespace {

constexpr std::uint8_t kReady = 144;
constexpr std::uint8_t kNoPrinter = 48;  // "kein Drucker vorhanden !"
constexpr std::uint8_t kOutOfPaper = 40;
constexpr std::uint8_t kOffLine = 8;

constexpr std::string_view kStoppedState = "5";
constexpr const char* kJobTitle = "tafelino";
constexpr int kConnectTimeoutMs = 5000;
constexpr int kAnyAddressFamily = 0;  // the server's address may be IPv4, IPv6 or a socket

std::string_view OptionOf(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// A destination as the server describes it now, freed on destruction;
// null when the server does not know the queue or cannot be reached.
class Destination {
 public:
  explicit Destination(const std::string& queue)
      : dest_(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr)) {}
  ~Destination() {
    if (dest_ != nullptr) cupsFreeDests(1, dest_);
  }
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;

  const cups_dest_t* operator->() const { return dest_; }
  explicit operator bool() const { return dest_ != nullptr; }

  std::optional<CupsQueueState> State() const {
    if (dest_ == nullptr) return std::nullopt;
    return CupsQueueState{OptionOf(*dest_, "printer-state"), OptionOf(*dest_, "printer-is-accepting-jobs"),
                          OptionOf(*dest_, "printer-state-reasons")};
  }

 private:
  cups_dest_t* dest_;
};

// The terminal is the program's screen: libcups must never ask for a
// password on it. A server that wants one refuses the job instead.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

class CupsPrinter : public PrinterPort {
 public:
  explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) { cupsSetPasswordCB2(NoPassword, nullptr); }
  CupsPrinter(const CupsPrinter&) = delete;
  CupsPrinter& operator=(const CupsPrinter&) = delete;
  // A printout cut short by the program's end goes out as far as it came.
  ~CupsPrinter() override { EndPrintout(); }

  bool Write(std::string_view bytes) override {
    if (bytes.empty()) return true;
    if (http_ == nullptr && !StartJob()) return false;
    if (cupsWriteRequestData(http_, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE) return true;
    CancelJob();
    return false;
  }

  std::uint8_t Status() override {
    if (http_ != nullptr) return kReady;
    return BiosStatusFromCups(Destination(queue_).State());
  }

  bool EndPrintout() override {
    if (http_ == nullptr) return true;
    const bool finished = cupsFinishDocument(http_, name_.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    CloseConnection();
    jobId_ = 0;
    return finished;
  }

  bool FeedsPaper() const override { return false; }

 private:
  // The job on its own connection, since its document streams over it; the
  // default connection stays free for the queries.
  bool StartJob() {
    const Destination dest(queue_);
    if (!dest) return false;
    name_ = dest->name;
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, kAnyAddressFamily, cupsEncryption(), 1, kConnectTimeoutMs,
                         nullptr);
    if (http_ == nullptr) return false;
    jobId_ = cupsCreateJob(http_, name_.c_str(), kJobTitle, 0, nullptr);
    if (jobId_ > 0 &&
        cupsStartDocument(http_, name_.c_str(), jobId_, kJobTitle, CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE) {
      return true;
    }
    CancelJob();
    return false;
  }

  // The connection of a refused document is spent: the job is cancelled
  // over the default one, so that no half printout is printed.
  void CancelJob() {
    CloseConnection();
    if (jobId_ > 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, name_.c_str(), jobId_, 0);
    jobId_ = 0;
  }

  void CloseConnection() {
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
  }

  std::string queue_;
  std::string name_;  // the queue's own name, also for the default destination
  http_t* http_ = nullptr;
  int jobId_ = 0;
};

}  // namespace

std::uint8_t BiosStatusFromCups(const std::optional<CupsQueueState>& queue) {
  if (!queue) return kNoPrinter;
  if (queue->state == kStoppedState || queue->acceptingJobs == "false") return kOffLine;
  if (queue->reasons.find("media-empty") != std::string_view::npos) return kOutOfPaper;
  return kReady;
}

std::unique_ptr<PrinterPort> OpenCupsPrinter(std::string queue) {
  return std::make_unique<CupsPrinter>(std::move(queue));
}

}  // namespace platform
