// An item's change is whole across a power cut: its record of the item text
// file and its entry of the header file are written one after the other,
// and the item journal makes the next load take back a record whose change
// the header file does not hold.
#include "store/item_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "store/data_file_names.h"
#include "store/data_store.h"
#include "store/record_codec.h"
#include "store/run_time_error.h"
#include "support/temp_directory.h"

namespace {

using namespace std::string_view_literals;
using store::DataStore;
using store::LoadOutcome;
using testing_support::TempDirectory;

constexpr pc::DosDate kToday{4, 1, 2027};

TEST(ItemJournalFile, ReadsBackWhatItWrote) {
  store::ItemJournal journal;
  journal[3].expected = {101, 7, "Gulaschsuppe"sv, 12.5, 0};
  journal[3].oldRecord = store::EncodeItemText({"mit Brot"sv, ""sv});
  journal[999].expected = {};
  const std::string text = store::FormatItemJournal(journal);
  EXPECT_TRUE(text.starts_with("2\r\n3\r\n101\r\n7\r\nGulaschsuppe\r\n 1.2500000000E+01\r\n")) << text;

  const store::ItemJournal read = store::ParseItemJournal(text, "tafelino.jnl");

  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read.at(3).expected, journal[3].expected);
  EXPECT_EQ(read.at(3).oldRecord, journal[3].oldRecord);
  EXPECT_FALSE(read.at(999).oldRecord);
}

TEST(ItemJournalFile, ADamagedJournalIsARunTimeErrorNamingItsLine) {
  for (const std::string damaged : {"1\r\n0\r\n", "1\r\n3\r\n1\r\n1\r\nx\r\n 1.0E+00\r\nZZ\r\n", "2\r\n"}) {
    EXPECT_THROW(store::ParseItemJournal(damaged, "tafelino.jnl"), store::RunTimeError) << damaged;
  }
}

class ItemChangeAcrossACut : public testing::Test {
 protected:
  // Slot 3 holds the soup, saved with its further lines.
  void SetUp() override {
    auto data = Store();
    ASSERT_EQ(data->LoadData(), LoadOutcome::kFirstRun);
    data->tables.items[3] = {101, 1, "Tomatensuppe"sv, 4.5, 0};
    data->tables.itemCount = 1;
    data->tables.itemTextBuffer = {"mit Sahne"sv, "und Basilikum"sv};
    data->SeekItemText(3);
    data->WriteItemText();
    data->SaveData();
  }

  std::unique_ptr<DataStore> Store() const {
    auto data = std::make_unique<DataStore>(dir.Path());
    store::SetDefaults(data->tables, kToday);
    return data;
  }

  // The change as the item screen makes it: the entry, then the record;
  // the header file is written only by the save after it.
  std::unique_ptr<DataStore> ChangedButNotSaved() const {
    auto data = Store();
    EXPECT_EQ(data->LoadData(), LoadOutcome::kLoaded);
    data->tables.items[3].text1 = "Kürbissuppe"sv;
    data->tables.items[3].price = 5.25;
    data->tables.itemTextBuffer = {"mit Kernöl"sv, ""sv};
    data->SeekItemText(3);
    data->WriteItemText();
    return data;
  }

  // What the next start finds: the item's entry and its further lines.
  std::pair<store::ItemEntry, store::ItemText> Loaded() const {
    auto data = Store();
    EXPECT_EQ(data->LoadData(), LoadOutcome::kLoaded);
    data->SeekItemText(3);
    data->ReadItemText();
    EXPECT_FALSE(dir.Exists(std::string(store::kItemJournalFileName))) << "the load removes the journal";
    return {data->tables.items[3], data->tables.itemTextBuffer};
  }

  TempDirectory dir;
};

// The cut after the record's write, before the header's: the old item.
TEST_F(ItemChangeAcrossACut, BeforeTheHeaderTheOldItemComesBackWhole) {
  ChangedButNotSaved();
  ASSERT_TRUE(dir.Exists("tafelino.jnl"));

  const auto [entry, text] = Loaded();

  EXPECT_EQ(entry.text1.Str(), "Tomatensuppe");
  EXPECT_EQ(entry.price, 4.5);
  EXPECT_EQ(text, (store::ItemText{"mit Sahne"sv, "und Basilikum"sv}));
}

// The cut after the header's write, before the journal is gone: the new
// item.
TEST_F(ItemChangeAcrossACut, AfterTheHeaderTheNewItemStaysWhole) {
  auto data = ChangedButNotSaved();
  const std::string journal = dir.Read("tafelino.jnl");
  data->SaveTables();
  EXPECT_FALSE(dir.Exists("tafelino.jnl")) << "the header holds the change: no journal";
  dir.Write("tafelino.jnl", journal);

  const auto [entry, text] = Loaded();

  EXPECT_EQ(entry.text1.View(), "Kürbissuppe"sv);
  EXPECT_EQ(entry.price, 5.25);
  EXPECT_EQ(text, (store::ItemText{"mit Kernöl"sv, ""sv}));
}

// A deletion clears the record before the header drops the entry.
TEST_F(ItemChangeAcrossACut, ADeletionCutBeforeTheHeaderLeavesTheItemWithItsLines) {
  auto data = Store();
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  data->tables.items[3] = {};
  data->tables.itemTextBuffer = {};
  data->SeekItemText(3);
  data->WriteItemText();

  const auto [entry, text] = Loaded();

  EXPECT_EQ(entry.number, 101);
  EXPECT_EQ(text.text3.Str(), "und Basilikum");
}

// A new item's record is named by no entry until the header holds it: it
// needs no journal.
TEST_F(ItemChangeAcrossACut, ANewItemWritesNoJournal) {
  auto data = Store();
  ASSERT_EQ(data->LoadData(), LoadOutcome::kLoaded);
  data->tables.items[4] = {102, 1, "Brot"sv, 1.0, 0};
  data->tables.itemTextBuffer = {"frisch"sv, ""sv};
  data->SeekItemText(4);
  data->WriteItemText();
  EXPECT_FALSE(dir.Exists("tafelino.jnl"));
}

}  // namespace
