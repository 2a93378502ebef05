#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace publishing {

// What a run of the export program gave, as a line for the user (UTF-8, as
// the program wrote it): on success the path it printed, otherwise its
// one-line message, or why it did not run or how it ended.
struct ExportResult {
  bool succeeded = false;
  std::string line;
};

// Runs the export program tafelino-export with the arguments, without a
// shell: TAFELINO_EXPORT_PROGRAM when it names one, otherwise the one
// beside the running program, otherwise the one PATH finds. Its standard
// input is /dev/null, its output and error output are taken in; it gets the
// program's environment with TAFELINO_DATA set to the data directory and
// the signals at their defaults. Returns once it has ended.
ExportResult RunExportProgram(const std::filesystem::path& dataDirectory, const std::vector<std::string>& arguments);

}  // namespace publishing
