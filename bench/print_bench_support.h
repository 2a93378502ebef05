#pragma once

// What the printout benchmarks share: a machine that never waits, texts of
// a given length, and a scratch data directory.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "store/short_text.h"

namespace print_bench {

inline constexpr platform::DosDate kToday{22, 12, 2026};

// A printout reads no key and sounds nothing; its pauses return at once.
class SilentHost : public platform::KeySource,
                   public platform::Speaker,
                   public platform::Clock,
                   public platform::CommandProcessor {
 public:
  platform::BiosKey WaitKey() override { throw std::logic_error("the printout waited for a key"); }
  void Sound(std::uint16_t) override {}
  void NoSound() override {}
  void Bell() override {}
  void Delay(std::uint16_t) override {}
  platform::DosDate Today() override { return kToday; }
  int Run(platform::TextConsole&, std::string_view, std::string_view) override { return 1; }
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

}  // namespace print_bench
