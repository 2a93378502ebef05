// The real program killed with SIGKILL at random moments of a run of typical
// work: items entered, changed and deleted, items put on and taken off menu
// cards and the daily card, card properties, settings, printer codes and
// group names changed, backups made. Some kills land while the program starts, some right
// after a step is back in the main menu, some in the middle of a save (when
// the atomic writer's first temporary appears). After each kill the data
// directory must load, its record files must hold whole records, its counts
// and accounts must agree with the card records, and it must hold every
// operation finished before the kill; only the operation open at the kill
// may be missing or half done.
//
// TAFELINO_CRASH_RUNS sets the number of kills (default 12),
// TAFELINO_CRASH_SEED the seed of the work and of the kill moments; the seed
// is printed, so that a failure can be replayed (where in a step a timed
// kill lands still depends on the machine's speed). Each run goes on with
// the data the kill before left, so that the data grow over the runs and
// every start loads data a kill left. After a fault, or after a kill whose
// open operation left counts that disagree, the next run starts in a fresh
// directory: on such data every later check would fail again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/crash_work.h"
#include "e2e/program_screens.h"
#include "e2e/pty_terminal.h"
#include "support/data_consistency.h"
#include "support/removable_medium.h"
#include "support/temp_directory.h"

namespace e2e {
namespace {

using testing_support::DataSnapshot;
using testing_support::ReadDataSnapshot;
using testing_support::TempDirectory;

constexpr int kDefaultKills = 12;
// A kill at a random moment comes within this time after the start; a step
// takes 5 to 100 ms, so that a run ends in any step of dozens.
constexpr int kLongestKillDelayMicroseconds = 2'500'000;
// Of 100 runs, this many are killed while the program starts and loads,
// this many right after a step has ended, this many early in a step, where
// its keys are worked on and its data saved, and this many in the middle of
// a save; the rest at any moment.
constexpr int kPercentKilledInTheStart = 10;
constexpr int kPercentKilledAfterAStep = 15;
constexpr int kPercentKilledEarlyInAStep = 25;
constexpr int kPercentKilledInASave = 15;
constexpr int kMostStepsBeforeAPlannedKill = 30;
// A step on a card takes some 5 ms with its save of about 1 ms at the end;
// one in the master data some 60 ms, most of it for leaving with ESC.
constexpr int kLongestDelayInAStepMicroseconds = 8'000;
constexpr int kFirstStartKills = 10;

int Uniform(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

int KillsWanted() {
  const char* text = std::getenv("TAFELINO_CRASH_RUNS");
  return text != nullptr ? std::atoi(text) : kDefaultKills;
}

std::uint32_t SeedOfTheRuns() {
  if (const char* text = std::getenv("TAFELINO_CRASH_SEED")) return static_cast<std::uint32_t>(std::stoul(text));
  return std::random_device{}();
}

// The names the atomic writer gives its temporaries: ".NAME.XXXXXX"; not
// the lock's file, which a killed run leaves and the next takes over.
std::vector<std::string> TemporariesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") && name != ".tafelino.lock") names.push_back(name);
  }
  return names;
}

// Where a run's kill lands: at its moment, or right after the given number
// of steps has ended (the main menu is back, so the step's save must be
// complete).
struct KillPlan {
  KillMoment moment;
  std::optional<int> afterSteps;
};

KillPlan PlanKill(std::mt19937& random, std::chrono::microseconds startDuration,
                  const std::filesystem::path& directory) {
  using std::chrono::microseconds;
  const int kind = Uniform(random, 1, 100);
  const int step = Uniform(random, 1, kMostStepsBeforeAPlannedKill);
  int limit = kPercentKilledInTheStart;
  if (kind <= limit) {
    return {KillMoment::AfterTheStart(microseconds(Uniform(random, 0, static_cast<int>(startDuration.count())))), {}};
  }
  if (kind <= (limit += kPercentKilledAfterAStep)) return {KillMoment::Never(), step};
  if (kind <= (limit += kPercentKilledEarlyInAStep)) {
    return {KillMoment::IntoStep(step, microseconds(Uniform(random, 0, kLongestDelayInAStepMicroseconds))), {}};
  }
  if (kind <= (limit += kPercentKilledInASave)) return {KillMoment::AtATemporary(step, directory), {}};
  return {KillMoment::AfterTheStart(microseconds(Uniform(random, 0, kLongestKillDelayMicroseconds))), {}};
}

std::string Describe(const KillPlan& plan) {
  const std::string step = plan.moment.fromStep ? std::to_string(*plan.moment.fromStep) : "";
  if (plan.afterSteps) return "right after step " + std::to_string(*plan.afterSteps);
  if (plan.moment.onTemporaryIn) return "at the first temporary from step " + step;
  const std::string delay = std::to_string(plan.moment.delay.count()) + " µs";
  return plan.moment.fromStep ? delay + " into step " + step : delay + " after the start";
}

// What one run found: the faults, and whether the data it left can be
// worked on further. Data whose counts the open operation left disagreeing
// would fail every later check, so the next run starts afresh after them.
struct RunFindings {
  std::vector<std::string> faults;
  bool dataUsable = true;
};

// The tallies printed at the end.
struct Tally {
  int kills = 0;
  std::map<std::string, int> killsInStep;
  int failedKills = 0;
  int killsLeavingExplainedDisagreements = 0;
  int killsLeavingTemporaries = 0;
  std::map<std::string, int> temporariesByFile;
};

class CrashTest : public ::testing::Test {
 protected:
  PtyOptions Options() const { return OptionsIn(data->Path()); }
  PtyOptions OptionsIn(const std::filesystem::path& directory) const {
    PtyOptions options;
    options.workingDirectory = directory;
    options.environment = {{"TAFELINO_PRINTER", (spool.Path() / "drucker.prn").string()},
                           {"TAFELINO_DRIVE_A", driveA.Path().string()}};
    return options;
  }

  void StartFresh() {
    data.reset();
    data.emplace();
    model = ModelOfSnapshot(ReadDataSnapshot(data->Path()));
  }

  // How long a start takes up to the main menu, measured on a fresh
  // directory (a first run) that it leaves as it was.
  std::chrono::microseconds StartDuration() {
    const TempDirectory scratch;
    const auto started = std::chrono::steady_clock::now();
    Driver driver(TAFELINO_BINARY, OptionsIn(scratch.Path()), KillMoment::Never());
    StartStep().run(driver);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  }

  // One start of the program, steps until the kill, and the checks of what
  // the kill left. Returns the faults found.
  RunFindings RunUntilKilled(int kill, const KillPlan& plan, std::mt19937& random, Tally& tally);

  // The checks after a kill while `open` was the step in progress and
  // `model` holds every step finished before it.
  void CheckAfterKill(const Touched& open, RunFindings& findings);

  TempDirectory spool;
  // A backup goes only to a file system other than the data's.
  testing_support::RemovableMedium driveA{16 * 1024 * 1024};
  std::optional<TempDirectory> data;
  WorkModel model;
};

RunFindings CrashTest::RunUntilKilled(int kill, const KillPlan& plan, std::mt19937& random, Tally& tally) {
  RunFindings findings;
  const std::vector<std::string> temporariesBefore = TemporariesIn(data->Path());
  Driver driver(TAFELINO_BINARY, Options(), plan.moment);
  std::vector<Step> begun = {StartStep()};
  std::string finished;
  try {
    begun.back().run(driver);
    for (int ended = 0; plan.afterSteps != ended; ++ended) {
      begun.push_back(NextStep(model, random, driveA.Mounted()));
      driver.BeginStep(static_cast<int>(begun.size()) - 1);
      begun.back().run(driver);
      begun.back().apply(model);
      finished += ", " + begun.back().name;
    }
    begun.push_back({"right after " + begun.back().name, {}, nullptr, nullptr});
    driver.BeginStep(static_cast<int>(begun.size()) - 1);
  } catch (const KillLanded&) {
  } catch (const Stuck& stuck) {
    findings.faults.push_back("step " + begun.back().name + ": no \"" + stuck.awaited +
                              "\" on the screen; it shows:\n" + stuck.screen);
  }
  const std::optional<ExitStatus> status = driver.KillAndWait();
  const Step& step = begun[static_cast<std::size_t>(driver.KilledInStep().value_or(0))];
  if (!status || status->signal != SIGKILL) {
    findings.faults.push_back("step " + step.name + ": the program ended before the kill (exit code " +
                              (status && status->code ? std::to_string(*status->code) : "none") + ")");
  }
  ++tally.killsInStep[step.name];
  std::vector<std::string> temporaries = TemporariesIn(data->Path());
  std::erase_if(temporaries, [&](const std::string& name) { return std::ranges::count(temporariesBefore, name) != 0; });
  if (!temporaries.empty()) ++tally.killsLeavingTemporaries;
  for (const std::string& name : temporaries) ++tally.temporariesByFile[name.substr(0, name.rfind('.'))];
  std::cout << "kill " << kill << " (" << Describe(plan) << ") in step " << step.name
            << (temporaries.empty() ? "" : ", new temporaries left: " + std::to_string(temporaries.size()))
            << (finished.empty() ? "" : "; finished before: " + finished.substr(2)) << "\n";
  if (findings.faults.empty()) CheckAfterKill(step.touched, findings);
  findings.dataUsable = findings.dataUsable && findings.faults.empty();
  return findings;
}

void CrashTest::CheckAfterKill(const Touched& open, RunFindings& findings) {
  std::vector<std::string>& faults = findings.faults;
  const DataSnapshot snapshot = ReadDataSnapshot(data->Path());
  const std::vector<testing_support::Disagreement> unexplained =
      testing_support::Unexplained(snapshot.disagreements, open.cards, SlotsOfItems(*snapshot.tables, open.usage));
  if (!unexplained.empty()) {
    std::ostringstream text;
    text << "the files disagree:" << unexplained;
    faults.push_back(text.str());
  }
  const bool loaded = snapshot.outcome == store::LoadOutcome::kLoaded || !snapshot.headerPresent;
  if (loaded && unexplained.empty()) {
    for (const std::string& difference : Differences(model, ModelOfSnapshot(snapshot), open)) {
      faults.push_back("a finished operation is not in the data: " + difference);
    }
  }
  findings.dataUsable = snapshot.disagreements.empty();
  if (unexplained.empty() && !findings.dataUsable) {
    std::cout << "  the open step left disagreeing files:" << snapshot.disagreements << "\n";
  }
  // What the open step did or did not do is now the state to go on from.
  if (faults.empty() && findings.dataUsable) model = ModelOfSnapshot(snapshot);
}

TEST_F(CrashTest, EveryKillLeavesDataThatLoadAndHoldEveryFinishedOperation) {
  const std::uint32_t seed = SeedOfTheRuns();
  const int kills = KillsWanted();
  std::cout << "TAFELINO_CRASH_SEED=" << seed << " TAFELINO_CRASH_RUNS=" << kills << "\n";
  if (!driveA.Mounted()) std::cout << "no backups: drive A needs the right to mount a file system of its own\n";
  std::mt19937 random(seed);
  Tally tally;
  const auto started = std::chrono::steady_clock::now();
  const std::chrono::microseconds startDuration = StartDuration();
  StartFresh();
  for (int kill = 1; kill <= kills; ++kill) {
    const RunFindings findings = RunUntilKilled(kill, PlanKill(random, startDuration, data->Path()), random, tally);
    ++tally.kills;
    if (!findings.faults.empty()) ++tally.failedKills;
    if (findings.faults.empty() && !findings.dataUsable) ++tally.killsLeavingExplainedDisagreements;
    for (const std::string& fault : findings.faults) {
      ADD_FAILURE() << "kill " << kill << " of TAFELINO_CRASH_SEED=" << seed << ": " << fault;
    }
    if (!findings.dataUsable) StartFresh();
  }

  // The data of the last kill load in the real program, which removes the
  // temporaries the kills left, ends normally and adds none of its own.
  {
    Driver last(TAFELINO_BINARY, Options(), KillMoment::Never());
    try {
      StartStep().run(last);
      EndNormally(last);
    } catch (const Stuck& stuck) {
      ADD_FAILURE() << "the start after the last kill: no \"" << stuck.awaited << "\"; the screen:\n" << stuck.screen;
    }
  }
  EXPECT_TRUE(ReadDataSnapshot(data->Path()).disagreements.empty()) << ReadDataSnapshot(data->Path()).disagreements;
  EXPECT_TRUE(TemporariesIn(data->Path()).empty()) << TemporariesIn(data->Path()).front();

  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << tally.kills << " kills in " << seconds << " s, " << tally.failedKills << " with faults, "
            << tally.killsLeavingExplainedDisagreements << " with disagreements of the open step only, "
            << tally.killsLeavingTemporaries << " left temporaries\n";
  for (const auto& [name, count] : tally.killsInStep) std::cout << "  killed in " << name << ": " << count << "\n";
  for (const auto& [name, count] : tally.temporariesByFile)
    std::cout << "  temporaries " << name << ": " << count << "\n";
}

// Kills while the first start creates the data files: the files left must
// agree, and the next start must load them (or find no data and make a
// first run again) and show the main menu.
TEST_F(CrashTest, AKillDuringTheFirstStartLeavesADirectoryThatStartsAgain) {
  const std::uint32_t seed = SeedOfTheRuns();
  std::mt19937 random(seed);
  const std::chrono::microseconds startDuration = StartDuration();
  std::cout << "TAFELINO_CRASH_SEED=" << seed << ", a start takes " << startDuration.count() << " µs\n";
  for (int kill = 1; kill <= kFirstStartKills; ++kill) {
    StartFresh();
    const std::chrono::microseconds delay(Uniform(random, 0, static_cast<int>(startDuration.count())));
    SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay.count()) +
                 " µs, TAFELINO_CRASH_SEED=" + std::to_string(seed));
    {
      Driver first(TAFELINO_BINARY, Options(), KillMoment::AfterTheStart(delay));
      try {
        StartStep().run(first);
      } catch (const KillLanded&) {
      }
      first.KillAndWait();
    }
    std::string left;
    for (const std::string& name : data->FileNames()) left += " " + name;
    std::cout << "kill " << kill << " after " << delay.count() << " µs left:" << (left.empty() ? " nothing" : left)
              << "\n";
    const DataSnapshot killed = ReadDataSnapshot(data->Path());
    EXPECT_TRUE(killed.disagreements.empty()) << killed.disagreements;
    Driver again(TAFELINO_BINARY, Options(), KillMoment::Never());
    try {
      StartStep().run(again);
    } catch (const Stuck& stuck) {
      ADD_FAILURE() << "no \"" << stuck.awaited << "\"; the screen:\n" << stuck.screen;
    }
  }
}

}  // namespace
}  // namespace e2e
