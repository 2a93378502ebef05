/*
 * Prints the report by its length, as a string_view needs no terminating null, then aborts.
 */
#include "harness/finding.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void ReportFinding(std::string_view report) {
  std::fprintf(stderr, "finding: %.*s\n", static_cast<int>(report.size()), report.data());
  std::abort();
}

}  // namespace fuzz
