#include "manager/quickcombat/scenario/MissionFilePoke.h"

#include <vector>

#include "manager/base/AppContext.h"
#include "manager/quickcombat/scenario/ScenarioText.h"

namespace drav::scenario {

namespace {
constexpr std::size_t kMaxLines = 5000;
}

bool Poke_Mission_File(AppContext& ctx, const std::string& path, const std::string& keyStart,
                       const std::string& keyEnd, const std::string& text) {
  if (ctx.g.GInstallPath.empty()) return false;
  const auto failed = [&] {
    ctx.runLog->WriteLine("!!'Poke_Mission_File' Failed... - The Mission.xml file could not be written to!!");
    return false;
  };
  const auto read = ctx.files.ReadLines(path);
  if (!read.status) return failed();
  ctx.runLog->WriteLine("--'Poke_Mission_File' File Opened:" + path);
  std::vector<std::string> lines;
  for (const std::string& original : read.value) {
    if (lines.size() == kMaxLines) {
      ctx.runLog->WriteLine("!!'Poke_Mission_File' Failed... - The Mission.xml is too Long!!");
      return false;
    }
    std::string line = original;
    if (const auto poked = PokedLine(line, keyStart, keyEnd, text)) {
      line = *poked;
      ctx.runLog->WriteLine("--'Poke_Mission_File' New Poke Line is... - New File Line: " + line);
    }
    lines.push_back(line);
    if (line != "</Mission>") continue;
    // Written whole beside the old file and renamed over it: a failed write leaves the scenario
    // as it was.
    if (!ctx.files.WriteLinesAtomic(path, lines)) return failed();
    ctx.runLog->WriteLine("--'Poke_Mission_File' File Written:" + path);
    return true;
  }
  if (lines.size() == kMaxLines) {
    ctx.runLog->WriteLine("!!'Poke_Mission_File' Failed... - The Mission.xml is too Long!!");
    return false;
  }
  return failed();
}

}  // namespace drav::scenario
