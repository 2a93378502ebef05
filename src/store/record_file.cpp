#include "store/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>

#include "platform/file_operations.h"
#include "store/run_time_error.h"

namespace store {

namespace {

constexpr mode_t kNewFileMode = 0666;

}  // namespace

std::unique_ptr<RecordFile> RecordFile::Open(const std::filesystem::path& path, std::string name,
                                             std::size_t recordSize) {
  platform::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd.Valid()) {
    if (errno == ENOENT) throw RunTimeError(RunTimeError::kFileNotFound, name, "", "file not found");
    ThrowSystemError(RunTimeError::kDiskRead, name);
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) ThrowSystemError(RunTimeError::kDiskRead, name);
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size % recordSize != 0) {
    throw RunTimeError(RunTimeError::kDiskRead, name, "",
                       "size of " + std::to_string(size) + " bytes is not a whole number of " +
                           std::to_string(recordSize) + "-byte records");
  }
  return std::make_unique<RecordFile>(std::move(fd), std::move(name), recordSize);
}

std::unique_ptr<RecordFile> RecordFile::Create(const std::filesystem::path& path, std::string name,
                                               std::size_t recordSize) {
  platform::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode));
  if (!fd.Valid()) ThrowSystemError(RunTimeError::kDiskWrite, name);
  return std::make_unique<RecordFile>(std::move(fd), std::move(name), recordSize);
}

RecordFile::RecordFile(platform::UniqueFd fd, std::string name, std::size_t recordSize)
    : fd_(std::move(fd)), name_(std::move(name)), recordSize_(recordSize) {}

std::string RecordFile::Where() const { return "record " + std::to_string(position_); }

void RecordFile::Read(std::span<std::uint8_t> record) {
  assert(record.size() == recordSize_);
  const auto offset = static_cast<off_t>(position_ * static_cast<std::int64_t>(recordSize_));
  std::size_t got = 0;
  while (got < record.size()) {
    const ssize_t n = ::pread(fd_.Get(), record.data() + got, record.size() - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowSystemError(RunTimeError::kDiskRead, name_, Where());
    if (n == 0) throw RunTimeError(RunTimeError::kDiskRead, name_, Where(), "read past the end of the file");
    got += static_cast<std::size_t>(n);
  }
  ++position_;
}

std::vector<std::uint8_t> RecordFile::ReadAll() const {
  struct stat status {};
  if (::fstat(fd_.Get(), &status) != 0) ThrowSystemError(RunTimeError::kDiskRead, name_);
  std::vector<std::uint8_t> records(static_cast<std::size_t>(status.st_size) / recordSize_ * recordSize_);
  std::size_t got = 0;
  while (got < records.size()) {
    const ssize_t n = ::pread(fd_.Get(), records.data() + got, records.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowSystemError(RunTimeError::kDiskRead, name_);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  records.resize(got / recordSize_ * recordSize_);
  return records;
}

void RecordFile::Write(std::span<const std::uint8_t> records) {
  assert(records.size() % recordSize_ == 0);
  const auto offset = static_cast<off_t>(position_ * static_cast<std::int64_t>(recordSize_));
  std::size_t done = 0;
  while (done < records.size()) {
    const ssize_t n = platform::ActiveFileOperations().PWrite(fd_.Get(), records.data() + done, records.size() - done,
                                                              offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) ThrowSystemError(RunTimeError::kDiskWrite, name_, Where());
    done += static_cast<std::size_t>(n);
  }
  if (platform::ActiveFileOperations().FDataSync(fd_.Get()) != 0)
    ThrowSystemError(RunTimeError::kDiskWrite, name_, Where());
  position_ += static_cast<std::int64_t>(records.size() / recordSize_);
}

void RecordFile::Close() {
  if (platform::ActiveFileOperations().FSync(fd_.Get()) != 0) {
    const int syncError = errno;
    fd_.Close();
    errno = syncError;
    ThrowSystemError(RunTimeError::kDiskWrite, name_);
  }
  if (fd_.Close() != 0) ThrowSystemError(RunTimeError::kDiskWrite, name_);
}

}  // namespace store
