#pragma once
// Outcome of a file operation: success, or an error code with a message naming the path.

#include <string>
#include <utility>

namespace drav::files {

enum class FileError {
  kNone,
  kNotFound,       // file or folder missing, or a pattern that matched nothing
  kAlreadyExists,  // a folder to create exists already
  kAccessDenied,   // read-only (the Windows attribute is the owner's write bit here), or refused by the OS
  kLineTooLong,    // a line longer than the reader's cap
  kIoError,        // read, write, flush or rename failed
  kInvalidPath,    // a drive path with no configured mapping, an empty path, or one with a ".." component
  kTooLarge,       // a file larger than the readers' cap
};

class [[nodiscard]] FileStatus {
 public:
  FileStatus() = default;
  FileStatus(FileError code, std::string message) : code_(code), message_(std::move(message)) {}

  static FileStatus Success() { return {}; }
  bool Ok() const { return code_ == FileError::kNone; }
  explicit operator bool() const { return Ok(); }
  FileError Code() const { return code_; }
  const std::string& Message() const { return message_; }

 private:
  FileError code_ = FileError::kNone;
  std::string message_;
};

// A value or the failure that prevented it.
template <class T>
struct [[nodiscard]] FileResult {
  T value{};
  FileStatus status;
  bool Ok() const { return status.Ok(); }
  explicit operator bool() const { return Ok(); }
};

}  // namespace drav::files
