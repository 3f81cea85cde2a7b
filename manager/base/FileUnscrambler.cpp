#include "manager/base/FileUnscrambler.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "manager/base/LineScrambler.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define DRAV_UNSCRAMBLE_SIMD 1
#endif

namespace drav {

namespace {

bool UsesTurnedKey(std::size_t line, std::size_t fixedLines) {
  return line > fixedLines && ((line - fixedLines) & 1) != 0;
}

}  // namespace

void UnscrambledFile::Reserve(std::size_t bytes) {
  if (bytes <= room) return;
  text.reset(new char[bytes]);
  values.reset(new char[bytes]);
  scratch.reset(new char[bytes]);
  room = bytes;
}

void UnscrambledFile::DropScratch() {
  values.reset();
  scratch.reset();
  std::vector<Feed>().swap(feeds);
  room = 0;
}

std::shared_ptr<const UnscrambledFile> UnscrambledFiles::Find(const std::shared_ptr<const std::string>& bytes,
                                                              std::string_view key, uint8_t separator) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->separator != separator || it->key != key) continue;
    // The very buffer, or bytes equal to it: a file read again before it settles comes in a new
    // buffer each time, and only its whole content shows it unchanged.
    if (it->bytes != bytes && *it->bytes != *bytes) continue;
    ++hits_;
    return it->file;
  }
  return nullptr;
}

void UnscrambledFiles::Keep(const std::shared_ptr<const std::string>& bytes, std::string_view key,
                            uint8_t separator, std::shared_ptr<const UnscrambledFile> file) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t total = bytes->size();
  for (const Entry& e : entries_) total += e.bytes->size();
  while (!entries_.empty() && (entries_.size() >= kMaxFiles || total > kMaxTotalBytes)) {
    total -= entries_.front().bytes->size();
    entries_.erase(entries_.begin());
  }
  if (total > kMaxTotalBytes) return;
  entries_.push_back({bytes, std::string(key), separator, std::move(file)});
}

std::uint64_t UnscrambledFiles::Hits() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return hits_;
}

void UnscrambleFileByLines(std::string_view bytes, std::string_view key, std::string_view reversedKey,
                           std::size_t fixedLines, uint8_t separator, UnscrambledFile& out) {
  out.lines.clear();
  out.good = 0;
  out.Reserve(bytes.size() + 1);
  std::size_t used = 0;
  const char* const begin = bytes.data();
  const std::size_t n = bytes.size();
  for (std::size_t p = 0; p < n;) {
    const auto* feed = static_cast<const char*>(std::memchr(begin + p, '\n', n - p));
    std::size_t end = feed ? static_cast<std::size_t>(feed - begin) : n;
    const std::size_t next = end + 1;
    if (feed && end > p && begin[end - 1] == '\r') --end;
    out.lines.push_back({static_cast<uint32_t>(p), static_cast<uint32_t>(end), 0, 0});
    p = next;
  }
  std::string plain;
  for (auto& line : out.lines) {
    const std::string_view raw(begin + line.rawBegin, line.rawEnd - line.rawBegin);
    const std::string_view k = UsesTurnedKey(out.good, fixedLines) ? reversedKey : key;
    if (!DecryptInto(raw, k, separator, plain)) break;
    line.textBegin = static_cast<uint32_t>(used);
    std::memcpy(out.text.get() + used, plain.data(), plain.size());
    used += plain.size();
    line.textEnd = static_cast<uint32_t>(used);
    ++out.good;
  }
}

#if defined(DRAV_UNSCRAMBLE_SIMD)

namespace {

// For each 8-bit mask, the positions of its set bits in order, then 0x80 (a byte shuffle's zero).
struct CompressTable {
  uint8_t shuffle[256][8];
};
constexpr CompressTable MakeCompressTable() {
  CompressTable t{};
  for (unsigned m = 0; m < 256; ++m) {
    unsigned k = 0;
    for (unsigned b = 0; b < 8; ++b)
      if ((m >> b) & 1) t.shuffle[m][k++] = static_cast<uint8_t>(b);
    for (; k < 8; ++k) t.shuffle[m][k] = 0x80;
  }
  return t;
}
alignas(64) constexpr CompressTable kCompress = MakeCompressTable();

// The separators' run, 128 to 255 and round again: sixteen expected separators load from any start.
alignas(16) constexpr auto kSeparatorRun = [] {
  std::array<uint8_t, 128 + 16> t{};
  for (unsigned i = 0; i < t.size(); ++i) t[i] = static_cast<uint8_t>(128 | (i & 127));
  return t;
}();

// The key repeated over a whole number of its lengths of at least sixteen bytes, and sixteen more,
// so that sixteen key bytes load from any place in the period.
std::size_t RepeatKey(std::string_view key, std::string& out) {
  const std::string_view k = key.empty() ? std::string_view("\0", 1) : key;
  const std::size_t period = (16 + k.size() - 1) / k.size() * k.size();
  out.clear();
  while (out.size() < period + 16) out.append(k);
  return period;
}

bool HasInstructions() {
  static const bool has =
      __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
  return has;
}

// The line holding byte `pos`.
std::size_t LineAtByte(const std::vector<UnscrambledFile::Line>& lines, std::size_t pos) {
  const auto it =
      std::upper_bound(lines.begin(), lines.end(), pos,
                       [](std::size_t p, const UnscrambledFile::Line& l) { return p < l.rawBegin; });
  return static_cast<std::size_t>(it - lines.begin()) - 1;
}

// The line holding plain character `pos`.
std::size_t LineAtText(const std::vector<UnscrambledFile::Line>& lines, std::size_t pos) {
  const auto it =
      std::upper_bound(lines.begin(), lines.end(), pos,
                       [](std::size_t p, const UnscrambledFile::Line& l) { return p < l.textEnd; });
  return static_cast<std::size_t>(it - lines.begin());
}

// Sixteen bytes at a time. A valid line is groups of one hex digit (or two, the first not zero)
// each closed by a separator (a byte of 128 up), so a byte's class and its two neighbours before it
// tell every rule but the separators' values: those, compressed into their own run, are compared
// with the run they must make, and the groups' values, compressed the same way, are then XORed
// with the key line by line.
__attribute__((target("avx2,bmi,popcnt"))) void UnscrambleFast(std::string_view bytes, std::string_view key,
                                                               std::string_view reversedKey,
                                                               std::size_t fixedLines, uint8_t separator,
                                                               UnscrambledFile& out) {
  out.lines.clear();
  out.good = 0;
  const auto* src = reinterpret_cast<const uint8_t*>(bytes.data());
  const std::size_t n = bytes.size();
  // Every separator gives one character, so a file of n bytes gives at most n; the stores below
  // write up to sixteen bytes past the last.
  out.Reserve(n + 32);
  std::size_t count = 0, feedsRoom = out.feeds.size();
  auto* value = reinterpret_cast<uint8_t*>(out.values.get());
  auto* seps = reinterpret_cast<uint8_t*>(out.scratch.get());

  const __m128i below0 = _mm_set1_epi8('0' - 1), above9 = _mm_set1_epi8('9' + 1);
  const __m128i belowA = _mm_set1_epi8('A' - 1), aboveF = _mm_set1_epi8('F' + 1);
  const __m128i zeroDigit = _mm_set1_epi8('0'), seven = _mm_set1_epi8(7), highNibble = _mm_set1_epi8(-16);
  const __m128i feed = _mm_set1_epi8('\n'), ret = _mm_set1_epi8('\r'), eight = _mm_set1_epi8(8);
  const __m128i none = _mm_setzero_si128();
  // Each byte's class; the bytes before the file act as a line end.
  __m128i prevC = _mm_set1_epi8('\n'), prevValue = none, prevDigits = none;
  std::size_t pos = 0;
  std::size_t firstError = n;
  for (std::size_t i = 0; i < n; i += 16) {
    __m128i c;
    uint32_t valid = 0xFFFF;
    if (n - i >= 16) {
      c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    } else {
      alignas(16) uint8_t tail[16] = {};
      std::memcpy(tail, src + i, n - i);
      c = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
      valid = (1u << (n - i)) - 1;
    }
    const __m128i isNum = _mm_and_si128(_mm_cmpgt_epi8(c, below0), _mm_cmplt_epi8(c, above9));
    const __m128i isHex = _mm_and_si128(_mm_cmpgt_epi8(c, belowA), _mm_cmplt_epi8(c, aboveF));
    const __m128i digits = _mm_or_si128(isNum, isHex);
    const __m128i v = _mm_sub_epi8(_mm_sub_epi8(c, zeroDigit), _mm_and_si128(isHex, seven));
    const __m128i high = _mm_cmpgt_epi8(none, c);
    const __m128i feeds = _mm_cmpeq_epi8(c, feed);
    const __m128i rets = _mm_cmpeq_epi8(c, ret);
    // The byte before each byte (two before, for c2 and d2), carried over from the last sixteen.
    const __m128i c1 = _mm_alignr_epi8(c, prevC, 15);
    const __m128i d1 = _mm_alignr_epi8(digits, prevDigits, 15);
    const __m128i d2 = _mm_alignr_epi8(digits, prevDigits, 14);
    const __m128i high1 = _mm_cmpgt_epi8(none, c1);
    const __m128i ends = _mm_or_si128(feeds, rets);
    __m128i bad = _mm_andnot_si128(_mm_or_si128(_mm_or_si128(digits, high), ends),
                                   _mm_set1_epi8(-1));                      // no byte of a line
    bad = _mm_or_si128(bad, _mm_and_si128(_mm_and_si128(digits, d1), d2));  // three digits
    bad =
        _mm_or_si128(bad, _mm_and_si128(high, _mm_or_si128(high1, _mm_cmpeq_epi8(c1, feed))));  // empty group
    bad = _mm_or_si128(bad, _mm_and_si128(digits, _mm_cmpeq_epi8(c1, zeroDigit)));  // leading zero
    bad = _mm_or_si128(bad, _mm_and_si128(ends, d1));                               // line end in a group
    bad = _mm_or_si128(bad, _mm_andnot_si128(feeds, _mm_cmpeq_epi8(c1, ret)));      // a lone CR: data
    const uint32_t error = static_cast<uint32_t>(_mm_movemask_epi8(bad)) & valid;
    if (error != 0 && firstError == n) firstError = i + static_cast<unsigned>(__builtin_ctz(error));

    // At a separator: the digit before it, and the one before that when it is a digit.
    const __m128i v1 = _mm_alignr_epi8(v, prevValue, 15);
    const __m128i v2 = _mm_alignr_epi8(v, prevValue, 14);
    const __m128i groups =
        _mm_or_si128(v1, _mm_and_si128(_mm_and_si128(_mm_slli_epi16(v2, 4), highNibble), d2));
    const uint32_t at = static_cast<uint32_t>(_mm_movemask_epi8(c)) & valid;
    const uint32_t lowHalf = at & 0xFF, highHalf = at >> 8;
    const auto lowCount = static_cast<unsigned>(_mm_popcnt_u32(lowHalf));
    const __m128i lowShuffle = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCompress.shuffle[lowHalf]));
    const __m128i highShuffle =
        _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCompress.shuffle[highHalf])), eight);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(value + pos), _mm_shuffle_epi8(groups, lowShuffle));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(value + pos + lowCount),
                     _mm_shuffle_epi8(groups, highShuffle));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(seps + pos), _mm_shuffle_epi8(c, lowShuffle));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(seps + pos + lowCount), _mm_shuffle_epi8(c, highShuffle));

    // Where each line feed falls, and how many characters come before it: the first two of this
    // sixteen written whether they are there or not (only the count tells), the rare others after.
    uint32_t lineEnds = static_cast<uint32_t>(_mm_movemask_epi8(feeds)) & valid;
    if (count + 18 > feedsRoom) {
      feedsRoom = feedsRoom * 2 + 64;
      out.feeds.resize(feedsRoom);
    }
    UnscrambledFile::Feed* f = out.feeds.data();
    for (int k = 0; k < 2; ++k) {
      const auto b = static_cast<unsigned>(__builtin_ctz(lineEnds | 0x10000));
      f[count] = {static_cast<uint32_t>(i + b),
                  static_cast<uint32_t>(pos + static_cast<unsigned>(_mm_popcnt_u32(at & ((1u << b) - 1))))};
      count += lineEnds != 0;
      lineEnds &= lineEnds - 1;
    }
    for (; lineEnds != 0; lineEnds &= lineEnds - 1) {
      const auto b = static_cast<unsigned>(__builtin_ctz(lineEnds));
      f[count++] = {static_cast<uint32_t>(i + b),
                    static_cast<uint32_t>(pos + static_cast<unsigned>(_mm_popcnt_u32(at & ((1u << b) - 1))))};
    }
    pos += lowCount + static_cast<unsigned>(_mm_popcnt_u32(highHalf));
    prevC = c;
    prevValue = v;
    prevDigits = digits;
  }
  uint32_t lineStart = 0, textStart = 0;
  out.lines.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t feedAt = out.feeds[k].at;
    const auto rawEnd = static_cast<uint32_t>(feedAt - (feedAt > lineStart && src[feedAt - 1] == '\r'));
    out.lines[k] = {lineStart, rawEnd, textStart, out.feeds[k].textEnd};
    lineStart = static_cast<uint32_t>(feedAt + 1);
    textStart = out.feeds[k].textEnd;
  }
  if (lineStart < n) {
    out.lines.push_back({lineStart, static_cast<uint32_t>(n), textStart, static_cast<uint32_t>(pos)});
    // A last line without line end that stops inside a group, or on a CR (its data).
    const uint8_t last = src[n - 1];
    const bool isDigit = (last >= '0' && last <= '9') || (last >= 'A' && last <= 'F');
    if ((isDigit || last == '\r') && firstError == n) firstError = n - 1;
  }

  std::size_t good = firstError < n ? LineAtByte(out.lines, firstError) : out.lines.size();
  // The separators of the lines that hold together.
  const std::size_t chars = good > 0 ? out.lines[good - 1].textEnd : 0;
  const unsigned start = separator & 127;
  for (std::size_t k = 0; k < chars; k += 16) {
    const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(seps + k));
    const __m128i want =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSeparatorRun.data() + ((start + k) & 127)));
    uint32_t differ = ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(got, want))) & 0xFFFF;
    if (chars - k < 16) differ &= (1u << (chars - k)) - 1;
    if (differ != 0) {
      good = std::min(good, LineAtText(out.lines, k + static_cast<unsigned>(__builtin_ctz(differ))));
      break;
    }
  }

  std::string keys[2];
  const std::size_t periods[2] = {RepeatKey(key, keys[0]), RepeatKey(reversedKey, keys[1])};
  auto* text = reinterpret_cast<uint8_t*>(out.text.get());
  for (std::size_t l = 0; l < good; ++l) {
    const bool turned = UsesTurnedKey(l, fixedLines);
    const auto* k = reinterpret_cast<const uint8_t*>(keys[turned].data());
    const std::size_t period = periods[turned];
    const std::size_t begin = out.lines[l].textBegin;
    const std::size_t length = out.lines[l].textEnd - begin;
    uint32_t lineEnds = 0;
    // Whole sixteens: what passes the line's end is the next line's to write.
    for (std::size_t o = 0, ko = 0; o < length; o += 16) {
      const __m128i plain =
          _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(value + begin + o)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(k + ko)));
      const uint32_t keep = length - o < 16 ? (1u << (length - o)) - 1 : 0xFFFF;
      lineEnds |= static_cast<uint32_t>(_mm_movemask_epi8(
                      _mm_or_si128(_mm_cmpeq_epi8(plain, feed), _mm_cmpeq_epi8(plain, ret)))) &
                  keep;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(text + begin + o), plain);
      ko += 16;
      if (ko >= period) ko -= period;
    }
    // The scrambler is never given a line end inside a line.
    if (lineEnds != 0) {
      good = l;
      break;
    }
  }
  out.good = good;
}

}  // namespace

void UnscrambleFile(std::string_view bytes, std::string_view key, std::string_view reversedKey,
                    std::size_t fixedLines, uint8_t separator, UnscrambledFile& out) {
  if (HasInstructions()) return UnscrambleFast(bytes, key, reversedKey, fixedLines, separator, out);
  UnscrambleFileByLines(bytes, key, reversedKey, fixedLines, separator, out);
}

#else

void UnscrambleFile(std::string_view bytes, std::string_view key, std::string_view reversedKey,
                    std::size_t fixedLines, uint8_t separator, UnscrambledFile& out) {
  UnscrambleFileByLines(bytes, key, reversedKey, fixedLines, separator, out);
}

#endif

}  // namespace drav
