#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace printouts {

// The entries joined by the separator (", " or ","), broken between two
// entries into lines of at most width characters. A line the list goes on
// after ends with the separator's comma, which counts in its width; an
// entry too wide for a line stands alone on its line, whole.
std::vector<std::string> WrapEntries(std::span<const std::string> entries, std::string_view separator,
                                     std::size_t width);

}  // namespace printouts
