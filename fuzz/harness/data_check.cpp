/*
 * Reads the data directory afresh at each check and compares it with the card and item text
 * records kept from the last reading without disagreements at a settled moment. At a settled
 * moment every disagreement is returned. At an open one the records that differ from the kept ones
 * give the cards and item slots whose disagreements are explained, and the rest is returned.
 */
#include "harness/data_check.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/file_operations.h"

namespace fuzz {

namespace {

using testing_support::DataSnapshot;
using testing_support::Disagreement;

// What an operation open since the last settled moment may have left
// disagreeing.
struct OpenChanges {
  std::set<int> cards;
  std::set<int> slots;
};

std::set<int> SlotsNamedBy(const store::CardContent& content) {
  std::set<int> slots;
  // Entries count from 1, and the cap keeps an entryCount read from a file from running past the
  // last entry.
  for (int line = 1; line <= std::min<int>(content.entryCount, store::kCardEntries); ++line) {
    slots.insert(content.itemSlot[line]);
  }
  return slots;
}

bool NamesAny(const store::CardContent& content, const std::set<int>& slots) {
  const std::set<int> named = SlotsNamedBy(content);
  return std::any_of(named.begin(), named.end(), [&](int slot) { return slots.contains(slot); });
}

OpenChanges ChangesSince(const std::vector<store::CardContent>& cardContents,
                         const std::vector<store::ItemText>& itemTexts, const DataSnapshot& now) {
  std::set<int> changedTexts;
  for (std::size_t slot = 1; slot < itemTexts.size(); ++slot) {
    if (itemTexts[slot] != now.itemTexts[slot]) changedTexts.insert(static_cast<int>(slot));
  }
  OpenChanges open;
  for (std::size_t card = 0; card < cardContents.size(); ++card) {
    const store::CardContent& before = cardContents[card];
    const store::CardContent& after = now.cardContents[card];
    // A card with unchanged records still counts as open when it names an item whose text changed.
    if (before == after && !NamesAny(after, changedTexts)) continue;
    open.cards.insert(static_cast<int>(card));
    // Both sides are needed: if a line went from slot 5 to slot 7, the counts of both items may be
    // off.
    open.slots.merge(SlotsNamedBy(before));
    open.slots.merge(SlotsNamedBy(after));
  }
  return open;
}

// The files as a fresh start finds them. The reading makes none of the
// calls of the program's file operations, whatever is installed.
DataSnapshot SnapshotOf(const std::filesystem::path& directory) {
  base::FileOperations plain;
  const base::ScopedFileOperations scope(plain);
  DataSnapshot snapshot = testing_support::ReadDataSnapshot(directory);
  if (!snapshot.headerPresent) {
    snapshot.disagreements.push_back({Disagreement::Kind::kLoadFailed, -1, 0, "the header file is gone"});
  }
  return snapshot;
}

}  // namespace

DataCheck::DataCheck(std::filesystem::path directory, const DataSnapshot& agreeing)
    : directory_(std::move(directory)), cardContents_(agreeing.cardContents), itemTexts_(agreeing.itemTexts) {}

std::vector<Disagreement> DataCheck::Unexplained(Moment moment) {
  DataSnapshot now = SnapshotOf(directory_);
  if (moment == Moment::kOpen) {
    const OpenChanges open = ChangesSince(cardContents_, itemTexts_, now);
    return testing_support::Unexplained(now.disagreements, open.cards, open.slots);
  }
  // Open moments leave the kept records alone, so changes add up until a settled reading agrees.
  if (now.disagreements.empty()) {
    cardContents_ = std::move(now.cardContents);
    itemTexts_ = std::move(now.itemTexts);
  }
  return now.disagreements;
}

}  // namespace fuzz
