// LoadData on arbitrary data files. The input's first byte tells which of
// the five files exist (bit 0 the header file, then settings, printer, item
// text and card content file); the rest holds their bytes in that order,
// separated by kSeparator. Whatever the files hold, loading either succeeds
// or throws RunTimeError, and never writes a file outside the first run; a
// successful load keeps itemCount equal to the occupied slots, and what it
// saves loads back to the same tables.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "harness/finding.h"
#include "harness/scratch_directory.h"
#include "store/data_file_names.h"
#include "store/data_store.h"
#include "store/number_text.h"
#include "store/run_time_error.h"
#include "store/tables.h"

namespace {

constexpr std::string_view kSeparator = "@@FILE@@";
constexpr std::array<std::string_view, 5> kFileNames = {store::kHeaderFileName, store::kSettingsFileName,
                                                        store::kPrinterFileName, store::kItemTextFileName,
                                                        store::kCardContentFileName};
constexpr pc::DosDate kToday{22, 12, 2026};

using Files = std::map<std::string, std::string>;

// One directory on a RAM disk for the whole run.
const std::filesystem::path& Directory() {
  static const fuzz::ScratchDirectory directory("tafelino-fuzz");
  return directory.Path();
}

Files Split(std::string_view input) {
  const unsigned present = static_cast<unsigned char>(input.front());
  input.remove_prefix(1);
  Files files;
  for (std::size_t i = 0; i < kFileNames.size(); ++i) {
    const std::size_t end = input.find(kSeparator);
    if ((present >> i) & 1) files[std::string(kFileNames[i])] = std::string(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + kSeparator.size());
  }
  return files;
}

Files ReadDirectory() {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

void WriteDirectory(const Files& files) {
  for (const auto& entry : std::filesystem::directory_iterator(Directory())) std::filesystem::remove_all(entry);
  for (const auto& [name, bytes] : files) {
    std::ofstream out(Directory() / name, std::ios::binary);
    out << bytes;
    fuzz::Expect(static_cast<bool>(out), "cannot write an input file");
  }
}

int OccupiedSlots(const store::Tables& tables) {
  int occupied = 0;
  for (const store::ItemEntry& item : tables.items) occupied += item.number != 0;
  return occupied;
}

// Reads a record where it exists and writes it back unchanged.
template <typename Seek, typename Read, typename Write>
void TouchRecord(int recordNumber, Seek seek, Read read, Write write) {
  try {
    seek(recordNumber);
    read();
    seek(recordNumber);
    write();
  } catch (const store::RunTimeError& error) {
    fuzz::Expect(error.ErrorCode() == store::RunTimeError::kDiskRead, "a record access failed other than by reading");
  }
}

void ExerciseRecords(store::DataStore& data) {
  int firstOccupied = 0;
  for (int slot = 1; slot <= store::kItemSlots && firstOccupied == 0; ++slot) {
    if (data.tables.items[slot].number != 0) firstOccupied = slot;
  }
  for (const int slot : {0, 1, 2, firstOccupied, store::kItemSlots}) {
    TouchRecord(
        slot, [&](int n) { data.SeekItemText(n); }, [&] { data.ReadItemText(); }, [&] { data.WriteItemText(); });
  }
  for (const int card : {0, 1, 50, store::kCardCount - 1}) {
    TouchRecord(
        card, [&](int n) { data.SeekCardContent(n); }, [&] { data.ReadCardContent(); },
        [&] { data.WriteCardContent(); });
  }
}

// The tables as a save and load give them back: prices at the precision
// of the header file, the record buffers not part of it.
store::Tables AsStored(store::Tables tables) {
  for (store::ItemEntry& item : tables.items) {
    fuzz::Expect(store::ParseDecimal(store::FormatPrice(item.price), item.price), "a written price does not read");
  }
  tables.itemTextBuffer = {};
  tables.cardContentBuffer = {};
  return tables;
}

std::optional<store::LoadOutcome> Load(store::DataStore& data) {
  store::SetDefaults(data.tables, kToday);
  try {
    return data.LoadData();
  } catch (const store::RunTimeError&) {
    fuzz::Expect(!data.IsOpen(), "a failed load left the record files open");
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const Files input = Split(std::string_view(reinterpret_cast<const char*>(bytes), size));
  WriteDirectory(input);

  store::DataStore data(Directory());
  const std::optional<store::LoadOutcome> outcome = Load(data);
  if (outcome != store::LoadOutcome::kFirstRun) fuzz::Expect(ReadDirectory() == input, "a load changed the files");
  if (!outcome || outcome == store::LoadOutcome::kWrongVersion || outcome == store::LoadOutcome::kHeaderMissing) {
    fuzz::Expect(!data.IsOpen(), "a refused load left the record files open");
    return 0;
  }
  fuzz::Expect(data.IsOpen(), "a load left the record files closed");
  fuzz::Expect(OccupiedSlots(data.tables) == data.tables.itemCount, "itemCount differs from the occupied slots");

  ExerciseRecords(data);
  data.SaveData();
  fuzz::Expect(ReadDirectory().size() == kFileNames.size(), "a save left other files than the five");

  store::DataStore reloaded(Directory());
  fuzz::Expect(Load(reloaded) == store::LoadOutcome::kLoaded, "the saved files do not load");
  fuzz::Expect(AsStored(reloaded.tables) == AsStored(data.tables), "the saved files load other tables");
  reloaded.SaveData();
  return 0;
}
