// The flight-model document (.xfm, root "XFM") of an aircraft type: two root attributes, one
// record per child element of the root and the scrape points.
//
// Child elements are looked up by name ignoring case and read in field order, whatever their
// order in the file; each record then checks its own tag exactly. Perf, Theory, Weight, Power,
// Layout, HStab, Elevator, Pitch, VStab, Rudder and Yaw must be present; which of the optional
// ones a usable flight model needs is decided after loading, by the flight model.
#pragma once

#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/FMControlRecords.h"
#include "simlib/flightmodel/FMLayoutRecords.h"
#include "simlib/flightmodel/FMPerfRecords.h"

namespace vrt {

class XFMBase : public XmlDocument {
 public:
  // Root attribute "Date", kept as written.
  KdString date = kMissingValue;
  // Root attribute "Airship": true asks less of the document after loading.
  XmlBool airship;
  xFM_PerfRecord perf;
  xFM_TheoryRecord theory;
  xFM_WeightRecord weight;
  xFM_PowerRecord power;
  xFM_LayoutRecord layout;
  xFM_WingsRecord wings;
  xFM_AileronsRecord ailerons;
  xFM_RollRecord roll;
  xFM_HStabRecord hstab;
  xFM_ElevRecord elev;
  xFM_PitchRecord pitch;
  xFM_VStabRecord vstab;
  xFM_RudderRecord rudder;
  xFM_YawRecord yaw;
  xFM_TuningRecord tuning;
  xFM_MiscRecord misc;
  xFM_PlayerExperienceRecord playerExperience;
  xFM_LandingGearRecord landingGear;
  // The Scrape members of ScrapePoints, in document order.
  XmlRecordList<xFM_ScrapeRecord> scrapePoints;

  // "Simulation: can't parse file ..." for a syntax error, as every configuration document.
  void ParseDocument(const KdString& text) override;
  // The root attributes are named "date" and "airship", the records by their field names
  // ("wings.main.span_ft").
  KdString FirstDifference(const XmlRecord& other) const override;

 protected:
  const char* DocumentName() const override { return "XFM"; }
  const char* RecordClassName() const override { return "XFMBase"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
