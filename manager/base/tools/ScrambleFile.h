#pragma once

#include <string>
#include <string_view>

namespace drav {

// Whole-file scrambling as the data build and the manager's readers see it. Line ends are kept
// exactly as they are (CR LF, LF or none on the last line), so decoding an encoded file gives it
// back byte for byte.
//
// Record file: encoding puts the marker line in front; the marker, count and lines-per-record
// lines are scrambled without reversing the key, every record line with a reversal after it.
// Dossier: every line is scrambled and then the key reversed.
enum class ScrambledKind { kRecord, kDossier };

struct ScrambleResult {
  bool ok = false;
  std::string bytes;   // the converted file when ok
  std::string reason;  // one line when not ok
};

struct ScramblerKeys {
  std::string keyText;
  std::string markerText;
};

// Both refuse an empty input (every data file holds at least one line). EncodeFile also refuses
// a line holding a carriage return, which no reader would accept back.
ScrambleResult EncodeFile(std::string_view plain, ScrambledKind kind, std::string_view baseName,
                          const ScramblerKeys& keys);
// Refuses a record file whose first line does not unscramble to the marker text (another base
// name, or a file that is not scrambled), and any line that is not scrambled text for this file.
ScrambleResult DecodeFile(std::string_view scrambled, ScrambledKind kind, std::string_view baseName,
                          const ScramblerKeys& keys);

}  // namespace drav
