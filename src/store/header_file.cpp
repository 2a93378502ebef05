/*
 * Turns the tables into the text of the header file and back, one value to a line.
 * FormatHeaderFile and ParseHeaderFile walk the same sequence, and no line says which field it
 * holds, so a line added, dropped or moved in one must be changed alike in the other. Item blocks
 * come only from occupied slots, and the reader knows where they stop from itemCount alone.
 */
#include "store/header_file.h"

#include <bitset>

#include "store/data_file_names.h"
#include "store/line_reader.h"
#include "store/line_writer.h"

namespace store {

namespace {

constexpr std::size_t kVersionLineCapacity = 10;
constexpr std::string_view kEmptyMark = ".";
// Enough for a full item index, so that writing it never reallocates.
constexpr std::size_t kExpectedSize = 100'000;

void WriteItemBlock(LineWriter& out, int slot, const ItemEntry& item) {
  out.NumberLine(slot);
  out.NumberLine(item.number);
  out.NumberLine(item.group);
  out.TextLine(item.text1.View());
  out.PriceLine(item.price);
  out.NumberLine(item.usageCount);
}

void WriteCardBlock(LineWriter& out, const CardHeader& card) {
  out.TextOrDotLine(card.title.View());
  out.NumberLine(card.lineCapacity);
  out.NumberLine(card.linesUsed);
  out.NumberLine(card.page);
  out.NumberLine(card.startLine);
  // Reading back, 1 is true and every other number false, so a 2 gives false.
  out.NumberLine(card.printHeading ? 1 : 0);
}

[[noreturn, gnu::cold, gnu::noinline]] void FailItemIndex(const LineReader& in, const char* what, std::int64_t value) {
  in.Fail(RunTimeError::kRangeCheck, std::string(what) + " " + std::to_string(value) + " outside 1..999");
}

// A slot or item number: 1..999, unlike the fields that keep their low bits.
// The failure apart, so that the two reads of every item block stay inline.
int ReadItemIndex(LineReader& in, const char* what) {
  const std::int64_t value = in.NumberLine();
  // The check comes before any narrowing: 65537 would otherwise become 1 in the 16-bit item
  // number. Zero must fail too, because FormatHeaderFile takes item number 0 for a free slot.
  if (value < 1 || value > kItemSlots) FailItemIndex(in, what, value);
  return static_cast<int>(value);
}

void ReadItemBlocks(LineReader& in, Tables& tables) {
  std::bitset<kItemSlots + 1> listed;
  for (int block = 0; block < tables.itemCount; ++block) {
    const int slot = ReadItemIndex(in, "slot");
    // A second block for a slot would overwrite the first and leave fewer occupied slots than
    // itemCount, so the next file would hold fewer blocks than it announces.
    if (listed[static_cast<std::size_t>(slot)]) {
      in.Fail(RunTimeError::kRangeCheck, "slot " + std::to_string(slot) + " listed twice");
    }
    listed.set(static_cast<std::size_t>(slot));
    ItemEntry& item = tables.items[slot];
    item.number = static_cast<std::uint16_t>(ReadItemIndex(in, "item number"));
    // Only the low 8 bits are kept, without an error: 260 becomes 4.
    item.group = static_cast<std::uint8_t>(in.NumberLine());
    in.TextLine(item.text1);
    item.price = in.PriceLine();
    item.usageCount = static_cast<std::uint8_t>(in.NumberLine());
  }
}

template <std::size_t N>
void ReadTextOrDot(LineReader& in, ShortText<N>& text) {
  const std::string_view line = in.TextLine(N);
  // A text that is itself a single dot therefore reads back as empty, as does an empty line.
  text = line == kEmptyMark ? std::string_view() : line;
}

void ReadCardBlock(LineReader& in, CardHeader& card) {
  ReadTextOrDot(in, card.title);
  card.lineCapacity = static_cast<std::uint8_t>(in.NumberLine());
  card.linesUsed = static_cast<std::uint8_t>(in.NumberLine());
  card.page = static_cast<std::uint8_t>(in.NumberLine());
  card.startLine = static_cast<std::uint8_t>(in.NumberLine());
  card.printHeading = in.NumberLine() == 1;
}

}  // namespace

std::string FormatHeaderFile(const Tables& tables) {
  LineWriter out(kExpectedSize);
  out.TextLine(kProgramVersion);
  out.NumberLine(tables.lastBackupDate);
  // Written as stored, not counted here, so it must equal the number of slots the loop below finds
  // occupied.
  out.NumberLine(tables.itemCount);
  out.TextLine(tables.commandProcessorPath.View());
  for (int slot = 1; slot <= kItemSlots; ++slot) {
    if (tables.items[slot].number != 0) WriteItemBlock(out, slot, tables.items[slot]);
  }
  for (const CardHeader& card : tables.cards) WriteCardBlock(out, card);
  for (const auto& name : tables.groups) out.TextOrDotLine(name.View());
  return out.Take();
}

bool ParseHeaderFile(std::string_view bytes, Tables& tables) {
  LineReader in(bytes, std::string(kHeaderFileName));
  // Compared before anything is stored, which is what leaves the tables untouched on false. A
  // fault in a later line throws with the tables partly filled.
  if (in.TextLine(kVersionLineCapacity) != kProgramVersion) return false;
  tables.lastBackupDate = static_cast<DayNumber>(in.NumberLine());
  tables.itemCount = static_cast<std::uint16_t>(in.NumberLine());
  in.TextLine(tables.commandProcessorPath);
  ReadItemBlocks(in, tables);
  for (CardHeader& card : tables.cards) ReadCardBlock(in, card);
  for (auto& name : tables.groups) ReadTextOrDot(in, name);
  return true;
}

}  // namespace store
