#pragma once

#include <cstdint>

namespace pc {

// A calendar date as DOS gives it: day 1..31, month 1..12, year with century.
struct DosDate {
  std::uint16_t day = 1;
  std::uint16_t month = 1;
  std::uint16_t year = 1980;
  friend bool operator==(const DosDate&, const DosDate&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Waits the given time; a host shows the screen before it waits and may
  // throw from here like KeySource::WaitKey.
  virtual void Delay(std::uint16_t milliseconds) = 0;
  virtual DosDate Today() = 0;
};

}  // namespace pc
