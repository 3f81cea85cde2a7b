// What the trainers of the single loops share in their log rows and .vav records: the X id as
// text, the per-segment columns of a series, the training-log lines and a band record stamped
// with the conditions it was trained at.
#pragma once

#include <memory>

#include "simlib/ai/trainers/DroneData.h"
#include "simlib/ai/trainers/InitialConditions.h"
#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/core/KdString.h"
#include "simlib/core/Log.h"
#include "simlib/core/TimeText.h"

namespace vrt {

// "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d".
KdString XIdText(const XId& id);
// Per segment: state "%d", duration "%.4f", nX "%d", minimum and maximum "%.4f".
void AppendSegmentColumns(KdString& row, const DroneData& series);
// The end of a row without an X: the label, or "no result" when it is empty; true then.
bool EndRowWithoutX(KdString& row, const TrainerX* x, const char* label);
// The values of the first `levels` variables at the id ("%.4f"), then two empty columns.
void AppendLevelValues(KdString& row, const std::array<AP_Variable, 8>& variables, const XId& id, int levels);
// One line of the training log (the mission log while an aircraft is trained).
void WriteTrainingLine(const KdString& line);
// A lead line (empty unless given), then the header.
void WriteTrainingHeader(const KdString& header, const char* leadLine = "");

// A search-table file of a trainer class for the whole process: consecutive tables of one file
// are appended, and a file is emptied whenever the writer comes back to it from another.
class TrainerTableLog {
 public:
  void Write(const KdString& fileName, const KdString& text);

 private:
  LOG log_;
};
// "aircraft\" + type + "\xfm\" + tag + "_" + label + "_search.txt".
KdString TrainerTableName(const KdString& aircraftType, const char* tag, const char* label);

// A new record of the conditions' band: words, launch altitude, target speed and today's stamp.
template <class R>
std::shared_ptr<R> NewBandRecord(const AP_InitialConditions& conditions) {
  auto r = std::make_shared<R>();
  r->altitudeWord = conditions.altitudeWord;
  r->speedWord = conditions.speedWord;
  r->alt_met = conditions.LaunchAlt();
  r->speed_met = conditions.tgtSpeed;
  r->date = UtcTimestamp();
  return r;
}

}  // namespace vrt
