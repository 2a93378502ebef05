/*
 * Sends each overridden file operation through Next, which counts it and decides whether the base
 * class runs it in full, runs it with fewer bytes, or it fails with an errno. A lasting fault is
 * asked first, then the fault planned for that call number. KeyRead is the clock by which lasting
 * faults end. An injected error clears settled_, a shortened write does not, and a successful sync
 * of the data directory sets it again.
 */
#include "harness/fault_plan.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <utility>

namespace fuzz {

namespace {

// The errno of each kind, in the order of FaultKind.
constexpr std::array<int, kFaultKinds> kErrorOfKind = {ENOSPC, EIO, EFBIG, EDQUOT, ENOSPC, ENOSPC, EIO};

int ErrorOf(FaultKind kind) { return kErrorOfKind[static_cast<std::size_t>(kind)]; }

constexpr std::size_t kShareDenominator = 256;

// At least one byte and at least one fewer than asked. Pre: size > 1.
std::size_t BytesTaken(std::size_t size, std::uint8_t parameter) {
  // The parameter is at most 255, so the share stays below the whole: of 100 bytes, 128 gives 50,
  // 255 gives 99, and 0 gives 0, raised to 1.
  const std::size_t taken = size * parameter / kShareDenominator;
  return taken == 0 ? 1 : taken;
}

}  // namespace

FaultPlan::FaultPlan(std::vector<PlannedFault> faults, const std::filesystem::path& dataDirectory)
    : faults_(std::move(faults)) {
  struct stat status {};
  // The directory must exist by now: FSync later recognises it by device and inode, which stay 0
  // if stat fails.
  if (::stat(dataDirectory.c_str(), &status) == 0) {
    dataDevice_ = status.st_dev;
    dataInode_ = status.st_ino;
  }
}

void FaultPlan::KeyRead(std::size_t keyIndex) {
  keyIndex_ = keyIndex;
  if (lastingUntilKey_ && keyIndex_ >= *lastingUntilKey_) {
    lasting_.reset();
    lastingUntilKey_.reset();
  }
}

FaultPlan::Verdict FaultPlan::Next(Call call, std::size_t size) {
  ++calls_;
  Verdict verdict = LastingVerdict(call);
  // A fault planned for a call that a lasting fault already fails is used up without effect, so it
  // starts no lasting fault of its own.
  while (nextFault_ < faults_.size() && faults_[nextFault_].call <= calls_) {
    const PlannedFault& fault = faults_[nextFault_++];
    if (fault.call == calls_ && verdict.error == 0) verdict = FaultVerdict(fault, call, size);
  }
  if (verdict.error != 0) settled_ = false;
  return verdict;
}

FaultPlan::Verdict FaultPlan::LastingVerdict(Call call) const {
  if (lasting_ == FaultKind::kDiskFailing) return {EIO, {}};
  if (lasting_ == FaultKind::kDiskFull && call == Call::kWrite) return {ENOSPC, {}};
  return {};
}

FaultPlan::Verdict FaultPlan::FaultVerdict(const PlannedFault& fault, Call call, std::size_t size) {
  const bool divisible = call == Call::kWrite && size > 1;
  switch (fault.kind) {
    case FaultKind::kShortWrite:
      // A write of 0 or 1 byte cannot be shortened and fails below instead, as do calls that write
      // nothing.
      if (divisible) return {0, BytesTaken(size, fault.parameter)};
      break;
    case FaultKind::kDiskFull:
      // The disk takes what still fits.
      StartLasting(fault);
      if (divisible) return {0, size / 2};
      // The lasting fault has just begun, so a one-byte write fails with ENOSPC while a sync,
      // close or rename still goes through.
      return LastingVerdict(call);
    case FaultKind::kDiskFailing:
      StartLasting(fault);
      break;
    default:
      break;
  }
  return {ErrorOf(fault.kind), {}};
}

void FaultPlan::StartLasting(const PlannedFault& fault) {
  lasting_ = fault.kind;
  lastingUntilKey_.reset();
  // Begun at key 5 with parameter 2, the fault lasts until key 7: KeyRead(6) keeps it and
  // KeyRead(7) ends it. Parameter 0 leaves no end.
  if (fault.parameter != 0) lastingUntilKey_ = keyIndex_ + fault.parameter;
}

int FaultPlan::Fail(const Verdict& verdict) {
  errno = verdict.error;
  return -1;
}

bool FaultPlan::IsDataDirectory(int fd) const {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) && status.st_dev == dataDevice_ &&
         status.st_ino == dataInode_;
}

ssize_t FaultPlan::Write(int fd, const void* data, std::size_t size) {
  const Verdict verdict = Next(Call::kWrite, size);
  if (verdict.error != 0) return Fail(verdict);
  return FileOperations::Write(fd, data, verdict.taken.value_or(size));
}

ssize_t FaultPlan::PWrite(int fd, const void* data, std::size_t size, off_t offset) {
  const Verdict verdict = Next(Call::kWrite, size);
  if (verdict.error != 0) return Fail(verdict);
  return FileOperations::PWrite(fd, data, verdict.taken.value_or(size), offset);
}

int FaultPlan::FSync(int fd) {
  const Verdict verdict = Next(Call::kOther, 0);
  if (verdict.error != 0) return Fail(verdict);
  const int result = FileOperations::FSync(fd);
  if (result == 0 && IsDataDirectory(fd)) settled_ = true;
  return result;
}

int FaultPlan::FDataSync(int fd) {
  const Verdict verdict = Next(Call::kOther, 0);
  return verdict.error != 0 ? Fail(verdict) : FileOperations::FDataSync(fd);
}

int FaultPlan::Close(int fd) {
  const Verdict verdict = Next(Call::kOther, 0);
  if (verdict.error == 0) return FileOperations::Close(fd);
  // The real close comes before Fail, so that it cannot overwrite the injected errno.
  FileOperations::Close(fd);
  return Fail(verdict);
}

int FaultPlan::Rename(const char* from, const char* to) {
  const Verdict verdict = Next(Call::kOther, 0);
  return verdict.error != 0 ? Fail(verdict) : FileOperations::Rename(from, to);
}

int FaultPlan::RenameNoReplace(const char* from, const char* to) {
  const Verdict verdict = Next(Call::kOther, 0);
  return verdict.error != 0 ? Fail(verdict) : FileOperations::RenameNoReplace(from, to);
}

}  // namespace fuzz
