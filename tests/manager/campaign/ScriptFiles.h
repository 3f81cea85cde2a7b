#pragma once
// The region's historical script files as the data ships them: scrambled record files of 22 lines
// per event, the date on lines 7 to 9 and the service type on line 21.

#include <string>
#include <vector>

#include "manager/base/LineScrambler.h"

namespace drav::campaign {

struct ScriptEvent {
  int day, month, year;
  const char* type;
};

// The scrambled text of the script file of `region` and `year`; `damaged` ends every record with
// a wrong end mark.
inline std::string ScriptFileText(const std::string& keyStore, const std::string& marker,
                                  const std::string& region, int year, const std::vector<ScriptEvent>& events,
                                  bool damaged = false) {
  ScramblerState s;
  s.Prepare(keyStore, "AI" + region + std::to_string(year));
  // One line at a time: the scrambler's separator moves on with every character written.
  std::string text = s.Encrypt(marker) + "\r\n";
  text += s.Encrypt(std::to_string(events.size())) + "\r\n";
  text += s.Encrypt("22") + "\r\n";
  for (const ScriptEvent& e : events) {
    std::vector<std::string> lines(22, "x");
    lines[6] = std::to_string(e.day), lines[7] = std::to_string(e.month), lines[8] = std::to_string(e.year);
    lines[20] = e.type;
    lines[21] = damaged ? "EOX" : "EOR";
    for (const std::string& line : lines) {
      text += s.Encrypt(line) + "\r\n";
      s.Change_Key();
    }
  }
  return text;
}

}  // namespace drav::campaign
