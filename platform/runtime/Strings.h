#pragma once
// The forms toolkit's string functions on Windows-1252 byte strings. Positions are 1-based as in
// the toolkit; out-of-range lengths are clipped; a start below 1 raises InvalidProcedureCall.

#include <string>
#include <string_view>
#include <vector>

namespace drav::runtime {

enum class Compare { kBinary, kText };  // Text: without regard to letter case

std::string Left(std::string_view s, long length);
std::string Right(std::string_view s, long length);
std::string Mid(std::string_view s, long start);
std::string Mid(std::string_view s, long start, long length);
// Position (1-based) of `find` in `s` from `start`, 0 when absent; an empty `find` gives `start`
// (0 beyond the end).
long InStr(std::string_view s, std::string_view find, Compare compare = Compare::kBinary);
long InStr(long start, std::string_view s, std::string_view find, Compare compare = Compare::kBinary);
long InStrRev(std::string_view s, std::string_view find, Compare compare = Compare::kBinary);
bool ContainsNoCase(std::string_view s, std::string_view find);
bool EqualsNoCase(std::string_view a, std::string_view b);
// -1, 0, 1.
int StrComp(std::string_view a, std::string_view b, Compare compare = Compare::kBinary);

// Letter case over the Windows-1252 letters (ASCII and the accented Latin letters).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
char ToUpper1252(char c);
char ToLower1252(char c);

// Blanks (space only) removed.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

std::string Replace(std::string_view s, std::string_view find, std::string_view with,
                    Compare compare = Compare::kBinary);
// Split on every delimiter; an empty text gives no element.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter);
std::string Space(long count);
// An attribute value for XML text between double quotes: & " < > as the predefined entities,
// everything else as it is.
std::string EscapeXmlAttribute(std::string_view text);

}  // namespace drav::runtime
