#pragma once

#include <cstdint>

namespace pc {

// The PC speaker. Sound starts a tone that lasts until NoSound; the length
// of a tone is a Delay of the clock in between. Bell is the console bell,
// sounded by the teletype output of character 7.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Sound(std::uint16_t hertz) = 0;
  virtual void NoSound() = 0;
  virtual void Bell() = 0;
};

}  // namespace pc
