// The shared check of a data directory: each kind of disagreement between
// the header and the record files is found and named, and only the ones of
// the cards and slots an open operation works on are explained by it.
#include "support/data_consistency.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <tuple>
#include <vector>

#include "support/program_fixture.h"

namespace testing_support {
namespace {

using Kind = Disagreement::Kind;

constexpr int kLunchCard = 1;
constexpr int kSoup = 1;   // on the lunch card, two print lines
constexpr int kWater = 2;  // on the lunch card, one print line
constexpr int kFreeSlot = 7;

// The entries of the lunch card, its header and the usage counts in the
// tables, written to the card's record.
void PlaceOnLunchCard(ProgramFixture& f, std::initializer_list<int> slots, int linesUsed) {
  store::Tables& tables = f.context.tables();
  tables.cardContentBuffer = {};
  int line = 0;
  for (const int slot : slots) {
    tables.cardContentBuffer.itemSlot[++line] = static_cast<std::uint16_t>(slot);
    if (tables.items[slot].number != 0) ++tables.items[slot].usageCount;
  }
  tables.cardContentBuffer.entryCount = static_cast<std::uint8_t>(line);
  tables.cards[kLunchCard].title = "Mittag";
  tables.cards[kLunchCard].lineCapacity = 20;
  tables.cards[kLunchCard].printHeading = true;
  tables.cards[kLunchCard].linesUsed = static_cast<std::uint8_t>(linesUsed);
  f.context.data.SeekCardContent(kLunchCard);
  f.context.data.WriteCardContent();
}

// Heading 2, the soup 2 + 1, the water 1 + 1.
constexpr int kAgreeingLines = 7;

struct Damage {
  const char* name;
  // Changes the fixture's data before they are saved.
  void (*beforeSave)(ProgramFixture& f);
  // Changes the saved files.
  void (*afterSave)(const std::filesystem::path& directory);
  std::vector<std::tuple<Kind, int, int>> expected;  // kind, card, slot
};

void NoFile(const std::filesystem::path&) {}

const Damage kDamages[] = {
    {"Agreeing",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {kSoup, kWater}, kAgreeingLines);
     },
     NoFile,
     {}},
    {"LinesUsedOff",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {kSoup, kWater}, kAgreeingLines + 1);
     },
     NoFile,
     {{Kind::kLinesUsed, kLunchCard, 0}}},
    {"UsageCountOff",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {kSoup, kWater}, kAgreeingLines);
       ++f.context.tables().items[kWater].usageCount;
     },
     NoFile,
     {{Kind::kUsageCount, -1, kWater}}},
    // A card record written and its header not saved: the soup taken off.
    {"CardRecordNewerThanItsHeader",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {kSoup, kWater}, kAgreeingLines);
       f.context.tables().cardContentBuffer.itemSlot[1] = kWater;
       f.context.tables().cardContentBuffer.entryCount = 1;
       f.context.data.SeekCardContent(kLunchCard);
       f.context.data.WriteCardContent();
     },
     NoFile,
     {{Kind::kLinesUsed, kLunchCard, 0}, {Kind::kUsageCount, -1, kSoup}}},
    // An item text record written with a third line the header's account
    // does not know.
    {"ItemTextNewerThanTheAccount",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {kSoup, kWater}, kAgreeingLines);
       f.PutItem(kWater, 2, "Wasser", 12, 1.8, "still", "");
     },
     NoFile,
     {{Kind::kLinesUsed, kLunchCard, 0}}},
    {"EntryOnAFreeSlot",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {kSoup, kWater, kFreeSlot}, kAgreeingLines);
     },
     NoFile,
     {{Kind::kFreeSlotOnCard, kLunchCard, kFreeSlot},
      {Kind::kLinesUsed, kLunchCard, 0},
      {Kind::kUsageCount, -1, kFreeSlot}}},
    // The header then reads the card headers as an item: run-time error 106.
    {"ItemCountAboveTheItems",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {}, 2);
       ++f.context.tables().itemCount;
     },
     NoFile,
     {{Kind::kLoadFailed, -1, 0}}},
    {"ItemTextFileCut",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {kSoup, kWater}, kAgreeingLines);
     },
     [](const std::filesystem::path& directory) {
       std::filesystem::resize_file(directory / "speisen2.dat", 2 * 132 + 10);
     },
     {{Kind::kPartialRecords, -1, 0}, {Kind::kLoadFailed, -1, 0}}},
    {"CardContentFileShort",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {kSoup, kWater}, kAgreeingLines);
     },
     [](const std::filesystem::path& directory) { std::filesystem::resize_file(directory / "speisen3.dat", 50 * 181); },
     {{Kind::kRecordUnreadable, -1, 0}}},
    {"CardContentFileMissing",
     [](ProgramFixture& f) {
       PlaceOnLunchCard(f, {kSoup, kWater}, kAgreeingLines);
     },
     [](const std::filesystem::path& directory) { std::filesystem::remove(directory / "speisen3.dat"); },
     {{Kind::kLoadFailed, -1, 0}}},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DataConsistencyTest : public ::testing::TestWithParam<Damage> {
 protected:
  // The soup and the water in slots 1 and 2, the damage, the save.
  DataSnapshot SnapshotOfDamagedData() {
    f.PutItem(kSoup, 1, "Suppe", 20, 4.5, "mit Brot");
    f.PutItem(kWater, 2, "Wasser", 12, 1.8);
    GetParam().beforeSave(f);
    f.context.data.SaveData();
    GetParam().afterSave(f.dir.Path());
    return ReadDataSnapshot(f.dir.Path());
  }

  ProgramFixture f;
};

TEST_P(DataConsistencyTest, FindsEachDisagreementWithItsCardAndSlot) {
  const DataSnapshot snapshot = SnapshotOfDamagedData();
  EXPECT_TRUE(snapshot.headerPresent);
  std::vector<std::tuple<Kind, int, int>> found;
  for (const Disagreement& disagreement : snapshot.disagreements) {
    found.emplace_back(disagreement.kind, disagreement.card, disagreement.slot);
  }
  EXPECT_EQ(found, GetParam().expected) << snapshot.disagreements;
}

TEST_P(DataConsistencyTest, AnOpenOperationOnTheLunchCardExplainsOnlyItsCardAndSlots) {
  const DataSnapshot snapshot = SnapshotOfDamagedData();
  const std::vector<Disagreement> left = Unexplained(snapshot.disagreements, {kLunchCard}, {kSoup, kWater, kFreeSlot});
  for (const Disagreement& disagreement : left) {
    EXPECT_TRUE(disagreement.kind == Kind::kItemCount || disagreement.kind == Kind::kPartialRecords ||
                disagreement.kind == Kind::kLoadFailed || disagreement.kind == Kind::kRecordUnreadable)
        << disagreement;
  }
  // The same disagreements stay unexplained by an operation on another card.
  EXPECT_EQ(Unexplained(snapshot.disagreements, {kLunchCard + 1}, {}).size(), snapshot.disagreements.size());
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DataConsistencyTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(DataConsistency, ADirectoryWithoutHeaderIsAFirstRunAndStaysUntouched) {
  const TempDirectory directory;
  const DataSnapshot snapshot = ReadDataSnapshot(directory.Path());
  EXPECT_FALSE(snapshot.headerPresent);
  EXPECT_TRUE(snapshot.disagreements.empty());
  EXPECT_TRUE(directory.FileNames().empty());
}

}  // namespace
}  // namespace testing_support
