/*
 * Builds the one-line report of a failed file operation and keeps its parts for separate access.
 */
#include "store/run_time_error.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace store {

namespace {

std::string ComposeReport(int code, const std::string& file, const std::string& where, const std::string& cause) {
  std::string report = "Runtime error " + std::to_string(code) + ": " + file;
  if (!where.empty()) report += ", " + where;
  return report + ": " + cause;
}

}  // namespace

// The base class comes first, so ComposeReport reads the strings before the members move them
// away.
RunTimeError::RunTimeError(Code code, std::string file, std::string where, std::string cause, int systemError)
    : std::runtime_error(ComposeReport(code, file, where, cause)),
      code_(code),
      file_(std::move(file)),
      where_(std::move(where)),
      cause_(std::move(cause)),
      systemError_(systemError) {}

std::string RunTimeError::Report() const { return what(); }

void ThrowSystemError(RunTimeError::Code code, std::string file, std::string where) {
  // Saved at once, as later calls may change errno; the number serves both the text and
  // SystemError.
  const int error = errno;
  throw RunTimeError(code, std::move(file), std::move(where), std::generic_category().message(error), error);
}

}  // namespace store
