#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "console/keys.h"

namespace fuzz {

// What a planned fault does to the file operation it hits.
enum class FaultKind : std::uint8_t {
  kNoSpace,        // the call fails with ENOSPC
  kIoError,        // EIO
  kFileTooLarge,   // EFBIG
  kQuotaExceeded,  // EDQUOT
  kShortWrite,     // a write takes fewer bytes than asked; a call that writes nothing fails with ENOSPC
  kDiskFull,       // the disk fills up: the write takes half of its bytes, later writes fail with ENOSPC
  kDiskFailing,    // this and every later call fails with EIO
};
inline constexpr int kFaultKinds = 7;

struct PlannedFault {
  int call = 0;  // counted from 1 over the run
  FaultKind kind = FaultKind::kNoSpace;
  // kShortWrite: the share of the bytes written, in 256ths. kDiskFull and
  // kDiskFailing: the keys read until the disk is good again, 0 for never.
  std::uint8_t parameter = 0;
};

// A fuzz input of the whole program: the faults, then the keys.
struct ProgramInput {
  std::vector<PlannedFault> faults;  // by ascending call
  std::vector<console::KeyCode> keys;
};

// The first byte gives the number of faults (its value modulo 8); each
// fault takes three bytes: the calls after the one before it (the byte + 1),
// its kind (modulo kFaultKinds) and its parameter. Each further byte is a
// key: the bytes of Backspace, Enter, ESC, printable ASCII and the CP437
// umlauts stand for themselves, 0xF1..0xFA are F1..F10, 0xFB..0xFE Home,
// cursor left, cursor right and Del; any other byte is one of those keys
// that lead from screen to screen, so that random bytes get around. A
// short input gives fewer faults or no keys.
ProgramInput DecodeProgramInput(std::span<const std::uint8_t> bytes);

}  // namespace fuzz
