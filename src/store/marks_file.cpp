#include "store/marks_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "store/data_file_names.h"
#include "store/line_writer.h"
#include "store/run_time_error.h"

namespace store {

namespace {

constexpr std::string_view kAllergenSection = "Allergene";
constexpr std::string_view kAdditiveSection = "Zusatzstoffe";
constexpr std::string_view kItemSection = "Speisen";
// A Ctrl-Z ends the file, as DOS editors leave one.
constexpr char kCtrlZ = '\x1a';

// An item line's columns before its first line.
constexpr std::size_t kNumberDigits = 3;
constexpr std::size_t kNumberColumn = kNumberDigits + 1;
constexpr std::size_t kAllergenColumn = kNumberColumn + kNumberDigits + 1;
constexpr std::size_t kAdditiveColumn = kAllergenColumn + kAllergenCount + 1;
constexpr std::size_t kText1Column = kAdditiveColumn + kMaxAdditives + 1;
constexpr std::size_t kText1Capacity = 40;

constexpr char kAbsent = '.';
constexpr char kNoAllergens = '-';  // in every allergen column: "keine"
constexpr char kAdditivePresent = 'x';
constexpr std::uint16_t kAllAllergens = (1U << kAllergenCount) - 1;

// ---- writing ----

void WriteCodeLists(LineWriter& out, const MarkTable& marks, const std::vector<int>& additives) {
  out.TextLine(kAllergenSection);
  for (const Allergen& allergen : marks.allergens) out.TextLine(allergen.code.Str() + " " + allergen.text.Str());
  out.TextLine(kAdditiveSection);
  for (const int place : additives) {
    const Additive& additive = marks.additives[static_cast<std::size_t>(place)];
    out.TextLine(std::to_string(additive.number) + " " + additive.text.Str());
  }
  out.TextLine(kItemSection);
}

void AppendNumber(std::string& line, int value) {
  line += static_cast<char>('0' + value / 100);
  line += static_cast<char>('0' + value / 10 % 10);
  line += static_cast<char>('0' + value % 10);
}

// An allergen's column shows its code's first character, so that a line
// reads "A.C...G......."; one that would read as absent or "keine" shows x.
char AllergenFlag(const Allergen& allergen) {
  const char first = allergen.code.View()[0];
  return first == kAbsent || first == kNoAllergens ? kAdditivePresent : first;
}

std::string ItemLine(const MarkTable& marks, const std::vector<int>& additives, int slot, const RecordedItem& item) {
  const ItemMarks& entry = marks.items[slot];
  std::string line;
  line.reserve(kText1Column + kText1Capacity);
  AppendNumber(line, slot);
  line += ';';
  AppendNumber(line, item.number);
  line += ';';
  for (int index = 0; index < kAllergenCount; ++index) {
    line += entry.noAllergens          ? kNoAllergens
            : entry.HasAllergen(index) ? AllergenFlag(marks.allergens[static_cast<std::size_t>(index)])
                                       : kAbsent;
  }
  line += ';';
  for (std::size_t column = 0; column < kMaxAdditives; ++column) {
    const bool present = column < additives.size() && entry.HasAdditive(additives[column]);
    line += present ? kAdditivePresent : kAbsent;
  }
  line += ';';
  line += item.text1.View();
  return line;
}

// ---- reading ----

// Plain decimal digits.
std::optional<int> Number(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The flag columns of an item line, one bit per column.
struct FlagColumns {
  std::uint16_t allergenAbsent;   // '.'
  std::uint16_t allergenNone;     // '-'
  std::uint16_t allergenInvalid;  // a blank, a control character, ';'
  std::uint32_t additivePresent;  // 'x'
  std::uint32_t additiveOther;    // neither 'x' nor '.'
};

constexpr std::uint32_t kAllAdditiveColumns = (1U << kMaxAdditives) - 1;

// "sss;nnn;" as one word, the first byte lowest: XOR "000;000;" leaves each
// digit's value, at most 9, and 0 for each separator.
constexpr std::uint64_t kZerosAndSeparators = 0x3B'30'30'30'3B'30'30'30;

// Whether the word XOR "000;000;" is "sss;nnn;": adding 0x76 to a digit's
// byte, 0x7F to a separator's, sets the high bit of a byte above its limit.
// A byte with its high bit set is above it too, and only such a byte
// carries into the next.
bool IsSlotAndNumber(std::uint64_t values) {
  constexpr std::uint64_t kHighBits = 0x80'80'80'80'80'80'80'80;
  constexpr std::uint64_t kAboveDigitsAndSeparators = 0x7F'76'76'76'7F'76'76'76;
  return ((values | (values + kAboveDigitsAndSeparators)) & kHighBits) == 0;
}

#if defined(__SSE2__)
// The columns of a full data set's thousand lines are looked at sixteen at a
// time: a column at a time, they would cost the load most of its time.
std::uint32_t Columns(__m128i bytes, char c) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

FlagColumns ClassifyFlags(const char* line) {
  const __m128i allergens = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + kAllergenColumn));
  const __m128i blankOrBelow = _mm_cmpeq_epi8(_mm_min_epu8(allergens, _mm_set1_epi8(' ')), allergens);
  const std::uint32_t invalid = static_cast<std::uint32_t>(_mm_movemask_epi8(blankOrBelow)) | Columns(allergens, ';') |
                                Columns(allergens, '\x7f') | Columns(allergens, '\xff');
  // Columns 0..15 and, from the second load, 16..19.
  const __m128i additivesLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + kAdditiveColumn));
  const __m128i additivesHigh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + kAdditiveColumn + 4));
  const std::uint32_t present =
      Columns(additivesLow, kAdditivePresent) | (Columns(additivesHigh, kAdditivePresent) >> 12 << 16);
  const std::uint32_t absent = Columns(additivesLow, kAbsent) | (Columns(additivesHigh, kAbsent) >> 12 << 16);
  return {static_cast<std::uint16_t>(Columns(allergens, kAbsent) & kAllAllergens),
          static_cast<std::uint16_t>(Columns(allergens, kNoAllergens) & kAllAllergens),
          static_cast<std::uint16_t>(invalid & kAllAllergens), present, ~(present | absent) & kAllAdditiveColumns};
}
#else
bool IsFlagCharacter(char c) {
  const auto value = static_cast<unsigned char>(c);
  return value > ' ' && value != 0x7F && value != 0xFF && c != ';';
}

FlagColumns ClassifyFlags(const char* line) {
  FlagColumns flags{};
  for (int index = 0; index < kAllergenCount; ++index) {
    const char c = line[kAllergenColumn + static_cast<std::size_t>(index)];
    flags.allergenAbsent |= static_cast<std::uint16_t>((c == kAbsent) << index);
    flags.allergenNone |= static_cast<std::uint16_t>((c == kNoAllergens) << index);
    flags.allergenInvalid |= static_cast<std::uint16_t>(!IsFlagCharacter(c) << index);
  }
  for (std::size_t column = 0; column < kMaxAdditives; ++column) {
    const char c = line[kAdditiveColumn + column];
    flags.additivePresent |= std::uint32_t{c == kAdditivePresent} << column;
    flags.additiveOther |= std::uint32_t{c != kAdditivePresent && c != kAbsent} << column;
  }
  return flags;
}
#endif

// Reads the file a line at a time. The item lines, a thousand in a full
// data set, are read by their columns; where an item's first line is what
// the slot holds, its line end is looked for at the one place it must be.
class MarksReader {
 public:
  MarksReader(std::string_view bytes, Tables& tables) : bytes_(bytes), tables_(tables), marks_(tables.marks) {}

  MarksFileLoad Read() {
    marks_.recorded.clear();
    marks_.items = {};
    ExpectLine(kAllergenSection);
    for (Allergen& allergen : marks_.allergens) ReadAllergen(allergen);
    ExpectLine(kAdditiveSection);
    ReadAdditives();
    CheckCodes();
#if defined(__SSE2__)
    const SavedLineShape shape = SavedShape();
#endif
    while (position_ < bytes_.size() && bytes_[position_] != kCtrlZ) {
#if defined(__SSE2__)
      ReadSavedLines(shape);
      if (position_ == bytes_.size() || bytes_[position_] == kCtrlZ) break;
#endif
      ReadItem();
    }
    return load_;
  }

 private:
  [[noreturn]] void Fail(const std::string& cause) const { FailAt(lineNumber_, RunTimeError::kRangeCheck, cause); }
  [[noreturn]] void FailAt(int line, RunTimeError::Code code, const std::string& cause) const {
    throw RunTimeError(code, std::string(kMarksFileName), "line " + std::to_string(line), cause);
  }

  // The next line without its line end (CR LF, LF or CR).
  std::string_view NextLine() {
    if (position_ >= bytes_.size() || bytes_[position_] == kCtrlZ)
      FailAt(lineNumber_ + 1, RunTimeError::kDiskRead, "the file ends before this line");
    ++lineNumber_;
    const std::size_t end = LineEnd(position_);
    const std::size_t stop = end == std::string_view::npos ? bytes_.size() : end;
    const std::string_view line = bytes_.substr(position_, stop - position_);
    position_ = stop;
    SkipLineEnd();
    return line;
  }

  // Where the line from the position ends: its CR or LF, a Ctrl-Z, or the
  // end of the bytes.
  std::size_t LineEnd(std::size_t from) const {
    std::size_t at = from;
    while (at < bytes_.size() && bytes_[at] != '\r' && bytes_[at] != '\n' && bytes_[at] != kCtrlZ) ++at;
    return at;
  }

  // Whether the bytes from start are the text.
  bool SameText(std::size_t start, std::string_view text) const {
#if defined(__SSE2__)
    static_assert(sizeof(ShortText<kText1Capacity>) == kText1Capacity + 1);
    if (text.size() <= kText1Capacity && start + kText1Capacity <= bytes_.size()) {
      // Three loads cover the 40 characters of a first line, in place of a
      // call for each of a thousand lines.
      const auto equal = [&](std::size_t offset) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_.data() + start + offset));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + offset));
        return std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)))} << offset;
      };
      const std::uint64_t same = equal(0) | equal(16) | equal(24);
      const std::uint64_t used = (std::uint64_t{1} << text.size()) - 1;
      return (~same & used) == 0;
    }
#endif
    return bytes_.substr(start, text.size()) == text;
  }

  void SkipLineEnd() {
    if (position_ < bytes_.size() && bytes_[position_] == '\r') ++position_;
    if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
  }

  void ExpectLine(std::string_view text) {
    if (NextLine() != text) Fail("expected \"" + std::string(text) + "\"");
  }

  // The code or number before the first blank, and the text after it.
  std::pair<std::string_view, std::string_view> CodeAndText(std::string_view line) const {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0 || blank + 1 == line.size() ||
        line.size() - blank - 1 > kMaxMarkText)
      Fail("expected a code, one blank and a text of up to 40 characters");
    return {line.substr(0, blank), line.substr(blank + 1)};
  }

  void ReadAllergen(Allergen& allergen) {
    const auto [code, text] = CodeAndText(NextLine());
    if (code.size() > kMaxMarkCodeLength) Fail("expected an allergen's code of 1 or 2 characters");
    allergen = {code, text};
  }

  // The additives in ascending number, each in the place of its line: the
  // item lines' additive columns are these places.
  void ReadAdditives() {
    marks_.additives = {};
    for (std::size_t place = 0;; ++place) {
      const std::string_view line = NextLine();
      if (line == kItemSection) return;
      if (place == marks_.additives.size()) Fail("expected \"Speisen\" after at most 20 additives");
      const auto [number, text] = CodeAndText(line);
      const std::optional<int> value = Number(number);
      if (!value || *value > kLargestAdditiveNumber || *value == 0) Fail("expected an additive's number of 1 to 99");
      if (place > 0 && *value <= marks_.additives[place - 1].number) Fail("expected the additives in ascending number");
      marks_.additives[place] = {static_cast<std::uint8_t>(*value), text};
      ++additiveCount_;
    }
  }

  // Each code once, as the editing of the lists keeps them.
  void CheckCodes() const {
    for (int index = 0; index < kAllergenCount; ++index) {
      if (!AllergenCodeFits(marks_, marks_.allergens[static_cast<std::size_t>(index)].code.View(), index))
        Fail("allergen code used twice or not allowed");
    }
  }

  // The slot and the number of "sss;nnn;", both 3 digits, from one word of
  // the 8 bytes: each digit's value is its byte XOR '0', at most 9.
  std::pair<int, int> SlotAndNumber(const char* line) const {
    std::uint64_t word;
    std::memcpy(&word, line, sizeof word);
    const std::uint64_t values = word ^ kZerosAndSeparators;
    if (!IsSlotAndNumber(values)) Fail("expected slot;number as 3 digits each");
    const auto digit = [&](int byte) { return static_cast<int>((values >> (8 * byte)) & 0xF); };
    return {digit(0) * 100 + digit(1) * 10 + digit(2), digit(4) * 100 + digit(5) * 10 + digit(6)};
  }

  void ReadFlags(const char* line, ItemMarks& item) const {
    const FlagColumns flags = ClassifyFlags(line);
    if (flags.allergenInvalid != 0 || (flags.allergenNone != 0 && flags.allergenNone != kAllAllergens))
      Fail("expected an allergen column of code or '.', or all '-'");
    if (flags.additiveOther != 0 || (flags.additivePresent >> additiveCount_) != 0)
      Fail("expected an additive column of 'x' or '.'");
    item.noAllergens = flags.allergenNone == kAllAllergens;
    item.allergens = item.noAllergens ? 0 : static_cast<std::uint16_t>(~flags.allergenAbsent & kAllAllergens);
    item.additives = flags.additivePresent;
  }

  // The item's first line, and whether the line names the slot's item:
  // where it does, its line end is right after that item's first line.
  std::pair<std::string_view, bool> Text1(const ItemEntry& entry, int number) {
    const std::size_t start = position_ + kText1Column;
    const std::size_t expectedEnd = start + entry.text1.Length();
    const bool sameItem = entry.number == number && expectedEnd < bytes_.size() && bytes_[expectedEnd] == '\r' &&
                          SameText(start, entry.text1.View());
    const std::size_t end = sameItem ? expectedEnd : LineEnd(start);
    const std::string_view text = bytes_.substr(start, end - start);
    position_ = end;
    SkipLineEnd();
    return {text, sameItem || (entry.number == number && entry.text1.View() == text)};
  }

  void ReadItem() {
    ++lineNumber_;
    if (bytes_.size() - position_ < kText1Column) Fail("expected slot;number;allergens;additives;first line");
    const char* line = bytes_.data() + position_;
    if (line[kAdditiveColumn - 1] != ';' || line[kText1Column - 1] != ';')
      Fail("expected slot;number;allergens;additives;first line");
    const auto [slot, number] = SlotAndNumber(line);
    if (slot == 0 || slot <= lastSlot_) Fail("expected the slots ascending from 1");
    lastSlot_ = slot;
    ItemMarks item;
    ReadFlags(line, item);
    if (!item.Any()) Fail("expected at least one mark");
    const ItemEntry& entry = tables_.items[slot];
    const auto [text1, matches] = Text1(entry, number);
    if (text1.size() > kText1Capacity) Fail("first line longer than 40 characters");
    if (entry.number == 0) {
      ++load_.entriesOfFreeSlots;
      return;
    }
    item.state = matches ? ItemMarks::State::kConfirmed : ItemMarks::State::kUnconfirmed;
    marks_.items[slot] = item;
    if (!matches) marks_.recorded[slot] = {static_cast<std::uint16_t>(number), ShortText<40>(text1)};
  }

#if defined(__SSE2__)
  // An item line as a save writes it for the item in its slot, as the
  // 16-byte loads at the allergen column and at the two ends of the
  // additive columns see it. The allergen load ends with the separator and
  // the first additive column.
  struct SavedLineShape {
    __m128i allergenCodes;   // each allergen's flag, then ';' and 'x'
    __m128i allergenAbsent;  // '.' in each allergen column, then ';' and '.'
    __m128i allergenNone;    // '-' in each allergen column, then ';' and 'x'
    __m128i additiveAbsent;  // '.' in additive columns 5..19, then ';'
    // Bit 20 is the separator after the additive columns, which the
    // additive compares take for one more column.
    std::uint32_t additivesBeyondTheList;
  };

  SavedLineShape SavedShape() const {
    const auto columns = [](const auto& flag, char separator, char next) {
      alignas(16) std::array<char, 16> bytes{};
      for (int index = 0; index < kAllergenCount; ++index) bytes[static_cast<std::size_t>(index)] = flag(index);
      bytes[kAllergenCount] = separator;
      bytes[kAllergenCount + 1] = next;
      return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes.data()));
    };
    const auto code = [&](int index) { return AllergenFlag(marks_.allergens[static_cast<std::size_t>(index)]); };
    alignas(16) std::array<char, 16> additiveAbsent;
    additiveAbsent.fill(kAbsent);
    additiveAbsent.back() = ';';
    return {columns(code, ';', kAdditivePresent), columns([](int) { return kAbsent; }, ';', kAbsent),
            columns([](int) { return kNoAllergens; }, ';', kAdditivePresent),
            _mm_load_si128(reinterpret_cast<const __m128i*>(additiveAbsent.data())), ~((1U << additiveCount_) - 1)};
  }

  // The lines from the position as far as each is one a save writes for the
  // item in its slot, with its line end CR LF: the thousand lines of a full
  // data set, each taken by a few 16-byte compares with the state in locals
  // (a store of the marks could otherwise stand for a change of any member).
  // It stops before any other line, for ReadItem to read or refuse, and
  // where less than the longest line is left, so that no load passes the
  // bytes.
  void ReadSavedLines(const SavedLineShape& shape) {
    constexpr std::size_t kLongestLine = kText1Column + kText1Capacity + 2;
    // Read from (kText1Capacity - length) on, 0xFF for each character of a
    // first line of that length and 0 beyond it: the characters compared.
    static constexpr std::array<unsigned char, 2 * kText1Capacity> kLeadingUsed = [] {
      std::array<unsigned char, 2 * kText1Capacity> used{};
      for (std::size_t at = 0; at < kText1Capacity; ++at) used[at] = 0xFF;
      return used;
    }();
    const auto load = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
    const __m128i present = _mm_set1_epi8(kAdditivePresent);
    const __m128i absent = _mm_set1_epi8(kAbsent);
    const char* const bytes = bytes_.data();
    const std::size_t size = bytes_.size();
    const auto& entries = tables_.items;
    auto& items = marks_.items;
    std::size_t at = position_;
    int lastSlot = lastSlot_;
    int lines = 0;
    while (size - at >= kLongestLine) {
      const char* const line = bytes + at;
      std::uint64_t word;
      std::memcpy(&word, line, sizeof word);
      const std::uint64_t values = word ^ kZerosAndSeparators;
      if (!IsSlotAndNumber(values)) break;
      // Each byte 10 * its digit + the next: the first two digits of the
      // slot in the lowest byte, of the number in the fifth.
      const std::uint64_t pairs = values * 10 + (values >> 8);
      const int slot = static_cast<int>((pairs & 0xFF) * 10 + ((values >> 16) & 0xF));
      const int number = static_cast<int>((pairs >> 32 & 0xFF) * 10 + ((values >> 48) & 0xF));
      if (slot <= lastSlot) break;
      const ItemEntry& entry = entries[slot];
      if (entry.number != number || number == 0) break;

      const __m128i allergens = load(line + kAllergenColumn);
      const __m128i additivesLow = load(line + kAdditiveColumn);
      const __m128i additivesHigh = load(line + kText1Column - 16);
      const __m128i named = _mm_cmpeq_epi8(allergens, shape.allergenCodes);
      const __m128i none = _mm_cmpeq_epi8(allergens, shape.allergenNone);
      const __m128i presentLow = _mm_cmpeq_epi8(additivesLow, present);
      const __m128i presentHigh = _mm_cmpeq_epi8(additivesHigh, present);
      // Each lane a column of each load: good where every load shows what
      // the format allows there.
      __m128i good =
          _mm_and_si128(_mm_or_si128(_mm_or_si128(named, none), _mm_cmpeq_epi8(allergens, shape.allergenAbsent)),
                        _mm_and_si128(_mm_or_si128(presentLow, _mm_cmpeq_epi8(additivesLow, absent)),
                                      _mm_or_si128(presentHigh, _mm_cmpeq_epi8(additivesHigh, shape.additiveAbsent))));
      const std::size_t length = entry.text1.Length();
      const char* const text = entry.text1.View().data();
      const auto differs = [&](std::size_t offset) {
        const __m128i same = _mm_cmpeq_epi8(load(line + kText1Column + offset), load(text + offset));
        return _mm_andnot_si128(same, load(kLeadingUsed.data() + kText1Capacity - length + offset));
      };
      good = _mm_andnot_si128(_mm_or_si128(differs(0), _mm_or_si128(differs(16), differs(24))), good);
      const std::size_t end = at + kText1Column + length;
      const auto allergenBits = static_cast<std::uint32_t>(_mm_movemask_epi8(named)) & kAllAllergens;
      const auto noneBits = static_cast<std::uint32_t>(_mm_movemask_epi8(none)) & kAllAllergens;
      const std::uint32_t additiveBits = static_cast<std::uint32_t>(_mm_movemask_epi8(presentLow)) |
                                         static_cast<std::uint32_t>(_mm_movemask_epi8(presentHigh)) >> 11 << 16;
      const bool wellFormed = _mm_movemask_epi8(good) == 0xFFFF && (noneBits == 0 || noneBits == kAllAllergens) &&
                              (additiveBits & shape.additivesBeyondTheList) == 0 &&
                              (allergenBits | noneBits | additiveBits) != 0 && bytes[end] == '\r' &&
                              bytes[end + 1] == '\n';
      if (!wellFormed) break;
      items[slot] = {additiveBits, static_cast<std::uint16_t>(allergenBits), noneBits != 0,
                     ItemMarks::State::kConfirmed};
      lastSlot = slot;
      ++lines;
      at = end + 2;
    }
    position_ = at;
    lastSlot_ = lastSlot;
    lineNumber_ += lines;
  }
#endif

  std::string_view bytes_;
  Tables& tables_;
  MarkTable& marks_;
  std::size_t position_ = 0;
  int lineNumber_ = 0;
  int additiveCount_ = 0;
  int lastSlot_ = 0;
  MarksFileLoad load_;
};

}  // namespace

std::string FormatMarksFile(const Tables& tables) {
  const MarkTable& marks = tables.marks;
  const std::vector<int> additives = AdditivesInNumberOrder(marks);
  LineWriter out(4096);
  WriteCodeLists(out, marks, additives);
  for (int slot = 1; slot <= kItemSlots; ++slot) {
    if (marks.items[slot].state == ItemMarks::State::kNone) continue;
    const auto recorded = marks.recorded.find(slot);
    const ItemEntry& entry = tables.items[slot];
    const RecordedItem item =
        recorded != marks.recorded.end() ? recorded->second : RecordedItem{entry.number, entry.text1};
    out.TextLine(ItemLine(marks, additives, slot, item));
  }
  return out.Take();
}

MarksFileLoad ParseMarksFile(std::string_view bytes, Tables& tables) { return MarksReader(bytes, tables).Read(); }

}  // namespace store
