#include "simlib/core/KdString.h"

#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "simlib/core/CoreFatal.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/NativePath.h"
#include "simlib/core/Storage.h"

namespace vrt {

namespace {
int CLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameChar(char a, char b, int caseFlag) { return caseFlag == kNoCase ? Lower(a) == Lower(b) : a == b; }

bool SameBytes(const char* a, const char* b, int n, int caseFlag) {
  for (int i = 0; i < n; ++i) {
    if (!SameChar(a[i], b[i], caseFlag)) return false;
  }
  return true;
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Scans text[0..length) for a decimal number (digits, one point written '.' or ',', one
// exponent letter, '-' first or right after the exponent letter). A comma taken as the point is
// rewritten in place. Returns the number of characters accepted.
int ScanNumber(char* text, int length, int* commaAt) {
  bool point = false;
  bool exponent = false;
  int i = 0;
  *commaAt = -1;
  for (; i < length; ++i) {
    char c = text[i];
    if (IsDigit(c)) continue;
    if ((c == '.' || c == ',') && !point) {
      point = true;
      if (c == ',') {
        text[i] = '.';
        *commaAt = i;
      }
      continue;
    }
    if ((c == 'e' || c == 'E') && !exponent) {
      exponent = true;
      continue;
    }
    if (c == '-' && (i == 0 || text[i - 1] == 'e' || text[i - 1] == 'E')) continue;
    break;
  }
  return i;
}

// Locale-independent conversion of the leading number; false when nothing converts or the
// number lies beyond the double range (it is no more usable than one that is not a number).
bool ConvertDouble(const char* begin, const char* end, double* out) {
  double value = 0.0;
  auto result = std::from_chars(begin, end, value, std::chars_format::general);
  if (result.ptr == begin || result.ec != std::errc()) return false;
  *out = value;
  return true;
}

// The C locale, made once: formatted numbers keep the decimal point whatever locale the host
// process has set. Null when it cannot be made (the process locale is used then).
locale_t CNumberLocale() {
  static const locale_t kLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return kLocale;
}

KdString Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
KdString Formatted(const char* format, ...) {
  KdString s;
  va_list args;
  va_start(args, format);
  s.FormatV(format, args);
  va_end(args);
  return s;
}
}  // namespace

double ParseNumberText(const char* text, bool underflowIsZero) {
  std::string t = text ? text : "";
  size_t b = t.find_first_not_of(' ');
  if (b == std::string::npos) return kBadDouble;
  t = t.substr(b, t.find_last_not_of(' ') - b + 1);
  int commaAt = -1;
  const int length = static_cast<int>(t.size());
  if (ScanNumber(t.data(), length, &commaAt) < length) return kBadDouble;
  double value = 0.0;
  if (ConvertDouble(t.data(), t.data() + t.size(), &value)) return value;
  if (!underflowIsZero) return kBadDouble;
  // Out of range or no number at all: the C-locale conversion tells an overflow (infinite)
  // from an underflow (zero keeping its sign).
  char* end = nullptr;
  locale_t c = CNumberLocale();
  value = c ? ::strtod_l(t.c_str(), &end, c) : std::strtod(t.c_str(), &end);
  if (end == t.c_str() || std::isinf(value)) return kBadDouble;
  return value;
}

int CLocaleVsnprintf(char* buffer, std::size_t size, const char* format, va_list args) {
  locale_t c = CNumberLocale();
  // The switch is per thread, so other threads keep their own locale meanwhile.
  locale_t previous = c ? ::uselocale(c) : static_cast<locale_t>(0);
  int n = std::vsnprintf(buffer, size, format, args);
  if (previous) ::uselocale(previous);
  return n;
}

// ---- construction and storage ----

KdString::KdString(const KdString& other) { Assign(other); }

KdString::KdString(KdString&& other) noexcept
    : text_(other.text_), length_(other.length_), capacity_(other.capacity_) {
  other.text_ = nullptr;
  other.length_ = other.capacity_ = 0;
}

KdString::KdString(const char* text) { Assign(text); }

KdString::KdString(const char* text, int start, int maxCount) {
  if (!text) return;
  int length = CLength(text);
  if (start < 0) start = 0;
  if (start >= length) return;
  Assign(text + start, length - start, maxCount);
}

KdString::KdString(const KdString& other, int start, int maxCount) { Assign(other, start, maxCount); }

KdString::KdString(char c) { Set(&c, 1, 2); }

}  // namespace vrt

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
namespace vrt {

KdString::KdString(int value, const char* format) {
  if (value == kUnsetInt) {
    Assign(kMissingValue);
  } else if (value == kBadInt) {
    Assign("BAD_INT");
  } else {
    Format(format, value);
  }
}

KdString::KdString(long long value, const char* format) {
  if (value == static_cast<long long>(0xBB0000BBu)) {
    Assign(kMissingValue);
  } else if (value == static_cast<long long>(0xB00BB00Bu)) {
    Assign("BAD_INT");
  } else {
    Format(format, value);
  }
}

KdString::KdString(float value, const char* format) {
  if (value == kUnsetFloat) {
    Assign(kMissingValue);
  } else if (value == kBadFloat) {
    Assign("BAD_FLT");
  } else {
    Format(format, static_cast<double>(value));
  }
}

KdString::KdString(double value, const char* format) {
  if (value == kUnsetDouble) {
    Assign(kMissingValue);
  } else if (value == kBadDouble) {
    Assign("BAD_DBL");
  } else {
    Format(format, value);
  }
}

KdString::KdString(unsigned char value, const char* format) { Format(format, value); }
KdString::KdString(short value, const char* format) { Format(format, value); }
KdString::KdString(unsigned short value, const char* format) { Format(format, value); }
KdString::KdString(char value, const char* format) { Format(format, value); }
KdString::KdString(const void* value, const char* format) { Format(format, value); }

}  // namespace vrt
#pragma GCC diagnostic pop

namespace vrt {

KdString::~KdString() { StorageFree(text_); }

KdString& KdString::operator=(const KdString& other) {
  Assign(other);
  return *this;
}

KdString& KdString::operator=(KdString&& other) noexcept {
  if (this != &other) {
    StorageFree(text_);
    text_ = other.text_;
    length_ = other.length_;
    capacity_ = other.capacity_;
    other.text_ = nullptr;
    other.length_ = other.capacity_ = 0;
  }
  return *this;
}

KdString& KdString::operator=(const char* text) {
  Assign(text);
  return *this;
}

void KdString::Set(const char* buffer, int count, int capacity) {
  char* fresh = static_cast<char*>(StorageAlloc(static_cast<std::size_t>(capacity)));
  if (!fresh) LibraryFatal("KdString::Set() out of storage");
  if (count > 0) std::memmove(fresh, buffer, static_cast<std::size_t>(count));
  fresh[count] = '\0';
  StorageFree(text_);
  text_ = fresh;
  length_ = count;
  capacity_ = capacity;
}

void KdString::Clear() {
  StorageFree(text_);
  text_ = nullptr;
  length_ = capacity_ = 0;
}

void KdString::Assign(const char* buffer, int length, int maxCount) {
  int count = length < maxCount ? length : maxCount;
  if (count <= 0 || !buffer) {
    Clear();
    return;
  }
  Set(buffer, count, count + 1);
}

void KdString::Assign(const char* text) { Assign(text, CLength(text), INT_MAX); }

void KdString::Assign(const KdString& other) {
  if (this == &other) return;
  Assign(other.text_, other.length_, INT_MAX);
}

void KdString::Assign(const KdString& other, int start, int maxCount) {
  if (start < 0) start = 0;
  if (start >= other.length_) {
    Clear();
    return;
  }
  if (this == &other) {
    KdString copy(other);
    Assign(copy.text_ + start, copy.length_ - start, maxCount);
    return;
  }
  Assign(other.text_ + start, other.length_ - start, maxCount);
}

void KdString::Reserve(int n) {
  if (length_ < n) Set(text_, length_, n + 1);
}

void KdString::AppendWorker(const char* buffer, int count) {
  if (count <= 0) return;
  int needed = length_ + count + 1;
  if (text_ && capacity_ >= needed) {
    std::memmove(text_ + length_, buffer, static_cast<std::size_t>(count));
    length_ += count;
    text_[length_] = '\0';
    return;
  }
  int capacity = text_ ? needed * 2 : needed;
  char* fresh = static_cast<char*>(StorageAlloc(static_cast<std::size_t>(capacity)));
  if (!fresh) LibraryFatal("KdString::AppendWorker() out of storage");
  if (length_ > 0) std::memcpy(fresh, text_, static_cast<std::size_t>(length_));
  std::memcpy(fresh + length_, buffer, static_cast<std::size_t>(count));
  fresh[length_ + count] = '\0';
  StorageFree(text_);
  text_ = fresh;
  length_ += count;
  capacity_ = capacity;
}

void KdString::Append(const KdString& other) {
  if (this == &other) {
    KdString copy(other);
    AppendWorker(copy.text_, copy.length_);
    return;
  }
  AppendWorker(other.text_, other.length_);
}

void KdString::Append(const char* text) { AppendWorker(text, CLength(text)); }

void KdString::Append(char c) { AppendWorker(&c, 1); }

void KdString::AppendPart(const char* text, int start, int count) {
  int length = CLength(text);
  if (start < 0) start = 0;
  if (start >= length || count <= 0) return;
  int n = length - start < count ? length - start : count;
  AppendWorker(text + start, n);
}

KdString KdString::operator+(const KdString& other) const {
  KdString result(*this);
  result.Append(other);
  return result;
}

KdString KdString::operator+(const char* text) const {
  KdString result(*this);
  result.Append(text);
  return result;
}

KdString operator+(const char* text, const KdString& s) {
  KdString result(text);
  result.Append(s);
  return result;
}

void KdString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void KdString::FormatV(const char* format, va_list args) {
  if (!format || !*format) return;
  // Most texts fit a line: formatted once on the stack; only a longer one is formatted again.
  char line[256];
  va_list copy;
  va_copy(copy, args);
  int n = CLocaleVsnprintf(line, sizeof line, format, copy);
  va_end(copy);
  if (n <= 0) {
    Clear();
    return;
  }
  if (n < static_cast<int>(sizeof line)) {
    Set(line, n, n + 1);
    return;
  }
  char* buffer = static_cast<char*>(StorageAlloc(static_cast<std::size_t>(n) + 1));
  if (!buffer) LibraryFatal("KdString::Set() out of storage");
  CLocaleVsnprintf(buffer, static_cast<std::size_t>(n) + 1, format, args);
  StorageFree(text_);
  text_ = buffer;
  length_ = n;
  capacity_ = n + 1;
}

// ---- inspection ----

bool KdString::IsMissing() const { return Equals(kMissingValue, kExactCase); }

bool KdString::Equals(const char* text, int caseFlag) const {
  int n = CLength(text);
  if (n != length_) return false;
  return SameBytes(CStr(), text ? text : "", n, caseFlag);
}

bool KdString::StartsWith(const char* text, int caseFlag) const {
  int n = CLength(text);
  if (n > length_) return false;
  return SameBytes(CStr(), text ? text : "", n, caseFlag);
}

bool KdString::EndsWith(const char* text, int caseFlag) const {
  int n = CLength(text);
  if (n == 0 || n > length_) return false;
  return SameBytes(text_ + length_ - n, text, n, caseFlag);
}

int KdString::Find(char c, int start) const {
  if (start < 0) start = 0;
  for (int i = start; i < length_; ++i) {
    if (text_[i] == c) return i;
  }
  return -1;
}

int KdString::ReverseFind(char c) const {
  for (int i = length_ - 1; i >= 0; --i) {
    if (text_[i] == c) return i;
  }
  return -1;
}

int KdString::FindNoCase(const char* text, int start) const {
  if (start < 0) start = 0;
  if (start >= length_) return -1;
  int n = CLength(text);
  for (int i = start; i + n <= length_; ++i) {
    if (SameBytes(text_ + i, text, n, kNoCase)) return i;
  }
  return -1;
}

KdString KdString::Mid(int start, int count) const { return KdString(*this, start, count); }

KdString KdString::Mid(int start) const { return KdString(*this, start, INT_MAX); }

// ---- editing ----

void KdString::ReplaceChar(char from, char to, int start, int caseFlag) {
  if (start < 0) start = 0;
  for (int i = start; i < length_; ++i) {
    if (SameChar(text_[i], from, caseFlag)) text_[i] = to;
  }
}

void KdString::Replace(const char* oldText, const char* newText, int start, int caseFlag) {
  int oldLength = CLength(oldText);
  if (oldLength == 0 || length_ == 0) return;
  if (start < 0) start = 0;
  KdString result;
  if (start > 0) result.Assign(text_, length_, start);
  int i = start;
  int copiedFrom = start;
  bool changed = false;
  while (i + oldLength <= length_) {
    if (SameBytes(text_ + i, oldText, oldLength, caseFlag)) {
      result.AppendWorker(text_ + copiedFrom, i - copiedFrom);
      result.Append(newText);
      i += oldLength;
      copiedFrom = i;
      changed = true;
    } else {
      ++i;
    }
  }
  if (!changed) return;
  result.AppendWorker(text_ + copiedFrom, length_ - copiedFrom);
  Assign(result);
}

void KdString::MakeLower() {
  for (int i = 0; i < length_; ++i) text_[i] = Lower(text_[i]);
}

KdString KdString::Trim() const {
  int b = 0;
  int e = length_;
  while (b < e && IsWhite(text_[b])) ++b;
  while (e > b && IsWhite(text_[e - 1])) --e;
  return KdString(*this, b, e - b);
}

KdString KdString::TrimLeft() const {
  int b = 0;
  while (b < length_ && IsWhite(text_[b])) ++b;
  return KdString(*this, b, length_ - b);
}

KdString KdString::Trim(char c) const {
  int b = 0;
  int e = length_;
  while (b < e && text_[b] == c) ++b;
  while (e > b && text_[e - 1] == c) --e;
  return KdString(*this, b, e - b);
}

// ---- number parsing ----

int KdString::ToInt(int start) const {
  KdString t = Mid(start).Trim(' ');
  if (t.IsEmpty()) return kBadInt;
  for (int i = 0; i < t.length_; ++i) {
    char c = t.text_[i];
    if (!IsDigit(c) && !(c == '-' && i == 0)) return kBadInt;
  }
  int value = 0;
  // A number outside the 32-bit range is as bad as one that is not a number: wrapped, it would
  // read as some other value (or as the unset marker) without a word.
  const auto [end, error] = std::from_chars(t.text_, t.text_ + t.length_, value);
  if (error != std::errc() || end != t.text_ + t.length_) return kBadInt;
  return value;
}

int KdString::ToHex(int start) const {
  KdString t = Mid(start).Trim(' ');
  if (t.IsEmpty()) return kBadInt;
  for (int i = 0; i < t.length_; ++i) {
    if (!IsHexDigit(t.text_[i])) return kBadInt;
  }
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(t.text_, t.text_ + t.length_, value, 16);
  if (error != std::errc() || end != t.text_ + t.length_) return kBadInt;
  return static_cast<int>(value);
}

double KdString::ParseDouble(bool lenient) {
  if (length_ == 0) return lenient ? 0.0 : kBadDouble;
  int commaAt = -1;
  int accepted = ScanNumber(text_, length_, &commaAt);
  double value = 0.0;
  if (!lenient) {
    if (accepted < length_) return kBadDouble;
    return ConvertDouble(text_, text_ + length_, &value) ? value : kBadDouble;
  }
  if (accepted == 0) return 0.0;
  if (accepted < length_) Assign(KdString(*this, 0, accepted));
  return ConvertDouble(text_, text_ + length_, &value) ? value : 0.0;
}

namespace {
// Offset of the trimmed text (from start, blanks removed) within s, and its length.
void TrimmedRange(const char* text, int length, int start, int* begin, int* count) {
  if (start < 0) start = 0;
  int b = start < length ? start : length;
  int e = length;
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  *begin = b;
  *count = e - b;
}
}  // namespace

double KdString::ToDouble(int start) {
  int begin = 0;
  int count = 0;
  TrimmedRange(CStr(), length_, start, &begin, &count);
  KdString t(*this, begin, count);
  double value = t.ParseDouble(false);
  // The decimal comma is rewritten in this string as well.
  for (int i = 0; i < t.length_; ++i) {
    if (text_[begin + i] == ',' && t.text_[i] == '.') text_[begin + i] = '.';
  }
  return value;
}

float KdString::ToFloat(int start) {
  double value = ToDouble(start);
  // A number beyond the float range has no float value: it is as bad as a text that is not one.
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return kBadFloat;
  return static_cast<float>(value);
}

double KdString::ToDoubleLenient(int start) {
  int begin = 0;
  int count = 0;
  TrimmedRange(CStr(), length_, start, &begin, &count);
  KdString t(*this, begin, count);
  return t.ParseDouble(true);
}

XmlBool KdString::ToBool() const {
  static const char* const kTrue[] = {"y", "yes", "1", "t", "true"};
  static const char* const kFalse[] = {"n", "no", "0", "f", "false"};
  for (const char* word : kTrue) {
    if (Equals(word, kNoCase)) return XmlBool{1, 0};
  }
  for (const char* word : kFalse) {
    if (Equals(word, kNoCase)) return XmlBool{0, 0};
  }
  return XmlBool{0, 1};
}

namespace {
int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

int SecondsFromParts(const KdString& text, int start, bool allowSeconds) {
  KdString t = text.Mid(start).Trim(' ');
  if (t.IsEmpty()) return kBadInt;
  KdArray<KdString> parts;
  t.Split(':', parts);
  int n = parts.Size();
  if (n < 1 || n > (allowSeconds ? 3 : 2)) return kBadInt;
  int values[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    values[i] = parts[i].ToInt();
    if (values[i] == kBadInt) return kBadInt;
  }
  int h = ClampInt(values[0], 0, 99);
  if (n == 1) return h * 60;
  int m = ClampInt(values[1], 0, 59);
  if (n == 2) return (h * 60 + m) * 60;
  int s = ClampInt(values[2], 0, 59);
  return (h * 60 + m) * 60 + s;
}
}  // namespace

int KdString::ToSecondsHM(int start) const { return SecondsFromParts(*this, start, false); }

int KdString::ToSecondsHMS(int start) const { return SecondsFromParts(*this, start, true); }

int KdString::ToDateNumber(int start) const {
  KdString t = Mid(start).Trim(' ');
  KdArray<KdString> parts;
  t.Split('/', parts);
  if (parts.Size() != 3) return kBadInt;
  int month = parts[0].ToInt();
  int day = parts[1].ToInt();
  int year = parts[2].ToInt();
  if (month == kBadInt || day == kBadInt || year == kBadInt) return kBadInt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 || year > 2100) return kBadInt;
  return year * 10000 + month * 100 + day;
}

namespace {
void SplitForVector(const KdString& text, int delimiter, KdArray<KdString>& parts) {
  KdString t = text.Trim(' ');
  if (delimiter == -1) {
    t.SplitWhitespace(parts);
  } else {
    t.Split(static_cast<char>(delimiter), parts);
  }
}
}  // namespace

KdVec3 KdString::ToKdVec3(int delimiter) const {
  KdVec3 v{kBadDouble, kBadDouble, kBadDouble, 0.0};
  KdArray<KdString> parts;
  SplitForVector(*this, delimiter, parts);
  if (parts.Size() == 3) {
    v.x = parts[0].ToDouble();
    v.y = parts[1].ToDouble();
    v.z = parts[2].ToDouble();
  }
  return v;
}

void KdString::ToVec2(int delimiter, double* x, double* y) const {
  *x = kBadDouble;
  *y = kBadDouble;
  KdArray<KdString> parts;
  SplitForVector(*this, delimiter, parts);
  if (parts.Size() == 2) {
    *x = parts[0].ToDouble();
    *y = parts[1].ToDouble();
  }
}

// ---- splitting ----

void KdString::SplitLines(KdArray<KdString>& out) const {
  out.Clear();
  if (length_ == 0) return;
  int lineStart = 0;
  int i = 0;
  while (i < length_) {
    char c = text_[i];
    if (c == '\r' || c == '\n') {
      out.Append(KdString(*this, lineStart, i - lineStart));
      if (c == '\r' && i + 1 < length_ && text_[i + 1] == '\n') ++i;
      ++i;
      lineStart = i;
    } else {
      ++i;
    }
  }
  out.Append(KdString(*this, lineStart, length_ - lineStart));
}

void KdString::SplitArgs(KdArray<KdString>& out) const {
  out.Clear();
  int i = 0;
  while (i < length_) {
    char c = text_[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (c == '"') {
      int b = i + 1;
      int e = b;
      while (e < length_ && text_[e] != '"') ++e;
      out.Append(KdString(*this, b, e - b));
      i = e < length_ ? e + 1 : e;
      continue;
    }
    int b = i;
    while (i < length_ && text_[i] != ' ' && text_[i] != '\t' && text_[i] != '"') ++i;
    out.Append(KdString(*this, b, i - b));
  }
}

void KdString::SplitWhitespace(KdArray<KdString>& out) const {
  out.Clear();
  int i = 0;
  while (i < length_) {
    while (i < length_ && IsWhite(text_[i])) ++i;
    if (i >= length_) break;
    int b = i;
    while (i < length_ && !IsWhite(text_[i])) ++i;
    out.Append(KdString(*this, b, i - b));
  }
}

void KdString::Split(const char* delimiters, int delimiterCount, KdArray<KdString>& out, int start,
                     int count) const {
  out.Clear();
  if (start < 0) start = 0;
  if (length_ == 0 || start >= length_) return;
  int end = (count >= length_ - start) ? length_ : start + count;
  int partStart = start;
  for (int i = start; i < end; ++i) {
    bool isDelimiter = false;
    for (int k = 0; k < delimiterCount; ++k) {
      if (text_[i] == delimiters[k]) {
        isDelimiter = true;
        break;
      }
    }
    if (isDelimiter) {
      out.Append(KdString(*this, partStart, i - partStart));
      partStart = i + 1;
    }
  }
  out.Append(KdString(*this, partStart, end - partStart));
}

void KdString::Split(const KdString& delimiters, KdArray<KdString>& out, int start, int count) const {
  Split(delimiters.CStr(), delimiters.Length(), out, start, count);
}

void KdString::Split(const char* delimiters, KdArray<KdString>& out, int start, int count) const {
  Split(delimiters ? delimiters : "", CLength(delimiters), out, start, count);
}

void KdString::Split(char delimiter, KdArray<KdString>& out, int start, int count) const {
  Split(&delimiter, 1, out, start, count);
}

// ---- files ----

bool KdString::LoadFile(const char* path, bool quiet, bool convert) {
  KdString pathText(path);
  std::string native = NativePath(pathText.CStr());
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) {
    if (quiet) return false;
    LibraryFatal(("can't access file '" + pathText + "'").CStr());
  }
  if (st.st_size == 0) return true;
  std::FILE* file = std::fopen(native.c_str(), "rb");
  if (!file) LibraryFatal(("can't open file '" + pathText + "'").CStr());
  if (st.st_size > kMaxLoadFileBytes) {
    std::fclose(file);
    LibraryFatal(("can't read file '" + pathText + "': larger than 64 MiB").CStr());
  }
  ReadFromFile(file, static_cast<int>(st.st_size));
  std::fclose(file);

  if (convert && length_ > 2) {
    unsigned char b0 = static_cast<unsigned char>(text_[0]);
    unsigned char b1 = static_cast<unsigned char>(text_[1]);
    int lowByte = -1;
    if (b0 == 0xFF && b1 == 0xFE) lowByte = 0;
    if (b0 == 0xFE && b1 == 0xFF) lowByte = 1;
    if (lowByte >= 0) {
      int units = length_ / 2 - 1;
      for (int i = 0; i < units; ++i) text_[i] = text_[2 + 2 * i + lowByte];
      length_ = units;
      text_[length_] = '\0';
    }
  }
  return true;
}

void KdString::ReadFromFile(std::FILE* file, int n) {
  if (n <= 0) {
    Clear();
    return;
  }
  char* buffer = static_cast<char*>(StorageAlloc(static_cast<std::size_t>(n) + 1));
  if (!buffer) LibraryFatal("KdString::Set() out of storage");
  std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(n), file);
  if (got != static_cast<std::size_t>(n)) {
    StorageFree(buffer);
    LibraryFatal("can't read file");
  }
  buffer[n] = '\0';
  StorageFree(text_);
  text_ = buffer;
  length_ = n;
  capacity_ = n + 1;
}

// ---- free text operations ----

KdString IndentText(int level) {
  KdString s;
  for (int i = 0; i < level; ++i) s.Append("    ");
  return s;
}

KdString TrimTrailingZeros(const KdString& numberText) {
  if (numberText.Find('.') < 0) return numberText;
  // Exponent forms keep their exponent; only the mantissa is shortened.
  int e = numberText.Find('e');
  if (e < 0) e = numberText.Find('E');
  KdString mantissa = e >= 0 ? numberText.Mid(0, e) : numberText;
  KdString exponent = e >= 0 ? numberText.Mid(e) : KdString();
  int n = mantissa.Length();
  const char* t = mantissa.CStr();
  while (n > 0 && t[n - 1] == '0') --n;
  if (n > 0 && t[n - 1] == '.') --n;
  if (n == 0) return KdString("0");
  return KdString(mantissa, 0, n) + exponent;
}

KdString XmlQuotedText(const KdString& text) {
  KdString s(text);
  s.Replace("&", "&amp;");
  s.Replace("<", "&lt;");
  s.Replace(">", "&gt;");
  s.Replace("\"", "&quot;");
  return "\"" + s + "\"";
}

KdString GetCurrentFolder() {
  char buffer[10000];
  if (!::getcwd(buffer, sizeof buffer)) LibraryFatal("getcwd failed");
  return KdString(buffer);
}

KdString SystemErrorText(int code) { return Formatted("error %d. %s", code, std::strerror(code)); }

}  // namespace vrt
