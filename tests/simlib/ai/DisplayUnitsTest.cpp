// The texts of displayed distances, altitudes and speeds in both unit systems, at the edges where
// their formats change, under a comma-decimal locale; and the display names of units and of a
// tactic's target.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/units/UnitDefinition.h"
#include "support/CommaLocale.h"

namespace vrt::test {
namespace {

struct UnitsCase {
  bool metric;
  std::function<KdString(double)> format;
  double value;
  const char* text;
};

TEST(DisplayUnitsTest, EveryFormatterAtItsEdges) {
  const auto distance = [](double m) { return DistanceText(m); };
  const auto range = [](double m) { return RangeText(m); };
  const auto shortDistance = [](double m) { return ShortDistanceText(m); };
  const auto altitude = [](double m) { return AltitudeText(m); };
  const auto speed = [](double v) { return SpeedText(v); };
  const UnitsCase cases[] = {
      {true, distance, 9999.0, "10.0 km"},
      {true, distance, 10000.0, "10 km"},
      {true, distance, 250.0, "0.2 km"},
      {false, distance, 11114.0, "6.0 NM"},  // 5.9995 NM by the 6077.67 ft mile
      {false, distance, 11115.0, "6 NM"},
      {false, distance, 256000.0, "138 NM"},
      {true, range, 1500.0, "1500 m"},
      {true, range, 1501.0, "1.5 km"},
      {false, range, 1852.0, "2025 yd"},  // 0.99974 NM
      {false, range, 1853.0, "1.0 NM"},
      {true, shortDistance, 499.6, "500 m"},
      {false, shortDistance, 100.0, "109 yd"},
      {true, altitude, 1000.0, "1000 m"},
      {false, altitude, 1000.0, "3281 ft"},
      {true, speed, 100.0, "360 kph"},
      {false, speed, 100.0, "224 mph"},
  };
  const bool comma = MakeCommaLocaleAvailable();
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (comma) std::setlocale(LC_NUMERIC, kCommaLocale);
  for (const UnitsCase& c : cases) {
    SetDisplayUnitsMetric(c.metric);
    EXPECT_STREQ(c.format(c.value).CStr(), c.text) << c.value << (c.metric ? " metric" : " imperial");
  }
  std::setlocale(LC_NUMERIC, before.c_str());
  SetDisplayUnitsMetric(false);
}

TEST(DisplayUnitsTest, DisplayNamesFallBackInTurn) {
  UnitDefinition unit(UnitKind::kAircraft, 0, KdString("Albatros_DIII"));
  unit.shortName = "Albatros D.III";
  Aircraft leader;
  leader.unitData = &unit;
  EXPECT_STREQ(UnitDisplayName(leader).CStr(), "Albatros D.III");
  unit.shortName.clear();
  EXPECT_STREQ(UnitDisplayName(leader).CStr(), "albatros_diii");
  Aircraft bare;
  EXPECT_STREQ(UnitDisplayName(bare).CStr(), "");

  EXPECT_STREQ(TextOrEmpty(KdString("MISSING_VALUE")).CStr(), "");
  EXPECT_STREQ(TextOrEmpty(KdString("Jasta 11")).CStr(), "Jasta 11");

  // The squadron's name, else the leader's type, else nothing: the tactic then says its prefix
  // alone.
  AirFormationRecord formation;
  EXPECT_STREQ(TacticTargetName(formation).CStr(), "");
  AI_Formation flight;
  formation.aiFormation = &flight;
  EXPECT_STREQ(TacticTargetName(formation).CStr(), "");
  unit.shortName = "Albatros D.III";
  flight.ac_leader = &leader;
  EXPECT_STREQ(TacticTargetName(formation).CStr(), "Albatros D.III");
  formation.squadName = "Jasta 11";
  EXPECT_STREQ(TacticTargetName(formation).CStr(), "Jasta 11");
}

}  // namespace
}  // namespace vrt::test
