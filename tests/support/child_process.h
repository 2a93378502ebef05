#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ChildRun {
  int exitCode = -1;  // -1: killed after the timeout or not started
  std::string out;
  std::string err;
};

struct ChildOptions {
  std::filesystem::path workingDirectory;  // empty: the test's own
  // Variables set in the child's environment, or removed for std::nullopt.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  std::chrono::seconds timeout{60};
};

// A program run with fixed arguments (no shell, PATH searched) and no
// terminal: standard input from /dev/null, standard output and error
// gathered; killed after the timeout.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const ChildOptions& options = {});

}  // namespace testing_support
