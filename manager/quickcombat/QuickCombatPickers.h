#pragma once
// The quick-combat screen's pickers on its form: the type, situation, region, location and
// start-altitude reactions (PlaceReactions, mirrored into the form's lists), the steppers, the
// flight sizes and skills, the four toggles, the formation pickers, the payload and skin lists and
// the craft choices. The form calls InstallPickers once it has built its controls; the pickers
// live as long as the form.

#include <QObject>

#include <memory>
#include <optional>
#include <string>

#include "manager/quickcombat/CraftLookUps.h"
#include "manager/quickcombat/Payloads.h"
#include "manager/quickcombat/PlaceReactions.h"
#include "manager/quickcombat/QuickCombatState.h"
#include "manager/quickcombat/SkinLists.h"
#include "manager/quickcombat/VRTQuickCombat.h"

class QToolButton;

namespace drav::quickcombat {

class VRTQuickCombat;

class QuickCombatPickers final : public QObject, private PlaceNeighbours {
 public:
  QuickCombatPickers(AppContext& ctx, VRTQuickCombat& screen);
  ~QuickCombatPickers() override;

  // Defined only by the build check that shows a write into the pickers' fields refused elsewhere.
  struct OwnershipProbe;

  PlaceReactions& Places() { return places_; }
  // The entry's steps, which the screen takes when it is made.
  const PickerSteps& Steps() const { return steps_; }
  // The two formation choices as the manager's settings hold them, and the store's operation that
  // changes one (`enemy`: the enemy side's); until set, the pickers' own.
  void UseFormations(const std::string& own, const std::string& enemy,
                     std::function<void(bool enemy, std::string formation)> choose) {
    ownFormation_ = &own;
    enemyFormation_ = &enemy;
    chooseFormation_ = std::move(choose);
  }

  // Steppers.
  void HourDown_Click();
  void HourUp_Click();
  void MinuteDown_Click();
  void MinuteUp_Click();
  void PlayerAltDn_Click();
  void PlayerAltUp_Click();
  void EnemyAltDn_Click();
  void EnemyAltUp_Click();
  void QCEnemyAltitude_Click();
  void EnemyDistanceDn_Click();
  void EnemyDistanceUp_Click();
  void TargetDistanceDn_Click();
  void TargetDistanceUp_Click();
  void FuelPercentDn_Click();
  void FuelPercentUp_Click();
  void AmmoPercentDn_Click();
  void AmmoPercentUp_Click();
  // Toggles.
  void FriendlyNoTopCover_Click();
  void FriendlyTopCover_Click();
  void EnemyNoTopCover_Click();
  void EnemyTopCover_Click();
  void PilotDies_Click();
  void PilotNeverDies_Click();
  void IncendiaryOff_Click();
  void IncendiaryOn_Click();
  void ShowPlayerTopCover();
  void HidePlayerTopCover();
  // Payloads and skins.
  void FillPayloadList();
  void FillEnemyPayloadList();
  void PayloadList_Click();
  void EnemyPayloadList_Click();
  void FillPlayerSkinList();
  void FillEnemySkinList();
  // Craft catalogues and their filters.
  void FillPlayerCraftLists();
  void FillEnemyCraftList();
  void FillEnemyCoverCraftList();
  // Craft choices.
  void AircraftList_Click();
  void CoverAircraftList_Click();
  void EnemyAircraftList_Click();
  void EnemyCoverAircraftList_Click();
  void UserAircraftData();
  void UserCoverAircraftData();
  void EnemyAircraftData();
  void EnemyCoverAircraftData();

  // The player's and enemy's loadouts the look-ups found last.
  const PayloadSlots& PlayerSlots() const { return playerSlots_; }
  const PayloadSlots& EnemySlots() const { return enemySlots_; }
  const SkinList& PlayerSkins() const { return playerSkins_; }
  const SkinList& EnemySkins() const { return enemySkins_; }
  // The last enemy-side look-ups (model names, ceilings, zeppelin flag).
  const std::optional<CraftFound>& EnemyCraft() const { return enemy_; }
  const std::optional<CraftFound>& EnemyCoverCraft() const { return enemyCover_; }
  int16_t EnemyCraftCeiling() const { return enemyCeiling_; }
  // The formation types the two pickers keep.
  const std::string& OwnFormation() const { return *ownFormation_; }
  const std::string& EnemyFormation() const { return *enemyFormation_; }
  const std::vector<std::string>& EnemyCraftNames() const { return enemyCraftNames_; }
  const std::vector<std::string>& EnemyCoverCraftNames() const { return enemyCoverCraftNames_; }

 private:
  // PlaceNeighbours.
  void CorrectionSound() override;
  void ShowMessage(const std::string& text) override;
  void ShowBox(const std::string& text) override;
  void RefreshEnemyCraft() override;
  void DisplayEnemyNation() override;
  void ShowNationsText(const std::string& text) override;
  void SetLocationMapPoint(std::string& lat, std::string& lon) override;
  void RedrawMap() override;
  void DisplayTargetPicture(bool attack, const std::string& type) override;

  // Runs a place reaction between reading the form into the model and showing the model.
  template <class Reaction>
  void RunPlaces(Reaction reaction);
  void PullPlaces();
  void PushPlaces();
  void Click(const char* sound = "button1.wav");
  void Wire();
  void AltitudeStep(bool player, bool up);
  void DistanceStep(bool enemyDistance, bool up);
  void PercentStep(bool fuel, bool up);
  void MinuteStep(bool up);
  void SizeChosen(int list);
  void FillSkins(SkinSide side);
  bool ShowProfile(const char* control, const char* caption, const std::string& model,
                   const std::string& name, bool enemy, const char* message);
  CraftLookUpRequest Request(const std::string& nation, const std::string& name) const;

  AppContext& ctx_;
  VRTQuickCombat& s_;
  // The screen's view of the program's state.
  const QuickCombatState& st_;
  PlaceReactions places_;
  PickerSteps steps_;
  int pushing_ = 0;
  int depth_ = 0;
  PayloadSlots playerSlots_, enemySlots_;
  SkinList playerSkins_, enemySkins_;
  std::optional<CraftFound> enemy_, enemyCover_;
  // The names the enemy lists offered, the random choices' pools.
  std::vector<std::string> enemyCraftNames_, enemyCoverCraftNames_;
  int16_t enemyCeiling_ = 0;
  int16_t enemyCraftRandom_ = 0, enemyCoverCraftRandom_ = 0;
  std::string ownFormationHeld_{"Chevron"}, enemyFormationHeld_{"Chevron"};
  const std::string* ownFormation_ = &ownFormationHeld_;
  const std::string* enemyFormation_ = &enemyFormationHeld_;
  std::function<void(bool enemy, std::string formation)> chooseFormation_ =
      [this](bool enemy, std::string f) { (enemy ? enemyFormationHeld_ : ownFormationHeld_) = std::move(f); };
  QToolButton* playerAltUp_ = nullptr;
  QToolButton* playerAltDn_ = nullptr;
};

// Puts the pickers on a built form (the form owns them).
QuickCombatPickers* InstallPickers(AppContext& ctx, VRTQuickCombat& screen);
// The installer the program gives the screen: the pickers put on it, and their steps. `installed`
// (when given) is told the pickers.
PickerInstaller PickersFor(AppContext& ctx, QuickCombatPickers** installed = nullptr);

}  // namespace drav::quickcombat
