// What the gun files share among themselves.
#pragma once

#include <cstdint>

#include "simlib/combat/guns/Guns.h"
#include "simlib/core/Markers.h"

namespace vrt {

// A ground gun stops firing while more rounds than this are in flight.
inline constexpr int32_t kMaxBulletsInFlight = 20000;

// buildCfg's JEX_XDP: on, the library builds the guns from the unit data; set and off, the host
// builds them. Each guard makes its fatal report when the switch names the other build; an unset
// switch lets both run.
void GuardOwnBuild(const char* report);
void GuardHostBuild(const char* report);

int32_t WorldTicks();
bool SettingOn(const XmlBool& value, bool fallback);
// The AI's shooting range (metres), which a fixed gun reaches twice over.
double ShootingRange_met();
// One trace line of the guns: world time, owner id, what, text.
void GunLog(const WorldObject& owner, const char* what, const KdString& text);
void SoundCue(const WorldObject& owner, const char* cue);
void InstructorText(const WorldObject& owner, const KdString& text);
void SendHostCommand(const WorldObject& owner, int32_t code);
// The player's fixed station on a "fighter_bomber" aircraft.
bool IsPlayerFighterStation(const GunStation& station);
int32_t PilotSkill(const Aircraft& aircraft);
// A new bullet along the launch transform (world axes, translation relative to the owner).
Bullet* MakeBullet(GunStation& station, const KdMatrix4& launch);
// The first live unit whose model parts (its unit box without a model) the path from `from` to
// `to` (metres) enters, sparing the object `sparedId`; null for none. `strikeLocal` is the entry
// point in the unit's frame, `strikePart` (when given) the dotted path of the part entered.
WorldObject* StruckOnPath(const KdVec3& from, const KdVec3& to, uint32_t sparedId, KdVec3& strikeLocal,
                          KdString* strikePart = nullptr);
// The damage box under a strike point (target frame): the box named after the struck part
// (damagebox_ and the part's own name) when the model has it; else, without a part, the wing boxes
// beyond 1.5 m to either side; else the engine box in the front third of the unit box, the aft
// fuselage box in its rear third, the top box of the model elsewhere (and for any box the model
// lacks). `behindCrew`, when given, is set for a strike in the rear third of a machine whose model
// has no aft box there: the box it is charged to holds the crew, who sit well ahead of it.
int32_t StruckBox(const WorldObject& target, const KdVec3& local, const KdString& part = KdString(),
                  bool* behindCrew = nullptr);
// A round's points into the box it struck: to a system of the box drawn by the box's shares, or
// behind the crew (see `StruckBox`) to the box's first system, its structure.
void ChargeRound(DamageData& dd, int32_t box, int32_t points, bool behindCrew);
// `dice` throws of a die of `dieSize` plus `offset`, at least 0, on the shared generator.
int32_t DicePoints(int32_t dice, int32_t dieSize, int32_t offset);
double PerlinNoise1(double x);
double AimWobble(double t);

}  // namespace vrt
