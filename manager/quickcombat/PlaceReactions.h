#pragma once
// The chained reactions of the quick combat's type, situation, region, location and start
// altitude lists, without a screen. A selection made from code runs the list's reaction at once,
// as the user's pick does, and setting a text runs none; the reactions call each other on this
// (a region choice selects its first location, a failed one steps back to the player's region and
// another type), so they live together here over the lists' state. The screen shows the state
// after each reaction; what lies outside (the enemy craft, the nation picture, the map) it hands
// in as PlaceNeighbours.

#include <cstdint>
#include <string>
#include <vector>

#include "manager/quickcombat/FlightTypes.h"
#include "manager/quickcombat/RegionTargets.h"

namespace drav {
struct AppContext;
}

namespace drav::quickcombat {

// A drop-down list: its entries and the text it shows (the choice, also when no entry).
struct PickList {
  std::vector<std::string> entries;
  std::string text;
  bool enabled = true;
  bool visible = true;
};

// What the reactions ask of the rest of the screen.
class PlaceNeighbours {
 public:
  virtual ~PlaceNeighbours() = default;
  // "button2.wav" of a correction (the caller's sound rules apply).
  virtual void CorrectionSound() {}
  // The message form, shown modally.
  virtual void ShowMessage(const std::string& text) = 0;
  // A plain box with OK.
  virtual void ShowBox(const std::string& text) = 0;
  // The enemy craft looked up with its picture; the enemy payload and skin lists refilled.
  virtual void RefreshEnemyCraft() {}
  // The enemy craft list refilled for the nation shown.
  virtual void FillEnemyCraftList() {}
  // The enemy nation's picture.
  virtual void DisplayEnemyNation() {}
  // The nation list's text ("None" for a flight without enemy, else the enemy nation).
  virtual void ShowNationsText(const std::string& /*text*/) {}
  // The location's latitude and longitude made a map point; the view centres on it.
  virtual void SetLocationMapPoint(std::string& /*lat*/, std::string& /*lon*/) {}
  // The map redrawn around the location with its icons, then centred on it.
  virtual void RedrawMap() {}
  // A target picture to show (attack or defend); empty path: none for the type.
  virtual void DisplayTargetPicture(bool /*attack*/, const std::string& /*type*/) {}
};

// The inputs from the rest of the program.
struct PlaceContext {
  std::string playerNation, playerRegion, homeField, homeAirbaseId;
  std::string enemyNation;  // GQCEnemyNation
  std::string period;       // the ownership lists' period name
  TodaysBattles battles;
  double playerCeiling = 0;  // the own craft's ceiling in feet, 0 none known
  std::string playerCeilingText;
};

class PlaceReactions {
 public:
  PlaceReactions(AppContext& ctx, PlaceNeighbours& neighbours);

  // The lists and their groups.
  PickList QCType, SituationList, RegionList, AirfieldList, LocationList, QCEnemyAltitude;
  // The enemy half: whether its choices are enabled and its pictures and altitude shown.
  bool enemyEnabled = true, enemyShown = true;
  bool targetDistanceShown = false;
  bool attackPictureShown = false, defendPictureShown = false;
  // The enemy top cover's toggle reads off after "Free Flight".
  bool enemyTopCoverOff = false;

  // Screen state.
  int16_t TypeClickBlocked = 0;
  int16_t FirstRegionRefresh = -1;
  int16_t HomeFieldIndex = 0;
  std::string TargetKindText;
  std::string LocationName, LocationID, LocationLat, LocationLon, LocationKind, LocationOwner,
      LocationNationality, LocationBattles;
  int16_t LocationIsSight = 0, LocationInBattle = 0;
  std::string BattleLocationText, BattleNameText;
  std::string FacilityStatusText;

  // Program-wide results.
  int16_t GQCMissionType = 0;
  int16_t GQCSituationType = 0;
  std::string GQCLocation, GQCRegion, GQCPlaceLat, GQCPlaceLon;

  PlaceContext in;

  // Whether the player flies a Gotha (the own craft list's text, exact letter case).
  std::string aircraftListText;

  // The reactions.
  void QCType_Click();
  void SelectType(int16_t code);
  void FillSituationList();
  void SituationList_Click();
  void SelectSituation(int index);
  void RegionList_Click();
  void SelectRegion(int index);
  void ReturnToPlayerRegion();
  void FillOwnAirfieldList();
  void FindHomeField();
  void AirfieldList_Click();
  void SelectLocation(int index);
  void LocationList_Click();
  void LocationList_LostFocus();
  void SelectFallbackAltitude();

 private:
  bool Gotha() const;
  std::string TargetsPath(const std::string& name) const;
  void RegionDefault();
  void TypeBlock(const FlightType& type);
  void ApplyRecovery(const RegionRecovery& r, bool alwaysShowMessage);
  void FinishLocation();
  // True while a way back is under way (its own failures are not followed); else starts one.
  bool Recovering();

  AppContext& ctx_;
  PlaceNeighbours& n_;
  int depth_ = 0;  // nested reactions
  bool recovering_ = false;
};

}  // namespace drav::quickcombat
