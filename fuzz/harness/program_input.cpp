#include "harness/program_input.h"

#include <algorithm>
#include <array>

namespace fuzz {

namespace {

constexpr std::size_t kFaultCountModulus = 8;
constexpr std::size_t kBytesPerFault = 3;

// The CP437 umlauts and sharp s, typed as themselves.
constexpr std::array<std::uint8_t, 7> kUmlauts = {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1};

// The keys that lead from screen to screen: 0xF1.. name them in this order
// up to Del, and every byte that stands for no key of its own is one of them.
constexpr std::array<console::KeyCode, 16> kNamedKeys = {
    console::kF1,          console::kF2,  console::kF3,    console::kF4,     console::kF5,   console::kF6,
    console::kF7,          console::kF8,  console::kF9,    console::kF10,    console::kHome, console::kCursorLeft,
    console::kCursorRight, console::kDel, console::kEnter, console::kEscape,
};
constexpr std::uint8_t kFirstNamedByte = 0xF1;
constexpr std::uint8_t kLastNamedByte = 0xFE;  // Del

bool StandsForItself(std::uint8_t byte) {
  return (byte >= 0x20 && byte <= 0x7E) || byte == console::kBackspace || byte == console::kEnter ||
         byte == console::kEscape || std::find(kUmlauts.begin(), kUmlauts.end(), byte) != kUmlauts.end();
}

console::KeyCode KeyOfByte(std::uint8_t byte) {
  if (StandsForItself(byte)) return byte;
  if (byte >= kFirstNamedByte && byte <= kLastNamedByte) return kNamedKeys[byte - kFirstNamedByte];
  return kNamedKeys[byte % kNamedKeys.size()];
}

}  // namespace

ProgramInput DecodeProgramInput(std::span<const std::uint8_t> bytes) {
  ProgramInput input;
  if (bytes.empty()) return input;
  const std::size_t faults = bytes.front() % kFaultCountModulus;
  bytes = bytes.subspan(1);
  int call = 0;
  for (std::size_t i = 0; i < faults && bytes.size() >= kBytesPerFault; ++i) {
    call += bytes[0] + 1;
    input.faults.push_back({call, static_cast<FaultKind>(bytes[1] % kFaultKinds), bytes[2]});
    bytes = bytes.subspan(kBytesPerFault);
  }
  for (const std::uint8_t byte : bytes) input.keys.push_back(KeyOfByte(byte));
  return input;
}

}  // namespace fuzz
