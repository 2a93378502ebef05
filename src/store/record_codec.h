#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "store/tables.h"

namespace store {

// The on-disk layouts of the two record files: little-endian, field by field
// at fixed offsets. A text is its length byte and its capacity of character
// bytes; the bytes beyond the length are written as 0.
inline constexpr std::size_t kItemTextRecordSize = 132;
inline constexpr std::size_t kCardContentRecordSize = 181;

using ItemTextRecord = std::array<std::uint8_t, kItemTextRecordSize>;
using CardContentRecord = std::array<std::uint8_t, kCardContentRecordSize>;

ItemTextRecord EncodeItemText(const ItemText& text);
CardContentRecord EncodeCardContent(const CardContent& content);

// A length byte above the capacity is taken as the capacity, so a damaged
// record never reads beyond its field.
ItemText DecodeItemText(const ItemTextRecord& record);
CardContent DecodeCardContent(const CardContentRecord& record);
// How many of the second and third lines hold text, from their length
// bytes alone: the start counts them for every item.
int FilledFurtherLines(std::span<const std::uint8_t, kItemTextRecordSize> record);
// The same into every field of a buffer, as a read fills it.
void DecodeItemText(const ItemTextRecord& record, ItemText& text);
void DecodeCardContent(const CardContentRecord& record, CardContent& content);

}  // namespace store
