/*
 * Describes the autopilot file's contents to the XML layer, saves it, and supplies the comparisons
 * that band lookups rest on. A single field list names the date, the single records and the band
 * lists. Saving counts the records without a real altitude, lets the base class write, then warns
 * about what was left out. BandWordsMatch and BandWordDistance are the two stages of FindAPRecord:
 * a match first, the nearest record only when there is none.
 */
#include "simlib/flightmodel/AutopilotDocument.h"

#include <algorithm>

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/core/TimeText.h"

namespace vrt {

void AutopilotBase::Fields(XmlFieldList& f) const {
  f.String("Date", date, kMissingValue);
  f.Child("GlideSlopeRecord", "glideSlope.", glideSlope);
  f.Child("MaxAltitudeRecord", "maxAltitude.", maxAltitude);
  f.Child("TacsTakeoffRecord", "tacsTakeoff.", tacsTakeoff);
  f.ContainerList("Speed", "SpeedRecord", "speedRecords", speedRecords);
  f.ContainerList("Coordination", "CoordinationRecord", "coordinationRecords", coordinationRecords);
  f.ContainerList("Roll", "RollRecord", "rollRecords", rollRecords);
  f.ContainerList("Pitch", "PitchRecord", "pitchRecords", pitchRecords);
  f.ContainerList("Yaw", "YawRecord", "yawRecords", yawRecords);
  f.ContainerList("Ascent", "AscentRecord", "ascentRecords", ascentRecords);
  f.ContainerList("Descent", "DescentRecord", "descentRecords", descentRecords);
  f.ContainerList("Alpha", "AlphaRecord", "alphaRecords", alphaRecords);
  f.ContainerList("Heading", "HeadingRecord", "headingRecords", headingRecords);
  f.ContainerList("Range", "RangeRecord", "rangeRecords", rangeRecords);
  f.ContainerList("Pursuit", "PursuitRecord", "pursuitRecords", pursuitRecords);
  f.ContainerList("MinSpeed", "MinSpeedRecord", "minSpeedRecords", minSpeedRecords);
  f.ContainerList("MaxSpeed", "MaxSpeedRecord", "maxSpeedRecords", maxSpeedRecords);
  f.ContainerList("DiveSpeed", "DiveSpeedRecord", "diveSpeedRecords", diveSpeedRecords);
  f.ContainerList("RollLimit", "RollLimitRecord", "rollLimitRecords", rollLimitRecords);
  f.ContainerList("TurnRadius", "TurnRadiusRecord", "turnRadiusRecords", turnRadiusRecords);
  f.ContainerList("RollRate", "RollRateRecord", "rollRateRecords", rollRateRecords);
  f.ContainerList("PitchRate", "PitchRateRecord", "pitchRateRecords", pitchRateRecords);
  f.ContainerList("Stagger3", "Stagger3Record", "stagger3Records", stagger3Records);
}

void AutopilotBase::ParseDocument(const KdString& text) { ParseConfigText(*this, text, "AP"); }

namespace {
// Works for any record type with an alt_met member; the maximum altitude record names its height
// differently and is tested apart.
template <class R>
int NoAltitudeCount(const XmlRecordList<R>& list) {
  int n = 0;
  for (const auto& r : list)
    if (IsNoTrainedAltitude(r->alt_met)) ++n;
  return n;
}
}  // namespace

// The sum names each list by hand, so a list added to Fields has to be added here too, or the
// warning in SaveDocument counts too few.
int AutopilotBase::NoTrainedAltitudeCount() const {
  int n = IsNoTrainedAltitude(maxAltitude.maxAltitude_met) ? 1 : 0;
  n += NoAltitudeCount(speedRecords) + NoAltitudeCount(coordinationRecords) + NoAltitudeCount(rollRecords) +
       NoAltitudeCount(pitchRecords) + NoAltitudeCount(yawRecords) + NoAltitudeCount(ascentRecords) +
       NoAltitudeCount(descentRecords) + NoAltitudeCount(alphaRecords) + NoAltitudeCount(headingRecords) +
       NoAltitudeCount(rangeRecords) + NoAltitudeCount(pursuitRecords) + NoAltitudeCount(minSpeedRecords) +
       NoAltitudeCount(maxSpeedRecords) + NoAltitudeCount(diveSpeedRecords) +
       NoAltitudeCount(rollLimitRecords) + NoAltitudeCount(turnRadiusRecords) +
       NoAltitudeCount(rollRateRecords) + NoAltitudeCount(pitchRateRecords) +
       NoAltitudeCount(stagger3Records);
  return n;
}

void AutopilotBase::SaveDocument(const char* path) {
  // The envelope's stand-in for an untrained high band is no altitude; saved, it would read
  // back as one. Those records stay in memory and out of the file.
  int dropped = NoTrainedAltitudeCount();
  XmlDocument::SaveDocument(path);
  if (dropped > 0) {
    KdString message;
    // Names filePath because path may be null, as it is when StampAndSave calls.
    message.Format("AP: %d record(s) without a trained high-band altitude not saved to '%s'", dropped,
                   filePath.CStr());
    MissionLog().Warning(message);
  }
}

// Fields gives the date no member name, unlike the child records and lists, so a difference there
// comes back as the XML name and is turned into the member's.
KdString AutopilotBase::FirstDifference(const XmlRecord& other) const {
  KdString d = XmlRecord::FirstDifference(other);
  return d.Equals("Date", kExactCase) ? KdString("date") : d;
}

DiveSpeedRecord* AutopilotBase::FindDiveSpeedRecord(int32_t altitudeWord, double throttle_pct,
                                                    double pitch_deg, bool exactOnly) const {
  DiveSpeedRecord* low = nullptr;
  DiveSpeedRecord* middle = nullptr;
  DiveSpeedRecord* other = nullptr;
  for (const auto& r : diveSpeedRecords) {
    // Exact comparison of doubles suits the queries of BindDiveSpeedRecords, whose multiples of 50
    // and 15 are represented without rounding. The first record of the wanted word wins at once;
    // among fallbacks the last one in the list is kept.
    if (r->throttles_pct != throttle_pct || r->pitch_deg != pitch_deg) continue;
    if (r->altitudeWord == altitudeWord) return r.get();
    if (r->altitudeWord == vavLowAlt)
      low = r.get();
    else if (r->altitudeWord == vavMidAlt)
      middle = r.get();
    else
      other = r.get();
  }
  if (exactOnly) return nullptr;
  if (altitudeWord == vavLowAlt) return middle ? middle : other;
  if (altitudeWord == vavHighAlt) return middle ? middle : low;
  // Reached for the middle band and for any word outside the three. With a high record only, low
  // is null and the high one is given.
  return low ? low : other;
}

void AutopilotBase::StampAndSave() {
  date = UtcTimestamp();
  SaveDocument(nullptr);
}

bool AutopilotSettings::LoadDocument(const KdString& path, bool required) {
  aircraftName = KdPathParts(path).name;
  return AutopilotBase::LoadDocument(path, required);
}

// ---------------------------------------------------------------------------------------------

bool BandWordsMatch(const APRecord& record, int32_t altitudeWord, int32_t speedWord, int32_t weightWord) {
  // Zero is a wildcard in the query alone: a record whose speed word is 0 does not match speed
  // word 2. BandWordDistance charges nothing for that pair, so such a record can still be chosen
  // as the nearest.
  return (altitudeWord == 0 || altitudeWord == record.altitudeWord) &&
         (speedWord == 0 || speedWord == record.speedWord) &&
         (weightWord == 0 || weightWord == record.weightWord);
}

int64_t BandWordDistance(const APRecord& record, int32_t altitudeWord, int32_t speedWord,
                         int32_t weightWord) {
  auto term = [](int32_t query, int32_t word, int64_t factor) -> int64_t {
    if (query == 0 || word == 0) return 0;
    // Words set by code may lie outside the tables; the square stays in range.
    int64_t d = factor * std::clamp<int64_t>(static_cast<int64_t>(query) - word, -(1 << 20), 1 << 20);
    return d * d;
  };
  return term(altitudeWord, record.altitudeWord, 2) + term(speedWord, record.speedWord, 1) +
         term(weightWord, record.weightWord, 1);
}

void EnvelopeWeights::Clear() {
  // The weight builders write only the entries they need and count on the rest being zero.
  for (double& w : weights) w = 0;
}

}  // namespace vrt
