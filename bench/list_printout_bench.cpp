// The item list of 999 items with three lines each, printed to a spool file
// through the host's printer port, in turn with writing the same bytes to a
// file with plain write() in one call, and their ratio. The host's clock
// does not wait, so the pauses between pages (up to 2 s each on a real
// printer) are not part of the time: what is measured is the building of
// the list and its writes.
#include <benchmark/benchmark.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host_printers/host_printer.h"
#include "paired_figures.h"
#include "print_bench_support.h"
#include "printouts/list_printouts.h"
#include "screen_base/program_context.h"
#include "store/tables.h"

namespace {

using bench_pairs::MillisecondsOf;
using print_bench::Text;

// 999 priced items with three lines, entered in descending number so that
// the list does not walk the slots in order.
void FillItems(screen_base::ProgramContext& context) {
  store::Tables& tables = context.tables();
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    const int number = store::kItemSlots + 1 - slot;
    tables.items[slot] = {static_cast<std::uint16_t>(number), static_cast<std::uint8_t>(slot % 68 + 1),
                          Text<40>("Schweinebraten", number, 30), 0.01 * number + 1.5, 0};
    tables.itemTextBuffer = {Text<65>("mit", number, 40), Text<65>("und", number, 40)};
    context.data.SeekItemText(slot);
    context.data.WriteItemText();
  }
  tables.itemCount = store::kItemSlots;
}

struct PrintSetup : print_bench::SpoolingProgram {
  PrintSetup() { FillItems(context()); }
};

PrintSetup& Setup() {
  static PrintSetup setup;
  return setup;
}

// The bytes of the list, from a first run.
const std::string& ReferenceBytes() {
  static const std::string bytes = [] {
    PrintSetup& setup = Setup();
    setup.EmptySpool();
    printouts::PrintItemList(setup.context(), printouts::kAllGroups);
    std::string result(std::filesystem::file_size(setup.spool()), '\0');
    const int fd = ::open(setup.spool().c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = ::read(fd, result.data(), result.size());
    ::close(fd);
    if (got != static_cast<ssize_t>(result.size())) throw std::runtime_error("spool file not read");
    setup.EmptySpool();
    return result;
  }();
  return bytes;
}

// The list printed in turn with its bytes written to a file of the same
// directory in one call, the descriptor kept open as the printer port keeps
// it: the floor. Each file is emptied before its turn, outside the timing.
void BM_PrintItemListAgainstOneWrite(benchmark::State& state) {
  PrintSetup& setup = Setup();
  const std::string& reference = ReferenceBytes();
  const std::filesystem::path path = setup.directory() / "plain.prn";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bench_pairs::PairedFigures figures;
  for (auto _ : state) {
    setup.EmptySpool();
    const double list = MillisecondsOf([&] { printouts::PrintItemList(setup.context(), printouts::kAllGroups); });
    if (::ftruncate(fd, 0) != 0) state.SkipWithError("file not emptied");
    const double write =
        MillisecondsOf([&] { benchmark::DoNotOptimize(::write(fd, reference.data(), reference.size())); });
    state.SetIterationTime(list / 1000.0);
    figures.Add(list, write);
  }
  ::close(fd);
  if (std::filesystem::file_size(setup.spool()) != reference.size()) state.SkipWithError("printout differs");
  if (std::filesystem::file_size(path) != reference.size()) state.SkipWithError("bytes differ");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reference.size()));
  figures.Report(state, "list_ms", "write_ms", "ratio");
}

BENCHMARK(BM_PrintItemListAgainstOneWrite)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
