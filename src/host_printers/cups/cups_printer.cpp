#include "host_printers/cups/cups_printer.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <exception>
#include <utility>

#include "base/cp437.h"
#include "host_printers/failure_reason.h"
#include "host_printers/pdf/escp_to_pdf.h"
#include "host_printers/pdf/pdf_renderer.h"
#include "host_printers/setting_text.h"

namespace host_printers {

namespace {

constexpr std::uint8_t kOutOfPaper = 40;
constexpr std::uint8_t kOffLine = 8;

constexpr std::string_view kStoppedState = "5";
constexpr std::string_view kNotAccepting = "false";
constexpr std::string_view kMediaEmpty = "media-empty";
constexpr std::string_view kRawMark = "Raw";
constexpr std::string_view kDriverlessMarks[] = {"IPP Everywhere", "driverless"};
constexpr std::string_view kNotInQueueNames = "/\\?# \t";
constexpr std::string_view kUntitledJob = "tafelino";
constexpr std::string_view kRefusedDocument = "Auftrag abgelehnt: ";
constexpr int kConnectTimeoutMs = 5000;
// The server already failed to tell of the queue: a short look whether it
// is there at all.
constexpr int kProbeTimeoutMs = 1000;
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

  const cups_dest_t& operator*() const { return *dest_; }
  explicit operator bool() const { return dest_ != nullptr; }

  std::optional<CupsQueueState> State() const {
    if (dest_ == nullptr) return std::nullopt;
    return CupsQueueState{OptionOf(*dest_, "printer-state"), OptionOf(*dest_, "printer-is-accepting-jobs"),
                          OptionOf(*dest_, "printer-state-reasons")};
  }

 private:
  cups_dest_t* dest_;
};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Whether the server takes a connection now.
bool ServerAnswers() {
  http_t* http =
      httpConnect2(cupsServer(), ippPort(), nullptr, kAnyAddressFamily, cupsEncryption(), 1, kProbeTimeoutMs, nullptr);
  if (http == nullptr) return false;
  httpClose(http);
  return true;
}

// Why the server gave no destination for the queue: it does not know the
// queue, or has no default, or did not answer at all, which libcups
// reports as a queue not found as well.
std::string MissingQueueReason(const std::string& queue) {
  if (!ServerAnswers()) return NamingReason("CUPS antwortet nicht: ", cupsServer());
  if (queue.empty()) return "Keine Standard-Warteschlange";
  return NamingReason("Warteschlange fehlt: ", queue);
}

bool Driverless(std::string_view makeAndModel, std::string_view printerType) {
  unsigned long type = 0;
  std::from_chars(printerType.data(), printerType.data() + printerType.size(), type);
  if ((type & CUPS_PRINTER_DISCOVERED) != 0) return true;
  for (const std::string_view mark : kDriverlessMarks) {
    if (Contains(makeAndModel, mark)) return true;
  }
  return false;
}

// Whether the server holds a PPD for the queue: its copy is fetched and
// dropped. The name is the server's own; one that CUPS gives no queue, with
// a character that would change the resource's path, is never put into it.
bool ServerHasPpd(std::string_view queue) {
  if (queue.find_first_of(kNotInQueueNames) != std::string_view::npos) return false;
  const int discard = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (discard < 0) return false;
  const std::string resource = "/printers/" + std::string(queue) + ".ppd";
  const bool found = cupsGetFd(CUPS_HTTP_DEFAULT, resource.c_str(), discard) == HTTP_STATUS_OK;
  ::close(discard);
  return found;
}

// The file as one application/pdf job of the queue, titled (UTF-8); false
// when the server did not take it (the queue takes no jobs, the file cannot
// be read).
bool SubmitPdfFile(const std::string& queue, const std::string& path, const std::string& title) {
  cups_option_t* options = nullptr;
  const int count = cupsAddOption("document-format", CUPS_FORMAT_PDF, 0, &options);
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), path.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  return job > 0;
}

// The terminal is the program's screen: libcups must never ask for a
// password on it. A server that wants one refuses the job instead.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

class CupsPrinter : public pc::PrinterPort {
 public:
  CupsPrinter(std::string queue, CupsJobFormat format) : queue_(std::move(queue)), format_(format) {
    cupsSetPasswordCB2(NoPassword, nullptr);
  }
  CupsPrinter(const CupsPrinter&) = delete;
  CupsPrinter& operator=(const CupsPrinter&) = delete;
  // A printout cut short by the program's end goes out as far as it came.
  ~CupsPrinter() override { EndPrintout(); }

  bool Write(std::string_view bytes) override {
    if (bytes.empty()) return true;
    if (printout_ == Printout::kNone && !BeginPrintout()) return false;
    if (printout_ == Printout::kPdf) {
      gathered_.append(bytes);
      return true;
    }
    if (WriteDocument(bytes)) return true;
    CancelJob();
    printout_ = Printout::kNone;
    return false;
  }

  std::uint8_t Status() override {
    failureReason_.clear();
    if (printout_ != Printout::kNone) return pc::kReadyStatus;
    const Destination dest(queue_);
    if (!dest) failureReason_ = MissingQueueReason(queue_);
    return BiosStatusFromCups(dest.State());
  }

  bool EndPrintout() override {
    failureReason_.clear();
    const bool pdf = std::exchange(printout_, Printout::kNone) == Printout::kPdf;
    if (pdf && !SendPdf(std::exchange(gathered_, {}))) return false;
    return FinishJob();
  }

  std::string_view FailureReason() const override { return failureReason_; }
  void NamePrintout(std::string_view title) override {
    title_ = base::Cp437ToUtf8(title.empty() ? kUntitledJob : title);
  }
  bool FeedsPaper() const override { return false; }

  // The queue as it is now decides, as for a printout.
  pc::PdfDocumentResult PrintPdfDocument(const std::string& path, std::string_view title) override {
    failureReason_.clear();
    const Destination dest(queue_);
    if (!dest) {
      failureReason_ = MissingQueueReason(queue_);
      return {pc::PdfDocumentOutcome::kRefused, {}};
    }
    if (!SendsPdf(*dest)) return {};
    const std::string name = (*dest).name;
    if (!SubmitPdfFile(name, path, base::Cp437ToUtf8(title.empty() ? kUntitledJob : title))) {
      failureReason_ = NamingReason(kRefusedDocument, name);
      return {pc::PdfDocumentOutcome::kRefused, {}};
    }
    return {pc::PdfDocumentOutcome::kPrinted, Cp437SettingText(name)};
  }

 private:
  enum class Printout { kNone, kRaw, kPdf };

  // The queue as it is now decides between raw bytes and a PDF.
  bool BeginPrintout() {
    failureReason_.clear();
    const Destination dest(queue_);
    if (!dest) {
      failureReason_ = MissingQueueReason(queue_);
      return false;
    }
    name_ = (*dest).name;
    if (SendsPdf(*dest)) {
      // Its job is made at the end; a queue that takes no jobs refuses the
      // printout now, as it refuses a raw job.
      if (dest.State()->acceptingJobs == kNotAccepting) return false;
      printout_ = Printout::kPdf;
      return true;
    }
    if (!StartJob(CUPS_FORMAT_RAW)) return false;
    printout_ = Printout::kRaw;
    return true;
  }

  bool SendsPdf(const cups_dest_t& dest) const {
    switch (format_) {
      case CupsJobFormat::kRaw:
        return false;
      case CupsJobFormat::kPdf:
        return true;
      case CupsJobFormat::kByQueue:
        break;
    }
    return !IsRawQueue(OptionOf(dest, "printer-make-and-model"), OptionOf(dest, "printer-type"),
                       [&dest] { return ServerHasPpd(dest.name); });
  }

  // Renders the printout into a job created by its first PDF bytes; false,
  // with the job cancelled, when it could not be rendered or sent.
  bool SendPdf(const std::string& escp) {
    try {
      pdf::EscpToPdf converter(
          [this](std::string_view pdf) {
            return (http_ != nullptr || StartJob(CUPS_FORMAT_PDF)) && WriteDocument(pdf);
          },
          title_);
      converter.Feed(escp);
      converter.Finish();
      return true;
    } catch (const pdf::MissingFont&) {
      failureReason_ = pdf::kMissingFontReason;
    } catch (const std::exception&) {
    }
    CancelJob();
    return false;
  }

  // The job on its own connection, since its document streams over it; the
  // default connection stays free for the queries.
  bool StartJob(const char* format) {
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, kAnyAddressFamily, cupsEncryption(), 1, kConnectTimeoutMs,
                         nullptr);
    if (http_ == nullptr) return false;
    jobId_ = cupsCreateJob(http_, name_.c_str(), title_.c_str(), 0, nullptr);
    if (jobId_ > 0 &&
        cupsStartDocument(http_, name_.c_str(), jobId_, title_.c_str(), format, 1) == HTTP_STATUS_CONTINUE) {
      return true;
    }
    CancelJob();
    return false;
  }

  bool WriteDocument(std::string_view bytes) {
    return cupsWriteRequestData(http_, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
  }

  // True as well when there is no job: nothing was printed.
  bool FinishJob() {
    if (http_ == nullptr) return true;
    const bool finished = cupsFinishDocument(http_, name_.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    CloseConnection();
    jobId_ = 0;
    return finished;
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
  CupsJobFormat format_;
  std::string name_;  // the queue's own name, also for the default destination
  Printout printout_ = Printout::kNone;
  std::string gathered_;             // the ESC/P bytes of a printout that becomes a PDF
  std::string title_{kUntitledJob};  // UTF-8, of the jobs and their PDFs
  http_t* http_ = nullptr;
  int jobId_ = 0;
  std::string failureReason_;
};

}  // namespace

std::uint8_t BiosStatusFromCups(const std::optional<CupsQueueState>& queue) {
  if (!queue) return pc::kNoPrinterStatus;
  if (queue->state == kStoppedState || queue->acceptingJobs == kNotAccepting) return kOffLine;
  if (Contains(queue->reasons, kMediaEmpty)) return kOutOfPaper;
  return pc::kReadyStatus;
}

bool IsRawQueue(std::string_view makeAndModel, std::string_view printerType, const std::function<bool()>& hasPpd) {
  if (Contains(makeAndModel, kRawMark)) return true;
  return !Driverless(makeAndModel, printerType) && !hasPpd();
}

std::unique_ptr<pc::PrinterPort> OpenCupsPrinter(std::string queue, CupsJobFormat format) {
  return std::make_unique<CupsPrinter>(std::move(queue), format);
}

}  // namespace host_printers
