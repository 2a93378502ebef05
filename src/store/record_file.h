#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/unique_fd.h"

namespace store {

// A file of fixed-size records, open for reading and writing, positioned by
// record number as DOS positions a typed file: a read or write takes place at
// the current record and moves past it. Every failure throws RunTimeError
// naming the file and the record.
class RecordFile {
 public:
  // The size of a file's records and how many of them it can mean: the
  // records from 0 up to the last one a slot or card can name. Records
  // beyond them are never read, so that a file grown large by damage costs
  // the program no memory.
  struct Shape {
    std::size_t recordSize;
    int records;
  };

  // An existing file: 2 when it is missing, 100 when its size is not a whole
  // number of records.
  static std::unique_ptr<RecordFile> Open(const std::string& path, std::string name, Shape shape);
  // A new empty file, made only where none exists and never through a
  // link, so that a first run cannot empty a file that holds data; an empty
  // file that a killed first run left is taken as it is.
  static std::unique_ptr<RecordFile> CreateEmpty(const std::string& path, std::string name, Shape shape);

  RecordFile(base::UniqueFd fd, std::string name, Shape shape);

  void Seek(int recordNumber) { position_ = recordNumber; }
  // The number of whole records the file holds.
  int RecordCount() const;
  // One record; reading past the end of the file is 100.
  void Read(std::span<std::uint8_t> record);
  // Shows each whole record the file holds now with its number, from the
  // first up to the last it can mean, read a chunk of records at a time: for work that looks at every
  // record once. Throws as Read does when a read fails; the position stays.
  void VisitRecords(const std::function<void(int recordNumber, std::span<const std::uint8_t> record)>& visit) const;
  // From now on Read takes the records from a copy of the records the file
  // can mean, made by one read now, with the same results and errors; Write goes to the file and
  // to the copy. A file that cannot be read whole stays read from disk.
  void ReadFromMemory();
  void ReadFromDisk() { copy_.reset(); }
  // Whole records at their offset, durable when it returns (fdatasync); a
  // write beyond the end makes the file grow. A write that fails takes back
  // what it added beyond the old end, so that a disk filling up in the
  // middle of a record leaves whole records in the file.
  void Write(std::span<const std::uint8_t> records);
  // Makes the file durable (fsync) if it was created or written since it
  // was opened, and closes it, which happens also when either fails. Each
  // write was made durable already; the fsync adds the file's times and
  // what a write that failed may have left.
  void Close();

 private:
  std::string Where() const;
  // Cuts the file back to oldSize when the failed write made it longer,
  // then throws the write's failure (errno), or the cut's when it fails.
  [[noreturn]] void FailWrite(off_t oldSize);
  [[noreturn]] void PastTheEnd() const;

  base::UniqueFd fd_;
  std::string name_;
  std::size_t recordSize_;
  std::size_t meantBytes_;  // of the records the file can mean
  std::int64_t position_ = 0;
  std::optional<std::vector<std::uint8_t>> copy_;
  bool written_ = false;
};

}  // namespace store
