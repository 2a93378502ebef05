#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/file_operations.h"
#include "harness/program_input.h"

namespace fuzz {

// The file operations of one run of the program with the faults of its
// input: the calls are counted from 1 in the order the program makes them,
// and the planned ones fail or write fewer bytes, as a full or failing disk
// makes them. A failing close still releases the descriptor, as close does.
class FaultPlan : public base::FileOperations {
 public:
  // Pre: faults by ascending call. dataDirectory is the program's.
  FaultPlan(std::vector<PlannedFault> faults, const std::filesystem::path& dataDirectory);

  // The program reads key number keyIndex (from 0): a lasting fault whose
  // keys have passed ends before it.
  void KeyRead(std::size_t keyIndex);
  int Calls() const { return calls_; }
  // Whether the data directory was synced after the last injected failure:
  // every save begun before it is complete, as the store syncs the
  // directory last. Before any failure it is true.
  bool Settled() const { return settled_; }

  ssize_t Write(int fd, const void* data, std::size_t size) override;
  ssize_t PWrite(int fd, const void* data, std::size_t size, off_t offset) override;
  int FSync(int fd) override;
  int FDataSync(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int RenameNoReplace(const char* from, const char* to) override;

 private:
  // What becomes of one call: it goes through (error 0), writes only the
  // first `taken` of its bytes, or fails with error.
  struct Verdict {
    int error = 0;
    std::optional<std::size_t> taken;
  };
  enum class Call { kWrite, kOther };

  Verdict Next(Call call, std::size_t size);
  Verdict LastingVerdict(Call call) const;
  Verdict FaultVerdict(const PlannedFault& fault, Call call, std::size_t size);
  void StartLasting(const PlannedFault& fault);
  // Sets errno to the verdict's error and returns -1.
  int Fail(const Verdict& verdict);
  bool IsDataDirectory(int fd) const;

  std::vector<PlannedFault> faults_;
  std::size_t nextFault_ = 0;
  int calls_ = 0;
  std::size_t keyIndex_ = 0;
  std::optional<FaultKind> lasting_;
  std::optional<std::size_t> lastingUntilKey_;
  bool settled_ = true;
  dev_t dataDevice_ = 0;
  ino_t dataInode_ = 0;
};

}  // namespace fuzz
