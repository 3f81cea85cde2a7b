// The replay's field readings and distance texts.

#include "manager/replay/ReplayText.h"

#include <charconv>
#include <cmath>

#include "manager/replay/ReplayEngine.h"
#include "platform/runtime/Convert.h"

namespace drav::replay {

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(separator, start);
    if (at == std::string::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, at - start));
    start = at + 1;
  }
}

double ParseNumber(const std::string& text) {
  std::size_t from = 0, to = text.size();
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  if (from < to && text[from] == '+') ++from;
  double value = 0;
  const char* first = text.data() + from;
  const char* last = text.data() + to;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (from == to || ec != std::errc() || end != last || !std::isfinite(value))
    throw DecodeError("not a number: \"" + text + "\"");
  return value;
}

long long HexId(const std::string& text) {
  long long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value, 16);
  if (text.empty() || text.size() > 8 || ec != std::errc() || end != last)
    throw DecodeError("not a unit id: \"" + text + "\"");
  return value;
}

int16_t RoundEven16(double value) {
  if (const auto rounded = runtime::TryCInt(value)) return *rounded;
  throw DecodeError("a number past 32767");
}

Distance DistanceText(double metres) {
  if (metres > 1609) {
    char text[48];
    const auto written =
        std::to_chars(text, text + sizeof text, metres * 0.000621371, std::chars_format::fixed, 2);
    std::string s(text, written.ptr);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return {s, "mi."};
  }
  return {std::to_string(static_cast<long long>(std::nearbyint(metres * 3.28084))), "ft."};
}

std::string RemoveFirst(std::string text, const std::string& part) {
  const std::size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

}  // namespace drav::replay
