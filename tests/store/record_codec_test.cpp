// The byte layouts of the item text and card content records.
#include "store/record_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_view_literals;
using store::CardContent;
using store::CardContentRecord;
using store::ItemText;
using store::ItemTextRecord;

// The size is passed on, so zero bytes are kept in the string. Nothing checks the range: offset
// plus size must stay within the record.
template <typename Record>
std::string BytesAt(const Record& record, std::size_t offset, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(record.data() + offset), size);
}

TEST(ItemTextRecord, HoldsEachLineAsLengthByteAndZeroFilledCharacters) {
  // Each line takes 66 bytes, one for the length and 65 for characters. "Pommes" fills bytes 1 to
  // 6 and zeros follow up to 65; the second length is at 66, its 10 characters at 67 to 76, and
  // zeros reach 131.
  const ItemTextRecord record = store::EncodeItemText({"Pommes"sv, "mit Mayo \x84"sv});

  EXPECT_EQ(record[0], 6);
  EXPECT_EQ(BytesAt(record, 1, 6), "Pommes");
  EXPECT_EQ(BytesAt(record, 7, 59), std::string(59, '\0'));
  EXPECT_EQ(record[66], 10);
  EXPECT_EQ(BytesAt(record, 67, 10), "mit Mayo \x84");
  EXPECT_EQ(BytesAt(record, 77, 55), std::string(55, '\0'));
}

TEST(ItemTextRecord, FullLinesFillTheirFields) {
  const std::string a(65, 'a');
  const std::string b(65, 'b');
  const ItemText text{std::string_view(a), std::string_view(b)};
  const ItemTextRecord record = store::EncodeItemText(text);

  EXPECT_EQ(record[0], 65);
  EXPECT_EQ(record[66], 65);
  EXPECT_EQ(BytesAt(record, 67, 65), std::string(65, 'b'));
  EXPECT_EQ(store::DecodeItemText(record), text);
}

TEST(ItemTextRecord, ReadingIgnoresBytesBeyondTheLengthAndCutsAnOverlongLength) {
  ItemTextRecord record{};
  // Every byte is non-zero at first, so whatever is read or kept beyond a length shows up as an x.
  record.fill('x');
  record[0] = 3;
  record[66] = 200;  // damaged: more than the 65 bytes of the field

  const ItemText text = store::DecodeItemText(record);

  EXPECT_EQ(text.text2.Str(), "xxx");
  EXPECT_EQ(text.text3.Str(), std::string(65, 'x'));
  // Writing the text again clears the leftovers: "xxx" takes bytes 1 to 3, so the 62 bytes from 4
  // to 65 must be zero.
  const ItemTextRecord rewritten = store::EncodeItemText(text);
  EXPECT_EQ(BytesAt(rewritten, 4, 62), std::string(62, '\0'));
}

TEST(CardContentRecord, HoldsCountSlotsAndDatesLittleEndianAtTheirOffsets) {
  // Slot n lies at 1 + 2 * (n - 1) and date n at 61 + 4 * (n - 1), which puts slot 30 at 59 and
  // date 30 at 177. The low byte comes first, so 999, or 0x03E7, is stored as E7 03, and -2 as FE
  // FF FF FF.
  CardContent content;
  content.entryCount = 30;
  content.itemSlot[1] = 0x0102;
  content.itemSlot[30] = 999;
  content.entryDate[1] = -2;
  content.entryDate[30] = 0x12345678;

  const CardContentRecord record = store::EncodeCardContent(content);

  EXPECT_EQ(record[0], 30);
  EXPECT_EQ(BytesAt(record, 1, 2), std::string("\x02\x01", 2));
  EXPECT_EQ(BytesAt(record, 59, 2), std::string("\xE7\x03", 2));
  EXPECT_EQ(BytesAt(record, 61, 4), std::string("\xFE\xFF\xFF\xFF", 4));
  EXPECT_EQ(BytesAt(record, 177, 4), std::string("\x78\x56\x34\x12", 4));
  // Slots 2 to 29 and then dates 2 to 29 were left at zero: 28 * 2 = 56 and 28 * 4 = 112 bytes.
  EXPECT_EQ(BytesAt(record, 3, 56), std::string(56, '\0'));
  EXPECT_EQ(BytesAt(record, 65, 112), std::string(112, '\0'));
  EXPECT_EQ(store::DecodeCardContent(record), content);
}

TEST(CardContentRecord, EveryLineRoundTrips) {
  CardContent content;
  content.entryCount = 17;
  // Each line gets values of its own, so two swapped lines would be noticed. All lines are filled
  // although entryCount is 17: the codec must carry those beyond the count as well.
  for (int line = 1; line <= store::kCardEntries; ++line) {
    content.itemSlot[line] = static_cast<std::uint16_t>(line * 33);
    content.entryDate[line] = 730000 + line;
  }
  EXPECT_EQ(store::DecodeCardContent(store::EncodeCardContent(content)), content);
}

TEST(CardContentRecord, AClearedBufferIsAllZeroBytes) { EXPECT_EQ(store::EncodeCardContent({}), CardContentRecord{}); }

}  // namespace
