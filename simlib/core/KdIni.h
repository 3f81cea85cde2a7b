#pragma once
// Reader of the host's INI-style text files: "[section]" lines, then "key = value" lines.
// Sections and keys are found ignoring letter case, the first match counting. Getters take a
// default; the "required" value of the default turns a missing section or key into a fatal
// report. The integer and float getters read a value beyond their type's range as 0, like a
// value with no number. Never writes files.

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

struct KdIniLine {
  KdString key;
  KdString value;
};

class KdIniSection {
 public:
  virtual ~KdIniSection() = default;

  // Index of the key, or -1; parses the raw text first when the section has no lines yet.
  int FindKey(const char* key);
  void ParseLines();

  // Defaults meaning "required": null, 0xB00BB00B, 2953555968.0f, 2953555979.0.
  KdString GetString(const char* key, const char* defaultText);
  int GetInt(const char* key, int defaultValue);
  float GetFloat(const char* key, float defaultValue);
  double GetFloat(const char* key, double defaultValue);
  KdVec3 GetKdVec3(const char* key, const char* delimiters, const KdVec3* defaultValue);
  bool GetDoubles(const char* key, const char* delimiters, KdArray<double>& out, bool required);

  KdString name;
  KdString rawText;
  KdArray<KdIniLine> lines;

 private:
  [[noreturn]] void MissingKey(const char* key) const;
};

class KdIni {
 public:
  explicit KdIni(const KdString& fileName);
  virtual ~KdIni() = default;

  // The full reader, with comments and continuation lines. False for a missing file when quiet.
  bool Read(bool quiet);
  // Index of the section, or -1; loads the sections first when none is loaded.
  int FindSection(const char* name);
  void LoadSections();

  KdString GetString(const char* section, const char* key, const char* defaultText);
  int GetInt(const char* section, const char* key, int defaultValue);
  float GetFloat(const char* section, const char* key, float defaultValue);
  double GetFloat(const char* section, const char* key, double defaultValue);
  KdVec3 GetKdVec3(const char* section, const char* key, const KdVec3* defaultValue);
  bool GetDoubles(const char* section, const char* key, KdArray<double>& out, bool required);

  const KdString& FileName() const { return fileName_; }
  KdArray<KdIniSection>& Sections() { return sections_; }

 private:
  // The section of the name; null when missing and not required, fatal when required.
  KdIniSection* SectionFor(const char* section, bool required);

  KdString fileName_;
  KdArray<KdString> commentMarkers_;
  KdArray<KdIniSection> sections_;
  char listSeparator_ = ',';
};

}  // namespace vrt
