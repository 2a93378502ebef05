#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A parameterised case's name made of the text it is about (a setting, a
// file name), readable in the test list: letters and digits stay, every
// other character becomes '_', as test names allow no other. An empty text
// is "empty".
inline std::string CaseName(std::string_view text) {
  if (text.empty()) return "empty";
  std::string name;
  for (const char c : text) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += kept ? c : '_';
  }
  return name;
}

}  // namespace testing_support
