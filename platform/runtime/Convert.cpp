#include "platform/runtime/Convert.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::runtime {

const char* Describe(VbErrorCode code) {
  switch (code) {
    case VbErrorCode::kInvalidProcedureCall:
      return "Invalid procedure call or argument";
    case VbErrorCode::kOverflow:
      return "Overflow";
    case VbErrorCode::kSubscriptOutOfRange:
      return "Subscript out of range";
    case VbErrorCode::kTypeMismatch:
      return "Type mismatch";
  }
  return "Application-defined or object-defined error";
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Number text in files is point-decimal whatever the process locale (a Qt application takes the
// locale from the environment, and a comma locale would make strtod stop at the point).
double StrtodPoint(const std::string& text) {
  static const locale_t kPointLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
  return ::strtod_l(text.c_str(), nullptr, kPointLocale);
}

// The whole text as a number: blanks around it, an optional sign, digits with at most one point,
// an optional exponent; or "&H"/"&O" with hex/octal digits. nullopt otherwise.
std::optional<double> ParseWholeNumber(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  std::string_view t = text.substr(b, e - b);
  if (t.empty()) return std::nullopt;
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
    const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    double v = 0;
    for (char c : t.substr(2)) {
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return std::nullopt;
      if (d >= base) return std::nullopt;
      v = v * base + d;
    }
    return v;
  }
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  std::string s(t);
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'e';
  double v = StrtodPoint(s);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

template <class Int>
std::optional<Int> RoundInto(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double r = RoundHalfEven(value);
  if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
      r > static_cast<double>(std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(r);
}

[[noreturn]] void Raise(VbErrorCode code) { throw VbError(code, Describe(code)); }

}  // namespace

double RoundHalfEven(double value) {
  const double f = std::floor(value);
  const double diff = value - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1;
}

std::optional<int16_t> TryCInt(double value) { return RoundInto<int16_t>(value); }
std::optional<int16_t> TryCInt(std::string_view text) {
  const auto v = ParseWholeNumber(text);
  return v ? TryCInt(*v) : std::nullopt;
}
int16_t CInt(double value) {
  if (auto v = TryCInt(value)) return *v;
  Raise(VbErrorCode::kOverflow);
}
int16_t CInt(std::string_view text) {
  const auto v = ParseWholeNumber(text);
  if (!v) Raise(VbErrorCode::kTypeMismatch);
  return CInt(*v);
}
std::optional<int32_t> TryCLng(std::string_view text) {
  const auto v = ParseWholeNumber(text);
  return v ? RoundInto<int32_t>(*v) : std::nullopt;
}
int32_t CLng(double value) {
  if (auto v = RoundInto<int32_t>(value)) return *v;
  Raise(VbErrorCode::kOverflow);
}
int32_t CLng(std::string_view text) {
  const auto v = ParseWholeNumber(text);
  if (!v) Raise(VbErrorCode::kTypeMismatch);
  return CLng(*v);
}
std::optional<double> TryCDbl(std::string_view text) { return ParseWholeNumber(text); }
double CDbl(std::string_view text) {
  if (auto v = ParseWholeNumber(text)) return *v;
  Raise(VbErrorCode::kTypeMismatch);
}
bool CBool(std::string_view text) {
  const std::string t = Trim(text);
  if (EqualsNoCase(t, "True")) return true;
  if (EqualsNoCase(t, "False")) return false;
  if (auto v = ParseWholeNumber(t)) return *v != 0;
  Raise(VbErrorCode::kTypeMismatch);
}

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

double Val(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) kept.push_back(c);
  std::string_view t = kept;
  if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
    const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    double v = 0;
    for (char c : t.substr(2)) {
      int d = -1;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      if (d < 0 || d >= base) break;
      v = v * base + d;
    }
    return v;
  }
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++expDigits;
    if (expDigits > 0) end = j;
  }
  std::string s(t.substr(0, end));
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'e';
  const double v = StrtodPoint(s);
  if (!std::isfinite(v)) Raise(VbErrorCode::kOverflow);
  return v;
}

namespace {

// %.*G with the exponent written as the toolkit writes it ("1E+15", "1E-16").
std::string Significant(double value, int digits) {
  if (value == 0) return "0";
  char buf[64];
  // to_chars ignores the locale; its general form is printf's %g.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  std::string s(buf, res.ptr);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const auto e = s.find('E');
  std::string mantissa = s.substr(0, e);
  std::string exponent = e == std::string::npos ? std::string() : s.substr(e);
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + exponent;
}

}  // namespace

std::string CStr(double value) { return Significant(value, 15); }
std::string CStr(int value) { return std::to_string(value); }
std::string CStrSingle(float value) { return Significant(value, 7); }

std::string Str(double value) {
  std::string s = CStr(value);
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  return value >= 0 ? " " + s : s;
}
std::string Str(int value) { return value >= 0 ? " " + std::to_string(value) : std::to_string(value); }

std::string PlainDecimal(double value, int maxDecimals) {
  if (!std::isfinite(value)) return "0";
  // At most 15 significant digits, as a double holds them; more would print binary noise.
  int decimals = maxDecimals;
  if (value != 0) {
    const int exp10 = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    decimals = std::min(maxDecimals, std::max(0, 14 - exp10));
  }
  char buf[512];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

}  // namespace drav::runtime
