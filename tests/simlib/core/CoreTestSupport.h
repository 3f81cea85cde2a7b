#pragma once
// Fatal reports of the utility layer become C++ exceptions inside a test, so a test can check
// the message and carry on.

#include <stdexcept>
#include <string>

#include "simlib/core/CoreFatal.h"

using namespace vrt;

struct CoreFatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ThrowOnFatal {
 public:
  ThrowOnFatal() : saved_(GetLibraryFatalHandler()) {
    SetLibraryFatalHandler([](const char* message) { throw CoreFatalError(message); });
  }
  ~ThrowOnFatal() { SetLibraryFatalHandler(saved_); }
  ThrowOnFatal(const ThrowOnFatal&) = delete;
  ThrowOnFatal& operator=(const ThrowOnFatal&) = delete;

 private:
  LibraryFatalHandler saved_;
};

// The fatal message of running fn, or "" when it did not report.
template <class Fn>
std::string FatalMessageOf(Fn fn) {
  ThrowOnFatal guard;
  try {
    fn();
  } catch (const CoreFatalError& e) {
    return e.what();
  }
  return "";
}
