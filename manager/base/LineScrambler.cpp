#include "manager/base/LineScrambler.h"

#include <algorithm>

namespace drav {

namespace {

// Key set-up constants. The bound keeps the sum a valid character code; writer and readers must
// agree on all of them, so changing one makes every scrambled file unreadable.
constexpr unsigned kSumBound = 241;
constexpr unsigned kModulusA = 19;
constexpr unsigned kModulusB = 17;
constexpr unsigned kFallbackA = 7;
constexpr unsigned kFallbackB = 11;
constexpr std::size_t kMaxKeyLength = 100;

void AdvanceSeparator(uint8_t& separator) {
  separator = separator == 255 ? 128 : static_cast<uint8_t>(separator + 1);
}

// Value of an upper-case hex digit as Encrypt writes it; -1 for any other character.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void XorWithKey(std::string& text, std::string_view key) {
  if (key.empty()) return;
  for (std::size_t p = 0; p < text.size(); ++p) text[p] = static_cast<char>(text[p] ^ key[p % key.size()]);
}

// Mid$(text, start, length) with a 1-based start; stops at the end of the text.
std::string_view Mid(std::string_view text, unsigned start, unsigned length) {
  if (start == 0 || start > text.size()) return {};
  return text.substr(start - 1, length);
}

}  // namespace

std::string Encrypt(std::string_view plain, std::string_view key, uint8_t& separator) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string mixed(plain);
  XorWithKey(mixed, key);
  std::string out;
  out.reserve(mixed.size() * 3);
  for (char c : mixed) {
    auto v = static_cast<unsigned char>(c);
    if (v >= 16) out.push_back(kHex[v >> 4]);
    out.push_back(kHex[v & 15]);
    out.push_back(static_cast<char>(separator));
    AdvanceSeparator(separator);
  }
  return out;
}

std::optional<std::string> Decrypt(std::string_view scrambled, std::string_view key, uint8_t& separator) {
  // Only what Encrypt can have written is accepted: one digit below 16, two digits without a
  // leading zero from 16 up, each group closed by the separator expected at that point. Any changed
  // byte other than one hex digit for another breaks one of these rules, so damage is reported
  // instead of read as other text.
  uint8_t expected = separator;
  std::string plain;
  plain.reserve(scrambled.size() / 2);
  std::size_t i = 0;
  while (i < scrambled.size()) {
    const int high = HexDigitValue(scrambled[i]);
    if (high < 0 || i + 1 >= scrambled.size()) return std::nullopt;
    int value = high;
    std::size_t next = i + 1;
    const int low = HexDigitValue(scrambled[next]);
    if (low >= 0) {
      if (high == 0 || next + 1 >= scrambled.size()) return std::nullopt;
      value = high * 16 + low;
      ++next;
    }
    if (static_cast<uint8_t>(scrambled[next]) != expected) return std::nullopt;
    plain.push_back(static_cast<char>(value));
    AdvanceSeparator(expected);
    i = next + 1;
  }
  XorWithKey(plain, key);
  // Encrypt is never given a line end inside a line.
  if (plain.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  separator = expected;
  return plain;
}

void Change_Key(std::string& key) { std::reverse(key.begin(), key.end()); }

void PrepareScrambler(std::string_view keyStore, std::string_view baseName, std::string& keyWork,
                      std::string& key, uint8_t& separator) {
  keyWork.assign(keyStore);
  unsigned s = 0;
  for (char c : baseName) s += static_cast<unsigned char>(c);
  s %= kSumBound;
  unsigned a = s % kModulusA;
  if (a == 0) a = kFallbackA;
  unsigned b = s % kModulusB;
  if (b == 0) b = kFallbackB;
  key.clear();
  key.append(Mid(keyWork, a, b));
  key.push_back(static_cast<char>(s));
  key.append(keyWork);
  key.append(Mid(keyWork, b, a));
  if (key.size() > kMaxKeyLength) key.resize(kMaxKeyLength);
  separator = static_cast<uint8_t>(128 + (s * 37 + 11) % 128);
}

}  // namespace drav
