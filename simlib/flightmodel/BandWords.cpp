#include "simlib/flightmodel/BandWords.h"

#include <iterator>

#include "simlib/core/Markers.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

namespace {

// Index 0 is the missing text.
const char* const kAltWords[] = {"MissingAlt", "LowAlt", "MidAlt", "HighAlt"};
const char* const kSpeedWords[] = {"MissingSpeed", "SlowSpeed",   "MidSpeed",    "FastSpeed",  "Dive15Speed",
                                   "Dive30Speed",  "Dive45Speed", "Dive60Speed", "Dive75Speed"};
const char* const kWeightWords[] = {"MissingWt", "LightWt", "HeavyWt"};

template <size_t N>
KdString WordText(const char* const (&words)[N], int32_t word) {
  if (word < 1 || word >= static_cast<int32_t>(N)) return KdString(words[0]);
  return KdString(words[word]);
}

template <size_t N>
int32_t WordCode(const char* const (&words)[N], const KdString& path, const KdString& text, bool required) {
  if (text.IsEmpty()) {
    if (required) XmlFatal(path + " not found");
    return 0;
  }
  for (size_t i = 0; i < N; ++i)
    if (text.Equals(words[i], kNoCase)) return static_cast<int32_t>(i);
  XmlFatal(path + " '" + text + "' not valid");
}

// The record runtime treats a field whose text is "missing" as unset and, to decide whether
// writing "missing" would read back, asks how that word reads with an empty path. Band words
// have no such word: the question is answered with a code no word has, so the unset word 0 is
// left out. A file's text always comes with a path, and "missing" there stays an invalid word.
template <size_t N>
int32_t FieldCode(const char* const (&words)[N], const KdString& path, const KdString& text, bool required) {
  if (path.IsEmpty() && text.Equals("missing", kExactCase)) return kBadInt;
  return WordCode(words, path, text, required);
}

template <size_t N>
KdString FieldText(const char* const (&words)[N], int32_t word) {
  if (word < 1 || word >= static_cast<int32_t>(N)) return KdString("missing");
  return KdString(words[word]);
}

}  // namespace

KdString VavAltWordToText(int32_t word) { return WordText(kAltWords, word); }
KdString VavSpeedWordToText(int32_t word) { return WordText(kSpeedWords, word); }
KdString VavWeightWordToText(int32_t word) { return WordText(kWeightWords, word); }

int32_t VavAltWordFromText(const KdString& path, const KdString& text, bool required) {
  return WordCode(kAltWords, path, text, required);
}
int32_t VavSpeedWordFromText(const KdString& path, const KdString& text, bool required) {
  return WordCode(kSpeedWords, path, text, required);
}
int32_t VavWeightWordFromText(const KdString& path, const KdString& text, bool required) {
  return WordCode(kWeightWords, path, text, required);
}

int32_t AltWordFieldFromText(const KdString& path, const KdString& text, bool required) {
  return FieldCode(kAltWords, path, text, required);
}
KdString AltWordFieldToText(int32_t word) { return FieldText(kAltWords, word); }
int32_t SpeedWordFieldFromText(const KdString& path, const KdString& text, bool required) {
  return FieldCode(kSpeedWords, path, text, required);
}
KdString SpeedWordFieldToText(int32_t word) { return FieldText(kSpeedWords, word); }
int32_t WeightWordFieldFromText(const KdString& path, const KdString& text, bool required) {
  return FieldCode(kWeightWords, path, text, required);
}
KdString WeightWordFieldToText(int32_t word) { return FieldText(kWeightWords, word); }

}  // namespace vrt
