#include "manager/base/Nations.h"

#include "manager/base/AppContext.h"
#include "manager/base/RecordFileReader.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/VbError.h"

namespace drav {

void ResolveNations(AppContext& ctx, HubNations& hub) {
  NationSides sides = ctx.shell.Nations();
  ReadNations(ctx, sides, hub);
  ctx.shell.SetNations(sides);
}

void ReadNations(AppContext& ctx, NationSides& sides, HubNations& hub) {
  const ShellVars& g = ctx.shell;
  hub.PlayerIDCaption =
      g.Shell().GPlayerRank + " " + g.Shell().GPlayerFirstName + " " + g.Shell().GPlayerLastName;
  sides.alliedNum = 0;
  sides.cpNum = 0;

  RecordFileReader reader(ctx);
  const auto report = RecordFailureReport::Plain("Nations File Error EOR Check = ");
  if (!reader.Open(g.Shell().GCampaignDataPath + "Nations.txt", false)) {
    // A count taken before the lines-per-record line failed stays, like everything set before a failure.
    if (auto count = drav::runtime::TryCInt(reader.CountText())) hub.NationCount = *count;
    reader.ReportFailure(report);
    return;
  }
  hub.NationCount = reader.Count();
  try {
    for (int r = 1; r <= reader.Count(); ++r) {
      if (reader.ReadRecord() != RecordRead::kDone) {
        reader.ReportFailure(report);
        return;
      }
      const std::string& nation = reader.Field(0);
      const std::string& side = reader.Field(1);
      hub.NationNames[r - 1] = nation;
      if (nation == g.Shell().GPlayerNation) {
        sides.playerSide = side;
        if (side == "Allied")
          sides.playerAllied = 1;
        else if (side == "CP")
          sides.playerAllied = 0;
      }
      if (side == "Allied") {
        sides.allied[sides.alliedNum] = nation;
        ++sides.alliedNum;
      } else if (side == "CP") {
        sides.cp[sides.cpNum] = nation;
        ++sides.cpNum;
      }
      if (!reader.RecordEndsWell()) {
        reader.ReportFailure(report);
        return;
      }
    }
  } catch (const drav::runtime::VbError&) {
    // More nations than the lists hold.
    reader.ReportFailure(report);
    return;
  }
  reader.Close();
}

}  // namespace drav
