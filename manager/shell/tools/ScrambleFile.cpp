#include "manager/shell/tools/ScrambleFile.h"

#include <vector>

#include "manager/shell/LineScrambler.h"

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

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Whether a line is exactly what Encrypt writes with this separator sequence: groups of one or
// two upper-case hex digits (two only from 16 up), each closed by the expected separator.
bool IsWellFormed(std::string_view line, uint8_t separator) {
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t digits = 0;
    while (i + digits < line.size() && IsHexDigit(line[i + digits])) ++digits;
    if (digits == 0 || digits > 2 || (digits == 2 && line[i] == '0')) return false;
    if (i + digits >= line.size() || static_cast<uint8_t>(line[i + digits]) != separator) return false;
    separator = separator == 255 ? 128 : static_cast<uint8_t>(separator + 1);
    i += digits + 1;
  }
  return true;
}

ScrambleResult Refuse(std::string reason) { return {false, {}, std::move(reason)}; }

}  // namespace

ScrambleResult EncodeFile(std::string_view plain, ScrambledKind kind, std::string_view baseName,
                          const ScramblerKeys& keys) {
  ScramblerState state;
  state.Prepare(keys.keyText, baseName);
  ScrambleResult result{true, {}, {}};
  std::string& out = result.bytes;
  int headerLinesLeft = 0;
  if (kind == ScrambledKind::Record) {
    out += state.Encrypt(keys.markerText);
    out += "\r\n";
    headerLinesLeft = 2;
  }
  for (const Line& line : SplitLines(plain)) {
    out += state.Encrypt(line.text);
    out += line.end;
    if (headerLinesLeft > 0) --headerLinesLeft;
    else state.Change_Key();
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
  if (kind == ScrambledKind::Record) {
    if (lines.empty()) return Refuse("empty file: no marker line");
    std::optional<std::string> marker;
    if (IsWellFormed(lines[0].text, state.Separator)) marker = state.Decrypt(lines[0].text);
    if (!marker || marker->find(keys.markerText) == std::string::npos)
      return Refuse("line 1 is not the marker line for base name \"" + std::string(baseName) + "\"");
    first = 1;
    headerLinesLeft = 2;
  }
  ScrambleResult result{true, {}, {}};
  for (std::size_t n = first; n < lines.size(); ++n) {
    const Line& line = lines[n];
    if (!IsWellFormed(line.text, state.Separator))
      return Refuse("line " + std::to_string(n + 1) + " is not scrambled text for base name \"" +
                    std::string(baseName) + "\"");
    std::optional<std::string> plain = state.Decrypt(line.text);
    if (!plain) return Refuse("line " + std::to_string(n + 1) + " holds a value above 255");
    result.bytes += *plain;
    result.bytes += line.end;
    if (headerLinesLeft > 0) --headerLinesLeft;
    else state.Change_Key();
  }
  return result;
}
