// The item list of 999 items with three lines each as a PDF: the bytes the
// list printout sends (built once, on a loaded program spooling to a
// scratch directory), interpreted as ESC/P alone, rendered into a PDF held
// in memory, and printed through the pdf: printer into a file of the
// scratch directory (synced and renamed, as every printout is). Reported as
// pages per second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host_printers/pdf/escp_interpreter.h"
#include "host_printers/pdf/escp_to_pdf.h"
#include "host_printers/pdf/pdf_printer.h"
#include "print_bench_support.h"
#include "printouts/list_printouts.h"
#include "screen_base/program_context.h"
#include "store/tables.h"

namespace {

using print_bench::Text;

// 999 priced items in number order, each with two further lines.
void FillList(screen_base::ProgramContext& context) {
  store::Tables& tables = context.tables();
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    tables.items[slot] = {static_cast<std::uint16_t>(slot), static_cast<std::uint8_t>(slot % 68 + 1),
                          Text<40>("Rinderroulade", slot, 36), 0.05 * slot + 2.0, 0};
    tables.itemTextBuffer = {Text<65>("dazu", slot, 50), Text<65>("oder", slot, 30)};
    context.data.SeekItemText(slot);
    context.data.WriteItemText();
  }
  tables.itemCount = store::kItemSlots;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const ssize_t got = ::read(fd, bytes.data(), bytes.size());
  ::close(fd);
  if (got != static_cast<ssize_t>(bytes.size())) throw std::runtime_error("spool file not read");
  return bytes;
}

struct ListBytes {
  std::string bytes;
  int pages = 0;
};

const ListBytes& List() {
  static const ListBytes list = [] {
    print_bench::SpoolingProgram setup;
    FillList(setup.context());
    printouts::PrintItemList(setup.context(), printouts::kAllGroups);
    ListBytes result{ReadFile(setup.spool())};
    host_printers::pdf::EscpInterpreter counter([&result](host_printers::pdf::PrintedPage&&) { ++result.pages; });
    counter.Feed(result.bytes);
    counter.Finish();
    return result;
  }();
  return list;
}

void ReportPages(benchmark::State& state, int pages) {
  state.counters["pages"] = pages;
  state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_InterpretItemList(benchmark::State& state) {
  const ListBytes& list = List();
  int pages = 0;
  for (auto _ : state) {
    pages = 0;
    host_printers::pdf::EscpInterpreter interpreter([&pages](host_printers::pdf::PrintedPage&& page) {
      benchmark::DoNotOptimize(page.chars.data());
      ++pages;
    });
    interpreter.Feed(list.bytes);
    interpreter.Finish();
  }
  if (pages != list.pages) state.SkipWithError("pages differ");
  ReportPages(state, list.pages);
}

void BM_RenderItemListToPdf(benchmark::State& state) {
  const ListBytes& list = List();
  std::size_t pdfSize = 0;
  int pages = 0;
  for (auto _ : state) {
    pdfSize = 0;
    host_printers::pdf::EscpToPdf converter([&pdfSize](std::string_view pdf) {
      pdfSize += pdf.size();
      return true;
    });
    converter.Feed(list.bytes);
    pages = converter.Finish();
  }
  if (pages != list.pages) state.SkipWithError("pages differ");
  state.counters["pdf_bytes"] = static_cast<double>(pdfSize);
  ReportPages(state, list.pages);
}

// The printer port as the program uses it: bytes gathered, the file made at
// the end of the printout. The files are removed outside the timing.
void BM_PrintItemListToPdfPrinter(benchmark::State& state) {
  const ListBytes& list = List();
  const std::filesystem::path directory = print_bench::MakeScratchDirectory();
  const auto printer = host_printers::OpenPdfPrinter(directory);
  for (auto _ : state) {
    if (!printer->Write(list.bytes) || !printer->EndPrintout()) state.SkipWithError("printout not written");
    state.PauseTiming();
    for (const auto& entry : std::filesystem::directory_iterator(directory)) std::filesystem::remove(entry.path());
    state.ResumeTiming();
  }
  std::filesystem::remove_all(directory);
  ReportPages(state, list.pages);
}

BENCHMARK(BM_InterpretItemList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderItemListToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintItemListToPdfPrinter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
