#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace store {

// The data files of a data directory, by their usual names.
inline constexpr std::string_view kHeaderFileName = "speisen1.dat";
inline constexpr std::string_view kItemTextFileName = "speisen2.dat";
inline constexpr std::string_view kCardContentFileName = "speisen3.dat";
inline constexpr std::string_view kSettingsFileName = "tafelino.set";
inline constexpr std::string_view kPrinterFileName = "tafelino.dru";
inline constexpr std::string_view kChangeLogFileName = "tafelino.pro";
// Between an item's record and the header file that takes its change (see
// item_journal.h).
inline constexpr std::string_view kItemJournalFileName = "tafelino.jnl";
// The currency of the prices, once the data set holds its own (see
// currency_file.h); a data set without it is in the configured currency.
inline constexpr std::string_view kCurrencyFileName = "tafelino.cur";
// The allergens and additives of the items (see marks_file.h); a data set
// without marks has none.
inline constexpr std::string_view kMarksFileName = "tafelino.alg";

// The house's details for the published cards (see house_file.h); a data
// set without them has none.
inline constexpr std::string_view kHouseFileName = "tafelino.hau";
// The folders the published cards go into (the typeset card, the price
// lists; the web menu, unless the house names another).
inline constexpr std::string_view kOutputFolderName = "ausgabe";
inline constexpr std::string_view kWebFolderName = "web";
// The hidden file a running program holds its lock on. Its name begins
// with neither stem the backup copies, so no backup holds it.
inline constexpr std::string_view kLockFileName = ".tafelino.lock";

inline constexpr std::array<std::string_view, 10> kDataFileNames = {
    kHeaderFileName,    kItemTextFileName,    kCardContentFileName, kSettingsFileName, kPrinterFileName,
    kChangeLogFileName, kItemJournalFileName, kCurrencyFileName,    kMarksFileName,    kHouseFileName};

// The names the data files have in one data directory. Files carried over
// from the DOS PC, a FAT stick or a share are often named in capitals
// (SPEISEN1.DAT): each file is found whatever the case of its name and is
// read and written under the name it has, so that no second file grows
// beside it; a file that is not there gets its usual name.
class DataFileNames {
 public:
  // The usual names.
  DataFileNames();
  // The names as the directory holds them now; the usual names where it
  // holds none or cannot be read (reading the files then says why).
  explicit DataFileNames(const std::filesystem::path& directory);

  // Pre: usualName is one of kDataFileNames.
  const std::string& Of(std::string_view usualName) const;

  // What the directory's listing tells of the file's kind, without a look
  // at the file itself: a link, or an entry of a file system that does not
  // tell, needs one.
  enum class Listed { kAbsent, kRegularOrDirectory, kOther, kUntold };
  // Pre: usualName is one of kDataFileNames.
  Listed ListedAs(std::string_view usualName) const;
  // Whether the directory may hold temporaries a replacement left behind
  // (".speisen1.dat.Ab12Cd"): its listing showed a hidden entry, or it could
  // not be listed.
  bool MayHoldTemporaries() const { return mayHoldTemporaries_; }
  // Whether the directory holds anything but what the program keeps there:
  // the files of the data set (the backup's speisen* and tafelino* files),
  // the spool file lpt1.prn, the printouts of the pdf: printer
  // (ausdruck-*.pdf), the folders of the published cards (ausgabe, web)
  // and its own hidden files (the temporaries of its
  // replacements, its lock). A directory that cannot be listed holds none.
  bool HoldsOtherFiles() const { return holdsOtherFiles_; }
  // Two names of one file in the directory (speisen1.dat and SPEISEN1.DAT):
  // the first such pair, sorted; nothing when every file has one name.
  const std::optional<std::pair<std::string, std::string>>& Clash() const { return clash_; }

 private:
  std::array<std::string, kDataFileNames.size()> names_;
  std::array<Listed, kDataFileNames.size()> listed_{};
  std::optional<std::pair<std::string, std::string>> clash_;
  bool mayHoldTemporaries_ = true;
  bool holdsOtherFiles_ = false;
};

}  // namespace store
