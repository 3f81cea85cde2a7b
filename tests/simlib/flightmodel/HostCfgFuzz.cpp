// libFuzzer target: arbitrary bytes as one of the host's INI-style files the library reads for an
// aircraft without a unit document. Bit 0 of the first byte chooses:
//   clear: aircraft.cfg, loaded into a flight model beside a small .air file (the host-file load);
//   set:   sound.cfg (or any such file), every section and key read back through the getters.
// A fatal report is the expected answer to a bad file; a crash, a sanitizer report or a hang is a
// finding, and so is a loaded flight model whose weights, speeds or contact points are not finite
// numbers, or a key that its own section does not find (by its text).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "AirFileWriter.h"
#include "simlib/core/KdIni.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelHostFile.h"
#include "support/FuzzScratch.h"
#include "tests/simlib/config/FuzzSupport.h"

using namespace vrt;

namespace {

void Check(bool ok, const char* what) { drav::fuzzing::Check(ok, "host_cfg_fuzz", what); }

const drav::fuzzing::ScratchDrive& Drive() {
  static const drav::fuzzing::ScratchDrive drive("drav-host-cfg-fuzz");
  return drive;
}

// The .air records of the checked-in scout: coefficients and the two lift tables.
AirFileWriter::Bytes ScoutAir() {
  const auto rec = [](int size, std::initializer_list<std::pair<int, double>> fields) {
    AirFileWriter::Bytes bytes(static_cast<size_t>(size), 0);
    for (const auto& [at, value] : fields) std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
  };
  AirFileWriter air;
  air.Record(0x1539, rec(48, {{32, 0.4}}));
  air.Record(0x1540, rec(32, {{0, 0.03}, {16, 0.01}}));
  air.Record(0x1541, rec(104, {{8, -1.2}}));
  air.Record(0x1542, rec(32, {{0, -0.5}, {24, 0.1}}));
  air.Record(0x1543, rec(48, {{8, -0.4}}));
  air.Record(0x1544, rec(72, {{0, 0.06}}));
  air.Table(0x1545, {{-0.35, -1.0}, {0.0, 0.2}, {0.14, 1.1}, {0.30, 1.4}, {0.40, 1.2}});
  air.Table(0x1546, {{-0.35, 0.1}, {0.4, -0.1}});
  return air.Take();
}

bool Finite(double v) { return std::isfinite(v); }

void CheckFlightModel(const FlightModel& fm) {
  if (fm.weights) {
    Check(Finite(fm.weights->lightWeight_lbs) && Finite(fm.weights->grossWeight_lbs),
          "a weight is not a number");
    for (const auto& station : fm.weights->stations)
      Check(Finite(station.position_ft.x) && Finite(station.position_ft.y) && Finite(station.position_ft.z),
            "a station is at no place");
  }
  Check(Finite(fm.maxSpeed_mph) && Finite(fm.cruiseSpeed_fps) && Finite(fm.vsi_fps),
        "a speed is not a number");
  Check(Finite(fm.maxLiftToDrag), "the lift-to-drag ratio is not a number");
  for (const auto& point : fm.contactPoints)
    Check(Finite(point.springConstant), "a contact point's spring is not a number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool aircraftCfg = (data[0] & 1) == 0;
  const std::string path = (Drive().root / (aircraftCfg ? "aircraft.cfg" : "sound.cfg")).string();
  drav::fuzzing::WriteBytes(path, input);
  KdIni ini{KdString(path.c_str())};
  try {
    ini.Read(false);
    if (aircraftCfg) {
      FlightModel* fm = FlightModel::Create(false);
      fm->aircraftName = "Scout";
      fm->airStore.IndexAirRecords(ScoutAir(), "Scout.air");
      try {
        RunDotAirLoader(*fm, "Scout", ini, 100, 3000, 300, 40, 20);
        CheckFlightModel(*fm);
      } catch (const KdString&) {
      }
      FlightModel::Release(fm);
      return 0;
    }
    (void)ini.GetString("fltsim", "alias", "missing");
    for (KdIniSection& section : ini.Sections()) {
      section.ParseLines();
      for (int i = 0; i < section.lines.Size(); ++i) {
        const KdString key = section.lines[i].key;
        // A key holding a NUL byte cannot be asked for by its text.
        if (std::strlen(key.CStr()) != static_cast<size_t>(key.Length())) continue;
        const int found = section.FindKey(key.CStr());
        Check(found >= 0 && found <= i, "a key its own section does not find");
        (void)section.GetString(key.CStr(), "");
        (void)section.GetInt(key.CStr(), 0);
        (void)section.GetFloat(key.CStr(), 0.0);
        KdArray<double> numbers;
        (void)section.GetDoubles(key.CStr(), ",", numbers, false);
        const KdVec3 origin;
        (void)section.GetKdVec3(key.CStr(), ",", &origin);
      }
    }
  } catch (const KdString&) {
  }
  return 0;
}
