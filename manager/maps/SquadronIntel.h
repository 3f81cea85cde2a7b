#pragma once
// What the map room's two squadron panels read from the data files: the player nation's squadrons
// deployed in a region on the campaign date, a squadron's deployment record for that date, its last
// known aces by name, and its airfield's place on the period map.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/maps/MapView.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/install/InstallVars.h"

namespace drav::maps {

// The regions the friendly search steps through when a region has no squadron.
inline constexpr std::array<const char*, 4> kTransferRegions = {"Flanders", "Marne", "Verdun", "Alsace"};

// One search of a squadron list file (GCampaignDataPath + nation + kind + "Squadrons.txt", kind
// "Fighter" or "Bomber").
struct FriendlySquadSearch {
  std::string searchRegion;        // in: the region; "North" is searched as "Flanders"; out: where it ended
  bool moveOn = false;             // step on to the next region while nothing is found (four regions at most)
  std::vector<std::string> found;  // the squadrons whose record for the date lies in the region
  std::string foundRegion;         // the region of the last find
  bool failed = false;             // a file could not be read; the messages have been shown
};
// Runs the search; the player's own squadron is never listed.
void FindFriendlySquads(AppContext& ctx, const SquadronStateVars& squadron, const std::string& kind,
                        FriendlySquadSearch& search);

// A squadron's deployment record for the campaign date, as one of the panels describes it.
struct SquadronPeriod {
  enum class Outcome {
    kRead,           // a record was chosen
    kNoFurtherData,  // every record ended before the campaign date (the information box was shown)
    kFailed,         // the file could not be read (the three failure boxes were shown)
  } outcome = Outcome::kFailed;
  int recordNumber = 0;  // the chosen record, from 1
  std::string heading, description;
  std::array<std::string, 3> shown{}, installed{};  // the aircraft labels and their installed names
  bool anyShown = false;
  std::array<std::string, 10> aceNames{};
  std::string field, fieldId, region, emblem, altName, quality;
};
// `enemyNation` empty: the friendly panel's reading; else the enemy panel's for that nation.
// `showInfo(heading, message, photoKind)` shows the no-further-data box. The squadron state keeps
// the installation check's answer (GCraftNotInstalled), which an enemy record with no installed
// machine marks.
SquadronPeriod ReadSquadronPeriod(
    AppContext& ctx, SquadronStateVars& squadronState, const install::InstallVars& install,
    const std::string& squadron, const std::string& enemyNation,
    const std::function<void(const std::string&, const std::string&, const std::string&)>& showInfo);

// "Last Known Aces:" and a line for each named ace found in the nation's aces file, looked up by
// identifier; false, with the failure boxes shown, when the file is damaged (the lines found so far
// stay in `text`).
bool SquadronAcesText(AppContext& ctx, const SquadronStateVars& squadron, const std::string& nation,
                      const std::array<std::string, 10>& names, bool enemy, std::string& text);

// The airfield's map position from its position texts (a decimal comma is mended in the texts);
// false, with the failure box shown, when a text is not a position.
bool FieldMapPos(AppContext& ctx, std::string& latitude, std::string& longitude, bool enemy, MapPoint& at);

}  // namespace drav::maps
