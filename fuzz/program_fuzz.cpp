// The whole program on the scripted machine with random keys and failing
// file operations. Each input starts the program on a copy of the seed
// data set (harness/seed_data_set.h) and decodes into the faults of its
// file operations and its keys (harness/program_input.h). Before each key
// the program reads, while the main menu shows and no save failure dialog,
// no operation is open: there the data files must load and agree, unless
// a failed save was given up (harness/data_check.h). When the keys run
// out, no save runs: what is on disk then is what a crash leaves, and it
// must load and agree but for the operation still open. The program may
// end normally, when the keys run out, or with its write error after the
// user chose to end without saving; anything else is a finding.
#include <stdlib.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/lifecycle.h"
#include "harness/data_check.h"
#include "harness/fault_plan.h"
#include "harness/finding.h"
#include "harness/program_input.h"
#include "harness/scratch_directory.h"
#include "harness/seed_data_set.h"
#include "host_shell/host_command_processor.h"
#include "pc/video_memory.h"
#include "store/run_time_error.h"
#include "support/data_consistency.h"
#include "support/removable_medium.h"
#include "support/scripted_machine.h"

namespace {

using fuzz::DataCheck;
using testing_support::ScriptedMachine;

constexpr pc::DosDate kToday{22, 12, 2026};

// The directories of the process: the seed data set, written once, and the
// data directory and drive A of the input that runs, made anew for each.
struct Directories {
  fuzz::ScratchDirectory root{"tafelino-program-fuzz"};
  std::filesystem::path seed = root.Path() / "seed";
  std::filesystem::path data = root.Path() / "daten";
  std::filesystem::path driveA = root.Path() / "laufwerk-a";
};

// The seed data set, written once for the process, and what a start reads
// of it.
struct Seed {
  Seed();
  Directories directories;
  testing_support::DataSnapshot snapshot;
};

Seed::Seed() {
  // The publishing box runs the export program: here one that fails at
  // once, wherever the fuzzer runs and whatever is installed.
  ::setenv("TAFELINO_EXPORT_PROGRAM", "/bin/false", 1);
  std::filesystem::create_directory(directories.seed);
  fuzz::WriteSeedDataSet(directories.seed, kToday);
  snapshot = testing_support::ReadDataSnapshot(directories.seed);
  fuzz::Expect(snapshot.disagreements.empty(), "the seed data set does not agree");
}

const Seed& TheSeed() {
  static const Seed seed;
  return seed;
}

void PrepareDirectories(const Directories& directories) {
  for (const std::filesystem::path& directory : {directories.data, directories.driveA}) {
    std::filesystem::remove_all(directory);
  }
  std::filesystem::copy(directories.seed, directories.data);
  std::filesystem::create_directory(directories.driveA);
}

// What the screen shows while the program waits for a key: the main menu's
// title, the save failure dialog over rows 9..14 from column 3, the question
// on its row 13 before the end without saving.
struct ScreenText {
  int column;
  int row;
  std::string_view text;
};
constexpr ScreenText kMainMenuTitle{4, 5, "P R O G R A M M A U S W A H L"};
constexpr ScreenText kSaveFailureTitle{7, 10, "SPEICHER-FEHLER"};
constexpr ScreenText kEndUnsavedQuestion{5, 13, "Ungesicherte"};

bool Shows(const ScriptedMachine& pc, const ScreenText& text) {
  return pc.Text(text.column, text.row, static_cast<int>(text.text.size())) == text.text;
}

bool NoOperationOpen(const ScriptedMachine& pc) { return Shows(pc, kMainMenuTitle) && !Shows(pc, kSaveFailureTitle); }

std::string WholeScreen(const ScriptedMachine& pc) {
  std::string text;
  for (int row = 1; row <= pc::VideoMemory::kRows; ++row) text += pc.Row(row) + "\n";
  return text;
}

// One input's run: the program, its faults and the checks.
class ProgramRun {
 public:
  ProgramRun(const Seed& seed, const fuzz::ProgramInput& input)
      : directories_(seed.directories),
        plan_(input.faults, directories_.data),
        check_(directories_.data, seed.snapshot),
        processor_(host_shell::OpenHostCommandProcessor({directories_.driveA, directories_.driveA / "fehlt"},
                                                        directories_.data, testing_support::NeverOnOwnDisk)) {
    pc_.UseCommandProcessor(processor_.get());
    for (std::size_t key = 0; key < input.keys.size(); ++key) {
      pc_.Then([this, key] { AtKeyWait(key); }).Keys({input.keys[key]});
    }
  }

  void Run() {
    const base::ScopedFileOperations scope(plan_);
    try {
      const app::RunResult result = app::RunProgram(pc_.machine, 0, directories_.data);
      if (result.exitCode != 0) Report("the program ended with exit code " + std::to_string(result.exitCode));
      CheckFiles(plan_.Settled() ? DataCheck::Moment::kSettled : DataCheck::Moment::kOpen, "after the end");
    } catch (const testing_support::ScriptExhausted&) {
      CheckFiles(MomentNow(), "when the keys ran out");
    } catch (const store::RunTimeError& error) {
      if (error.ErrorCode() != store::RunTimeError::kDiskWrite || !endUnsavedAsked_) {
        Report("the program ended with its run-time error: " + error.Report());
      }
      CheckFiles(DataCheck::Moment::kOpen, "after the end without saving");
    } catch (const std::exception& error) {
      Report(std::string("the program ended with an exception: ") + error.what());
    }
  }

 private:
  DataCheck::Moment MomentNow() const {
    return NoOperationOpen(pc_) && plan_.Settled() ? DataCheck::Moment::kSettled : DataCheck::Moment::kOpen;
  }

  void AtKeyWait(std::size_t key) {
    plan_.KeyRead(key);
    keysRead_ = key;
    endUnsavedAsked_ = Shows(pc_, kEndUnsavedQuestion);
    // Files the program has not touched since the last check are as then.
    if (!NoOperationOpen(pc_) || plan_.Calls() == callsChecked_) return;
    callsChecked_ = plan_.Calls();
    CheckFiles(MomentNow(), "in the main menu");
  }

  void CheckFiles(DataCheck::Moment moment, const std::string& when) {
    const std::vector<testing_support::Disagreement> unexplained = check_.Unexplained(moment);
    if (unexplained.empty()) return;
    std::ostringstream report;
    report << "the data files disagree " << when
           << (moment == DataCheck::Moment::kSettled ? " (settled)" : " (an operation open)") << ":" << unexplained;
    Report(report.str());
  }

  [[noreturn]] void Report(const std::string& what) const {
    fuzz::ReportFinding(what + "\nafter " + std::to_string(keysRead_) + " keys and " + std::to_string(plan_.Calls()) +
                        " file operations; the screen:\n" + WholeScreen(pc_));
  }

  const Directories& directories_;
  fuzz::FaultPlan plan_;
  DataCheck check_;
  std::unique_ptr<pc::CommandProcessor> processor_;
  ScriptedMachine pc_{kToday};
  std::size_t keysRead_ = 0;
  int callsChecked_ = 0;
  bool endUnsavedAsked_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const Seed& seed = TheSeed();
  PrepareDirectories(seed.directories);
  ProgramRun run(seed, fuzz::DecodeProgramInput({bytes, size}));
  run.Run();
  return 0;
}
