#include "simlib/core/KdIni.h"

#include <cmath>
#include <limits>

#include "simlib/core/CoreFatal.h"
#include "simlib/core/Markers.h"

namespace vrt {

namespace {
[[noreturn]] void Fatal(const KdString& message) { LibraryFatal(message.CStr()); }

// A value beyond the range of the result type has no value of that type: it reads as 0, like a
// value with no leading number.
int IntOf(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(value);
}

float FloatOf(double value) {
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return 0.0f;
  return static_cast<float>(value);
}
}  // namespace

// ---- KdIniSection ----

void KdIniSection::ParseLines() {
  KdArray<KdString> textLines;
  rawText.SplitLines(textLines);
  lines.Clear();
  lines.SetSize(textLines.Size());
  int next = 0;
  KdArray<KdString> pieces;
  for (const KdString& line : textLines) {
    line.Split('=', pieces);
    if (pieces.Size() != 2) continue;
    lines[next].key = pieces[0].Trim(' ');
    lines[next].value = pieces[1].Trim(' ');
    ++next;
  }
}

int KdIniSection::FindKey(const char* key) {
  if (lines.IsEmpty()) ParseLines();
  for (int i = 0; i < lines.Size(); ++i) {
    if (lines[i].key.Equals(key, kNoCase)) return i;
  }
  return -1;
}

void KdIniSection::MissingKey(const char* key) const {
  Fatal("KdIni: field [" + name + "]." + key + " not found");
}

KdString KdIniSection::GetString(const char* key, const char* defaultText) {
  int i = FindKey(key);
  if (i >= 0) return lines[i].value;
  if (!defaultText) MissingKey(key);
  return KdString(defaultText);
}

int KdIniSection::GetInt(const char* key, int defaultValue) {
  int i = FindKey(key);
  if (i >= 0) return IntOf(KdString(lines[i].value).ToDoubleLenient());
  if (defaultValue == kBadInt) MissingKey(key);
  return defaultValue;
}

float KdIniSection::GetFloat(const char* key, float defaultValue) {
  int i = FindKey(key);
  if (i >= 0) return FloatOf(KdString(lines[i].value).ToDoubleLenient());
  if (defaultValue == kBadFloat) MissingKey(key);
  return defaultValue;
}

double KdIniSection::GetFloat(const char* key, double defaultValue) {
  int i = FindKey(key);
  if (i >= 0) return KdString(lines[i].value).ToDoubleLenient();
  if (defaultValue == kBadDouble) MissingKey(key);
  return defaultValue;
}

bool KdIniSection::GetDoubles(const char* key, const char* delimiters, KdArray<double>& out, bool required) {
  int i = FindKey(key);
  if (i < 0) {
    if (required) MissingKey(key);
    return false;
  }
  out.Clear();
  KdString value = lines[i].value.Trim(' ');
  KdArray<KdString> parts;
  if (delimiters && *delimiters) {
    value.Split(delimiters, parts);
  } else {
    value.SplitWhitespace(parts);
  }
  if (parts.IsEmpty() && required) Fatal("KdIni::GetDoubles: field [" + name + "]." + key + " has no data");
  for (const KdString& raw : parts) {
    KdString part = raw.Trim();
    if (part.IsEmpty()) break;
    double number = part.ToDouble();
    if (number == kBadDouble) {
      if (required) Fatal("KdIni::GetDoubles: field [" + name + "]." + key + " has invalid data");
      break;
    }
    out.Append(number);
  }
  return true;
}

KdVec3 KdIniSection::GetKdVec3(const char* key, const char* delimiters, const KdVec3* defaultValue) {
  KdVec3 fallback;
  if (defaultValue) fallback = KdVec3{defaultValue->x, defaultValue->y, defaultValue->z, 0.0};
  KdArray<double> numbers;
  if (!GetDoubles(key, delimiters, numbers, defaultValue == nullptr)) return fallback;
  if (numbers.Size() >= 3) return KdVec3{numbers[0], numbers[1], numbers[2], 0.0};
  if (!defaultValue) Fatal("KdIni::GetKdVec3: field [" + name + "]." + key + " has invalid data");
  return fallback;
}

// ---- KdIni ----

KdIni::KdIni(const KdString& fileName) : fileName_(fileName) {
  commentMarkers_.Append(";");
  commentMarkers_.Append("#");
  commentMarkers_.Append("//");
}

bool KdIni::Read(bool quiet) {
  sections_.Clear();
  KdString text;
  if (!text.LoadFile(fileName_, quiet, true)) return false;
  KdArray<KdString> lines;
  text.SplitLines(lines);
  KdIniSection* current = nullptr;
  for (int i = 0; i < lines.Size(); ++i) {
    KdString line = lines[i].TrimLeft();
    if (line.IsEmpty()) continue;
    while (line.EndsWith("\\", kExactCase) && i + 1 < lines.Size()) {
      line.Append(lines[++i]);
    }
    int cut = -1;
    for (const KdString& marker : commentMarkers_) {
      int at = line.FindNoCase(marker.CStr());
      if (at >= 0 && (cut < 0 || at < cut)) cut = at;
    }
    if (cut == 0) continue;
    if (cut > 0) line = line.Mid(0, cut);

    if (line.StartsWith("[", kExactCase)) {
      int close = line.Find(']', 2);
      if (close < 0) continue;
      // A new section may move the array's storage: keep the current one by index.
      int index = sections_.Append(KdIniSection());
      sections_[index].name = line.Mid(1, close - 1).Trim();
      current = &sections_[index];
      continue;
    }
    int equals = line.Find('=', 1);
    if (!current || equals < 0) continue;
    KdIniLine entry;
    entry.key = line.Mid(0, equals).Trim();
    entry.value = line.Mid(equals + 1).Trim();
    current->lines.Append(entry);
  }
  return true;
}

void KdIni::LoadSections() {
  KdString text;
  text.LoadFile(fileName_, false, true);
  KdArray<KdString> parts;
  text.Split('[', parts);
  sections_.Clear();
  sections_.SetSize(parts.Size());
  int next = 0;
  KdArray<KdString> pieces;
  for (const KdString& part : parts) {
    part.Split(']', pieces);
    if (pieces.Size() != 2) continue;
    sections_[next].name = pieces[0].Trim(' ');
    sections_[next].rawText = pieces[1].Trim(' ');
    ++next;
  }
}

int KdIni::FindSection(const char* name) {
  if (sections_.IsEmpty()) LoadSections();
  for (int i = 0; i < sections_.Size(); ++i) {
    if (sections_[i].name.Equals(name, kNoCase)) return i;
  }
  return -1;
}

KdIniSection* KdIni::SectionFor(const char* section, bool required) {
  int i = FindSection(section);
  if (i >= 0) return &sections_[i];
  if (required) Fatal(KdString("KdIni: section [") + section + "] not found");
  return nullptr;
}

KdString KdIni::GetString(const char* section, const char* key, const char* defaultText) {
  KdIniSection* s = SectionFor(section, defaultText == nullptr);
  return s ? s->GetString(key, defaultText) : KdString(defaultText);
}

int KdIni::GetInt(const char* section, const char* key, int defaultValue) {
  KdIniSection* s = SectionFor(section, defaultValue == kBadInt);
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float KdIni::GetFloat(const char* section, const char* key, float defaultValue) {
  KdIniSection* s = SectionFor(section, defaultValue == kBadFloat);
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

double KdIni::GetFloat(const char* section, const char* key, double defaultValue) {
  KdIniSection* s = SectionFor(section, defaultValue == kBadDouble);
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

KdVec3 KdIni::GetKdVec3(const char* section, const char* key, const KdVec3* defaultValue) {
  KdIniSection* s = SectionFor(section, defaultValue == nullptr);
  if (s) {
    const char separator[2] = {listSeparator_, '\0'};
    return s->GetKdVec3(key, separator, defaultValue);
  }
  return KdVec3{defaultValue->x, defaultValue->y, defaultValue->z, 0.0};
}

bool KdIni::GetDoubles(const char* section, const char* key, KdArray<double>& out, bool required) {
  KdIniSection* s = SectionFor(section, required);
  if (!s) return false;
  const char separator[2] = {listSeparator_, '\0'};
  return s->GetDoubles(key, separator, out, required);
}

}  // namespace vrt
