#include "manager/records/LatLonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace drav::records {
namespace {

[[noreturn]] void fail(const std::string& text, const char* why) {
  throw LatLonTextError("Position text \"" + text + "\": " + why);
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// One piece of the text as a 16-bit whole number; blanks and leading zeros around it are allowed.
int wholePiece(std::string_view piece, const std::string& text) {
  std::string_view s = trimBlanks(piece);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec == std::errc::result_out_of_range || ec != std::errc() || end != s.data() + s.size())
    fail(text, "a piece is not a whole number");
  if (value < INT16_MIN || value > INT16_MAX) fail(text, "a number is out of range");
  return value;
}

// The digits after the seconds' decimal point as a fraction ("287" -> 0.287), read without regard
// to the machine's decimal separator.
double fractionDigits(std::string_view piece, const std::string& text) {
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  if (piece.empty()) fail(text, "no digits after the decimal point");
  std::string number = "0.";
  for (char c : piece) {
    if (c < '0' || c > '9') fail(text, "the seconds are not a number");
    number += c;
  }
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

// Shortest text of a count of ten-thousandths: "7.92", "0", "60".
std::string tenThousandthsText(long long n) {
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

Dms splitDegrees(double v) {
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
  if (text.empty()) fail(text, "empty");

  std::string_view work(text);
  work.remove_prefix(1);  // hemisphere letter, whatever it is
  std::size_t star = work.find('*');
  std::size_t quote = work.find('\'');
  std::size_t dot = work.find('.');
  if (star == std::string_view::npos || quote == std::string_view::npos || quote < star)
    fail(text, "degree or minute sign missing");

  int degrees = wholePiece(work.substr(0, star), text);
  int minutes = wholePiece(work.substr(star + 1, quote - star - 1), text);
  double seconds = 0;
  if (dot == std::string_view::npos) {
    seconds = wholePiece(work.substr(quote + 1), text);
  } else {
    if (dot < quote) fail(text, "decimal point before the minute sign");
    seconds = wholePiece(work.substr(quote + 1, dot - quote - 1), text) +
              fractionDigits(work.substr(dot + 1), text);
  }

  double value = degrees + minutes / 60.0 + seconds / 3600.0;
  if (isLongitude && text.find('W') != std::string::npos) value = -value;
  return value;
}

std::string DegreesToSimLat(double degrees) {
  if (!Writable(degrees)) return {};
  Dms p = splitDegrees(degrees);
  return "N" + std::to_string(p.degrees) + "*" + std::to_string(p.minutes) + "'" +
         tenThousandthsText(p.secondsTenThousandths);
}

std::string DegreesToSimLon(double degrees) {
  if (!Writable(degrees)) return {};
  Dms p = splitDegrees(degrees);
  bool east = p.degrees >= 0 && p.minutes >= 0 && p.secondsTenThousandths >= 0;
  return (east ? "E" : "W") + std::to_string(std::llabs(p.degrees)) + "*" +
         std::to_string(std::llabs(p.minutes)) + "'" +
         tenThousandthsText(std::llabs(p.secondsTenThousandths));
}

}  // namespace drav::records
