#pragma once

#include <filesystem>
#include <vector>

#include "store/tables.h"
#include "support/data_consistency.h"

namespace fuzz {

// The files of the program's data directory, checked while it runs. They
// must always be there, load, hold whole records and keep the item count;
// at a settled moment (no operation open, every save complete) each usage
// count must equal the entries that name the item and each card's
// linesUsed its account. At any other moment, as a crash then leaves them,
// the counts may disagree only where the records changed since the last
// settled moment: on the cards whose records changed or that name an item
// whose text changed, and for the items those cards name, before or now.
class DataCheck {
 public:
  enum class Moment { kSettled, kOpen };

  // Pre: the directory's files agree; agreeing is what was read of them.
  DataCheck(std::filesystem::path directory, const testing_support::DataSnapshot& agreeing);

  // The disagreements the moment does not explain; none when all is well.
  std::vector<testing_support::Disagreement> Unexplained(Moment moment);

 private:
  std::filesystem::path directory_;
  // The records at the last settled moment, indexed as in DataSnapshot.
  std::vector<store::CardContent> cardContents_;
  std::vector<store::ItemText> itemTexts_;
};

}  // namespace fuzz
