#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// A whole scrambled file unscrambled at once: what DecryptInto gives line after line, with the
// separator running on through the file and the key restarting at every line, but in one pass over
// the bytes, sixteen at a time where the processor has the instructions. Record readers open a file
// in memory this way, so that a read costs a small multiple of reading the bytes.

namespace drav {

struct UnscrambledFile {
  struct Line {
    uint32_t rawBegin, rawEnd;    // the line as it stands in the file, without its line end
    uint32_t textBegin, textEnd;  // its plain text in `text` (lines below `good` only)
  };
  // The file's lines, split as the text reader splits them (LF or CR LF; a lone CR is data; a
  // last line without line end is a line).
  std::vector<Line> lines;
  // lines[0, good) unscrambled as DecryptInto would; lines[good] (when there) would not.
  std::size_t good = 0;

  std::string_view Text(std::size_t k) const {
    return {text.get() + lines[k].textBegin, lines[k].textEnd - lines[k].textBegin};
  }

  // Room for `bytes` in each buffer (kept from file to file, never cleared: every byte
  // read is written first).
  void Reserve(std::size_t bytes);
  std::unique_ptr<char[]> text;
  // The groups' values before the key, and the separators as read (checked against their run).
  std::unique_ptr<char[]> values, scratch;
  struct Feed {
    uint32_t at, textEnd;  // a line feed's place, and the characters before it
  };
  std::vector<Feed> feeds;
  std::size_t room = 0;

  // Frees what only the unscrambling needs.
  void DropScratch();
};

// Files unscrambled whole, kept with the bytes they came from: a day reads the same record files
// hundreds of times, a settled file as one shared buffer for as long as it is unchanged, a file
// just written in a new buffer at every read. An entry is found for the very bytes it came from
// (compared whole), so a changed file is never served its old text.
class UnscrambledFiles {
 public:
  static constexpr std::size_t kMaxFiles = 32;
  static constexpr std::size_t kMaxTotalBytes = std::size_t{16} << 20;

  std::shared_ptr<const UnscrambledFile> Find(const std::shared_ptr<const std::string>& bytes,
                                              std::string_view key, uint8_t separator);
  void Keep(const std::shared_ptr<const std::string>& bytes, std::string_view key, uint8_t separator,
            std::shared_ptr<const UnscrambledFile> file);
  std::uint64_t Hits() const;

 private:
  struct Entry {
    std::shared_ptr<const std::string> bytes;
    std::string key;
    uint8_t separator;
    std::shared_ptr<const UnscrambledFile> file;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;  // the most recent last
  std::uint64_t hits_ = 0;
};

// Unscrambles `bytes` (at most 4 GiB) from separator `separator`. The first `fixedLines` lines and
// the one after them use `key`; from there the key turns round after every line (`reversedKey`
// is the key backwards), as after every record line of a record file.
void UnscrambleFile(std::string_view bytes, std::string_view key, std::string_view reversedKey,
                    std::size_t fixedLines, uint8_t separator, UnscrambledFile& out);

// The same one line at a time through DecryptInto: what the fast pass must match (and what runs
// where the processor lacks its instructions).
void UnscrambleFileByLines(std::string_view bytes, std::string_view key, std::string_view reversedKey,
                           std::size_t fixedLines, uint8_t separator, UnscrambledFile& out);

}  // namespace drav
