// The records of the autopilot file: the common band part (APRecord), the controller band
// records (gains of each autopilot loop by band), the performance band records (what the
// trainers measured of the aircraft by band) and the three single records.
//
// A band record reads the common members under its own attribute names; FirstDifference names
// members ("alt_met", "sg", "altitudeWord"), not attributes ("Alt_met", "SG", "Altitude").
// Every record's own read flag is the runtime's `read`.
#pragma once

#include <cfloat>

#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/BandWords.h"

namespace vrt {

// The altitude that the band envelope gives the high band when no trained record has one. It is
// no altitude: a record that carries it is never written to a file.
inline constexpr double kNoTrainedAltitude = FLT_MAX;
bool IsNoTrainedAltitude(double alt_met);

// The member name under which FirstDifference reports an attribute: "Altitude", "Speed" and
// "Weight" are the words; otherwise the leading capitals in lower case ("SG" "sg", "ROC_met"
// "roc_met", "MaxSpeed_met" "maxSpeed_met", "useWEP" unchanged).
KdString APMemberName(const KdString& attributeName);

class APRecord : public XmlRecord {
 public:
  KdString date = kMissingValue;
  int32_t altitudeWord = vavMissingAlt;
  int32_t speedWord = vavMissingSpeed;
  int32_t weightWord = vavMissingWt;
  double alt_met = kUnsetDouble;
  double speed_met = kUnsetDouble;
  double weight_lbs = kUnsetDouble;

  // The common part alone: date, the three words, alt_met, speed_met, weight_lbs.
  KdString APFirstDifference(const APRecord& other) const;

  // A record at the envelope's no-altitude value writes nothing.
  KdString WriteRecord(const char* tag, int indent) const override;
  KdString FirstDifference(const XmlRecord& other) const override;

 protected:
  const char* RecordClassName() const override { return "APRecord"; }
  void Fields(XmlFieldList& f) const override;

  // Attribute heads of the band records, every one required but "Date".
  // Date, Altitude, Speed, Alt_met, Speed_met.
  void LevelBandHead(XmlFieldList& f) const;
  // Date, Altitude, Alt_met.
  void AltitudeBandHead(XmlFieldList& f) const;
};

// ---------------------------------------------------------------------------------------------
// Controller band records

class SpeedRecord : public APRecord {
 public:
  double sg = kUnsetDouble;
  double srg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "SpeedRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class CoordinationRecord : public APRecord {
 public:
  double bg = kUnsetDouble;
  double brg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "CoordinationRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class RollRecord : public APRecord {
 public:
  double rg = kUnsetDouble;
  double rrg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "RollRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class PitchRecord : public APRecord {
 public:
  double pg = kUnsetDouble;
  double prg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "PitchRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class YawRecord : public APRecord {
 public:
  double yg = kUnsetDouble;
  double yrg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "YawRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class AscentRecord : public APRecord {
 public:
  double ag = kUnsetDouble;
  double arg = kUnsetDouble;
  double prg = kUnsetDouble;
  double roc_met = kUnsetDouble;
  // What the trainer's best experiment gave; stored, not read by any loop.
  double bestPitch_deg = kUnsetDouble;
  double bestAlpha_deg = kUnsetDouble;
  double bestTAS_met = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "AscentRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class DescentRecord : public APRecord {
 public:
  double ag = kUnsetDouble;
  double arg = kUnsetDouble;
  double prg = kUnsetDouble;
  double roc_met = kUnsetDouble;
  double bestThrottle_pct = kUnsetDouble;
  double bestTAS_met = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "DescentRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class AlphaRecord : public APRecord {
 public:
  double ag = kUnsetDouble;
  double arg = kUnsetDouble;
  double prg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "AlphaRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class HeadingRecord : public APRecord {
 public:
  double hg = kUnsetDouble;
  double hrg = kUnsetDouble;
  double rrg = kUnsetDouble;
  double rot_deg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "HeadingRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class RangeRecord : public APRecord {
 public:
  double rg = kUnsetDouble;
  double rrg = kUnsetDouble;
  double srg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "RangeRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class PursuitRecord : public APRecord {
 public:
  double eg = kUnsetDouble;
  double erg = kUnsetDouble;
  double ag = kUnsetDouble;
  double arg = kUnsetDouble;
  double heg = kUnsetDouble;
  double herg = kUnsetDouble;
  double veg = kUnsetDouble;
  double verg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "PursuitRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// The landing approach: no band. Constructed all unset; reset and read give the defaults.
class GlideSlopeRecord : public XmlRecord {
 public:
  KdString date = kMissingValue;
  double ag = kUnsetDouble;
  double arg = kUnsetDouble;
  double srg = kUnsetDouble;
  double alt_met = kUnsetDouble;
  double horz_met = kUnsetDouble;
  double angle_deg = kUnsetDouble;
  double lead_met = kUnsetDouble;

  KdString FirstDifference(const XmlRecord& other) const override;

 protected:
  const char* RecordClassName() const override { return "GlideSlopeRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// ---------------------------------------------------------------------------------------------
// Performance band records

class MinSpeedRecord : public APRecord {
 public:
  double minSpeed_met = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "MinSpeedRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class MaxSpeedRecord : public APRecord {
 public:
  double maxSpeed_met = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "MaxSpeedRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// Keyed by altitude word, throttle and dive angle.
class DiveSpeedRecord : public APRecord {
 public:
  double throttles_pct = kUnsetDouble;
  double pitch_deg = kUnsetDouble;
  double diveSpeed_met = kUnsetDouble;
  // True when the dive experiment ended with a failure.
  XmlBool oob{};

 protected:
  const char* RecordClassName() const override { return "DiveSpeedRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class RollLimitRecord : public APRecord {
 public:
  double limit_deg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "RollLimitRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class TurnRadiusRecord : public APRecord {
 public:
  double rot90_deg = kUnsetDouble;
  double distanceIn_met = kUnsetDouble;
  double distanceOut_met = kUnsetDouble;
  double radius180_met = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "TurnRadiusRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class RollRateRecord : public APRecord {
 public:
  double rollRate025_deg = kUnsetDouble;
  double rollRate050_deg = kUnsetDouble;
  double rollRate075_deg = kUnsetDouble;
  double rollRate100_deg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "RollRateRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class PitchRateRecord : public APRecord {
 public:
  double pitchRate025_deg = kUnsetDouble;
  double pitchRate050_deg = kUnsetDouble;
  double pitchRate075_deg = kUnsetDouble;
  double pitchRate100_deg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "PitchRateRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class Stagger3Record : public APRecord {
 public:
  double thetaRate_deg = kUnsetDouble;
  double pitchRate_pct = kUnsetDouble;
  double rollRate_pct = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "Stagger3Record"; }
  void Fields(XmlFieldList& f) const override;
};

// Altitude of the high band; no band of its own.
class MaxAltitudeRecord : public XmlRecord {
 public:
  KdString date = kMissingValue;
  double maxAltitude_met = kUnsetDouble;

  // A record at the envelope's no-altitude value writes nothing.
  KdString WriteRecord(const char* tag, int indent) const override;
  KdString FirstDifference(const XmlRecord& other) const override;

 protected:
  const char* RecordClassName() const override { return "MaxAltitudeRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// Take-off settings; reads `date` of the common part and no band.
class TacsTakeoffRecord : public APRecord {
 public:
  XmlBool useWEP{};
  double flaps_frac = kUnsetDouble;
  double climbOutMinAGL_met = kUnsetDouble;
  double climbOutMinSpeed_frac = kUnsetDouble;
  double climbEffort = kUnsetDouble;
  double minRunway_met = kUnsetDouble;
  // Set by the take-off trainer for its experiments; no attribute carries it, and reading,
  // writing, resetting and comparing leave it alone.
  XmlBool liftTail{};

 protected:
  const char* RecordClassName() const override { return "TacsTakeoffRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
