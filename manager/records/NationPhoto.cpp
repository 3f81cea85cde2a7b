// The photo search of the campaign notices (declared in DutyRoster.h), which counts its draws in
// the squadron state.

#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
#include "manager/records/DutyRoster.h"
#include "platform/runtime/Convert.h"

namespace drav::records {

using namespace drav::runtime;

std::string PickNationPhoto(AppContext& ctx, const std::string& nation, const std::string& kind) {
  // The search's counter is the records' state, which the context's callers do not hand; the data
  // folder is the shell's.
  SquadronStateVars& s = ctx.g;
  std::string path;
  s.GLoopCounter = 0;
  for (;;) {
    ++s.GLoopCounter;
    const int n = static_cast<int>(Int(static_cast<double>(ctx.random.Rnd()) * 10 + 1));
    path = ctx.shell.GCampaignDataPath + "Nations\\Photos\\" + nation + kind + std::to_string(n) + ".jpg";
    if (ctx.files.FileExists(path)) break;
    if (s.GLoopCounter >= 200) {
      ctx.dialogs->MsgBox("Cannot Find Photo Of Type " + path);
      break;
    }
  }
  s.GLoopCounter = 0;
  return path;
}

}  // namespace drav::records
