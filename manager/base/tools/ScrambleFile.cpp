#include "manager/base/tools/ScrambleFile.h"

#include <vector>

#include "manager/base/LineScrambler.h"

namespace drav {

namespace {

struct Line {
  std::string_view text;
  std::string_view end;  // "\r\n", "\n" or "" (last line only)
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t lf = bytes.find('\n', pos);
    if (lf == std::string_view::npos) {
      lines.push_back({bytes.substr(pos), {}});
      break;
    }
    std::size_t textEnd = lf > pos && bytes[lf - 1] == '\r' ? lf - 1 : lf;
    lines.push_back({bytes.substr(pos, textEnd - pos), bytes.substr(textEnd, lf + 1 - textEnd)});
    pos = lf + 1;
  }
  return lines;
}

constexpr const char* kEmptyFileReason = "empty file: a data file holds at least one line";

ScrambleResult Refuse(std::string reason) { return {false, {}, std::move(reason)}; }

}  // namespace

ScrambleResult EncodeFile(std::string_view plain, ScrambledKind kind, std::string_view baseName,
                          const ScramblerKeys& keys) {
  if (plain.empty()) return Refuse(kEmptyFileReason);
  ScramblerState state;
  state.Prepare(keys.keyText, baseName);
  ScrambleResult result{true, {}, {}};
  std::string& out = result.bytes;
  int headerLinesLeft = 0;
  if (kind == ScrambledKind::kRecord) {
    out += state.Encrypt(keys.markerText);
    out += "\r\n";
    headerLinesLeft = 2;
  }
  const std::vector<Line> lines = SplitLines(plain);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    // Readers refuse a line that unscrambles to a line end, so none is written.
    if (line.text.find('\r') != std::string_view::npos)
      return Refuse("line " + std::to_string(n + 1) + " holds a carriage return inside the line");
    out += state.Encrypt(line.text);
    out += line.end;
    if (headerLinesLeft > 0)
      --headerLinesLeft;
    else
      state.Change_Key();
  }
  return result;
}

ScrambleResult DecodeFile(std::string_view scrambled, ScrambledKind kind, std::string_view baseName,
                          const ScramblerKeys& keys) {
  ScramblerState state;
  state.Prepare(keys.keyText, baseName);
  std::vector<Line> lines = SplitLines(scrambled);
  std::size_t first = 0;
  int headerLinesLeft = 0;
  if (lines.empty()) return Refuse(kEmptyFileReason);
  if (kind == ScrambledKind::kRecord) {
    std::optional<std::string> marker = state.Decrypt(lines[0].text);
    if (!marker || marker->find(keys.markerText) == std::string::npos)
      return Refuse("line 1 is not the marker line for base name \"" + std::string(baseName) + "\"");
    first = 1;
    headerLinesLeft = 2;
  }
  ScrambleResult result{true, {}, {}};
  for (std::size_t n = first; n < lines.size(); ++n) {
    const Line& line = lines[n];
    std::optional<std::string> plain = state.Decrypt(line.text);
    if (!plain)
      return Refuse("line " + std::to_string(n + 1) + " is not scrambled text for base name \"" +
                    std::string(baseName) + "\"");
    result.bytes += *plain;
    result.bytes += line.end;
    if (headerLinesLeft > 0)
      --headerLinesLeft;
    else
      state.Change_Key();
  }
  return result;
}

}  // namespace drav
