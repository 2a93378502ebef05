#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

using CsvRows = std::vector<std::vector<std::string>>;

// The rows of a CSV file as python3's csv module reads it with German
// settings: ';' between fields, UTF-8 after a byte-order mark (utf-8-sig),
// strict RFC 4180 quoting. A file python refuses fails the test and gives
// no rows.
CsvRows ReadCsvWithPython(const std::filesystem::path& file);

}  // namespace testing_support
