#pragma once
// Bytes cut into lines as the platform's text reader gives them (split at LF, a CR before it
// dropped), and lines as the atomic rewrite stores them: for fuzz targets over line-based files.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace drav::fuzzing {

inline std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    if (end < bytes.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return lines;
}

inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace drav::fuzzing
