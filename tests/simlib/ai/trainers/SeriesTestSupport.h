// What the trainer flight tests share: a drone series' segment set by hand, and the fields of the
// training log's rows of one trainer.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "simlib/ai/trainers/DroneData.h"

namespace vrt::test {

// Segment i of a series, set by hand.
inline void SetSegment(DroneData& series, int i, int32_t state, int32_t steps, int32_t nX = 0,
                       double lastAmplitude = 0) {
  while (series.SegmentCount() <= i) series.NewSegment();
  DroneDataSegment& seg = series.segments[i];
  seg.state = state;
  seg.steps = steps;
  seg.nX = nX;
  if (nX >= 2) seg.amplitudes[nX - 1] = lastAmplitude;
}

// The tab-separated fields of the log lines holding `label`, from the label on.
inline std::vector<std::vector<std::string>> Rows(const std::vector<std::string>& lines,
                                                  const std::string& label) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines) {
    const size_t at = line.find("\t" + label + "\t");
    if (at == std::string::npos) continue;
    std::vector<std::string> fields;
    std::stringstream in(line.substr(at + 1));
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    if (line.back() == '\t') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

}  // namespace vrt::test
