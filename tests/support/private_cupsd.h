#pragma once

#include <cups/cups.h>
#include <cups/http.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace testing_support {

using namespace std::chrono_literals;

// A CUPS scheduler of a test's own: cupsd started as a child process with
// everything (configuration, spool, cache, state, logs) in a temporary
// directory, listening on a Unix socket there, without authentication. The
// system's scheduler is neither needed nor touched. Its raw queues deliver
// each job into a file of its own (a small backend of the fixture: cupsd
// writes no raw job to a file: device), so that a test sees the bytes and
// the number of jobs; so do its queues with a driver. Throws
// std::runtime_error, with the scheduler's log, when cupsd is not installed
// or does not come up in time.
class PrivateCupsd {
 public:
  PrivateCupsd();
  ~PrivateCupsd();  // stops the scheduler
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // The socket, for cupsSetServer or CUPS_SERVER.
  const std::string& Server() const { return socket_; }

  // A raw queue (no driver) that is enabled and accepts jobs.
  void AddRawQueue(const std::string& queue);
  // A queue with a driver, as a laser printer's: its PPD takes PDF jobs and
  // passes them to the device unchanged, so that the device's file holds the
  // PDF as it was sent. A raw queue of that name gets the driver.
  void AddDriverQueue(const std::string& queue);
  // Runs a CUPS command line tool (lpadmin, cupsdisable, cupsreject, ...)
  // against this scheduler; throws when it fails or takes too long.
  void Run(const std::vector<std::string>& command);

  // The bytes of the queue's jobs as they reached its device, in the order
  // of the jobs, once count jobs have arrived; throws after the timeout.
  std::vector<std::string> WaitForJobs(const std::string& queue, std::size_t count,
                                       std::chrono::milliseconds timeout = 20s) const;
  // The jobs that have reached the queue's device so far.
  std::vector<std::string> DeliveredJobs(const std::string& queue) const;
  // The jobs the scheduler has taken for the queue, delivered or not.
  std::size_t JobCount(const std::string& queue) const { return JobFormats(queue).size(); }
  // The document format of each of them, in the order of the jobs
  // ("application/vnd.cups-raw", "application/pdf").
  std::vector<std::string> JobFormats(const std::string& queue) const;
  // The title of each of them, in the order of the jobs.
  std::vector<std::string> JobTitles(const std::string& queue) const;
  // The queue's printer-state-reasons as its device would report them, e.g.
  // "media-empty-error" ("none" for none).
  void SetStateReason(const std::string& queue, const std::string& reason) const;

  // Ends the scheduler now, as a server that goes away.
  void Stop();

 private:
  struct CloseConnection {
    void operator()(http_t* http) const { httpClose(http); }
  };
  using Connection = std::unique_ptr<http_t, CloseConnection>;

  void WriteConfiguration() const;
  // lpadmin's command for an enabled queue that takes jobs, delivered into
  // its file; no driver.
  std::vector<std::string> AddQueueCommand(const std::string& queue) const;
  Connection Connect() const;
  // A field of each of the queue's jobs, in the order of the jobs.
  std::vector<std::string> JobField(const std::string& queue, char* cups_job_t::*field) const;
  void AwaitListening();
  std::string Log() const;
  std::filesystem::path OutputOf(const std::string& queue) const;

  TempDirectory directory_;
  std::string socket_;
  pid_t pid_ = -1;
};

}  // namespace testing_support
