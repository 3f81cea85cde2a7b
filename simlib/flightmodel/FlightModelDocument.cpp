#include "simlib/flightmodel/FlightModelDocument.h"

#include "simlib/config/ConfigDocument.h"

namespace vrt {

void XFMBase::Fields(XmlFieldList& f) const {
  f.String("Date", date, kMissingValue);
  f.Bool("Airship", airship, kMissingValue);
  f.Child("Perf", "perf.", perf).Required();
  f.Child("Theory", "theory.", theory).Required();
  f.Child("Weight", "weight.", weight).Required();
  f.Child("Power", "power.", power).Required();
  f.Child("Layout", "layout.", layout).Required();
  f.Child("Wings", "wings.", wings);
  f.Child("Ailerons", "ailerons.", ailerons);
  f.Child("Roll", "roll.", roll);
  f.Child("HStab", "hstab.", hstab).Required();
  f.Child("Elevator", "elev.", elev).Required();
  f.Child("Pitch", "pitch.", pitch).Required();
  f.Child("VStab", "vstab.", vstab).Required();
  f.Child("Rudder", "rudder.", rudder).Required();
  f.Child("Yaw", "yaw.", yaw).Required();
  f.Child("Tuning", "tuning.", tuning);
  f.Child("Misc", "misc.", misc);
  f.Child("PlayerExperience", "playerExperience.", playerExperience);
  f.Child("LandingGear", "landingGear.", landingGear);
  f.ContainerList("ScrapePoints", "Scrape", "scrapePoints", scrapePoints);
}

void XFMBase::ParseDocument(const KdString& text) { ParseConfigText(*this, text, "XFM"); }

KdString XFMBase::FirstDifference(const XmlRecord& other) const {
  KdString d = XmlDocument::FirstDifference(other);
  if (d.Equals("Date", kExactCase)) return KdString("date");
  if (d.Equals("Airship", kExactCase)) return KdString("airship");
  return d;
}

}  // namespace vrt
