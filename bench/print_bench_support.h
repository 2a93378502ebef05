#pragma once

// What the printout benchmarks share: a machine that never waits, texts of
// a given length, and a scratch data directory.

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host_printers/host_printer.h"
#include "pc/machine.h"
#include "screen_base/program_context.h"
#include "store/short_text.h"
#include "store/tables.h"

namespace print_bench {

inline constexpr pc::DosDate kToday{22, 12, 2026};

// A printout reads no key and sounds nothing; its pauses return at once.
class SilentHost : public pc::KeySource, public pc::Speaker, public pc::Clock, public pc::CommandProcessor {
 public:
  explicit SilentHost(pc::DosDate today = kToday) : today_(today) {}
  pc::BiosKey WaitKey() override { throw std::logic_error("the printout waited for a key"); }
  void Sound(std::uint16_t) override {}
  void NoSound() override {}
  void Bell() override {}
  void Delay(std::uint16_t) override {}
  pc::DosDate Today() override { return today_; }
  int Run(pc::TextConsole&, std::string_view, std::span<const std::string>) override { return 1; }
  std::optional<DriveFile> ReadFromDrive(char, std::string_view) override { return std::nullopt; }
  int RestoreFromDrive(pc::TextConsole&, char, std::span<const std::string_view>) override { return 1; }

 private:
  pc::DosDate today_;
};

// lead, a blank and the number, filled with "a" to length characters.
template <std::size_t N>
store::ShortText<N> Text(std::string_view lead, int number, std::size_t length) {
  std::string text = std::string(lead) + " " + std::to_string(number);
  text.resize(length, 'a');
  return store::ShortText<N>(text);
}

inline std::filesystem::path MakeScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tafelino-print-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// A loaded program in a scratch data directory whose printer is the host's,
// spooling to "spool.prn" there. front, when given, makes a port that stands
// in front of the host's (to watch the writes).
class SpoolingProgram {
 public:
  using FrontPort = std::function<std::unique_ptr<pc::PrinterPort>(pc::PrinterPort& host)>;

  explicit SpoolingProgram(const FrontPort& front = {})
      : directory_(MakeScratchDirectory()), spool_(directory_ / "spool.prn") {
    ::setenv("TAFELINO_PRINTER", spool_.c_str(), 1);
    hostPort_ = host_printers::OpenHostPrinter(directory_);
    if (front) frontPort_ = front(*hostPort_);
    machine_ = std::make_unique<pc::Machine>(host_, host_, host_, frontPort_ ? *frontPort_ : *hostPort_, host_);
    program_ = std::make_unique<screen_base::ProgramContext>(*machine_, directory_);
    store::SetDefaults(program_->tables(), kToday);
    program_->data.LoadData();
  }
  ~SpoolingProgram() {
    program_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  SpoolingProgram(const SpoolingProgram&) = delete;
  SpoolingProgram& operator=(const SpoolingProgram&) = delete;

  screen_base::ProgramContext& context() { return *program_; }
  // The port the program prints on: the front one when given.
  pc::PrinterPort& port() { return machine_->printer; }
  const std::filesystem::path& directory() const { return directory_; }
  const std::filesystem::path& spool() const { return spool_; }

  void EmptySpool() const {
    if (::truncate(spool_.c_str(), 0) != 0 && errno != ENOENT) throw std::runtime_error("spool file not emptied");
  }

 private:
  std::filesystem::path directory_;
  std::filesystem::path spool_;
  SilentHost host_;
  std::unique_ptr<pc::PrinterPort> hostPort_;
  std::unique_ptr<pc::PrinterPort> frontPort_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<screen_base::ProgramContext> program_;
};

}  // namespace print_bench
