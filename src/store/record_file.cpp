/*
 * Transfers fixed-size records at explicit offsets: position_ times recordSize_ gives the byte
 * offset, and the descriptor's own file offset plays no part. Open and CreateEmpty supply the
 * descriptor; Read and Write then share position_, which moves on only after success, so an error
 * names the record at which the call began. Read is served from copy_ while there is one, and
 * Write brings file and copy forward together. Creating or writing sets written_, which makes
 * Close sync the file before it gives up the descriptor.
 */
#include "store/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <memory>

#include "base/file_operations.h"
#include "store/run_time_error.h"

namespace store {

namespace {

// The process umask still removes bits from this when the file is created.
constexpr mode_t kNewFileMode = 0666;
// The start's recount reads every record once, after the load has freed the
// memory it read the header file into: a chunk of this size is taken from
// pages already in place (a new page costs the start more than a read), and
// the item text file takes three reads.
constexpr std::size_t kVisitChunkBytes = 64 * 1024;

// As many of the bytes at the offset as the file holds, EINTR retried: fewer
// only at its end. Nothing when a read fails (errno tells why).
std::optional<std::size_t> ReadAt(int fd, std::span<std::uint8_t> bytes, off_t offset) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

std::unique_ptr<RecordFile> RecordFile::Open(const std::string& path, std::string name, Shape shape) {
  base::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd.Valid()) {
    if (errno == ENOENT) throw RunTimeError(RunTimeError::kFileNotFound, name, "", "file not found");
    ThrowSystemError(RunTimeError::kDiskRead, name);
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) ThrowSystemError(RunTimeError::kDiskRead, name);
  const auto size = static_cast<std::size_t>(status.st_size);
  // An empty file passes, since 0 is a multiple of any record size. With 132-byte records, 1320
  // bytes pass and 1321 throw.
  if (size % shape.recordSize != 0) {
    throw RunTimeError(RunTimeError::kDiskRead, name, "",
                       "size of " + std::to_string(size) + " bytes is not a whole number of " +
                           std::to_string(shape.recordSize) + "-byte records");
  }
  return std::make_unique<RecordFile>(std::move(fd), std::move(name), shape);
}

std::unique_ptr<RecordFile> RecordFile::CreateEmpty(const std::string& path, std::string name, Shape shape) {
  // O_EXCL makes this open fail if the name exists at all, even as a link; the second open then
  // accepts only an empty regular file.
  base::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode));
  if (!fd.Valid() && errno == EEXIST) {
    fd = base::UniqueFd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (fd.Valid() && (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != 0)) {
      // Closing the descriptor can change errno, so EEXIST is set after it and becomes the
      // reported cause.
      fd = base::UniqueFd();
      errno = EEXIST;
    }
  }
  if (!fd.Valid()) ThrowSystemError(RunTimeError::kDiskWrite, name);
  auto file = std::make_unique<RecordFile>(std::move(fd), std::move(name), shape);
  file->written_ = true;  // new: durable at its close like any written file
  return file;
}

RecordFile::RecordFile(base::UniqueFd fd, std::string name, Shape shape)
    : fd_(std::move(fd)),
      name_(std::move(name)),
      recordSize_(shape.recordSize),
      meantBytes_(shape.recordSize * static_cast<std::size_t>(shape.records)) {}

int RecordFile::RecordCount() const {
  struct stat status {};
  if (::fstat(fd_.Get(), &status) != 0) ThrowSystemError(RunTimeError::kDiskRead, name_);
  return static_cast<int>(static_cast<std::size_t>(status.st_size) / recordSize_);
}

std::string RecordFile::Where() const { return "record " + std::to_string(position_); }

void RecordFile::PastTheEnd() const {
  throw RunTimeError(RunTimeError::kDiskRead, name_, Where(), "read past the end of the file");
}

void RecordFile::Read(std::span<std::uint8_t> record) {
  assert(record.size() == recordSize_);
  const auto offset = static_cast<off_t>(position_ * static_cast<std::int64_t>(recordSize_));
  if (copy_) {
    if (static_cast<std::size_t>(offset) + record.size() > copy_->size()) PastTheEnd();
    std::copy_n(copy_->begin() + offset, record.size(), record.begin());
    ++position_;
    return;
  }
  const std::optional<std::size_t> got = ReadAt(fd_.Get(), record, offset);
  if (!got) ThrowSystemError(RunTimeError::kDiskRead, name_, Where());
  if (*got < record.size()) PastTheEnd();
  ++position_;
}

void RecordFile::VisitRecords(
    const std::function<void(int recordNumber, std::span<const std::uint8_t> record)>& visit) const {
  struct stat status {};
  if (::fstat(fd_.Get(), &status) != 0) ThrowSystemError(RunTimeError::kDiskRead, name_, "record 0");
  const std::size_t size = std::min(static_cast<std::size_t>(status.st_size), meantBytes_);
  // Rounded down to whole records so that none straddles two chunks: 65536 / 132 gives 496
  // records, or 65472 bytes. A record must fit into kVisitChunkBytes, or this would come out as 0.
  const std::size_t chunkBytes = std::min(size, kVisitChunkBytes / recordSize_ * recordSize_);
  const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(chunkBytes);
  int number = 0;
  for (std::size_t offset = 0; offset < size;) {
    const std::size_t wanted = std::min(chunkBytes, size - offset);
    const std::optional<std::size_t> got =
        ReadAt(fd_.Get(), std::span(chunk.get(), wanted), static_cast<off_t>(offset));
    if (!got) ThrowSystemError(RunTimeError::kDiskRead, name_, "record " + std::to_string(number));
    for (std::size_t at = 0; at + recordSize_ <= *got; at += recordSize_)
      visit(number++, {chunk.get() + at, recordSize_});
    // Fewer bytes than wanted mean that the file shrank after the fstat; the whole records still
    // there have been shown, and the visit ends without an error.
    if (*got < wanted) return;
    offset += *got;
  }
}

// Either failure returns before copy_ is touched, so Read keeps the source it had.
void RecordFile::ReadFromMemory() {
  struct stat status {};
  if (::fstat(fd_.Get(), &status) != 0) return;
  std::vector<std::uint8_t> copy(std::min(static_cast<std::size_t>(status.st_size), meantBytes_));
  const std::optional<std::size_t> got = ReadAt(fd_.Get(), copy, 0);
  if (!got) return;
  copy.resize(*got / recordSize_ * recordSize_);
  copy_ = std::move(copy);
}

void RecordFile::Write(std::span<const std::uint8_t> records) {
  assert(records.size() % recordSize_ == 0);
  struct stat before {};
  if (::fstat(fd_.Get(), &before) != 0) ThrowSystemError(RunTimeError::kDiskWrite, name_, Where());
  const auto offset = static_cast<off_t>(position_ * static_cast<std::int64_t>(recordSize_));
  // Set before the first byte goes out, so that Close syncs the file even when this write fails
  // partway.
  written_ = true;
  std::size_t done = 0;
  while (done < records.size()) {
    const ssize_t n = base::ActiveFileOperations().PWrite(fd_.Get(), records.data() + done, records.size() - done,
                                                          offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 sets no errno, so one is supplied for the error that FailWrite
    // throws.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) FailWrite(before.st_size);
    done += static_cast<std::size_t>(n);
  }
  if (base::ActiveFileOperations().FDataSync(fd_.Get()) != 0) FailWrite(before.st_size);
  // Reached only once the data is synced, so a failed write changes neither the copy nor the
  // position.
  if (copy_) {
    const std::size_t end = static_cast<std::size_t>(offset) + records.size();
    if (copy_->size() < end) copy_->resize(end);
    std::copy(records.begin(), records.end(), copy_->begin() + offset);
  }
  position_ += static_cast<std::int64_t>(records.size() / recordSize_);
}

// errno is saved first because fstat and ftruncate may overwrite it. Only growth is undone: a file
// of 1320 bytes that reached 1400 is cut back to 1320, while bytes already overwritten inside the
// old size stay as they are. If fstat fails, no cut is tried and the write's own error is thrown.
void RecordFile::FailWrite(off_t oldSize) {
  const int error = errno;
  struct stat now {};
  if (::fstat(fd_.Get(), &now) == 0 && now.st_size > oldSize && ::ftruncate(fd_.Get(), oldSize) != 0) {
    ThrowSystemError(RunTimeError::kDiskWrite, name_, Where());
  }
  errno = error;
  ThrowSystemError(RunTimeError::kDiskWrite, name_, Where());
}

void RecordFile::Close() {
  if (written_ && base::ActiveFileOperations().FSync(fd_.Get()) != 0) {
    // Kept across the close, which may set errno itself, so that the sync's failure is the one
    // reported.
    const int syncError = errno;
    fd_.Close();
    errno = syncError;
    ThrowSystemError(RunTimeError::kDiskWrite, name_);
  }
  if (fd_.Close() != 0) ThrowSystemError(RunTimeError::kDiskWrite, name_);
}

}  // namespace store
