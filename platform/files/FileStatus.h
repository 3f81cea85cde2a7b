#pragma once
// Outcome of a file operation: success, or an error code with a message naming the path.

#include <string>
#include <utility>

namespace drav::files {

enum class FileError {
  None,
  NotFound,       // file or folder missing, or a pattern that matched nothing
  AlreadyExists,  // a folder to create exists already
  AccessDenied,   // read-only (the Windows attribute is the owner's write bit here), or refused by the OS
  LineTooLong,    // a line longer than the reader's cap
  IoError,        // read, write, flush or rename failed
  InvalidPath,    // a drive path with no configured mapping, an empty path, or one with a ".." component
  TooLarge,       // a file larger than the readers' cap
};

class [[nodiscard]] FileStatus {
 public:
  FileStatus() = default;
  FileStatus(FileError code, std::string message) : code_(code), message_(std::move(message)) {}

  static FileStatus success() { return {}; }
  bool ok() const { return code_ == FileError::None; }
  explicit operator bool() const { return ok(); }
  FileError code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  FileError code_ = FileError::None;
  std::string message_;
};

// A value or the failure that prevented it.
template <class T>
struct [[nodiscard]] FileResult {
  T value{};
  FileStatus status;
  bool ok() const { return status.ok(); }
  explicit operator bool() const { return ok(); }
};

}  // namespace drav::files
