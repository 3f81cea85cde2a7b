#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Line scrambler of the maker's data files and the pilot dossier. Each character of a line is
// XORed with the key, written as upper-case hex without leading zeros and followed by a
// separator character (codes 128 to 255) that advances with every character of the file.
//
// The free functions mirror the program-wide routines: they work on the key and separator the
// caller passes (GScramblerKey / GScramblerSeparator of ShellVars, or a reader's own state).

namespace drav {

// Scrambles one line; advances `separator` once per character.
std::string Encrypt(std::string_view plain, std::string_view key, uint8_t& separator);

// Unscrambles one line; advances `separator` once per character. Empty, with `separator` left as
// it was, when the line is not exactly what Encrypt writes at this separator (lower-case or
// leading-zero digits, a wrong, missing or extra separator, an empty group, digits after the last
// separator) or when it unscrambles to text holding CR or LF; the caller's read then fails.
std::optional<std::string> Decrypt(std::string_view scrambled, std::string_view key, uint8_t& separator);
// The same into `plain` (its storage reused line after line); false where Decrypt gives nothing,
// `plain` then holding no meaningful text.
bool DecryptInto(std::string_view scrambled, std::string_view key, uint8_t& separator, std::string& plain);

// Reverses the key in place (done after every record line and every dossier line).
void Change_Key(std::string& key);

// Sets key work copy, key and start separator for one file from the stored key text and the
// file's base name (its name without folder and extension).
void PrepareScrambler(std::string_view keyStore, std::string_view baseName, std::string& keyWork,
                      std::string& key, uint8_t& separator);

// One file's scrambler state, for readers and writers that keep their own.
struct ScramblerState {
  std::string KeyWork;
  std::string Key;
  uint8_t Separator = 128;

  void Prepare(std::string_view keyStore, std::string_view baseName) {
    PrepareScrambler(keyStore, baseName, KeyWork, Key, Separator);
  }
  std::string Encrypt(std::string_view plain) { return ::drav::Encrypt(plain, Key, Separator); }
  std::optional<std::string> Decrypt(std::string_view line) { return ::drav::Decrypt(line, Key, Separator); }
  bool DecryptInto(std::string_view line, std::string& plain) {
    return ::drav::DecryptInto(line, Key, Separator, plain);
  }
  void Change_Key() { ::drav::Change_Key(Key); }
};

}  // namespace drav
