#pragma once
// The readings and texts of the replay's rows: fields split at ";", numbers read without regard to
// the locale, unit ids in hexadecimal, distances in feet or miles.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Strings.h"

namespace drav::replay {

std::vector<std::string> Split(const std::string& line, char separator);
using runtime::ContainsNoCase;
// A decimal number with "." as its point; DecodeError when the text is none.
double ParseNumber(const std::string& text);
// A unit id of hexadecimal digits (at most 8); DecodeError when the text is none.
long long HexId(const std::string& text);
// Nearest whole number, halves to the even neighbour, as a 16-bit number; DecodeError beyond it.
int16_t RoundEven16(double value);
// A distance in metres as the sentences give it: above 1609 m in miles with at most two decimals
// ("1.55", "2"), else in whole feet; the unit is "mi." or "ft.".
struct Distance {
  std::string value;
  std::string unit;
};
Distance DistanceText(double metres);
// Removes the first occurrence of `part`.
std::string RemoveFirst(std::string text, const std::string& part);

}  // namespace drav::replay
