/*
 * Converts item texts and card contents to fixed-size byte records and back. Encoding and decoding
 * share the same offset constants and helpers, so the two directions cannot drift apart. The
 * static_asserts tie those offsets to the capacities and record sizes declared in the headers.
 * Nothing here touches a file; the callers move the records.
 */
#include "store/record_codec.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace store {

namespace {

constexpr std::size_t kText2Offset = 0;
constexpr std::size_t kText3Offset = 66;
constexpr std::size_t kLineCapacity = decltype(ItemText::text2)::kCapacity;
constexpr std::size_t kEntryCountOffset = 0;
constexpr std::size_t kItemSlotOffset = 1;
constexpr std::size_t kEntryDateOffset = 61;

// With a capacity of 65, the second text starts at 0 + 1 + 65 = 66 and the record ends at 66 + 1 +
// 65 = 132. A changed capacity stops the build here instead of shifting the fields of existing
// files.
static_assert(kText3Offset == kText2Offset + 1 + kLineCapacity);
static_assert(kItemTextRecordSize == kText3Offset + 1 + decltype(ItemText::text3)::kCapacity);
static_assert(kEntryDateOffset == kItemSlotOffset + 2 * kCardEntries);
static_assert(kCardContentRecordSize == kEntryDateOffset + 4 * kCardEntries);

template <std::size_t N>
void PutText(std::span<std::uint8_t> record, std::size_t offset, const ShortText<N>& text) {
  record[offset] = static_cast<std::uint8_t>(text.Length());
  std::copy(text.View().begin(), text.View().end(), record.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

template <std::size_t N>
std::string_view TextAt(std::span<const std::uint8_t> record, std::size_t offset) {
  const std::size_t length = std::min<std::size_t>(record[offset], N);
  return std::string_view(reinterpret_cast<const char*>(record.data() + offset + 1), length);
}

void PutLittleEndian(std::span<std::uint8_t> record, std::size_t offset, std::uint32_t value, std::size_t size) {
  // Lowest byte first whatever the machine's byte order: 0x0102 in two bytes becomes 02 01.
  for (std::size_t i = 0; i < size; ++i) record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetLittleEndian(std::span<const std::uint8_t> record, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(record[offset + i]) << (8 * i);
  return value;
}

std::size_t SlotOffset(int line) { return kItemSlotOffset + 2 * static_cast<std::size_t>(line - 1); }
std::size_t DateOffset(int line) { return kEntryDateOffset + 4 * static_cast<std::size_t>(line - 1); }

}  // namespace

ItemTextRecord EncodeItemText(const ItemText& text) {
  // Zeroed first, because PutText writes only the length and the characters; the rest of each
  // field keeps these zeros.
  ItemTextRecord record{};
  PutText(record, kText2Offset, text.text2);
  PutText(record, kText3Offset, text.text3);
  return record;
}

void DecodeItemText(const ItemTextRecord& record, ItemText& text) {
  text.text2 = TextAt<kLineCapacity>(record, kText2Offset);
  text.text3 = TextAt<kLineCapacity>(record, kText3Offset);
}

int FilledFurtherLines(std::span<const std::uint8_t, kItemTextRecordSize> record) {
  return (record[kText2Offset] != 0) + (record[kText3Offset] != 0);
}

ItemText DecodeItemText(const ItemTextRecord& record) {
  ItemText text;
  DecodeItemText(record, text);
  return text;
}

CardContentRecord EncodeCardContent(const CardContent& content) {
  CardContentRecord record{};
  record[kEntryCountOffset] = content.entryCount;
  // All entries are stored whatever entryCount says, so the record keeps its fixed size and
  // entries beyond the count survive a round trip.
  for (int line = 1; line <= kCardEntries; ++line) {
    PutLittleEndian(record, SlotOffset(line), content.itemSlot[line], 2);
    PutLittleEndian(record, DateOffset(line), static_cast<std::uint32_t>(content.entryDate[line]), 4);
  }
  return record;
}

void DecodeCardContent(const CardContentRecord& record, CardContent& content) {
  content.entryCount = record[kEntryCountOffset];
  for (int line = 1; line <= kCardEntries; ++line) {
    content.itemSlot[line] = static_cast<std::uint16_t>(GetLittleEndian(record, SlotOffset(line), 2));
    content.entryDate[line] = static_cast<DayNumber>(GetLittleEndian(record, DateOffset(line), 4));
  }
}

CardContent DecodeCardContent(const CardContentRecord& record) {
  CardContent content;
  DecodeCardContent(record, content);
  return content;
}

}  // namespace store
