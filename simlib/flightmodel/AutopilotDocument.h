// The autopilot file (.vav, root "AP") of an aircraft type: three single records and nineteen
// band record lists, looked up by band, replaced by the trainers and saved after training.
//
// Records are held by shared pointers: a record taken out of a list (replaced, or the list
// emptied) lives on as long as a binding still holds it.
#pragma once

#include <cstdint>
#include <memory>

#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/APRecords.h"

namespace vrt {

class AutopilotBase : public XmlDocument {
 public:
  // The document's stamp ("Date"); the only common band member the document reads.
  KdString date = kMissingValue;
  GlideSlopeRecord glideSlope;
  MaxAltitudeRecord maxAltitude;
  TacsTakeoffRecord tacsTakeoff;
  XmlRecordList<SpeedRecord> speedRecords;
  XmlRecordList<CoordinationRecord> coordinationRecords;
  XmlRecordList<RollRecord> rollRecords;
  XmlRecordList<PitchRecord> pitchRecords;
  XmlRecordList<YawRecord> yawRecords;
  XmlRecordList<AscentRecord> ascentRecords;
  XmlRecordList<DescentRecord> descentRecords;
  XmlRecordList<AlphaRecord> alphaRecords;
  XmlRecordList<HeadingRecord> headingRecords;
  XmlRecordList<RangeRecord> rangeRecords;
  XmlRecordList<PursuitRecord> pursuitRecords;
  XmlRecordList<MinSpeedRecord> minSpeedRecords;
  XmlRecordList<MaxSpeedRecord> maxSpeedRecords;
  XmlRecordList<DiveSpeedRecord> diveSpeedRecords;
  XmlRecordList<RollLimitRecord> rollLimitRecords;
  XmlRecordList<TurnRadiusRecord> turnRadiusRecords;
  XmlRecordList<RollRateRecord> rollRateRecords;
  XmlRecordList<PitchRateRecord> pitchRateRecords;
  XmlRecordList<Stagger3Record> stagger3Records;

  // "Simulation: can't parse file ..." for a syntax error, as every configuration document.
  void ParseDocument(const KdString& text) override;
  // Records at the envelope's no-altitude value are left out, with a WARNING line.
  void SaveDocument(const char* path) override;
  KdString FirstDifference(const XmlRecord& other) const override;

  // Records (and the maximum altitude) at the envelope's no-altitude value, which no file holds.
  int NoTrainedAltitudeCount() const;

  // The dive-speed record of the altitude word whose throttle and pitch equal the given ones
  // exactly; without one of that word and unless exactOnly, the nearest altitude band that has
  // one (low: middle, else high; high: middle, else low; middle: low, else high). Null when none.
  DiveSpeedRecord* FindDiveSpeedRecord(int32_t altitudeWord, double throttle_pct, double pitch_deg,
                                       bool exactOnly) const;

  // `date` := the current UTC stamp; saved under the stored file name.
  void StampAndSave();

 protected:
  const char* DocumentName() const override { return "AP"; }
  const char* RecordClassName() const override { return "AutopilotBase"; }
  void Fields(XmlFieldList& f) const override;
};

// The document of one aircraft type, as the flight model loads it.
class AutopilotSettings : public AutopilotBase {
 public:
  // The file name without folders and extension; set also when the file is missing.
  KdString aircraftName;

  bool LoadDocument(const KdString& path, bool required) override;
};

// ---------------------------------------------------------------------------------------------
// Band lookup. A record matches a query when each query word is 0 or equals the record's word.

bool BandWordsMatch(const APRecord& record, int32_t altitudeWord, int32_t speedWord, int32_t weightWord);
// 4 (a - A)^2 + (s - S)^2 + (w - W)^2, each term only where both words are non-zero: a wrong
// altitude band costs more than a wrong speed band.
int64_t BandWordDistance(const APRecord& record, int32_t altitudeWord, int32_t speedWord, int32_t weightWord);

// The first matching record in list order; when none matches and not exactOnly, the first of
// the nearest records by word distance. Null for an empty list or no exact match.
template <class R>
R* FindAPRecord(const XmlRecordList<R>& list, int32_t altitudeWord, int32_t speedWord, int32_t weightWord,
                bool exactOnly) {
  for (const auto& r : list)
    if (BandWordsMatch(*r, altitudeWord, speedWord, weightWord)) return r.get();
  if (exactOnly) return nullptr;
  R* best = nullptr;
  int64_t bestDistance = 0;
  for (const auto& r : list) {
    int64_t d = BandWordDistance(*r, altitudeWord, speedWord, weightWord);
    if (!best || d < bestDistance) {
      best = r.get();
      bestDistance = d;
    }
  }
  return best;
}

// Takes every record matching the words (0 any) out of the list; the others keep their order.
template <class R>
void RemoveAPRecords(XmlRecordList<R>& list, int32_t altitudeWord, int32_t speedWord, int32_t weightWord) {
  std::erase_if(list, [&](const std::shared_ptr<R>& r) {
    return BandWordsMatch(*r, altitudeWord, speedWord, weightWord);
  });
}

// The records of the new record's band out, the record appended; gives its index.
template <class R>
int ReplaceAPRecord(XmlRecordList<R>& list, std::shared_ptr<R> record) {
  RemoveAPRecords(list, record->altitudeWord, record->speedWord, record->weightWord);
  list.push_back(std::move(record));
  return static_cast<int>(list.size()) - 1;
}

// Interpolation weights of a flight state over speed bands, altitude bands and weight classes.
struct EnvelopeWeights {
  double weights[12] = {};
  void Clear();
};

}  // namespace vrt
