#include "manager/squadrons/EnlistmentPlace.h"

#include "manager/base/RecordFileReader.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "manager/pilots/SquadronGenerator.h"
#include "manager/records/MapDistance.h"

namespace drav::squadrons {

std::string PeriodFolder(AppContext& ctx, int year, int month) {
  return missiongen::PeriodFolderOf(ctx.shell, static_cast<int16_t>(year), static_cast<int16_t>(month));
}

std::string AllianceOf(const std::string& nation) {
  return nation == "Germany" ? "CentralPowers" : "Entente";
}

std::optional<LatLon> AirbasePosition(AppContext& ctx, const std::string& periodFolder,
                                      const std::string& alliance, const std::string& region,
                                      const std::string& airbaseId) {
  RecordFileReader reader(ctx);
  if (!reader.Open(periodFolder + "\\targets\\" + alliance + "Airfields" + region + ".txt", false))
    return std::nullopt;
  for (int r = 1; r <= reader.Count(); ++r) {
    if (reader.ReadRecord() != RecordRead::kDone) return std::nullopt;
    if (reader.Field(1) != airbaseId) continue;
    if (!reader.RecordEndsWell()) return std::nullopt;
    return LatLon{reader.Field(2), reader.Field(3)};
  }
  return std::nullopt;
}

records::NearestFrontPoint NearestFront(AppContext& ctx, const std::string& periodFolder, const LatLon& at) {
  records::NearestFrontPoint found;
  records::ScanFrontLine(
      ctx, periodFolder + "\\frontlines\\frontlines.txt", at.lat, at.lon,
      [&ctx](std::string& lat1, std::string& lon1, std::string& lat2, std::string& lon2) {
        return records::DistanceCalc(ctx, lat1, lon1, lat2, lon2);
      },
      found);
  return found;
}

std::vector<std::string> ReadRankNames(AppContext& ctx, const std::string& nation,
                                       const std::string& squadron) {
  constexpr int kMaxRanks = 64;
  std::vector<std::string> names;
  RecordFileReader reader(ctx);
  const auto fail = [&reader] {
    reader.ReportFailure(RecordFailureReport::Plain("Rank File Error EOR Check = "));
  };
  if (!reader.Open(ctx.shell.GCampaignDataPath + pilots::PilotRankFile(nation, squadron), false)) {
    fail();
    return names;
  }
  for (int r = 1; r <= reader.Count(); ++r) {
    if (r > kMaxRanks || reader.ReadRecord() != RecordRead::kDone) {
      fail();
      return names;
    }
    const bool ends = reader.RecordEndsWell();
    names.push_back(reader.Field(0));
    if (!ends) {
      fail();
      return names;
    }
  }
  reader.Close();
  return names;
}

}  // namespace drav::squadrons
