#pragma once

#include <stdexcept>
#include <string>

namespace store {

// A failed file operation. It ends the program: the report names the file,
// the line or record, and the cause; the exit code is the DOS run-time error
// number (2 file not found, 100 disk read error, 101 disk write error,
// 103 file not open, 106 invalid numeric format, 201 range check error),
// never 0 or 1.
class RunTimeError : public std::runtime_error {
 public:
  enum Code : int {
    kFileNotFound = 2,
    kDiskRead = 100,
    kDiskWrite = 101,
    kFileNotOpen = 103,
    kInvalidNumber = 106,
    kRangeCheck = 201,
  };

  // where: "line 7", "record 12", or empty when the whole file is meant;
  // systemError: the errno of a failed system call, 0 for none.
  RunTimeError(Code code, std::string file, std::string where, std::string cause, int systemError = 0);

  Code ErrorCode() const { return code_; }
  const std::string& File() const { return file_; }
  const std::string& Where() const { return where_; }
  const std::string& Cause() const { return cause_; }
  int SystemError() const { return systemError_; }
  // The report the user reads after the program has ended.
  std::string Report() const;

 private:
  Code code_;
  std::string file_;
  std::string where_;
  std::string cause_;
  int systemError_;
};

// Throws the run-time error of a failed system call, errno's text as cause.
[[noreturn]] void ThrowSystemError(RunTimeError::Code code, std::string file, std::string where = {});

}  // namespace store
