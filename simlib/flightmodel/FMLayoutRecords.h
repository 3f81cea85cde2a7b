// Records of the flight-model document (.xfm) that place things on the airframe: the Layout
// element with its Tank, Load and Prop lists, the LandingGear element with its Gear list, and
// the Scrape members of ScrapePoints. Positions are (right, up, forward) in feet.
//
// The lists are filled in document order; a later read appends, the document's reset empties
// them. FirstDifference names a list ("tanks") when the counts differ, else the first differing
// member behind the list's name ("tanks.wt_lbs").
#pragma once

#include <cstdint>

#include "simlib/core/XmlRuntime.h"

namespace vrt {

// A fuel tank: its position and its fuel's weight. Absent attributes read as 0.
class xFM_FuelTankRecord : public XmlRecord {
 public:
  double right_ft = kUnsetDouble;
  double up_ft = kUnsetDouble;
  double fwd_ft = kUnsetDouble;
  double wt_lbs = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_FuelTankRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// A station load: the fields and rules of a tank.
class xFM_StnLoadRecord : public xFM_FuelTankRecord {
 protected:
  const char* RecordClassName() const override { return "xFM_StnLoadRecord"; }
};

class xFM_PropRecord : public XmlRecord {
 public:
  double right_ft = kUnsetDouble;
  double up_ft = kUnsetDouble;
  double fwd_ft = kUnsetDouble;
  XmlBool clockwise;

 protected:
  const char* RecordClassName() const override { return "xFM_PropRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_LayoutRecord : public XmlRecord {
 public:
  double length_ft = kUnsetDouble;
  double hTail_up_ft = kUnsetDouble;
  double hTail_fwd_ft = kUnsetDouble;
  double vTail_up_ft = kUnsetDouble;
  double vTail_fwd_ft = kUnsetDouble;
  double CoG_up_ft = kUnsetDouble;
  double CoG_fwd_ft = kUnsetDouble;
  // The centre of lift that the wing planform computes; never read, written, reset or compared.
  double computedCoL_up_ft = kUnsetDouble;
  double computedCoL_fwd_ft = kUnsetDouble;
  // The centre of lift when the document gives it.
  double CoL_up_ft = kUnsetDouble;
  double CoL_fwd_ft = kUnsetDouble;
  XmlRecordList<xFM_FuelTankRecord> tanks;
  XmlRecordList<xFM_StnLoadRecord> loads;
  XmlRecordList<xFM_PropRecord> props;

 protected:
  const char* RecordClassName() const override { return "xFM_LayoutRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// One landing-gear contact.
class xFM_GearRecord : public XmlRecord {
 public:
  // xFM_GearFunction, xFM_ContactType and xFM_ContactSound codes.
  int32_t function = kUnsetInt;
  int32_t type = kUnsetInt;
  int32_t sound = kUnsetInt;
  double pos_right_ft = kUnsetDouble;
  double pos_up_ft = kUnsetDouble;
  double pos_fwd_ft = kUnsetDouble;
  // Feet per minute.
  double impactThreshold = kUnsetDouble;
  double wheelRadius_ft = kUnsetDouble;
  double steerAngle_deg = kUnsetDouble;
  XmlBool tailWheelLock;
  double wheelBrakes_frac = kUnsetDouble;
  double staticComp_ft = kUnsetDouble;
  double compRatio = kUnsetDouble;
  double dampingRatio = kUnsetDouble;
  double extendTime_secs = kUnsetDouble;
  double retractTime_secs = kUnsetDouble;
  double extendLimit_mph = kUnsetDouble;
  double damageLimit_mph = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_GearRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_LandingGearRecord : public XmlRecord {
 public:
  // xFM_GearConfig code.
  int32_t config = kUnsetInt;
  XmlRecordList<xFM_GearRecord> gear;

 protected:
  const char* RecordClassName() const override { return "xFM_LandingGearRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// A contact point of the airframe other than the gear. `type` is kept as written; a text that
// begins with "damagebox_" names a damage box.
class xFM_ScrapeRecord : public XmlRecord {
 public:
  // "MISSING_VALUE" only until read: a member read without the attribute holds "missing".
  KdString type = kMissingValue;
  // xFM_ContactSound code.
  int32_t sound = kUnsetInt;
  double pos_right_ft = kUnsetDouble;
  double pos_up_ft = kUnsetDouble;
  double pos_fwd_ft = kUnsetDouble;
  // Feet per minute.
  double impactThreshold = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_ScrapeRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
