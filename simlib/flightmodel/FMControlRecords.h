// Records of the flight-model document (.xfm) for the wings, the control surfaces and the three
// axes: Wings (with its Main, Second and Third wing), Ailerons, Roll, HStab, Elevator, Pitch,
// VStab, Rudder, Yaw, Tuning, Misc and PlayerExperience.
//
// A few members are not in the file: the derived aerodynamics fill them after loading. They are
// never read, written, reset or compared.
#pragma once

#include <cstdint>

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class xFM_WingRecord : public XmlRecord {
 public:
  double span_ft = kUnsetDouble;
  double area_sqFt = kUnsetDouble;
  double rootChord_ft = kUnsetDouble;
  double dihedral_deg = kUnsetDouble;
  double sweep_deg = kUnsetDouble;
  double up_ft = kUnsetDouble;
  double fwd_ft = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_WingRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_WingsRecord : public XmlRecord {
 public:
  // xFM_WingConfig code.
  int32_t nWings = kUnsetInt;
  xFM_WingRecord main;
  xFM_WingRecord second;
  xFM_WingRecord third;
  double MAC_ft = kUnsetDouble;
  double aspectRatio = kUnsetDouble;
  // False (set) after a reset.
  XmlBool thickWing;
  double aoaZeroSpeed_mph = kUnsetDouble;

  // The values in field order, the wings among the attributes, so that of several faults the
  // first in that order is the one reported.
  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;

 protected:
  const char* RecordClassName() const override { return "xFM_WingsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_AileronsRecord : public XmlRecord {
 public:
  double area_sqFt = kUnsetDouble;
  double upLimit_deg = kUnsetDouble;
  double downLimit_deg = kUnsetDouble;
  // Replaced by the derived aerodynamics of an aeroplane.
  double effectiveness_frac = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_AileronsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_RollRecord : public XmlRecord {
 public:
  double damping_frac = kUnsetDouble;
  double aoaReduction_frac = kUnsetDouble;
  double dihedralEff_frac = kUnsetDouble;
  double stallRollOff_frac = kUnsetDouble;
  double spinStability_frac = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_RollRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_HStabRecord : public XmlRecord {
 public:
  double span_ft = kUnsetDouble;
  double area_sqFt = kUnsetDouble;
  double sweep_deg = kUnsetDouble;
  // 0 after a reset.
  double incidence_deg = kUnsetDouble;
  // Not in the file: taken in place of an unset efficiency_frac.
  double defaultEfficiency_frac = kUnsetDouble;
  double efficiency_frac = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_HStabRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_ElevRecord : public XmlRecord {
 public:
  double area_sqFt = kUnsetDouble;
  double upLimit_deg = kUnsetDouble;
  double downLimit_deg = kUnsetDouble;
  double trimLimit_deg = kUnsetDouble;
  double effectiveness_frac = kUnsetDouble;
  double propEffect_frac = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_ElevRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_PitchRecord : public XmlRecord {
 public:
  double damping_frac = kUnsetDouble;
  double weathervane_frac = kUnsetDouble;
  double alphaSlip_frac = kUnsetDouble;
  // Not in the file: fractions of the wing chord; the estimated margin stands in for an unset
  // staticMargin_frac.
  double cgPosition_frac = kUnsetDouble;
  double neutralPoint_frac = kUnsetDouble;
  double estimatedStaticMargin_frac = kUnsetDouble;
  double staticMargin_frac = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_PitchRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_VStabRecord : public XmlRecord {
 public:
  double span_ft = kUnsetDouble;
  double area_sqFt = kUnsetDouble;
  double sweep_deg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_VStabRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_RudderRecord : public XmlRecord {
 public:
  double area_sqFt = kUnsetDouble;
  double limit_deg = kUnsetDouble;
  double effectiveness_frac = kUnsetDouble;
  double propEffect_frac = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_RudderRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_YawRecord : public XmlRecord {
 public:
  double damping_frac = kUnsetDouble;
  double weathervane_frac = kUnsetDouble;
  double adverseYaw_frac = kUnsetDouble;
  double sideSlip_frac = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_YawRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_TuningRecord : public XmlRecord {
 public:
  double torqueEffect_frac = kUnsetDouble;
  double pFactor_frac = kUnsetDouble;
  double gyroPitch_frac = kUnsetDouble;
  double gyroYaw_frac = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_TuningRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_MiscRecord : public XmlRecord {
 public:
  double flapsMaxDefl_deg = kUnsetDouble;

  // A read element is written back even without a value: its presence is what a flight model
  // asks for.
  KdString WriteRecord(const char* tag, int indent) const override;

 protected:
  const char* RecordClassName() const override { return "xFM_MiscRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// After a reset: FF_stall true, the forces 50.01 and -50.01, so a document read without the
// element writes one.
class xFM_PlayerExperienceRecord : public XmlRecord {
 public:
  XmlBool FF_stall;
  double FFB_ElevatorForce = kUnsetDouble;
  double FFB_AileronForce = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_PlayerExperienceRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
