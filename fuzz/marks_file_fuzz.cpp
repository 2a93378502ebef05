// The marks file's reading on arbitrary bytes, against tables with items in
// a few slots. Whatever the bytes, the reading either succeeds or throws
// RunTimeError, and reads no byte outside them (the sanitizer sees the
// input's exact extent); what it read, written again, reads back to the
// same marks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "harness/finding.h"
#include "store/marks_file.h"
#include "store/run_time_error.h"
#include "store/tables.h"

namespace {

// Items in the slots the seeds name, one of them with the longest first
// line; the others free.
const store::Tables& ItemTables() {
  static const store::Tables tables = [] {
    store::Tables made;
    store::SetDefaults(made, {4, 1, 2027});
    made.items[1] = {12, 1, std::string_view("Wiener Schnitzel"), 14.5, 0};
    made.items[2] = {14, 2, std::string_view("Salat"), 4.5, 0};
    made.items[7] = {30, 2, std::string_view("Gulasch; scharf"), 9.5, 0};
    made.items[999] = {999, 3, std::string_view(std::string(40, 'K')), 2.0, 0};
    return made;
  }();
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  store::Tables tables = ItemTables();
  try {
    store::ParseMarksFile(bytes, tables);
  } catch (const store::RunTimeError&) {
    return 0;
  }
  const std::string written = store::FormatMarksFile(tables);
  store::Tables again = ItemTables();
  try {
    store::ParseMarksFile(written, again);
  } catch (const store::RunTimeError& error) {
    fuzz::ReportFinding("the marks written do not read back: " + error.Report());
  }
  fuzz::Expect(again.marks == tables.marks, "the marks written read back to other marks");
  return 0;
}
