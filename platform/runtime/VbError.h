#pragma once
// Run-time errors of the forms toolkit's semantics, raised as exceptions that the procedure's own
// error handling traps (every procedure of the manager traps its own errors). `number` is the
// toolkit's error number, which some log lines show.

#include <stdexcept>
#include <string>

namespace drav::runtime {

enum class VbErrorCode : int {
  kInvalidProcedureCall = 5,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
};

class VbError : public std::runtime_error {
 public:
  VbError(VbErrorCode code, const std::string& what) : std::runtime_error(what), code_(code) {}
  VbErrorCode Code() const { return code_; }
  int Number() const { return static_cast<int>(code_); }

 private:
  VbErrorCode code_;
};

// "Overflow", "Type mismatch", ...: the toolkit's description of the error.
const char* Describe(VbErrorCode code);

}  // namespace drav::runtime
