#pragma once
// The scenario screen's Fly: the chosen scenario file flown in place by the host simulator at the
// scenario's own date and with the chosen weather, then judged into the active pilot's dossier as
// a quick combat is. The only edit made to the scenario file is its Weather value, which is put
// back once the flight is over.

#include <string>

#include "manager/base/AppContext.h"
#include "manager/quickcombat/scenario/ScenarioVars.h"

namespace drav::scenario {

class VRTPeriodSet;

// How the hand-over from the host's files to the saved dossier ended.
enum class ScenarioFlightResult {
  kStopped,     // a critical file error before the host started
  kHostFailed,  // the host did not bring a finished flight back (told)
  kNotJudged,   // the flight came back; its evaluation or the dossier's save failed (told)
  kReturned,    // judged and saved; GPlayerDied / GPlayerCaptured say whether the career ended
};

// What the launch needs of the rest of the program.
class ScenarioLaunchNeighbours {
 public:
  virtual ~ScenarioLaunchNeighbours() = default;
  virtual void ShowLoading(bool shown) = 0;
  virtual void ProcessEvents() = 0;
  // Replaces every line of the host's simulation.xml that holds the key.
  virtual void PokeSimulationSettings(const std::string& key, const std::string& line) = 0;
  // The period of the campaign date staged (GCriticalFileError on a failure).
  virtual void SetPeriod() = 0;
  // The main menu's music timer and pointer while the flight is prepared.
  virtual void MenuMusicTimer(bool enabled) = 0;
  // The day's historical weather read for the flight's date (no duty check, no report).
  virtual void WeatherRead() = 0;
  // The flight's weather file: generated for a category, or the named weather file.
  virtual void MakeDynamicWeatherFile(const std::string& weatherChoice) = 0;
  virtual void EstablishWeatherFileName() = 0;
  // The hand-over shared with the quick combat, from the host's files to the saved dossier, for
  // the scenario file the reading named.
  virtual ScenarioFlightResult FlyScenario(const ScenarioVars& vars) = 0;
  virtual void CheckHistoricalDates() = 0;
  // The career's end: no active pilot or campaign kept in the settings.
  virtual void ClearCampaignStarted() = 0;
  virtual void CMSaveSettings() = 0;
  virtual void ShowDialogue(const std::string& heading, const std::string& text,
                            const std::string& photo) = 0;
};

enum class ScenarioLaunchResult {
  kRefused,     // nothing to fly: told, nothing changed
  kLeftScreen,  // a critical file error, the war's end or a lost pilot left the screen
  kHostFailed,  // the flight did not come back; the screen stays with its Exit
  kReturned,    // flown and judged; the screen shows again at the pilot's date
};

ScenarioLaunchResult Accept_Click(AppContext& ctx, VRTPeriodSet& screen, const ScenarioVars& vars,
                                  ScenarioLaunchNeighbours& program);

}  // namespace drav::scenario
