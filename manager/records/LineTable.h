#pragma once
// One description per line-oriented format: a table of (line, variable, bounds) entries that both
// the reader and the writer walk, so a line number is written down once. The variable is a member
// pointer; its type fixes how the text converts (16-bit whole number, double, text), so an entry
// whose variable has the wrong type for its use does not compile. An entry may name a scalar
// member or one row of an array member (the squadron roster's records).

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <tuple>
#include <variant>

#include "platform/runtime/Convert.h"

namespace drav::records {

// What a table entry does besides converting: numbers outside [low, high] are brought to the
// nearest bound on reading; a rounded double is read and written as a whole number; a read-only
// entry is loaded but not written back (the line keeps what the file held).
struct LineRule {
  int16_t low = std::numeric_limits<int16_t>::min();
  int16_t high = std::numeric_limits<int16_t>::max();
  bool rounded = false;
  bool readOnly = false;
};

inline constexpr LineRule kReadOnly{.readOnly = true};
inline constexpr LineRule kWholeMinutes{.rounded = true};
constexpr LineRule AtMost(int16_t high) { return LineRule{.high = high}; }

// A line of scalar members of Owner.
template <class Owner>
struct LineEntry {
  using Ref = std::variant<int16_t Owner::*, double Owner::*, std::string Owner::*>;
  long line;
  Ref ref;
  LineRule rule{};
};

// A line of a scalar member of one of several owners; the member's class names its owner.
template <class... Owners>
struct OwnersLineEntry {
  using Ref = std::variant<int16_t Owners::*..., double Owners::*..., std::string Owners::*...>;
  long line;
  Ref ref;
  LineRule rule{};
};

// A field of one row of array members of Owner (row n of every array).
template <class Owner, std::size_t N>
struct RowEntry {
  using Ref = std::variant<std::array<int16_t, N> Owner::*, std::array<double, N> Owner::*,
                           std::array<std::string, N> Owner::*>;
  long line;
  Ref ref;
  LineRule rule{};
};

namespace line_table_detail {

inline void Read(int16_t& to, const std::string& text, const LineRule& rule) {
  int16_t v = drav::runtime::CInt(text);
  to = v < rule.low ? rule.low : v > rule.high ? rule.high : v;
}
inline void Read(double& to, const std::string& text, const LineRule& rule) {
  double v = drav::runtime::CDbl(text);
  to = rule.rounded ? drav::runtime::RoundHalfEven(v) : v;
}
inline void Read(std::string& to, const std::string& text, const LineRule&) { to = text; }

inline std::string Write(int16_t v, const LineRule&) { return drav::runtime::CStr(v); }
inline std::string Write(double v, const LineRule& rule) {
  return drav::runtime::CStr(rule.rounded ? drav::runtime::RoundHalfEven(v) : v);
}
inline std::string Write(const std::string& v, const LineRule&) { return v; }

}  // namespace line_table_detail

// Reads the entries whose line lies in [first, last], in table order; text(line) gives the line's
// text. A conversion failure throws the runtime's VbError and leaves the entries before it read.
template <class Owner, class Text>
void ReadLines(Owner& owner, std::span<const LineEntry<Owner>> table, Text&& text, long first = 0,
               long last = std::numeric_limits<long>::max()) {
  for (const LineEntry<Owner>& e : table) {
    if (e.line < first || e.line > last) continue;
    std::visit([&](auto member) { line_table_detail::Read(owner.*member, text(e.line), e.rule); }, e.ref);
  }
}

// Writes every entry that is not read-only; put(line, text) stores a line.
template <class Owner, class Put>
void WriteLines(const Owner& owner, std::span<const LineEntry<Owner>> table, Put&& put) {
  for (const LineEntry<Owner>& e : table) {
    if (e.rule.readOnly) continue;
    std::visit([&](auto member) { put(e.line, line_table_detail::Write(owner.*member, e.rule)); }, e.ref);
  }
}

// The same over several owners, each entry into the owner its member belongs to.
template <class... Owners, class Text>
void ReadLines(const std::tuple<Owners&...>& owners, std::span<const OwnersLineEntry<Owners...>> table,
               Text&& text, long first = 0, long last = std::numeric_limits<long>::max()) {
  for (const OwnersLineEntry<Owners...>& e : table) {
    if (e.line < first || e.line > last) continue;
    std::visit(
        [&]<class O, class T>(T O::*member) {
          line_table_detail::Read(std::get<O&>(owners).*member, text(e.line), e.rule);
        },
        e.ref);
  }
}

template <class... Owners, class Put>
void WriteLines(const std::tuple<const Owners&...>& owners, std::span<const OwnersLineEntry<Owners...>> table,
                Put&& put) {
  for (const OwnersLineEntry<Owners...>& e : table) {
    if (e.rule.readOnly) continue;
    std::visit(
        [&]<class O, class T>(T O::*member) {
          put(e.line, line_table_detail::Write(std::get<const O&>(owners).*member, e.rule));
        },
        e.ref);
  }
}

template <class Owner, std::size_t N, class Text>
void ReadRow(Owner& owner, std::size_t row, std::span<const RowEntry<Owner, N>> table, Text&& text) {
  for (const RowEntry<Owner, N>& e : table)
    std::visit([&](auto member) { line_table_detail::Read((owner.*member).at(row), text(e.line), e.rule); },
               e.ref);
}

template <class Owner, std::size_t N, class Put>
void WriteRow(const Owner& owner, std::size_t row, std::span<const RowEntry<Owner, N>> table, Put&& put) {
  for (const RowEntry<Owner, N>& e : table) {
    if (e.rule.readOnly) continue;
    std::visit([&](auto member) { put(e.line, line_table_detail::Write((owner.*member).at(row), e.rule)); },
               e.ref);
  }
}

}  // namespace drav::records
