// libFuzzer target: arbitrary bytes as the controls file, cut into lines as the file layer reads
// them, to the binding tool's reader. A refusal (an error naming what is wrong) is the expected
// answer to a damaged file; a crash, a sanitizer report or an escaping exception is a finding, and
// so is a file that reads but whose written form does not read, or is written again otherwise
// (read, write, read, write: the same file), or a file that reads but whose tables hold fewer
// bindings than it has binding lines (a binding lost without a word).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "keybinder/ControlsFile.h"
#include "platform/runtime/Strings.h"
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

// The binding lines between the <Mappings> line and the first </Mappings> line, outside comments.
std::size_t BindingLines(const std::vector<std::string>& lines) {
  std::size_t count = 0;
  bool in = false, comment = false;
  for (const std::string& line : lines) {
    if (!in) {
      in = line.find("<Mappings>") != std::string::npos;
      continue;
    }
    const std::size_t open = line.find("<!--");
    if (comment || (open != std::string::npos && line.find_first_not_of(" \t\r") == open)) {
      comment = line.find("-->", comment ? 0 : open + 4) == std::string::npos;
      continue;
    }
    const std::size_t from = line.find_first_not_of(" \t\r");
    const std::size_t to = line.find_last_not_of(" \t\r");
    if (from != std::string::npos &&
        drav::runtime::EqualsNoCase(std::string_view(line).substr(from, to - from + 1), "</Mappings>"))
      break;
    if (DecodeBindingLine(line).kind != Kind::kNone) ++count;
  }
  return count;
}

std::size_t EntryCount(const drav::keys::Bindings& b) {
  std::size_t count = b.keyboardPlayer.size() + b.keyboardM3D.size();
  for (const Device& d : b.devices) count += d.player.size() + d.m3d.size() + d.gunner.size();
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)ParseControlsFile(lines, /*skipDevices=*/true);
  const ParseResult first = ParseControlsFile(lines);
  if (!first.Ok()) return 0;
  Check(EntryCount(first.bindings) == BindingLines(lines), "a binding line of a file that reads is lost");
  const WriteResult written = WriteControlsFile(first.bindings);
  Check(written.Ok(), "a file that reads cannot be written");
  const ParseResult second = ParseControlsFile(Lines(CrLf(written.lines)));
  Check(second.Ok(), "the written file does not read");
  Check(!second.nameMended, "a written device name needs mending");
  const WriteResult again = WriteControlsFile(second.bindings);
  Check(again.Ok() && again.lines == written.lines, "the second save differs from the first");
  return 0;
}
