#include "simlib/aircraft/ContactPoints.h"

#include <cmath>
#include <memory>

#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/core/HookTable.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// Two coordinates count as one when they differ by less than 0.0001, or by less than 0.0001 of
// the point's coordinate where that is not tiny.
bool SameCoordinate(double point, double other) {
  const double d = std::fabs(point - other);
  if (d < 0.0001) return true;
  return std::fabs(point) >= 0.0001 && d < 0.0001 * std::fabs(point);
}

bool IsMainGearCandidate(const ContactPoint& c) {
  if (c.flags & kCpWheel) return true;
  return (c.flags & kCpSkid) && c.position_ft.x == 0.0 && c.position_ft.z <= 0.0;
}

}  // namespace

ContactHooks& TheContactHooks() { return CurrentTable<ContactHooks>::Get(); }

void ChargeDamage(FlightData& fd, int damageCase, int css, double fraction, int point, uint32_t tag,
                  const void* other) {
  if (const auto& charge = TheContactHooks().collisionStressDamage)
    charge(fd, damageCase, css, fraction, point, tag, other);
}

double NamedSystemDamage_frac(const FlightData& fd, const char* system) {
  const auto& read = TheContactHooks().systemDamage_frac;
  return read ? read(fd, system) : 0.0;
}

bool HasNamedSystem(const FlightData& fd, const char* system) {
  const auto& has = TheContactHooks().hasSystem;
  return !has || has(fd, system);
}

int ContactPointIndex(const FlightData& fd, const FDContactPoint& p) {
  const FDContactPoint* first = fd.FDContactPoints_0ACF.data();
  const std::ptrdiff_t i = &p - first;
  return (i >= 0 && i < fd.ContactPointCount()) ? static_cast<int>(i) : -1;
}

void ResetBumpAngles(FlightData& fd) {
  for (double& a : fd.bumpAngles) a = kHalfPi;
}

void InitContactPoints(FlightData& fd) {
  const FlightModel* fm = fd.flightModel;
  const int count = fm ? static_cast<int>(fm->contactPoints.size()) : 0;
  fd.crashFadeFactor = 1.0;
  fd.crashFadeTime = 0.0;
  ResetBumpAngles(fd);

  fd.FDContactPoints_0ACF.assign(static_cast<size_t>(count), FDContactPoint{});
  fd.gearStates.clear();
  for (FDContactPoint*& slot : fd.gearSlots) slot = nullptr;
  for (FDContactPoint*& slot : fd.waterRudderSlots) slot = nullptr;
  if (fd.cpDamage_frac.size() < static_cast<size_t>(count))
    fd.cpDamage_frac.resize(static_cast<size_t>(count), 0.0);
  fd.contactFlags = 0;
  fd.waterRudderState = -1.0f;

  std::vector<FDContactPoint*> mainGear;
  for (int i = 0; i < count; ++i) {
    FDContactPoint& p = fd.FDContactPoints_0ACF[static_cast<size_t>(i)];
    const ContactPoint& c = fm->contactPoints[static_cast<size_t>(i)];
    p.fmPoint = &c;
    if (c.flags & kCpWheel) {
      fd.contactFlags |= 4;
      if (c.flags & kCpRetractable) fd.contactFlags |= 2;
    } else if (c.flags & kCpSkid) {
      if (c.position_ft.x == 0.0 && c.position_ft.z <= 0.0) {
        fd.contactFlags |= 4;
        fd.tailSkidFlag = 1;
      } else {
        fd.contactFlags |= 16;
      }
    } else if (c.flags & kCpFloat) {
      fd.contactFlags |= 8;
    } else if (c.flags & kCpWaterRudder) {
      fd.waterRudderState = 1.0f;
    }
    if (c.flags & kCpRetractable) {
      fd.gearStates.push_back(std::make_unique<GearState>());
      p.gearState = fd.gearStates.back().get();
    }
    if (IsMainGearCandidate(c)) mainGear.push_back(&p);
  }
  // A point's offset is its flight-model position with the height shortened by the gear's travel
  // or a break: never further from the centre than that position.
  double reach2 = 0.0;
  for (const FDContactPoint& p : fd.FDContactPoints_0ACF) {
    const KdVec3& at = p.fmPoint->position_ft;
    reach2 = std::fmax(reach2, at.x * at.x + at.y * at.y + at.z * at.z);
  }
  fd.contactReach_ft = std::sqrt(reach2);

  const bool few = mainGear.size() <= 3;
  for (FDContactPoint* p : mainGear) {
    const double right = p->fmPoint->position_ft.x;
    const double forward = p->fmPoint->position_ft.z;
    int slot;
    if (few)
      slot = right == 0.0 ? 0 : (right < 0.0 ? 1 : 2);
    else if (right <= 0.0)
      slot = forward > 0.0 ? 0 : 1;
    else
      slot = forward <= 0.0 ? 2 : 3;
    fd.gearSlots[slot] = p;
  }

  for (FDContactPoint& p : fd.FDContactPoints_0ACF)
    if (p.fmPoint->flags & kCpWaterRudder) fd.waterRudderSlots[p.fmPoint->position_ft.x <= 0.0 ? 0 : 1] = &p;

  if (!fm || fm->tailWheelLockFlag == 0) fd.tailWheelLocked = 0;
  fd.gearExtension = 1.0;

  if (!(fd.contactFlags & 4) && fd.gearExtentionAmt != 0x3FFF) {
    fd.gearExtentionAmt = 0x3FFF;
    fd.gearInTransit = 0.0;
  }

  if (fd.waterRudderState != -1.0f) {
    fd.waterRudderState = (fd.onGround && fd.surfaceType == 2) ? 1.0f : 0.0f;
    for (FDContactPoint& p : fd.FDContactPoints_0ACF)
      if ((p.fmPoint->flags & kCpWaterRudder) && p.gearState)
        p.gearState->retracted_frac = p.gearState->prev_retracted_frac = fd.waterRudderState;
  }
  fd.hostFloat_contacts = 0.0f;
}

void SetGearExtension(FlightData& fd, int mode) {
  double a = 0.0;
  if (mode == 1) {
    if (fd.contactFlags & 4) {
      fd.gearExtentionAmt = 0;
      a = 0.0;
    } else {
      fd.gearExtentionAmt = 0x3FFF;
      a = 1.0;
    }
  } else if (mode == 2) {
    fd.gearExtentionAmt = 0x3FFF;
    a = 1.0;
  }
  for (FDContactPoint& p : fd.FDContactPoints_0ACF) {
    if (!p.gearState) continue;
    p.gearState->gearExtended_frac = a;
    p.gearState->retracted_frac = a;
  }
  for (auto& triple : fd.gearPosTriples)
    for (double& v : triple) v = mode == 2 ? 1.0 : 0.0;
}

void InitSteering(FlightData& fd) {
  for (double& v : fd.steeringPivot_ft) v = 0.0;
  FDContactPoint* front = fd.gearSlots[0];
  if (front && front->fmPoint && front->fmPoint->steeringAngle_rad != 0.0 && fd.flightModel) {
    const KdVec3& at = front->fmPoint->position_ft;
    fd.steeringPivot_ft[0] = at.x;
    fd.steeringPivot_ft[1] = at.y;
    fd.steeringPivot_ft[2] = at.z;
    // The flag lives in the flight model's own point.
    const int index = ContactPointIndex(fd, *front);
    if (index >= 0 && static_cast<size_t>(index) < fd.flightModel->contactPoints.size())
      fd.flightModel->contactPoints[static_cast<size_t>(index)].flags |= kCpSteerable;
  }
  fd.takeoffRun = 0;
  fd.steerValue_f32 = 0.0f;
  fd.steerValue_f64 = 0.0;
  fd.steerMode = 3;
}

bool IsRetracted(const FDContactPoint& p) {
  return p.gearState && std::fabs(p.gearState->retracted_frac) < 0.0001;
}

double GearRetracted_frac(const FDContactPoint& p) { return p.gearState ? p.gearState->retracted_frac : 0.0; }

int ContactPointSystem(const FlightData& fd, const FDContactPoint& p) {
  if (!p.fmPoint) return CSS_FUSELAGE_00;
  const int32_t flags = p.fmPoint->flags;
  const double right = p.fmPoint->position_ft.x;
  const double forward = p.fmPoint->position_ft.z;
  const FlightModel* fm = fd.flightModel;
  if (flags & kCpScrape) {
    const double span = fm && fm->geometry ? fm->geometry->wing_span : 0.0;
    const double tail = fm && fm->geometry ? fm->geometry->htail_pos_lon : 0.0;
    if (forward < tail / 2.0) return CSS_TAIL_05;
    if (right >= 0.375 * span) return CSS_RIGHT_WING_TIP_04;
    if (right <= -0.375 * span) return CSS_LEFT_WING_TIP_02;
    if (right >= 0.175 * span) return CSS_RIGHT_WING_03;
    if (right <= -0.125 * span) return CSS_LEFT_WING_01;
    if (fm) {
      const int engines = fm->engineCount < 0 ? 0 : (fm->engineCount > 4 ? 4 : fm->engineCount);
      for (int e = 0; e < engines; ++e) {
        const KdVec3& at = fm->enginePositions_ft[e];
        if (SameCoordinate(right, at.x) && SameCoordinate(forward, at.z)) return CSS_PROP_12;
      }
    }
    if (right == 0.0 && forward > 0.0) return CSS_CENTRE_FWD_06;
    return CSS_FUSELAGE_00;
  }
  if ((flags & (kCpWheel | kCpSkid)) && !IsRetracted(p)) {
    if (&p == fd.gearSlots[0]) return CSS_CENTER_GEAR_0F;
    if (&p == fd.gearSlots[1]) return CSS_LEFT_GEAR_10;
    if (&p == fd.gearSlots[2]) return CSS_RIGHT_GEAR_11;
  }
  return CSS_FUSELAGE_00;
}

KdString CollisionStressSystemName(int css) {
  switch (css) {
    case CSS_FUSELAGE_00:
      return "CSS_FUSELAGE_00";
    case CSS_LEFT_WING_01:
      return "CSS_LEFT_WING_01";
    case CSS_LEFT_WING_TIP_02:
      return "CSS_LEFT_WING_TIP_02";
    case CSS_RIGHT_WING_03:
      return "CSS_RIGHT_WING_03";
    case CSS_RIGHT_WING_TIP_04:
      return "CSS_RIGHT_WING_TIP_04";
    case CSS_TAIL_05:
      return "CSS_TAIL_05";
    case CSS_CENTRE_FWD_06:
      return "CSS_CENTRE_FWD_06";
    case CSS_ENGINE_ONE_07:
      return "CSS_ENGINE_ONE_07";
    case CSS_ENGINE_TWO_08:
      return "CSS_ENGINE_TWO_08";
    case CSS_ENGINE_THREE_09:
      return "CSS_ENGINE_THREE_09";
    case CSS_ENGINE_FOUR_0A:
      return "CSS_ENGINE_FOUR_0A";
    case CSS_CENTER_GEAR_0F:
      return "CSS_CENTER_GEAR_0F";
    case CSS_LEFT_GEAR_10:
      return "CSS_LEFT_GEAR_10";
    case CSS_RIGHT_GEAR_11:
      return "CSS_RIGHT_GEAR_11";
    case CSS_PROP_12:
      return "CSS_PROP_12";
    case CSS_AIRSHIP_20:
      return "CSS_AIRSHIP_20";
    case CSS_NIL:
      return "CSS_NIL";
    default: {
      KdString text;
      text.Format("unknown CollisionStressSystem 0x%08X", static_cast<unsigned>(css));
      return text;
    }
  }
}

// The flight data's own operations that its set-up and plane object call.
void FlightData::InitContactPoints() { vrt::InitContactPoints(*this); }
void FlightData::InitSteering() { vrt::InitSteering(*this); }
void FlightData::SetGearExtension(int mode) { vrt::SetGearExtension(*this, mode); }

}  // namespace vrt
