#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace drav::campaign {

// Program-wide variables of the campaign clock and hub: the flags by which callers steer a time
// advance (the clock clears them), what an advance leaves for the hub, and the hub's own texts.
// Flags are -1/0. The sorties option, the frequency text, the weather and script flags are kept here
// until their own subsystems declare them; the wiring fills them before each advance.
struct CampaignVars {
  // The clock's steering flags.
  int16_t GAdvanceChosen = 0;
  int16_t GAdvanceNextFlight = 0;
  int16_t GAdvanceOneDay = 0;
  int16_t GAdvanceOneWeek = 0;
  int16_t GAdvanceOneMonth = 0;
  int16_t GLeaveGranted = 0;
  int16_t GNextEventPending = 0;
  int16_t GNextEventDay = 0;
  int16_t GNextEventMonth = 0;
  int16_t GNextEventYear = 0;
  int16_t GNoFlightNotice = 0;

  // What an advance leaves.
  int16_t GNewDay = 0;
  // The day goes on after a flight: it is no longer new.
  void DayGoesOn() { GNewDay = 0; }
  int16_t GBackFromAbsence = 0;
  int16_t GIncendiaryAmmo = 0;
  int16_t GSquadUpdateRequested = 0;
  int16_t GWeatherType = 0;
  int16_t GNewsToday = 0;
  // Whether the guns are loaded with incendiary (tracer) rounds for the flight: the date's issue,
  // the planning room's choice, or a quick combat's or scenario's.
  void LoadIncendiaryAmmo(bool loaded) { GIncendiaryAmmo = loaded ? -1 : 0; }

  // The numeric date text and the weather window of the hour (the season, the date and the time
  // texts live with the screens and the entry).
  std::string GCampaignDateNumeric;
  int16_t GSnapShotWindow = 0;
  // The weather window of `hour` (0 to 23), the window kept for any other hour.
  void SnapShotAt(int16_t hour);

  // Kept here until their subsystems declare them.
  int16_t GCampaignLight = 0;
  int16_t GCampaignMedium = 0;
  int16_t GCampaignHeavy = 0;
  std::string GFreqOfOpsText;
  int16_t GFlyingWeather = -1;
  int16_t GScriptEventToday = 0;
  int16_t GHomeDefenceDuty = 0;
  int16_t GSquadronTransferring = 0;
  int16_t GSquadronInTransit = 0;
  int16_t GTransferByRoad = 0;
  int16_t GPromotionsEasy = 0;
  int16_t GPromotionsEasiest = 0;
  // The gameplay options the hub's entry reads: the fighters' incursion limits and the automatic
  // time advance.
  int16_t GLimitAxisIncursion = 0;
  int16_t GLimitAlliedIncursion = 0;
  int16_t GCampaignAdvanceAuto = 0;
  std::string GDailyActivityText;
  // Airmen flown on a simulated day's two missions, and the machines the roster requires for each
  // aircraft slot on this and the previous simulated day.
  int16_t GDayMission1Airmen = 0, GDayMission2Airmen = 0;
  // The rest of a simulated day's operations, for the day's squadron report: the two missions'
  // minutes, the airmen killed and wounded and their crew lines; and the day's logistics line.
  int16_t GDayMission1Minutes = 0, GDayMission2Minutes = 0, GDayAirmenKilled = 0, GDayAirmenWounded = 0;
  std::string GDayKilledNames, GDayWoundedNames, GLogisticsReport;
  // -1 when the last AI airman judged came down where he can be taken prisoner.
  int16_t GAICanBeCaptured = 0;
  std::array<int16_t, 3> GSlotCraftRequired{}, GSlotCraftRequiredPrev{};
  // -1 from the briefing's Fly until its flight is handed over: a next mission set up meanwhile
  // asks to forfeit it.
  int16_t GMissionUnflown = 0;
  void SetMissionUnflown(bool unflown) { GMissionUnflown = unflown ? -1 : 0; }
  int16_t GMissionAccepted = 0;
  // The briefing's mission is accepted for flying, or no longer (its file could not be written).
  void SetMissionAccepted(bool accepted) { GMissionAccepted = accepted ? -1 : 0; }
  std::string GWeatherBriefText;
};

}  // namespace drav::campaign
