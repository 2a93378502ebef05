#pragma once

#include <netdb.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace host_printers {

// How a host name becomes addresses, with the contract of getaddrinfo(3):
// the addresses it gives are freed with freeaddrinfo.
using NameLookup = std::function<int(const char* host, const char* service, const addrinfo* hints, addrinfo** result)>;

struct FreeAddresses {
  void operator()(addrinfo* addresses) const { ::freeaddrinfo(addresses); }
};
using Addresses = std::unique_ptr<addrinfo, FreeAddresses>;

// The addresses of a host for a stream connection, or why there are none.
struct FoundAddresses {
  enum class Outcome {
    kFound,
    kUnknown,   // the name has no address
    kNoAnswer,  // the resolver did not answer within the limit, or failed
  };
  Outcome outcome = Outcome::kNoAnswer;
  Addresses addresses;  // kFound only
};

// Looks host names up on a thread of their own and waits for the answer no
// longer than the limit, so that a resolver that never answers (a name
// server that is down, a network cable pulled) holds the program up no
// longer than that. A lookup that has not answered in time runs on to its
// own end; the next Find of the same name waits for that one again, up to
// the limit, instead of asking anew, so that a resolver that does not answer
// has one question of the printer at a time. The thread takes no signals:
// they are the program's.
class TimedNameLookup {
 public:
  TimedNameLookup(NameLookup lookup, std::chrono::milliseconds limit);
  ~TimedNameLookup();
  TimedNameLookup(const TimedNameLookup&) = delete;
  TimedNameLookup& operator=(const TimedNameLookup&) = delete;

  FoundAddresses Find(const std::string& host, const std::string& service);

 private:
  struct Question;
  std::shared_ptr<Question> Ask(const std::string& host, const std::string& service) const;

  NameLookup lookup_;
  std::chrono::milliseconds limit_;
  std::shared_ptr<Question> pending_;  // asked and not answered in time
};

}  // namespace host_printers
