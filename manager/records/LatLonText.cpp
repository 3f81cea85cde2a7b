#include "manager/records/LatLonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace drav::records {
namespace {

[[noreturn]] void Fail(const std::string& text, const char* why) {
  throw LatLonTextError("Position text \"" + text + "\": " + why);
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// One piece of the text as a 16-bit whole number; blanks and leading zeros around it are allowed.
int WholePiece(std::string_view piece, const std::string& text) {
  std::string_view s = TrimBlanks(piece);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec == std::errc::result_out_of_range || ec != std::errc() || end != s.data() + s.size())
    Fail(text, "a piece is not a whole number");
  if (value < INT16_MIN || value > INT16_MAX) Fail(text, "a number is out of range");
  return value;
}

// The digits after the seconds' decimal point as a fraction ("287" -> 0.287), read without regard
// to the machine's decimal separator.
double FractionDigits(std::string_view piece, const std::string& text) {
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  if (piece.empty()) Fail(text, "no digits after the decimal point");
  std::string number = "0.";
  for (char c : piece) {
    if (c < '0' || c > '9') Fail(text, "the seconds are not a number");
    number += c;
  }
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

// Shortest text of a count of ten-thousandths: "7.92", "0", "60".
std::string TenThousandthsText(long long n) {
  std::string sign = n < 0 ? "-" : "";
  if (n < 0) n = -n;
  std::string text = sign + std::to_string(n / 10000);
  long long frac = n % 10000;
  if (frac != 0) {
    std::string digits = std::to_string(frac);
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

// The largest whole degrees the reader takes back (a 16-bit number); beyond it, and for NaN and
// infinities, the writers refuse the value instead of overflowing their whole-number pieces.
constexpr double kMaxWholeDegrees = 32767;

bool Writable(double degrees) {
  return std::isfinite(degrees) && std::fabs(std::trunc(degrees)) <= kMaxWholeDegrees;
}

struct Dms {
  long long degrees;
  long long minutes;
  long long secondsTenThousandths;
};

Dms SplitDegrees(double v) {
  double d = std::trunc(v);
  double minutes = (v - d) * 60.0;
  double m = std::trunc(minutes);
  // nearbyint rounds halves to even in the default rounding mode.
  double s = std::nearbyint((minutes - m) * 60.0 * 10000.0);
  return {static_cast<long long>(d), static_cast<long long>(m), static_cast<long long>(s)};
}

}  // namespace

double SimLatLonToDegrees(std::string& text, bool isLongitude) {
  for (char& c : text)
    if (c == ',') c = '.';
  if (text.empty()) Fail(text, "empty");

  std::string_view work(text);
  work.remove_prefix(1);  // hemisphere letter, whatever it is
  std::size_t star = work.find('*');
  std::size_t quote = work.find('\'');
  std::size_t dot = work.find('.');
  if (star == std::string_view::npos || quote == std::string_view::npos || quote < star)
    Fail(text, "degree or minute sign missing");

  int degrees = WholePiece(work.substr(0, star), text);
  int minutes = WholePiece(work.substr(star + 1, quote - star - 1), text);
  double seconds = 0;
  if (dot == std::string_view::npos) {
    seconds = WholePiece(work.substr(quote + 1), text);
  } else {
    if (dot < quote) Fail(text, "decimal point before the minute sign");
    seconds = WholePiece(work.substr(quote + 1, dot - quote - 1), text) +
              FractionDigits(work.substr(dot + 1), text);
  }

  double value = degrees + minutes / 60.0 + seconds / 3600.0;
  if (isLongitude && text.find('W') != std::string::npos) value = -value;
  return value;
}

std::string DegreesToSimLat(double degrees) {
  if (!Writable(degrees)) return {};
  Dms p = SplitDegrees(degrees);
  return "N" + std::to_string(p.degrees) + "*" + std::to_string(p.minutes) + "'" +
         TenThousandthsText(p.secondsTenThousandths);
}

std::string DegreesToSimLon(double degrees) {
  if (!Writable(degrees)) return {};
  Dms p = SplitDegrees(degrees);
  bool east = p.degrees >= 0 && p.minutes >= 0 && p.secondsTenThousandths >= 0;
  return (east ? "E" : "W") + std::to_string(std::llabs(p.degrees)) + "*" +
         std::to_string(std::llabs(p.minutes)) + "'" +
         TenThousandthsText(std::llabs(p.secondsTenThousandths));
}

}  // namespace drav::records
