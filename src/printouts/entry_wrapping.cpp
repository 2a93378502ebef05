#include "printouts/entry_wrapping.h"

namespace printouts {

std::vector<std::string> WrapEntries(std::span<const std::string> entries, std::string_view separator,
                                     std::size_t width) {
  // The separator at a line's end, without its blanks.
  const std::string_view lineEnd = separator.substr(0, separator.find_last_not_of(' ') + 1);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string& entry = entries[i];
    // Room for the comma a line would end with after this entry, unless it
    // is the last.
    const std::size_t after = i + 1 < entries.size() ? lineEnd.size() : 0;
    if (!lines.empty() && lines.back().size() + separator.size() + entry.size() + after <= width) {
      lines.back() += separator;
      lines.back() += entry;
      continue;
    }
    if (!lines.empty()) lines.back() += lineEnd;
    lines.push_back(entry);
  }
  return lines;
}

}  // namespace printouts
