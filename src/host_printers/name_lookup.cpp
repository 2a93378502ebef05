#include "host_printers/name_lookup.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace host_printers {

namespace {

FoundAddresses::Outcome OutcomeOf(int error) {
  switch (error) {
    case 0:
      return FoundAddresses::Outcome::kFound;
    case EAI_NONAME:
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
      return FoundAddresses::Outcome::kUnknown;
    default:
      return FoundAddresses::Outcome::kNoAnswer;
  }
}

// Starts the thread with every signal blocked, so that none is delivered
// to it instead of to the program's own thread, whose waits a signal must
// interrupt. False when no thread could be made.
bool StartWithoutSignals(std::function<void()> body) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  bool started = true;
  try {
    std::thread(std::move(body)).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return started;
}

}  // namespace

// One lookup, shared by the thread that asks and the printer that waits.
struct TimedNameLookup::Question {
  std::string host;
  std::string service;
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  int error = 0;
  Addresses addresses;
};

TimedNameLookup::TimedNameLookup(NameLookup lookup, std::chrono::milliseconds limit)
    : lookup_(std::move(lookup)), limit_(limit) {}

TimedNameLookup::~TimedNameLookup() = default;

// The question on a thread of its own; null when no thread could be made.
std::shared_ptr<TimedNameLookup::Question> TimedNameLookup::Ask(const std::string& host,
                                                                const std::string& service) const {
  auto question = std::make_shared<Question>();
  question->host = host;
  question->service = service;
  const bool started = StartWithoutSignals([question, lookup = lookup_] {
    addrinfo hints{};  // IPv4 and IPv6 addresses alike
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int error = lookup(question->host.c_str(), question->service.c_str(), &hints, &found);
    const std::lock_guard<std::mutex> lock(question->mutex);
    question->error = error;
    question->addresses.reset(error == 0 ? found : nullptr);
    question->done = true;
    question->answered.notify_all();
  });
  return started ? question : nullptr;
}

FoundAddresses TimedNameLookup::Find(const std::string& host, const std::string& service) {
  if (pending_ == nullptr || pending_->host != host || pending_->service != service) {
    pending_ = Ask(host, service);
    if (pending_ == nullptr) return {};
  }
  std::unique_lock<std::mutex> lock(pending_->mutex);
  if (!pending_->answered.wait_for(lock, limit_, [this] { return pending_->done; })) return {};
  FoundAddresses found{OutcomeOf(pending_->error), std::move(pending_->addresses)};
  lock.unlock();
  pending_.reset();
  return found;
}

}  // namespace host_printers
