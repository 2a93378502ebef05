#include "support/csv_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "support/child_process.h"

namespace testing_support {

namespace {

// Fields and rows come back split by the ASCII unit and record separators,
// which no text of the data files turns into (CP437's control bytes become
// symbols in UTF-8).
constexpr char kUnit = '\x1f';
constexpr char kRecord = '\x1e';
constexpr std::string_view kReader =
    "import csv, sys\n"
    "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
    "    rows = list(csv.reader(f, delimiter=';', strict=True))\n"
    "sys.stdout.buffer.write('\\x1e'.join('\\x1f'.join(r) for r in rows).encode('utf-8'))\n";

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t begin = 0;;) {
    const std::size_t end = std::min(text.find(separator, begin), text.size());
    parts.emplace_back(text.substr(begin, end - begin));
    if (end == text.size()) return parts;
    begin = end + 1;
  }
}

}  // namespace

CsvRows ReadCsvWithPython(const std::filesystem::path& file) {
  const ChildRun run = RunChild("python3", {"-c", std::string(kReader), file.string()});
  if (run.exitCode != 0) {
    ADD_FAILURE() << "python3 does not read " << file << " (exit " << run.exitCode << "): " << run.err;
    return {};
  }
  CsvRows rows;
  if (run.out.empty()) return rows;
  for (const std::string& row : Split(run.out, kRecord)) rows.push_back(Split(row, kUnit));
  return rows;
}

}  // namespace testing_support
