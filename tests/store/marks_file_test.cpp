// The marks file: the code lists and each item's allergens and additives,
// written only once a data set has marks, read back to the same marks,
// matched against the items at the load (an entry for another item stays
// unconfirmed and is written back as it was), and a damaged one refused.
#include "store/marks_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/cp437.h"
#include "store/data_file_names.h"
#include "store/data_store.h"
#include "store/item_marks.h"
#include "store/run_time_error.h"
#include "support/case_names.h"
#include "support/temp_directory.h"

namespace {

using store::DataStore;
using store::ItemMarks;
using store::LoadOutcome;
using store::RunTimeError;
using testing_support::TempDirectory;

constexpr pc::DosDate kToday{4, 1, 2027};
const std::string kMarksFile(store::kMarksFileName);
// The columns are the slot, the item's number, fourteen allergen columns, twenty additive columns
// and the first text line. A set allergen shows its code and a set additive an x, each in the
// column of its place: A, C and G in 0, 2 and 6, and the x in column 1 for additive 2.
const std::string kSchnitzelLine = "001;012;A.C...G.......;.x..................;Wiener Schnitzel\r\n";
// Dashes across the allergen columns state that the item has none. Dots would leave the question
// open.
const std::string kSaladLine = "002;014;--------------;....................;Salat\r\n";

// A, C and G are allergens 0, 2 and 6; additive 2 is in place 1.
constexpr std::uint16_t kGlutenEggMilk = (1U << 0) | (1U << 2) | (1U << 6);
constexpr std::uint32_t kPreservative = 1U << 1;

// Stands for a new start of the program on the same directory: what an earlier store held in
// memory is gone, and what a test then sees came from the files. The caller still has to load, and
// checks the outcome itself.
std::unique_ptr<DataStore> NewStore(const TempDirectory& dir) {
  auto data = std::make_unique<DataStore>(dir.Path());
  store::SetDefaults(data->tables, kToday);
  return data;
}

// Opened as binary so that CR LF and the code page bytes are compared as they lie on the disk.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes are in the file before the next load opens it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A data set of two items: 12 "Wiener Schnitzel" in slot 1, 14 "Salat" in
// slot 2.
void SaveTwoItems(DataStore& data) {
  // Needs an empty directory, since it expects a first run. The items are put into the tables but
  // not saved, so that a test can add marks or change a text before its own save.
  ASSERT_EQ(data.LoadData(), LoadOutcome::kFirstRun);
  data.tables.itemCount = 2;
  data.tables.items[1] = {12, 1, std::string_view("Wiener Schnitzel"), 14.5, 0};
  data.tables.items[2] = {14, 2, std::string_view("Salat"), 4.5, 0};
}

// The default lists as the file holds them, ending with the heading of the item section, so that
// item lines can be appended directly. They are turned into code page 437, where an umlaut is one
// byte; the UTF-8 source text would not match the file.
std::string DefaultLists() {
  return base::Utf8ToCp437(
      "Allergene\r\nA Gluten\r\nB Krebstiere\r\nC Ei\r\nD Fisch\r\nE Erdnüsse\r\nF Soja\r\nG Milch\r\n"
      "H Schalenfrüchte\r\nL Sellerie\r\nM Senf\r\nN Sesam\r\nO Sulfite\r\nP Lupinen\r\nR Weichtiere\r\n"
      "Zusatzstoffe\r\n1 mit Farbstoff\r\n2 mit Konservierungsstoff\r\n3 mit Antioxidationsmittel\r\n"
      "4 mit Geschmacksverstärker\r\n5 geschwefelt\r\n6 geschwärzt\r\n7 gewachst\r\n8 mit Phosphat\r\n"
      "9 mit Süßungsmittel\r\n10 enthält eine Phenylalaninquelle\r\n11 koffeinhaltig\r\n12 chininhaltig\r\n"
      "Speisen\r\n");
}

TEST(MarksFile, ADataSetWithoutMarksHasNoFile) {
  const TempDirectory dir;
  const auto data = NewStore(dir);
  SaveTwoItems(*data);
  data->SaveData();
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / kMarksFile));
  const auto again = NewStore(dir);
  ASSERT_EQ(again->LoadData(), LoadOutcome::kLoaded);
  // A data set saved without marks must load as one without them; otherwise the save below would
  // create the file although nobody entered a mark.
  EXPECT_FALSE(store::MarksInUse(again->tables.marks));
  again->SaveData();
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / kMarksFile));
}

TEST(MarksFile, HoldsTheListsAndTheItemsAndReadsBackTheSameMarks) {
  const TempDirectory dir;
  const auto data = NewStore(dir);
  SaveTwoItems(*data);
  // Confirming sets the state itself, so the state passed in can stay empty. The first mask holds
  // the additives and the second the allergens.
  store::ConfirmItemMarks(data->tables.marks, 1, {kPreservative, kGlutenEggMilk, false, {}});
  // Both masks are zero, yet the flag alone makes an entry: "no allergens" is a statement about
  // the item and gets its own line in the file.
  store::ConfirmItemMarks(data->tables.marks, 2, {0, 0, true, {}});
  data->SaveData();
  EXPECT_EQ(ReadFile(dir.Path() / kMarksFile), DefaultLists() +
                                                   "001;012;A.C...G.......;.x..................;Wiener Schnitzel\r\n"
                                                   "002;014;--------------;....................;Salat\r\n");

  const auto again = NewStore(dir);
  ASSERT_EQ(again->LoadData(), LoadOutcome::kLoaded);
  // Compares the lists, the masks, the flags and the states at once. The states come out as
  // confirmed because number and first line still match the items of the header file.
  EXPECT_EQ(again->tables.marks, data->tables.marks);
  EXPECT_EQ(again->MarksUnmatchedAtLoad(), 0);
  EXPECT_EQ(store::ConfirmedMarkCodes(again->tables.marks, 1), "A,C,G,2");
  // An item stated to have no allergens prints no codes, just as one without an entry. The two
  // differ in the flag, not in this text.
  EXPECT_EQ(store::ConfirmedMarkCodes(again->tables.marks, 2), "");
}

TEST(MarksFile, IsWrittenBeforeTheHeaderFile) {
  // A deleted item: its marks are gone from the disk before the header is.
  const TempDirectory dir;
  const auto data = NewStore(dir);
  SaveTwoItems(*data);
  store::ConfirmItemMarks(data->tables.marks, 1, {kPreservative, kGlutenEggMilk, false, {}});
  data->SaveData();
  const auto header = std::filesystem::last_write_time(dir.Path() / std::string(store::kHeaderFileName));
  const auto marks = std::filesystem::last_write_time(dir.Path() / kMarksFile);
  // Equal times are accepted, because both writes may fall within one step of the file system's
  // clock.
  EXPECT_LE(marks, header);
}

// The item in slot 1 after the marks were entered for "Wiener Schnitzel".
struct MatchCase {
  const char* name;
  std::uint16_t number;
  const char* text1;
  ItemMarks::State state;
};

class MarksMatching : public testing::TestWithParam<MatchCase> {};

// Three starts follow one another: the first saves the item with its marks, the second changes the
// item in the header file, and the third loads that header beside a marks file still written for
// the old item. The match then depends on the item's number and first line alone.
TEST_P(MarksMatching, AnEntryForAnotherItemStaysUnconfirmedAndIsWrittenBackAsItWas) {
  const MatchCase& c = GetParam();
  const TempDirectory dir;
  {
    const auto data = NewStore(dir);
    SaveTwoItems(*data);
    store::ConfirmItemMarks(data->tables.marks, 1, {kPreservative, kGlutenEggMilk, false, {}});
    data->SaveData();
  }
  {
    // The header file changed by another program.
    const auto data = NewStore(dir);
    ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
    // The marks are emptied so that this save cannot bring them into line with the changed item.
    // Emptying also removes the code lists, so the defaults are set again.
    data->tables.marks = {};
    store::SetDefaultMarks(data->tables.marks);
    data->tables.items[1].number = c.number;
    data->tables.items[1].text1 = std::string_view(c.text1);
    data->SaveData();
    // The marks file is put back by hand below. Removing one that is already gone is no error, so
    // this holds whether or not the save left it.
    std::filesystem::remove(dir.Path() / kMarksFile);
  }
  WriteFile(dir.Path() / kMarksFile, DefaultLists() + kSchnitzelLine);
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  EXPECT_EQ(data->tables.marks.items[1].state, c.state);
  const bool confirmed = c.state == ItemMarks::State::kConfirmed;
  // An entry that does not match is counted once and kept, but its codes stay out of what is
  // printed: the item gets no codes and no legend. When it matches, A, C, G and 2 give four legend
  // lines.
  EXPECT_EQ(data->MarksUnmatchedAtLoad(), confirmed ? 0 : 1);
  EXPECT_EQ(store::ConfirmedMarkCodes(data->tables.marks, 1), confirmed ? "A,C,G,2" : "");
  EXPECT_EQ(store::MarkLegend(data->tables.marks, std::vector<int>{1}).size(), confirmed ? 4U : 0U);
  data->tables.items[2].price = 5.0;  // another change: the save writes the entry back unchanged
  data->SaveData();
  // The line still names the item it was entered for. In the case "OtherNumber" slot 1 holds item
  // 13, yet the file says 012, so the entry would match again if the old item came back.
  EXPECT_EQ(ReadFile(dir.Path() / kMarksFile), DefaultLists() + kSchnitzelLine);
}

// The first line is compared exactly: one more blank at its end is enough to leave the entry
// unconfirmed. Number and text must both agree, so a number given to another dish does not bring
// the old marks with it.
INSTANTIATE_TEST_SUITE_P(
    Items, MarksMatching,
    testing::Values(MatchCase{"SameItem", 12, "Wiener Schnitzel", ItemMarks::State::kConfirmed},
                    MatchCase{"OtherNumber", 13, "Wiener Schnitzel", ItemMarks::State::kUnconfirmed},
                    MatchCase{"OtherFirstLine", 12, "Forelle blau", ItemMarks::State::kUnconfirmed},
                    MatchCase{"FirstLineWithABlankMore", 12, "Wiener Schnitzel ", ItemMarks::State::kUnconfirmed}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

// Here slot 7 holds no item at all, unlike an entry whose slot holds another item. There is
// nothing the entry could later be confirmed for, so it goes, and the count still reports the
// loss.
TEST(MarksFile, AnEntryOfAFreeSlotIsDroppedAndCounted) {
  const TempDirectory dir;
  {
    const auto data = NewStore(dir);
    SaveTwoItems(*data);
    data->SaveData();
  }
  WriteFile(dir.Path() / kMarksFile,
            DefaultLists() + kSaladLine + "007;030;A.............;....................;Brot\r\n");
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  EXPECT_EQ(data->MarksUnmatchedAtLoad(), 1);
  EXPECT_EQ(data->tables.marks.items[7].state, ItemMarks::State::kNone);
  data->tables.items[2].price = 5.0;
  data->SaveData();
  // The line for slot 7 is missing after the save, while that of slot 2 is written as before.
  EXPECT_EQ(ReadFile(dir.Path() / kMarksFile), DefaultLists() + kSaladLine);
}

// A file saved by a DOS editor: LF or CR LF, a Ctrl-Z at its end; a first
// line that holds the separator.
TEST(MarksFile, ReadsLinesAsAnEditorLeavesThem) {
  const TempDirectory dir;
  {
    const auto data = NewStore(dir);
    SaveTwoItems(*data);
    // The semicolon and the blank at the end both belong to the text. The reader has to take
    // everything after the fourth separator as the first line, without splitting or trimming, or
    // the entry would not match.
    data->tables.items[2].text1 = std::string_view("Salat; gemischt ");
    data->SaveData();
  }
  std::string lists = DefaultLists();
  // The search starts anew after each replacement and ends when no CR LF is left; a lone LF cannot
  // form a new pair.
  for (std::size_t at; (at = lists.find("\r\n")) != std::string::npos;) lists.replace(at, 2, "\n");
  // The two kinds of line end are mixed in one file, as when a line is added to it later. The
  // Ctrl-Z after the last line end is the DOS mark for the end of a text and must not be read as
  // another item line.
  WriteFile(dir.Path() / kMarksFile, lists + "001;012;A.C...G.......;.x..................;Wiener Schnitzel\n" +
                                         "002;014;--------------;....................;Salat; gemischt \r\n\x1a");
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  EXPECT_EQ(data->MarksUnmatchedAtLoad(), 0);
  EXPECT_EQ(store::ConfirmedMarkCodes(data->tables.marks, 1), "A,C,G,2");
  // Dashes are read as the flag, not as fourteen unset columns.
  EXPECT_TRUE(data->tables.marks.items[2].noAllergens);
  EXPECT_EQ(data->tables.marks.items[2].state, ItemMarks::State::kConfirmed);
}

// Lines of every kind followed by others: "keine", a first line of the
// full 40 characters, one holding the separator, all the additives.
TEST(MarksFile, ReadsBackTheMarksOfLinesFollowedByOthers) {
  const TempDirectory dir;
  const auto data = NewStore(dir);
  ASSERT_EQ(data->LoadData(), LoadOutcome::kFirstRun);
  // The count is that of the items, not the highest slot: slots 1, 2, 3 and 5 are taken and 4 is
  // free, so the file has a gap to skip.
  data->tables.itemCount = 4;
  data->tables.items[1] = {12, 1, std::string_view("Mineralwasser"), 2.5, 0};
  // The literal is split behind \x94 because the letters after it, "de", are hexadecimal digits
  // and would be read as part of the escape.
  data->tables.items[2] = {14, 2,
                           std::string_view("Schweinebraten mit Kn\x94"
                                            "deln und Blaukraut"),
                           16.5, 0};
  data->tables.items[3] = {15, 2, std::string_view("Salat; gemischt"), 4.5, 0};
  data->tables.items[5] = {99, 3, std::string_view("Eis"), 3.5, 0};
  // Guards the case itself: the text has to fill the field to its last character, or the longest
  // line would not be tested.
  ASSERT_EQ(data->tables.items[2].text1.Length(), 40U);
  store::ConfirmItemMarks(data->tables.marks, 1, {0, 0, true, {}});
  store::ConfirmItemMarks(data->tables.marks, 2, {kPreservative, kGlutenEggMilk, false, {}});
  // Sets the lowest twelve and fourteen bits, 4095 and 16383: the full default lists of additives
  // and of allergens.
  store::ConfirmItemMarks(data->tables.marks, 3, {(1U << 12) - 1, (1U << 14) - 1, false, {}});
  store::ConfirmItemMarks(data->tables.marks, 5, {0, 1U << 6, false, {}});
  data->SaveData();

  const auto again = NewStore(dir);
  ASSERT_EQ(again->LoadData(), LoadOutcome::kLoaded);
  EXPECT_EQ(again->tables.marks, data->tables.marks);
  EXPECT_EQ(again->MarksUnmatchedAtLoad(), 0);
  EXPECT_TRUE(again->tables.marks.items[1].noAllergens);
  EXPECT_EQ(store::ConfirmedMarkCodes(again->tables.marks, 2), "A,C,G,2");
  // Slot 4 has no line between those of 3 and 5 and must stay without an entry; reading by
  // position instead of by the slot number would put the marks of slot 5 here.
  EXPECT_EQ(again->tables.marks.items[4].state, ItemMarks::State::kNone);
}

TEST(MarksFile, KeepsTheHousesListsAndTheirOrder) {
  const TempDirectory dir;
  const auto data = NewStore(dir);
  SaveTwoItems(*data);
  store::MarkTable& marks = data->tables.marks;
  // The house may write its code in lower case. Codes are compared without regard to case, but the
  // file and the printed codes keep it as entered.
  marks.allergens[0].code = std::string_view("a");
  // An item's mask points to the place in the list, not to the number, so the item marked with
  // place 1 follows the additive to its new number 20.
  marks.additives[1].number = 20;  // Konservierungsstoff renumbered: listed last, still the item's
  // Place 12 is the first one behind the twelve default additives.
  marks.additives[12] = {13, std::string_view("mit Nitritp\x94kelsalz")};
  store::ConfirmItemMarks(marks, 1, {kPreservative, 1, false, {}});
  data->SaveData();
  const std::string file = ReadFile(dir.Path() / kMarksFile);
  EXPECT_NE(file.find("\r\na Gluten\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\n12 chininhaltig\r\n13 mit Nitritp\x94kelsalz\r\n20 mit Konservierungsstoff\r\nSpeisen\r\n"),
            std::string::npos);
  // The columns follow the order of the written list, not the places in memory. The numbers run 1,
  // 3 to 12, 13 and 20, so 20 is the thirteenth entry and its x stands in column 12, although its
  // bit in memory is bit 1.
  EXPECT_NE(file.find("\r\n001;012;a.............;............x.......;Wiener Schnitzel\r\n"), std::string::npos);
  EXPECT_EQ(store::ConfirmedMarkCodes(marks, 1), "a,20");
  const auto again = NewStore(dir);
  ASSERT_EQ(again->LoadData(), LoadOutcome::kLoaded);
  // Compared by codes rather than by whole tables, because the written order differs from the
  // places in memory. What has to survive is that the item still names additive 20.
  EXPECT_EQ(store::ConfirmedMarkCodes(again->tables.marks, 1), "a,20");
  // The legend gives each code with its text, the allergen before the additive.
  EXPECT_EQ(store::MarkLegend(again->tables.marks, std::vector<int>{1}),
            (std::vector<std::string>{"a Gluten", "20 mit Konservierungsstoff"}));
}

// Two codes tell the faults apart: a disk read error when the file ends before a section it needs,
// a range check error when a line is there but breaks a rule.
struct DamagedCase {
  const char* name;
  std::string file;
  RunTimeError::Code code;
};

class DamagedMarksFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedMarksFile, IsRefusedAndLeftAsItIs) {
  const DamagedCase& c = GetParam();
  const TempDirectory dir;
  {
    // The header file and its items must exist first, or the load would be a first run. This save
    // leaves no marks file, since no item has marks, so the damaged one is the only one the load
    // can find.
    const auto data = NewStore(dir);
    SaveTwoItems(*data);
    data->SaveData();
  }
  WriteFile(dir.Path() / kMarksFile, c.file);
  const auto data = NewStore(dir);
  try {
    data->LoadData();
    FAIL() << "loaded";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.ErrorCode(), c.code);
    // The error must name the marks file, so that a user knows which of the data files to look at.
    EXPECT_EQ(error.File(), kMarksFile);
  }
  // The refused file keeps its bytes, so it can still be mended by hand.
  EXPECT_EQ(ReadFile(dir.Path() / kMarksFile), c.file);
}

std::string Lists() { return DefaultLists(); }
// Adds the line end itself, so a line that already has one must be passed without it.
std::string WithItem(std::string_view line) { return Lists() + std::string(line) + "\r\n"; }
// The line followed by one of a later slot, so that the line is not the
// file's last.
std::string WithItemBeforeAnother(std::string_view line) {
  // Slot 999 is higher than the slots used in the cases, so the order stays ascending, and its
  // first line has the full 40 characters. The added line follows the rules, and an entry for a
  // free slot is dropped without an error, so a refusal comes from the line before it.
  return WithItem(line) + "999;999;A.............;....................;" + std::string(40, 'x') + "\r\n";
}
// Replaces the first place where the text occurs. The text must be in the lists: otherwise the
// search finds no position and replace throws std::out_of_range.
std::string ListsWith(std::string_view from, std::string_view to) {
  std::string lists = Lists();
  lists.replace(lists.find(from), from.size(), to);
  return lists;
}

// Each case breaks one rule. "NoItemSection" cuts nine bytes, the heading "Speisen" with its CR
// LF. "AdditiveBeyondTheList" puts its x in column 12, though the twelve additives end at column
// 11. "NumberAboveNine" uses the colon, the character right after 9 in ASCII.
// "AdditivesOutOfOrder" turns 3 into 13, which then stands before 4. "SlotTwice" drops the last CR
// LF because WithItem adds one. Dots alone are refused, as an item without marks has no line.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedMarksFile,
    testing::Values(
        DamagedCase{"Empty", "", RunTimeError::kDiskRead},
        DamagedCase{"NoSection", "A Gluten\r\n", RunTimeError::kRangeCheck},
        DamagedCase{"EndsInTheAllergens", "Allergene\r\nA Gluten\r\n", RunTimeError::kDiskRead},
        DamagedCase{"NoItemSection", Lists().substr(0, Lists().size() - 9), RunTimeError::kDiskRead},
        DamagedCase{"CodeOfThree", ListsWith("A Gluten", "ABC Gluten"), RunTimeError::kRangeCheck},
        DamagedCase{"CodeTwice", ListsWith("B Krebstiere", "a Krebstiere"), RunTimeError::kRangeCheck},
        DamagedCase{"CodeOfAnAdditive", ListsWith("B Krebstiere", "2 Krebstiere"), RunTimeError::kRangeCheck},
        DamagedCase{"AllergenWithoutText", ListsWith("C Ei", "C "), RunTimeError::kRangeCheck},
        DamagedCase{"AdditiveNumberTwice", ListsWith("3 mit", "2 mit"), RunTimeError::kRangeCheck},
        DamagedCase{"AdditiveNumberZero", ListsWith("3 mit", "0 mit"), RunTimeError::kRangeCheck},
        DamagedCase{"AdditiveNumberWord", ListsWith("3 mit", "x mit"), RunTimeError::kRangeCheck},
        DamagedCase{"AdditiveBeyondTheList", WithItem("001;012;A.............;............x.......;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"AdditiveColumnOther", WithItem("001;012;A.............;.2..................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"AllergenColumnBlank", WithItem("001;012;A. ...........;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"KeineInSomeColumns", WithItem("001;012;A-------------;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"AllergenColumnsShort", WithItem("001;012;A............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotNotDigits", WithItem("0x1;012;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotShort", WithItem("1;012;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"NumberAboveNine", WithItem("001;0:2;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotZero", WithItem("000;012;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotsDescending",
                    WithItem(kSaladLine + "001;012;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotTwice", WithItem(kSchnitzelLine + kSchnitzelLine.substr(0, kSchnitzelLine.size() - 2)),
                    RunTimeError::kRangeCheck},
        DamagedCase{"NoMark", WithItem("001;012;..............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"FirstLineTooLong", WithItem("001;012;A.............;....................;" + std::string(41, 'x')),
                    RunTimeError::kRangeCheck},
        DamagedCase{"AdditivesOutOfOrder", ListsWith("3 mit Anti", "13 mit Anti"), RunTimeError::kRangeCheck}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// Repeats the item line faults with a good line behind them, so that they must be found in the
// middle of a file as well as at its end. "AdditiveForTheSeparator" is added here: after the
// twenty additive columns an x stands where the semicolon belongs, and must not pass for a
// twenty-first column.
INSTANTIATE_TEST_SUITE_P(
    FaultsBeforeAnotherLine, DamagedMarksFile,
    testing::Values(
        DamagedCase{"AdditiveBeyondTheList",
                    WithItemBeforeAnother("001;012;A.............;............x.......;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"AdditiveForTheSeparator",
                    WithItemBeforeAnother("001;012;A.............;....................xWiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"AdditiveColumnOther",
                    WithItemBeforeAnother("001;012;A.............;.2..................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"AllergenColumnBlank",
                    WithItemBeforeAnother("001;012;A. ...........;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"KeineInSomeColumns",
                    WithItemBeforeAnother("001;012;A-------------;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"AllergenColumnsShort",
                    WithItemBeforeAnother("001;012;A............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotNotDigits",
                    WithItemBeforeAnother("0x1;012;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotShort", WithItemBeforeAnother("1;012;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"NumberAboveNine",
                    WithItemBeforeAnother("001;0:2;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotZero", WithItemBeforeAnother("000;012;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotsDescending",
                    WithItemBeforeAnother(kSaladLine + "001;012;A.............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"SlotTwice",
                    WithItemBeforeAnother(kSchnitzelLine + kSchnitzelLine.substr(0, kSchnitzelLine.size() - 2)),
                    RunTimeError::kRangeCheck},
        DamagedCase{"NoMark", WithItemBeforeAnother("001;012;..............;....................;Wiener Schnitzel"),
                    RunTimeError::kRangeCheck},
        DamagedCase{"FirstLineTooLong",
                    WithItemBeforeAnother("001;012;A.............;....................;" + std::string(41, 'x')),
                    RunTimeError::kRangeCheck}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// The rules hold from both sides: a code may not equal an additive's number, and once allergen 3
// has the code 40, no additive may take the number 40. The last argument is the place of the entry
// being edited, so "A" fits in place 0, but "a" does not in place 1.
TEST(ItemMarks, CodeListRules) {
  store::MarkTable marks;
  store::SetDefaultMarks(marks);
  EXPECT_TRUE(store::AllergenCodeFits(marks, "A", 0));   // its own code
  EXPECT_FALSE(store::AllergenCodeFits(marks, "a", 1));  // another's, in any case
  EXPECT_TRUE(store::AllergenCodeFits(marks, "Gl", 0));
  EXPECT_FALSE(store::AllergenCodeFits(marks, "0", 0));   // kept for "keine"
  EXPECT_FALSE(store::AllergenCodeFits(marks, "12", 0));  // an additive's number
  EXPECT_TRUE(store::AllergenCodeFits(marks, "13", 0));
  EXPECT_FALSE(store::AllergenCodeFits(marks, "A,", 0));
  EXPECT_FALSE(store::AllergenCodeFits(marks, "A ", 0));
  EXPECT_FALSE(store::AllergenCodeFits(marks, "", 0));
  EXPECT_EQ(store::AdditiveNumberConflict(marks, 13, -1), store::CodeConflict::kNone);
  EXPECT_EQ(store::AdditiveNumberConflict(marks, 2, 1), store::CodeConflict::kNone);
  EXPECT_NE(store::AdditiveNumberConflict(marks, 2, 2), store::CodeConflict::kNone);
  EXPECT_NE(store::AdditiveNumberConflict(marks, 100, -1), store::CodeConflict::kNone);
  marks.allergens[3].code = std::string_view("40");
  EXPECT_NE(store::AdditiveNumberConflict(marks, 40, -1), store::CodeConflict::kNone);  // an allergen's code
}

TEST(ItemMarks, MarksNeverPassToAnotherItem) {
  store::MarkTable marks;
  store::SetDefaultMarks(marks);
  store::ConfirmItemMarks(marks, 5, {kPreservative, kGlutenEggMilk, false, {}});
  EXPECT_EQ(marks.items[5].state, ItemMarks::State::kConfirmed);
  // Resets the whole entry, masks and flag as well as the state, so that the next item put into
  // slot 5 starts without marks.
  store::RemoveItemMarks(marks, 5);
  EXPECT_EQ(marks.items[5], ItemMarks{});
  // Without a mask and without the flag there is nothing to confirm, so the state stays at none.
  // With the flag set, the same two zero masks would make an entry.
  store::ConfirmItemMarks(marks, 5, {0, 0, false, {}});  // nothing named: no entry
  EXPECT_EQ(marks.items[5].state, ItemMarks::State::kNone);
  // The default code lists are still filled at this point. They do not count as use; marks on an
  // item do, and that decides whether a marks file is written.
  EXPECT_FALSE(store::MarksInUse(marks));
}

}  // namespace
