#pragma once
// The library's text: a counted 8-bit string (bytes; letter case folded for A-Z only).
//
// Growth: assignment allocates exactly (length + 1); appends double the buffer once it exists.
// Number parsers never report: strict ones give the failed-parse marker, lenient ones 0.0; a
// number beyond the double range counts as a failed parse. Number text reads and writes with a
// decimal point whatever the process locale.
// Comparisons take a case flag: kNoCase (34) ignores letter case, any other value is exact.

#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "simlib/core/KdArray.h"
#include "simlib/core/Markers.h"

namespace vrt {

struct KdVec3;

class KdString {
 public:
  KdString() = default;
  KdString(const KdString& other);
  KdString(KdString&& other) noexcept;
  // Implicit on purpose: literals are passed wherever a text is taken.
  KdString(const char* text);  // NOLINT
  KdString(const char* text, int start, int maxCount);
  KdString(const KdString& other, int start, int maxCount);
  explicit KdString(char c);
  // Formatted numbers; the unset and failed-parse markers print as fixed texts.
  KdString(int value, const char* format);
  KdString(long long value, const char* format);
  KdString(float value, const char* format);
  KdString(double value, const char* format);
  KdString(unsigned char value, const char* format);
  KdString(short value, const char* format);
  KdString(unsigned short value, const char* format);
  KdString(char value, const char* format);
  KdString(const void* value, const char* format);
  virtual ~KdString();

  KdString& operator=(const KdString& other);
  KdString& operator=(KdString&& other) noexcept;
  KdString& operator=(const char* text);

  void Assign(const char* text);
  void Assign(const KdString& other);
  void Assign(const char* buffer, int length, int maxCount);
  void Assign(const KdString& other, int start, int maxCount);
  void Clear();

  void Append(const KdString& other);
  void Append(const char* text);
  void Append(char c);
  void AppendPart(const char* text, int start, int count);
  KdString operator+(const KdString& other) const;
  KdString operator+(const char* text) const;
  KdString& operator+=(const KdString& other) {
    Append(other);
    return *this;
  }
  KdString& operator+=(const char* text) {
    Append(text);
    return *this;
  }
  KdString& operator+=(char c) {
    Append(c);
    return *this;
  }

  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

  // Storage primitives.
  void Reserve(int n);
  void Set(const char* buffer, int count, int capacity);
  void AppendWorker(const char* buffer, int count);

  const char* CStr() const { return (length_ > 0 && text_) ? text_ : ""; }
  int Length() const { return length_; }
  int Capacity() const { return capacity_; }
  bool IsEmpty() const { return length_ == 0; }
  bool IsMissing() const;
  char operator[](int i) const { return text_[i]; }

  bool Equals(const char* text, int caseFlag) const;
  bool NotEquals(const char* text, int caseFlag) const { return !Equals(text, caseFlag); }
  bool StartsWith(const char* text, int caseFlag) const;
  bool EndsWith(const char* text, int caseFlag) const;
  int Find(char c, int start = 0) const;
  int ReverseFind(char c) const;
  int FindNoCase(const char* text, int start = 0) const;
  KdString Mid(int start, int count) const;
  KdString Mid(int start) const;

  void ReplaceChar(char from, char to, int start = 0, int caseFlag = kExactCase);
  // Every occurrence of oldText at or after start (ignoring case unless caseFlag says exact).
  void Replace(const char* oldText, const char* newText, int start = 0, int caseFlag = kNoCase);
  void MakeLower();

  KdString Trim() const;
  KdString TrimLeft() const;
  KdString Trim(char c) const;

  int ToInt(int start = 0) const;
  int ToHex(int start = 0) const;
  // The strict parse rewrites a decimal comma of the text to a point, in this string too.
  double ToDouble(int start = 0);
  float ToFloat(int start = 0);
  double ToDoubleLenient(int start = 0);
  double ParseDouble(bool lenient);
  XmlBool ToBool() const;
  int ToSecondsHM(int start = 0) const;
  int ToSecondsHMS(int start = 0) const;
  int ToDateNumber(int start = 0) const;
  // delimiter -1: runs of white space.
  KdVec3 ToKdVec3(int delimiter) const;
  void ToVec2(int delimiter, double* x, double* y) const;

  void SplitLines(KdArray<KdString>& out) const;
  void SplitArgs(KdArray<KdString>& out) const;
  void SplitWhitespace(KdArray<KdString>& out) const;
  void Split(const char* delimiters, int delimiterCount, KdArray<KdString>& out, int start = 0,
             int count = INT_MAX) const;
  void Split(const KdString& delimiters, KdArray<KdString>& out, int start = 0, int count = INT_MAX) const;
  void Split(const char* delimiters, KdArray<KdString>& out, int start = 0, int count = INT_MAX) const;
  void Split(char delimiter, KdArray<KdString>& out, int start = 0, int count = INT_MAX) const;

  // A file larger than kMaxLoadFileBytes is refused before it is read: no file of an installation
  // comes near it, and a foreign one must not claim its size in memory.
  static constexpr int kMaxLoadFileBytes = 64 * 1024 * 1024;
  bool LoadFile(const char* path, bool quiet, bool convert);
  bool LoadFile(const KdString& path, bool quiet, bool convert) {
    return LoadFile(path.CStr(), quiet, convert);
  }
  void ReadFromFile(std::FILE* file, int n);

 private:
  char* text_ = nullptr;
  int length_ = 0;
  int capacity_ = 0;
};

KdString operator+(const char* text, const KdString& s);

// A whole text (blanks around it ignored) read as a number with the rules of ToDouble: digits,
// one point written '.' or ',', one exponent letter, '-' first or right after it. kBadDouble
// for any other text and for a number beyond the double range; a number too small to tell from
// zero is kBadDouble too, or (signed) zero when `underflowIsZero`.
double ParseNumberText(const char* text, bool underflowIsZero);

// std::vsnprintf in the C locale: number text is point-decimal whatever the process locale.
int CLocaleVsnprintf(char* buffer, std::size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

KdString IndentText(int level);
KdString TrimTrailingZeros(const KdString& numberText);
KdString XmlQuotedText(const KdString& text);
KdString GetCurrentFolder();
KdString SystemErrorText(int code);

}  // namespace vrt
