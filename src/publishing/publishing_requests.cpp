/*
 * Checks what the user typed for a publication against the tables before it is passed on. A card
 * number is looked up among the printed cards; a list of groups is split at its commas, checked
 * part by part and put together again without blanks or leading zeros.
 */
#include "publishing/publishing_requests.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "publication/menu_builder.h"

namespace publishing {

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A group's number of one or two digits, or 0.
int GroupNumber(std::string_view text) {
  // At most two digits reach stoi, so it can neither throw nor overflow; "07" gives 7.
  if (text.empty() || text.size() > 2 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  const int number = std::stoi(std::string(text));
  return number <= store::kGroupCount ? number : 0;
}

}  // namespace

bool PublishableCard(int card, const store::Tables& tables) {
  const std::vector<int> printed = publication::PrintedMenuCards(tables);
  return card == 0 || std::ranges::find(printed, card) != printed.end();
}

std::optional<std::string> GroupArgument(std::string_view typed, const store::Tables& tables) {
  std::string argument;
  std::bitset<store::kGroupCount + 1> named;
  // With <= the part after a final comma is read too: "1," leaves start at 2, the size, and the
  // empty part gives group 0, which refuses the whole entry. Empty input fails the same way on the
  // first pass.
  for (std::size_t start = 0; start <= typed.size();) {
    const std::size_t comma = std::min(typed.find(',', start), typed.size());
    const int group = GroupNumber(Trimmed(typed.substr(start, comma - start)));
    // The test for 0 comes first and keeps the index into groups and named within 1 to
    // kGroupCount.
    if (group == 0 || tables.groups[group].Empty() || named[static_cast<std::size_t>(group)]) return std::nullopt;
    named.set(static_cast<std::size_t>(group));
    argument += (argument.empty() ? "" : ",") + std::to_string(group);
    start = comma + 1;
  }
  return argument;
}

}  // namespace publishing
