// The autopilot loops of an aircraft and the set that runs them: each loop turns a target (a
// speed, an altitude, a bank, a heading, a point to keep station on) into a control rate, and the
// set runs at most one loop per control group each world step. Angles in degrees (bank positive
// left wing down, pitch positive nose-down), distances in metres, speeds in m/s.
#pragma once

#include <cstdint>

#include "simlib/core/KdVec3.h"

namespace vrt {

class Aircraft;
class FlightData;
class AP_ControllerSet;
struct FlapSystem;
class SpeedRecord;
class RangeRecord;
class AscentRecord;
class DescentRecord;
class AlphaRecord;
class PitchRecord;
class RollRecord;
class YawRecord;
class CoordinationRecord;
class HeadingRecord;

// Records of a 3 x 3 grid: high, middle, low altitude band, each with speed bands 1..3.
template <class R>
using Grid3 = const R* [9];
// Records of a 6/6/3 grid: high and middle band with speed bands 1..6, low band 1..3, then the
// middle band's dive records again for the low band.
template <class R>
using Grid663 = const R* [18];

class AP_Controller {
 public:
  virtual ~AP_Controller() = default;

  Aircraft* aircraft = nullptr;
  AP_ControllerSet* owner = nullptr;
  bool active = false;
  // 0 blended from the records (defaults without), 1 defaults, 2 as a trainer wrote them.
  int32_t settingsSource = 0;
  double controlMove_frac = 0;
  double effort = 1.0;

  virtual void LoadGainRecords() {}
  virtual void Init();
  virtual void Reset();
  virtual void Update() {}
  virtual void BlendGains() {}

 protected:
  FlightData& fd() const;
  // False, after one log line for this loop, when the output is not a number: the control is
  // then held where it is rather than driven to an end stop.
  bool OutputUsable(const char* loopName);
  void MoveThrottle();
  void MoveElevator();
  void MoveAilerons();
  void MoveRudder();

 private:
  bool reportedNonFinite_ = false;
};

class AP_Speed : public AP_Controller {
 public:
  double speedGain = 0, speedRateGain = 0;
  int32_t stallSafetyOff = 2;  // speed floor: 0 none, 1 stall speed, 2 slow safe speed
  double desSpeed = 0, currSpeed = 0, deltaSpeed = 0, currSpeedRate = 0, speedFactor = 0, speedRateFactor = 0;
  Grid3<SpeedRecord> records = {};
  bool planeSpeedMode = false;

  void SetDesiredSpeed(double speed_mps);
  void LoadGainRecords() override;
  void Init() override;
  void Reset() override;
  void Update() override;
  void BlendGains() override;
};

// The mark of a missing previous sample.
inline constexpr double kNoPreviousSample = 2953555979.0;

class AP_Range : public AP_Controller {
 public:
  KdVec3 tgtpos;
  Aircraft* target = nullptr;
  KdVec3 offset;  // right, up, forward of the target's track
  double tgtSpeed = 0, tgtActualRange = 0;
  double rangeGain = 0, rangeRateGain = 0, speedRateGain = 0;
  int32_t stallSafetyOff = 2;
  double prevRange = kNoPreviousSample, currRange = 0, currRangeRate = 0;
  double prevSpeed = kNoPreviousSample, currSpeed = 0, currSpeedRate = 0;
  double rangeFactor = 0, rangeRateFactor = 0, speedRateFactor = 0;
  Grid3<RangeRecord> records = {};

  void SetTarget(Aircraft* targetAircraft, const KdVec3& stationOffset);
  void LoadGainRecords() override;
  void Init() override;
  void Reset() override;
  void Update() override;
  void BlendGains() override;
};

class AP_GlideSlope : public AP_Controller {
 public:
  double altitudeGain = 0, altitudeRateGain = 0, speedRateGain = 0;
  double currAltitude = 0, deltaAltitude = 0, currAltitudeRate = 0;
  // The climb rate (m/s, negative when sinking) of the line's point abeam the aircraft.
  double lineAltitudeRate = 0;
  double altitudeFactor = 0, altitudeRateFactor = 0, speedRateFactor = 0;
  KdVec3 aimPoint, slopeDirection, targetPosn;
  double touchdownRange = -99;
  bool followBelowAim = false;

  // Refuses (false, one log line per aircraft type) when the type has no glide-slope record.
  bool SetSlope(const KdVec3& aim, const KdVec3& direction);
  void UpdateTarget(const KdVec3& ownPosition);
  // The climb rate of the target point at a world velocity (m/s), after UpdateTarget.
  double LineAltitudeRate(const KdVec3& velocity_mps) const;
  void Init() override;
  void Reset() override;
  void Update() override;
  void BlendGains() override;
};

// What the climb and descent stages of the altitude loop share: their engaging, gains, measured
// state and terms.
class AP_AltitudeStage : public AP_Controller {
 public:
  double altitudeGain = 0, altitudeRateGain = 0, pitchRateGain = 0;
  double altitudeRateBias = 0, targetAltitude = 0;
  double currAltitude = 0, fullDeltaAltitude = 0, deltaAltitude = 0, currAltitudeRate = 0, currPitch = 0,
         currPitchRate = 0;
  double altitudeFactor = 0, altitudeRateFactor = 0, pitchRateFactor = 0;

  void SetTarget(double altitude_met, double loopEffort, double rateBias_mps);

 protected:
  void ClearStage();
  // The altitude, its rate and the pitch and its rate of this step, and the full error.
  void MeasureState();
};

class AP_Ascent : public AP_AltitudeStage {
 public:
  double DeltaLimitUp = 25;
  bool altStallSafetyOn = true;
  bool handedToDescent = false;
  Grid3<AscentRecord> records = {};

  void LoadGainRecords() override;
  void Init() override;
  void Reset() override;
  void Update() override;
  void BlendGains() override;
};

class AP_Descent : public AP_AltitudeStage {
 public:
  double DeltaLimitDown = 100;
  double lastRunTime = 3137339579.0, gainRamp = 1;
  bool rampOn = false;
  Grid3<DescentRecord> records = {};

  void LoadGainRecords() override;
  void Init() override;
  void Reset() override;
  void Update() override;
  void BlendGains() override;
};

class AP_Altitude : public AP_Controller {
 public:
  double desAlt = 0, altitudeRateBias = 0, currAltitude = 0, deltaAltitude = 0;
  bool descending = false;

  void SetDesiredAltitude(double altitude_met, double loopEffort, double rateBias_mps);
  void LoadGainRecords() override;
  void Init() override;
  void Reset() override;
  void Update() override;
};

class AP_Alpha : public AP_Controller {
 public:
  double alphaGain = 0, alphaRateGain = 0, pitchRateGain = 0;
  double desAlpha = 0, currAlpha = 0, deltaAlpha = 0, deltaAlpha_clamped = 0, currAlphaRate = 0,
         currPitch = 0, currPitchRate = 0;
  double alphaFactor = 0, alphaRateFactor = 0, pitchRateFactor = 0;
  Grid3<AlphaRecord> records = {};

  void SetDesiredAlpha(double alpha_deg, double loopEffort, double ignored);
  void LoadGainRecords() override;
  void Init() override;
  void Reset() override;
  void Update() override;
  void BlendGains() override;
};

class AP_Pitch : public AP_Controller {
 public:
  int32_t mode = -1;  // 1 world pitch, 0 body elevation, -1 none
  double pitchDeltaLimit = 15;
  double pitchGain = 0, pitchRateGain = 0;
  bool stallSafetyOn = false;
  double targetPitch = 0, targetElevation = 0, targetElevation_clamped = 0;
  double rateFeedForward_dps = 0;
  double currPitch = 0, currPitchRate = 0;
  double pitchFactor = 0, pitchRateFactor = 0;
  bool noseMustGoDown = false, noseMustNotGoUp = false;
  double saferControlMove = 0;
  Grid663<PitchRecord> records = {};

  void SetDesiredPitch(double pitch_deg);
  void SetDesiredElevation(double elevation_deg);
  void LoadGainRecords() override;
  void Init() override;
  void Reset() override;
  void Update() override;
  void BlendGains() override;
};

class AP_Roll : public AP_Controller {
 public:
  double rollGain = 0, rollRateGain = 0;
  double desRoll = 0, currRoll = 0, deltaRoll = 0, currRollRate = 0, rollFactor = 0, rollRateFactor = 0;
  Grid663<RollRecord> records = {};

  void SetDesiredRoll(double bank_deg);
  void LoadGainRecords() override;
  void Init() override;
  void Reset() override;
  void Update() override;
  void BlendGains() override;
};

class AP_Yaw : public AP_Controller {
 public:
  int32_t mode = 0;  // 1 heading, otherwise relative azimuth
  double yawDeltaLimit_deg = 15;
  double yawGain = 0, yawRateGain = 0;
  double desHdg = 0, desAzi = 0, prevDesAzi = 0, currYawRate_dps = 0, yawFactor = 0, yawRateFactor = 0;
  Grid663<YawRecord> records = {};

  void SetDesiredYaw(double heading_deg, double loopEffort);
  void SetDesiredAzimuth(double azimuth_deg, double ignored);
  void LoadGainRecords() override;
  void Init() override;
  void Update() override;
  void BlendGains() override;
};

class AP_Coordination : public AP_Controller {
 public:
  double attitudeGain = 0, rateGain = 0;
  double desSlip = 0, currAttitude = 0, deltaAttitude = 0, currRate = 0;
  double attitudeFactor = 0, rateFactor = 0, crossWindFactor = 0;
  bool crossWindOn = false;
  Grid663<CoordinationRecord> records = {};

  void Engage(bool crossWind);
  void EngageWithSlip(double slip_deg, bool crossWind);
  void LoadGainRecords() override;
  void Init() override;
  void Update() override;
  void BlendGains() override;
};

class AP_Heading : public AP_Controller {
 public:
  int32_t mode = -1;  // 1 heading, 0 azimuth relative to the nose, 3 track, -1 none
  double headingDeltaLimit = 15;
  double headingGain = 0, headingRateGain = 0, rollRateGain = 0;
  double desiredHeading = 0, desiredAzimuth = 0, prevDesiredAzimuth = 0, rateFeedForward_dps = 0;
  double currHeading = 0, currHeadingRate = 0, desiredAzimuth_clamped = 0, currRollRate = 0;
  double tgtLead = 0;
  KdVec3 desiredPos, desiredDirection;
  double headingFactor = 0, pitchEffortFactor = 0, positiveFactors = 0, positiveFactorLimit = 0,
         clampedPositiveFactors = 0, headingRateFactor = 0, rollRateFactor = 0;
  double s = 0;
  KdVec3 closestPt, leadPt;
  bool onBeam = false;
  Grid663<HeadingRecord> records = {};

  void SetDesiredHeading(double heading_deg, double loopEffort, bool rudderMode, bool coordinate);
  void SetDesiredAzimuth(double azimuth_deg, double loopEffort, bool rudderMode, bool coordinate);
  void SetDesiredTrack(const KdVec3& point, const KdVec3& direction, double lead_met, double loopEffort,
                       bool rudderMode, bool coordinate);
  void UpdateTrack();
  void LoadGainRecords() override;
  void Init() override;
  void Reset() override;
  void Update() override;
  void BlendGains() override;

 private:
  void Engaged(double loopEffort, bool rudderMode, bool coordinate);
};

class AP_Flaps : public AP_Controller {
 public:
  int32_t desiredNotch = 0, allowedNotch = 0;
  const FlapSystem* flapsSystem = nullptr;

  void SetFlaps_frac(double fraction);
  void LimitBySpeed();
  void Init() override;
  void Reset() override;
  void Update() override;
};

class AP_Vector : public AP_Controller {
 public:
  double desPitch = 0, desHeading = 0, desElevation = 0, desAzimuth = 0;
  double stallDangerLevel = 0, stallSafetyElevation = 90, aoaSafetyElevation = 90, safestElevation = 0;
  double lastSetTime = 0;
  bool climbLimited = false;
  double lastLimitedTime = -1;

  void SetVector(double pitch_deg, double heading_deg, bool addAlpha, bool rudderMode, bool limitClimb);
  void SetBodyVector(double elevation_deg, double azimuth_deg, bool addAlpha, bool rudderMode,
                     bool limitClimb);
  bool LimitClimb();
  void Init() override;
};

// The attitude of the set's pitch, roll and heading, turning directions between world and body
// axes.
struct APAttitude {
  APAttitude(double pitch_deg, double roll_deg, double heading_deg);
  // A world direction (pitch positive nose-down, heading) as body elevation and azimuth.
  void WorldToBody(double pitch_deg, double heading_deg, double& elevation_deg, double& azimuth_deg) const;
  // A body direction (elevation positive above the nose, azimuth positive right) as world pitch
  // and heading.
  void BodyToWorld(double elevation_deg, double azimuth_deg, double& pitch_deg, double& heading_deg) const;
  KdVec3 right, up, forward;  // east, up, north
};

class AP_ControllerSet {
 public:
  AP_ControllerSet(Aircraft* aircraft, FlightData& flightData);
  ~AP_ControllerSet();
  AP_ControllerSet(const AP_ControllerSet&) = delete;
  AP_ControllerSet& operator=(const AP_ControllerSet&) = delete;

  // Takes over another set's settings and the state of each of its loops; the set keeps its own
  // aircraft and flight data, and its loops stay its own.
  void CopyLoopsFrom(const AP_ControllerSet& other);

  Aircraft* aircraft;
  FlightData* flightData;
  bool headingByRudder = false;
  bool altitudeGainScalingOff = false;

  AP_Flaps flaps;
  AP_Coordination coordination;
  AP_Yaw yaw;
  AP_Pitch pitchLoop;
  AP_Ascent ascent;
  AP_Altitude altitude;
  AP_Descent descent;
  AP_Alpha alpha;
  AP_Roll rollLoop;
  AP_Heading heading;
  AP_Speed speed;
  AP_Range range;
  AP_GlideSlope glideSlope;
  AP_Vector vector;

  // The flight state the physics step refreshes after every step (the flight data's
  // `autopilotSet`).
  double roll() const;
  double pitch() const;
  double headingNose() const;
  double headingVel() const;
  double rollRate_world() const;
  double pitchRate_world() const;
  double headingRate_world() const;
  double trackRate_world() const;
  double speedRate() const;
  double airspeed_mps() const;
  double onGroundAvg() const;
  APAttitude Attitude() const;
  bool IsAirship() const;

  void ResetAll();
  void Update();
  void SetThrottle(double percent);
  void CloseThrottle();
  void SetElevator(double target_pct, double rate_pct);
  void SetAilerons(double target_pct, double rate_pct);
  void SetRudder(double target_pct, double rate_pct);
};

// The world pitch (positive nose-down) that brings an aeroplane, or an airship, to an altitude.
double CalcPitchToAltitude_deg(double altitude_met, const FlightData& fd);
double CalcAirshipPitchToAltitude_deg(double altitude_met, const FlightData& fd);

}  // namespace vrt
