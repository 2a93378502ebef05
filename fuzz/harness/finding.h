#pragma once

#include <string_view>

namespace fuzz {

// A finding of a fuzz target: the report on stderr, then abort, so that
// libFuzzer keeps the input that led to it.
[[noreturn]] void ReportFinding(std::string_view report);

inline void Expect(bool condition, std::string_view what) {
  if (!condition) ReportFinding(what);
}

}  // namespace fuzz
