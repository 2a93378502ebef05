/*
 * Writes the item journal as text lines and reads it back: the count of entries, then six lines
 * for each, namely the slot, the four values expected of the item's entry, and the old record in
 * hex or "-" where there is none. No line carries a name, so the formatting and the parsing must
 * keep the same order.
 */
#include "store/item_journal.h"

#include "store/line_reader.h"
#include "store/line_writer.h"
#include "store/run_time_error.h"

namespace store {

namespace {

constexpr std::string_view kNoRecord = "-";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Hex keeps a record on one line whatever its bytes are, CR and LF included; 0x3F becomes "3F".
std::string HexOf(const ItemTextRecord& record) {
  std::string hex;
  hex.reserve(record.size() * 2);
  for (const std::uint8_t byte : record) {
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0x0F];
  }
  return hex;
}

// Takes upper case digits only, as HexOf writes them: 'F' gives 15, 'f' gives -1.
int HexValue(char c) {
  const std::size_t at = kHexDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::optional<ItemTextRecord> RecordOfHex(std::string_view hex, const LineReader& in) {
  if (hex == kNoRecord) return std::nullopt;
  ItemTextRecord record;
  // The length must be right before the loop, which reads two digits for each byte of the record:
  // "3F" gives 3 << 4 | 15 = 63.
  if (hex.size() != record.size() * 2) in.Fail(RunTimeError::kRangeCheck, "not a record of the item text file");
  for (std::size_t i = 0; i < record.size(); ++i) {
    const int high = HexValue(hex[2 * i]);
    const int low = HexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) in.Fail(RunTimeError::kRangeCheck, "not a record of the item text file");
    record[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return record;
}

}  // namespace

// Compares just the four values that the journal stores; a difference elsewhere in the entry does
// not count.
bool JournalEntry::HeldBy(const ItemEntry& entry) const {
  return entry.number == expected.number && entry.group == expected.group && entry.text1 == expected.text1 &&
         entry.price == expected.price;
}

std::string FormatItemJournal(const ItemJournal& journal) {
  LineWriter out;
  out.NumberLine(static_cast<std::int64_t>(journal.size()));
  for (const auto& [slot, entry] : journal) {
    out.NumberLine(slot);
    out.NumberLine(entry.expected.number);
    out.NumberLine(entry.expected.group);
    out.TextLine(entry.expected.text1.View());
    out.PriceLine(entry.expected.price);
    out.TextLine(entry.oldRecord ? HexOf(*entry.oldRecord) : std::string(kNoRecord));
  }
  return out.Take();
}

ItemJournal ParseItemJournal(std::string_view bytes, const std::string& fileName) {
  LineReader in(bytes, fileName);
  ItemJournal journal;
  const std::int64_t count = in.NumberLine();
  if (count < 0 || count > kItemSlots) in.Fail(RunTimeError::kRangeCheck, "not a count of items");
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t slot = in.NumberLine();
    // Tested at its full 64 bits, before the narrowing to int that makes it the key.
    if (slot < 1 || slot > kItemSlots) in.Fail(RunTimeError::kRangeCheck, "not an item slot");
    JournalEntry entry;
    entry.expected.number = static_cast<std::uint16_t>(in.NumberLine());
    entry.expected.group = static_cast<std::uint8_t>(in.NumberLine());
    in.TextLine(entry.expected.text1);
    entry.expected.price = in.PriceLine();
    entry.oldRecord = RecordOfHex(in.TextLine(2 * kItemTextRecordSize), in);
    // A slot listed twice keeps its later entry.
    journal[static_cast<int>(slot)] = entry;
  }
  return journal;
}

}  // namespace store
