// libFuzzer target: arbitrary bytes as the controls file, cut into lines as the file layer reads
// them, to the binding tool's reader. A refusal (an error naming what is wrong) is the expected
// answer to a damaged file; a crash, a sanitizer report or an escaping exception is a finding, and
// so is a file that reads but whose written form does not read, or is written again otherwise
// (read, write, read, write: the same file).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "keybinder/ControlsFile.h"
#include "support/FuzzLines.h"

using namespace drav::keys;
using drav::fuzzing::CrLf;
using drav::fuzzing::Lines;

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "controls file round trip: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)ParseControlsFile(lines, /*skipDevices=*/true);
  const ParseResult first = ParseControlsFile(lines);
  if (!first.Ok()) return 0;
  const WriteResult written = WriteControlsFile(first.bindings);
  Check(written.Ok(), "a file that reads cannot be written");
  const ParseResult second = ParseControlsFile(Lines(CrLf(written.lines)));
  Check(second.Ok(), "the written file does not read");
  Check(!second.nameMended, "a written device name needs mending");
  const WriteResult again = WriteControlsFile(second.bindings);
  Check(again.Ok() && again.lines == written.lines, "the second save differs from the first");
  return 0;
}
