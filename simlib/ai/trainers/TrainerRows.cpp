#include "simlib/ai/trainers/TrainerRows.h"

#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"

namespace vrt {

KdString XIdText(const XId& id) {
  return FormatText("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", id[0], id[1], id[2], id[3], id[4], id[5], id[6], id[7],
                    id[8], id[9]);
}

void AppendSegmentColumns(KdString& row, const DroneData& series) {
  for (const DroneDataSegment& seg : series.segments) {
    AppendTabField(row, "%d", seg.state);
    AppendTabField(row, "%.4f", seg.steps * kWorldStep);
    AppendTabField(row, "%d", seg.nX);
    AppendTabField(row, "%.4f", seg.min);
    AppendTabField(row, "%.4f", seg.max);
  }
}

bool EndRowWithoutX(KdString& row, const TrainerX* x, const char* label) {
  if (x && x->drone) return false;
  row += (label && *label) ? KdString("\t") + label : KdString("\tno result");
  return true;
}

void AppendLevelValues(KdString& row, const std::array<AP_Variable, 8>& variables, const XId& id,
                       int levels) {
  for (int k = 0; k < levels; ++k) AppendTabField(row, "%.4f", variables[k].ValueAt(id[k]));
  row += "\t\t";
}

void WriteTrainingLine(const KdString& line) { MissionLog().Write(line.CStr()); }

void WriteTrainingHeader(const KdString& header, const char* leadLine) {
  MissionLog().Write(leadLine);
  MissionLog().Write(header.CStr());
}

void TrainerTableLog::Write(const KdString& fileName, const KdString& text) {
  log_.hooks = MissionLog().hooks;
  if (!log_.initialised || !log_.FileName().Equals(fileName.CStr(), kNoCase))
    log_.Open(fileName.CStr(), true, true);
  log_.Write(text.CStr());
}

KdString TrainerTableName(const KdString& aircraftType, const char* tag, const char* label) {
  return KdString("aircraft\\") + aircraftType + "\\xfm\\" + tag + "_" + label + "_search.txt";
}

}  // namespace vrt
