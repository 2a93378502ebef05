/*
 * Formats the log records of item and currency changes and appends text to a log file. A ChangeLog
 * method checks the setting, has a helper build the whole record as one CP437 string and hands it
 * to the DataStore. AppendToLogFile does the file side on its own: it opens, writes, syncs and
 * closes, and throws on failure.
 */
#include "store/change_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "base/cp437.h"
#include "base/decimal_text.h"
#include "base/file_operations.h"
#include "base/unique_fd.h"
#include "store/run_time_error.h"

namespace store {

namespace {

using base::operator""_cp;

constexpr mode_t kNewFileMode = 0644;
constexpr std::string_view kLineEnd = "\r\n";

bool Enabled(const ProgramSettings& settings) { return settings[Setting::changeLogEnabled] == 1; }

std::string LeftPadded(std::string_view digits, std::size_t width) {
  std::string padded;
  // The test keeps the unsigned subtraction from wrapping when the digits are wider than the
  // field; "7" at width 3 gives two blanks and the 7.
  if (digits.size() < width) padded.assign(width - digits.size(), ' ');
  padded += digits;
  return padded;
}

// Neither printf nor the locale: the locale must never turn the point into
// a comma.
std::string Decimal(std::int64_t value, std::size_t width = 0) {
  // The longest std::int64_t takes 20 characters, sign included, so to_chars cannot run out of
  // room and its error code needs no check.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return LeftPadded(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)), width);
}

// Two decimals after a point, leading blanks up to 8 characters; a wider
// amount is written in full.
std::string Price(double price) { return LeftPadded(base::FixedDecimal(price, 2), 8); }

void AppendLine(std::string& record, std::string_view label, std::string_view value = {}) {
  record += label;
  record += value;
  record += kLineEnd;
}

// A price of 3.5 in EUR gives four blanks, "3.50", a blank and "EUR" after the label.
void AppendPriceLine(std::string& record, const ItemEntry& item, std::string_view currency) {
  AppendLine(record, "   Preis : ", Price(item.price) + " " + std::string(currency));
}

std::string NewItemRecord(const ItemEntry& item, const ItemText& text, std::string_view currency) {
  std::string record;
  AppendLine(record, "***** Neuanlage *****");
  AppendLine(record, "   Nr    : ", Decimal(item.number));
  AppendLine(record, "   Text 1: ", item.text1.View());
  AppendLine(record, "   Text 2: ", text.text2.View());
  AppendLine(record, "   Text 3: ", text.text3.View());
  AppendLine(record, "   Gruppe: ", Decimal(item.group));
  AppendPriceLine(record, item, currency);
  return record;
}

// Logs the price found in item, so the new one must already be stored there; the former price is
// not recorded.
std::string PriceChangeRecord(const ItemEntry& item, std::string_view currency) {
  std::string record;
  AppendLine(record, "***** Preisänderung *****"_cp);
  AppendLine(record, "   Nr    : ", Decimal(item.number));
  AppendLine(record, "   Text 1: ", item.text1.View());
  AppendPriceLine(record, item, currency);
  return record;
}

std::string DeletionRecord(const ItemEntry& item) {
  std::string record;
  AppendLine(record, "***** Datensatz löschen *****"_cp);
  AppendLine(record, "   Satz  : ", Decimal(item.number, 3) + "  " + item.text1.Str());
  return record;
}

std::string EuroChangeoverRecord(const pc::DosDate& day, std::string_view rate) {
  std::string record;
  AppendLine(record, "***** Umstellung DM -> EUR *****");
  AppendLine(record, "   Datum : ", Decimal(day.day) + "." + Decimal(day.month) + "." + Decimal(day.year));
  AppendLine(record, "   Kurs  : ", rate);
  return record;
}

// The cause is taken from errno, so nothing that could change errno may run between the failed
// call and this one.
[[noreturn]] void Fail(const std::filesystem::path& file) {
  ThrowSystemError(RunTimeError::kDiskWrite, file.filename().string());
}

// One write, so that a record is never interleaved with another writer's
// bytes. What a failed or short write, or a failed sync, put into the file
// is taken back, so that the log never ends in half a record and another
// try writes the text once.
void WriteWhole(const base::UniqueFd& fd, std::string_view text, const std::filesystem::path& file) {
  struct stat before {};
  if (::fstat(fd.Get(), &before) != 0) Fail(file);
  ssize_t written = 0;
  // Only an interrupted call that wrote nothing is repeated; a short write is not continued but
  // handled as a failure below.
  do {
    written = base::ActiveFileOperations().Write(fd.Get(), text.data(), text.size());
  } while (written < 0 && errno == EINTR);
  const bool whole = written == static_cast<ssize_t>(text.size());
  if (whole && base::ActiveFileOperations().FSync(fd.Get()) == 0) return;
  // Saved because ftruncate may overwrite errno, while the first failure is the one to report.
  const int error = errno;
  // A write that returned -1 added nothing, so only a short write or an unsynced whole one is cut
  // back to the former size.
  if (written > 0 && ::ftruncate(fd.Get(), before.st_size) != 0) Fail(file);
  // These two cases have an errno of their own; a short write, say 40 of 100 bytes, sets none and
  // gets ENOSPC below.
  if (written < 0 || whole) {
    errno = error;
    Fail(file);
  }
  // A regular file takes fewer bytes than asked only when its medium is full.
  throw RunTimeError(RunTimeError::kDiskWrite, file.filename().string(), "",
                     "only " + std::to_string(written) + " of " + std::to_string(text.size()) + " bytes written",
                     ENOSPC);
}

}  // namespace

void AppendToLogFile(const std::filesystem::path& file, std::string_view text) {
  base::UniqueFd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kNewFileMode));
  if (!fd.Valid()) Fail(file);
  WriteWhole(fd, text, file);
  if (fd.Close() != 0) Fail(file);
}

// Keeps a reference, so data must outlive this object. The currency is set only here; another one
// needs a new ChangeLog.
ChangeLog::ChangeLog(DataStore& data, std::string currency) : data_(data), currency_(std::move(currency)) {}

void ChangeLog::WriteNewItem(const ProgramSettings& settings, const ItemEntry& item, const ItemText& text) {
  if (Enabled(settings)) data_.AppendToChangeLog(NewItemRecord(item, text, currency_));
}

void ChangeLog::WriteDeletion(const ProgramSettings& settings, const ItemEntry& item) {
  if (Enabled(settings)) data_.AppendToChangeLog(DeletionRecord(item));
}

void ChangeLog::WriteEuroChangeover(const ProgramSettings& settings, const pc::DosDate& day, std::string_view rate) {
  if (Enabled(settings)) data_.AppendToChangeLog(EuroChangeoverRecord(day, rate));
}

void ChangeLog::WritePriceChange(const ProgramSettings& settings, const ItemEntry& item) {
  if (Enabled(settings)) data_.AppendToChangeLog(PriceChangeRecord(item, currency_));
}

}  // namespace store
