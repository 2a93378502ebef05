// A card page of 99 cards with 30 three-line entries each, printed to a
// spool file through the host's printer port, beside writing the same bytes
// to a file with plain write(): once in one call, and once in the pieces the
// printout sends them in. The spool files are emptied between iterations,
// outside the timing.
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
#include <vector>

#include "host_printers/host_printer.h"
#include "print_bench_support.h"
#include "printouts/card_printouts.h"
#include "screen_base/program_context.h"
#include "store/tables.h"

namespace {

using print_bench::Text;

constexpr std::uint8_t kPage = 1;

// A port that passes every write on and keeps the size of each.
class PieceRecorder : public pc::PrinterPort {
 public:
  explicit PieceRecorder(pc::PrinterPort& port) : port_(port) {}
  bool Write(std::string_view bytes) override {
    pieces.push_back(bytes.size());
    return port_.Write(bytes);
  }
  std::uint8_t Status() override { return port_.Status(); }
  bool Flush() override { return port_.Flush(); }
  std::vector<std::size_t> pieces;

 private:
  pc::PrinterPort& port_;
};

// 999 priced items with three lines; cards 1..99 on one page, each with its
// heading and 30 entries.
void FillDataSet(screen_base::ProgramContext& context) {
  store::Tables& tables = context.tables();
  for (int slot = 1; slot <= store::kItemSlots; ++slot) {
    tables.items[slot] = {static_cast<std::uint16_t>(slot), 1, Text<40>("Schweinebraten", slot, 30), 0.01 * slot + 1.5,
                          1};
    tables.itemTextBuffer = {Text<65>("mit", slot, 40), Text<65>("und", slot, 40)};
    context.data.SeekItemText(slot);
    context.data.WriteItemText();
  }
  tables.itemCount = store::kItemSlots;
  for (int card = 1; card < store::kCardCount; ++card) {
    tables.cards[card] = {Text<30>("Karte", card, 20), 255, 120, kPage, 1, true};
    tables.cardContentBuffer.entryCount = store::kCardEntries;
    for (int line = 1; line <= store::kCardEntries; ++line) {
      tables.cardContentBuffer.itemSlot[line] = static_cast<std::uint16_t>((card * 30 + line) % 999 + 1);
    }
    context.data.SeekCardContent(card);
    context.data.WriteCardContent();
  }
}

// The data set, printed through a recorder of the write sizes in front of
// the host's printer port.
struct PrintSetup : print_bench::SpoolingProgram {
  PrintSetup()
      : SpoolingProgram([](pc::PrinterPort& host) { return std::make_unique<PieceRecorder>(host); }),
        recorder(static_cast<PieceRecorder*>(&port())) {
    FillDataSet(context());
  }
  PieceRecorder* recorder;
};

PrintSetup& Setup() {
  static PrintSetup setup;
  return setup;
}

// The bytes of one printout and the sizes of its writes, from a first run.
struct Printout {
  std::string bytes;
  std::vector<std::size_t> pieces;
};

const Printout& ReferencePrintout() {
  static const Printout printout = [] {
    PrintSetup& setup = Setup();
    setup.EmptySpool();
    setup.recorder->pieces.clear();
    printouts::PrintCardPage(setup.context(), kPage);
    Printout result{std::string(std::filesystem::file_size(setup.spool()), '\0'), setup.recorder->pieces};
    const int fd = ::open(setup.spool().c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = ::read(fd, result.bytes.data(), result.bytes.size());
    ::close(fd);
    if (got != static_cast<ssize_t>(result.bytes.size())) throw std::runtime_error("spool file not read");
    setup.EmptySpool();
    return result;
  }();
  return printout;
}

void BM_PrintCardPage(benchmark::State& state) {
  PrintSetup& setup = Setup();
  const Printout& reference = ReferencePrintout();
  for (auto _ : state) {
    state.PauseTiming();
    setup.EmptySpool();
    setup.recorder->pieces.clear();
    state.ResumeTiming();
    printouts::PrintCardPage(setup.context(), kPage);
  }
  if (std::filesystem::file_size(setup.spool()) != reference.bytes.size()) state.SkipWithError("printout differs");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reference.bytes.size()));
  state.counters["writes"] = static_cast<double>(reference.pieces.size());
}

// The floor: the printout's bytes to a file of the same directory, with the
// descriptor kept open as the printer port keeps it.
template <bool kInPieces>
void BM_PlainWrite(benchmark::State& state) {
  const Printout& reference = ReferencePrintout();
  const std::filesystem::path path = Setup().directory() / "plain.prn";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  for (auto _ : state) {
    state.PauseTiming();
    if (::ftruncate(fd, 0) != 0) state.SkipWithError("file not emptied");
    state.ResumeTiming();
    if (!kInPieces) {
      benchmark::DoNotOptimize(::write(fd, reference.bytes.data(), reference.bytes.size()));
      continue;
    }
    std::size_t at = 0;
    for (const std::size_t size : reference.pieces) {
      benchmark::DoNotOptimize(::write(fd, reference.bytes.data() + at, size));
      at += size;
    }
  }
  ::close(fd);
  if (std::filesystem::file_size(path) != reference.bytes.size()) state.SkipWithError("bytes differ");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reference.bytes.size()));
}

BENCHMARK(BM_PrintCardPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PlainWrite, false)->Name("BM_PlainWrite/OneCall")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_PlainWrite, true)->Name("BM_PlainWrite/SamePieces")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
