// Word tables of the enumerated attributes of the configuration and unit data files.
//
// A table gives the words of consecutive codes from `first` and the codes that stand for
// "invalid" and "missing". Text to code: an empty text gives the missing code, after the fatal
// "<path> not found" when required; "invalid" and "missing" give their codes without a report;
// any other unknown word is fatal ("<path> '<word>' not valid"). Words match ignoring letter
// case, but whole. Code to text gives "invalid" for the invalid code and "missing" for every
// code without a word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

struct EnumWords {
  const char* const* words;  // word of code first + i; nullptr where that code has no word
  int count;
  int32_t first;
  int32_t invalid;
  int32_t missing;
};

template <size_t N>
constexpr EnumWords MakeEnumWords(const char* const (&words)[N], int32_t first, int32_t invalid,
                                  int32_t missing) {
  return EnumWords{words, static_cast<int>(N), first, invalid, missing};
}

int32_t EnumCodeFromText(const EnumWords& table, const KdString& path, const KdString& text, bool required);
KdString EnumCodeToText(const EnumWords& table, int32_t code);

}  // namespace vrt

// Defines a table's text-to-code function FromName and code-to-text function ToName with the
// signatures the record fields take.
#define DEFINE_ENUM_WORD_FUNCTIONS(FromName, ToName, table)                                   \
  int32_t FromName(const ::vrt::KdString& path, const ::vrt::KdString& text, bool required) { \
    return ::vrt::EnumCodeFromText(table, path, text, required);                              \
  }                                                                                           \
  ::vrt::KdString ToName(int32_t code) { return ::vrt::EnumCodeToText(table, code); }
