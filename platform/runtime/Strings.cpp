#include "platform/runtime/Strings.h"

#include <algorithm>
#include <array>

#include "platform/runtime/VbError.h"

namespace drav::runtime {

namespace {

void CheckStart(long start) {
  if (start < 1) throw VbError(VbErrorCode::kInvalidProcedureCall, "Invalid procedure call or argument");
}
void CheckLength(long length) {
  if (length < 0) throw VbError(VbErrorCode::kInvalidProcedureCall, "Invalid procedure call or argument");
}

std::string Fold(std::string_view s, Compare compare) {
  return compare == Compare::kText ? LCase(s) : std::string(s);
}

}  // namespace

char ToUpper1252(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A:
      return static_cast<char>(0x8A);  // s caron
    case 0x9C:
      return static_cast<char>(0x8C);  // oe
    case 0x9E:
      return static_cast<char>(0x8E);  // z caron
    case 0xFF:
      return static_cast<char>(0x9F);  // y diaeresis
    default:
      return c;
  }
}

char ToLower1252(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  switch (u) {
    case 0x8A:
      return static_cast<char>(0x9A);
    case 0x8C:
      return static_cast<char>(0x9C);
    case 0x8E:
      return static_cast<char>(0x9E);
    case 0x9F:
      return static_cast<char>(0xFF);
    default:
      return c;
  }
}

std::string UCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = ToUpper1252(c);
  return r;
}
std::string LCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = ToLower1252(c);
  return r;
}

std::string Left(std::string_view s, long length) {
  CheckLength(length);
  return std::string(s.substr(0, static_cast<std::size_t>(length)));
}
std::string Right(std::string_view s, long length) {
  CheckLength(length);
  const auto n = std::min(s.size(), static_cast<std::size_t>(length));
  return std::string(s.substr(s.size() - n));
}
std::string Mid(std::string_view s, long start) {
  CheckStart(start);
  if (static_cast<std::size_t>(start) > s.size()) return {};
  return std::string(s.substr(static_cast<std::size_t>(start - 1)));
}
std::string Mid(std::string_view s, long start, long length) {
  CheckStart(start);
  CheckLength(length);
  if (static_cast<std::size_t>(start) > s.size()) return {};
  return std::string(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
}

long InStr(std::string_view s, std::string_view find, Compare compare) { return InStr(1, s, find, compare); }
long InStr(long start, std::string_view s, std::string_view find, Compare compare) {
  CheckStart(start);
  if (static_cast<std::size_t>(start) > s.size()) return 0;
  if (find.empty()) return start;
  const std::string hay = Fold(s, compare), needle = Fold(find, compare);
  const auto pos = hay.find(needle, static_cast<std::size_t>(start - 1));
  return pos == std::string::npos ? 0 : static_cast<long>(pos) + 1;
}
long InStrRev(std::string_view s, std::string_view find, Compare compare) {
  if (find.empty()) return static_cast<long>(s.size());
  const std::string hay = Fold(s, compare), needle = Fold(find, compare);
  const auto pos = hay.rfind(needle);
  return pos == std::string::npos ? 0 : static_cast<long>(pos) + 1;
}
bool ContainsNoCase(std::string_view s, std::string_view find) {
  // Compared in place, character by character: the AI flights' squadron tests ask this thousands
  // of times a day, and lowered copies of both texts cost two allocations each time.
  static const auto lower = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = ToLower1252(static_cast<char>(c));
    return table;
  }();
  const auto low = [](char c) { return lower[static_cast<unsigned char>(c)]; };
  if (find.size() > s.size()) return false;
  for (std::size_t i = 0, last = s.size() - find.size(); i <= last; ++i) {
    std::size_t k = 0;
    while (k < find.size() && low(s[i + k]) == low(find[k])) ++k;
    if (k == find.size()) return true;
  }
  return false;
}
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ToLower1252(a[i]) != ToLower1252(b[i])) return false;
  return true;
}
int StrComp(std::string_view a, std::string_view b, Compare compare) {
  const std::string x = Fold(a, compare), y = Fold(b, compare);
  const int c = x.compare(y);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string LTrim(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}
std::string RTrim(std::string_view s) {
  const auto e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}
std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string Replace(std::string_view s, std::string_view find, std::string_view with, Compare compare) {
  if (find.empty()) return std::string(s);
  const std::string hay = Fold(s, compare), needle = Fold(find, compare);
  std::string out;
  std::size_t from = 0;
  for (auto pos = hay.find(needle); pos != std::string::npos; pos = hay.find(needle, from)) {
    out.append(s.substr(from, pos - from));
    out.append(with);
    from = pos + needle.size();
  }
  out.append(s.substr(from));
  return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter) {
  std::vector<std::string> parts;
  if (s.empty()) return parts;
  if (delimiter.empty()) return {std::string(s)};
  std::size_t from = 0;
  for (auto pos = s.find(delimiter); pos != std::string_view::npos; pos = s.find(delimiter, from)) {
    parts.emplace_back(s.substr(from, pos - from));
    from = pos + delimiter.size();
  }
  parts.emplace_back(s.substr(from));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(delimiter);
    out.append(parts[i]);
  }
  return out;
}

std::string Space(long count) {
  CheckLength(count);
  return std::string(static_cast<std::size_t>(count), ' ');
}

std::string EscapeXmlAttribute(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace drav::runtime
