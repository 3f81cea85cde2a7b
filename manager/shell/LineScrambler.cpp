#include "manager/shell/LineScrambler.h"

#include <algorithm>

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

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Value of the buffer's leading hex digits (0 when there are none); -1 when above 255.
int GroupValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) {
    int d = HexDigitValue(c);
    if (d < 0) break;
    value = value * 16 + d;
    if (value > 255) return -1;
  }
  return value;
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
  std::string plain;
  plain.reserve(scrambled.size() / 2);
  std::size_t groupStart = 0;
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    if (static_cast<uint8_t>(scrambled[i]) != separator) continue;
    int value = GroupValue(scrambled.substr(groupStart, i - groupStart));
    if (value < 0) return std::nullopt;
    plain.push_back(static_cast<char>(value));
    groupStart = i + 1;
    AdvanceSeparator(separator);
  }
  XorWithKey(plain, key);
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
