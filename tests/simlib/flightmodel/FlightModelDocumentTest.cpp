/*
 * Tests the flight model document XFMBase from text to records and back: loading, saving, fault
 * messages, default values, enumerated words and comparison. Most tests start either from the
 * full.xfm fixture or from a minimal valid text that is altered in one spot, so that one
 * alteration explains the result. Faults are collected as strings through FatalOf, where an empty
 * string means that nothing fatal happened. Written output is compared as exact text, which makes
 * attribute order, number format and indentation part of what is tested. The last suite runs the
 * same load and save on the bundled aircraft and checks that their values are plausible.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "simlib/flightmodel/FlightModelDocument.h"
#include "simlib/flightmodel/FlightModelDocumentEnums.h"
#include "simlib/flightmodel/FlightModelDocumentsTestSupport.h"
#include "support/CommaLocale.h"

using namespace vrt;

namespace {

// The eleven elements a document must have, each with its required attributes only.
const char* const kMinimalBody =
    R"(<Perf maxSpeed_mph="100"/>
<Theory/>
<Weight empty_lbs="1000"/>
<Power numEngines="1" powerPerEngine_hp="100" maxRPM="1200" propDia_ft="8" propBlades="2" propType="Speed"/>
<Layout length_ft="20" hTail_up_ft="0" hTail_fwd_ft="-14" vTail_up_ft="1" vTail_fwd_ft="-14" CoG_up_ft="0" CoG_fwd_ft="0"/>
<HStab span_ft="10" area_sqFt="30" sweep_deg="0"/>
<Elevator area_sqFt="15" upLimit_deg="25" downLimit_deg="20" trimLimit_deg="5" effectiveness_frac="1"/>
<Pitch damping_frac="1"/>
<VStab span_ft="3" area_sqFt="5" sweep_deg="0"/>
<Rudder area_sqFt="7" limit_deg="30" effectiveness_frac="1"/>
<Yaw damping_frac="1" weathervane_frac="1" sideSlip_frac="1"/>
)";

// The extra text goes in after the last required element and directly before the closing root tag,
// so it becomes a further child of the root. Passing a second Perf here gives a duplicate, for
// example, while an optional element such as Wings gives a valid longer document.
std::string Minimal(const std::string& extra = "") {
  return std::string("<XFM>\n") + kMinimalBody + extra + "</XFM>";
}

// The minimal document with `from` replaced by `to` (once; `from` must be there).
std::string MinimalWith(const std::string& from, const std::string& to) {
  std::string text = Minimal();
  // The first match in the text is the one replaced. The pattern must therefore carry enough
  // context: sweep_deg="0" alone would change HStab, which stands before VStab, and
  // damping_frac="1" alone would change Pitch and not Yaw.
  size_t at = text.find(from);
  // This has to be an EXPECT, since the ASSERT macros return without a value and do not compile in
  // a function that returns a string. The check on the next line then keeps replace from throwing
  // out_of_range when the pattern is absent.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Adds parsing from a string to the base fixture, which supplies the paths, the log access and
// FatalOf. Both helpers name the document f.xfm, and that name opens the paths in the expected
// messages.
class FlightModelDocumentTest : public FlightModelDocumentsTest {
 protected:
  // The fault of parsing a document text as "f.xfm", or "".
  std::string FatalOfText(const std::string& text) {
    // A new document for each call keeps one faulty text from influencing the result of the next.
    // The path is set before parsing because the messages quote it.
    XFMBase doc;
    doc.filePath = "f.xfm";
    return FatalOf([&] { doc.ParseDocument(KdString(text.c_str())); });
  }
  // For texts that should parse. It does not capture a fatal error itself, so tests that want to
  // see the message wrap the call in FatalOf.
  static void Parse(XFMBase& doc, const std::string& text) {
    doc.filePath = "f.xfm";
    doc.ParseDocument(KdString(text.c_str()));
  }
};

// Reading and writing must reach a stable text: what is saved has to match the golden file, and
// going through the cycle again must not change it. The log check catches a load that gives the
// right output but reports something on the way.
TEST_F(FlightModelDocumentTest, FixtureRoundTripsThroughTheGoldenFileOverTwoCycles) {
  CheckTwoCycles<XFMBase>(FixturePath("full.xfm"), GoldenPath("full.xfm"), ScratchPath("full.xfm"));
  EXPECT_FALSE(LogHasFinding()) << ReadAll(LogPath());
}

// Both directions run while the comma locale is active. A reader that followed the locale would
// stop at the point in 132.5 and give 132, and a writer that followed it would put a comma into
// the file.
TEST_F(FlightModelDocumentTest, NumbersArePointDecimalUnderACommaLocale) {
  if (!MakeCommaLocaleAvailable()) GTEST_SKIP() << "no comma locale";
  // The name is copied into a string because the pointer that setlocale returns may be overwritten
  // by the next call to setlocale.
  std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, kCommaLocale);
  XFMBase doc;
  doc.LoadDocument(KdString(FixturePath("full.xfm").c_str()), true);
  doc.SaveDocument(ScratchPath("comma.xfm").c_str());
  // The locale belongs to the whole process, so it is put back before the results are checked.
  // Otherwise the comparisons below and the tests that run later would work under the comma
  // locale.
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(ReadAll(ScratchPath("comma.xfm")), ReadAll(GoldenPath("full.xfm")));
  EXPECT_EQ(doc.perf.dataPoints.at(0)->maxSpeed_mph, 132.5);
}

TEST_F(FlightModelDocumentTest, LoadedFixtureHoldsItsValues) {
  XFMBase doc;
  // The second argument says whether the file is required. With false a file that can't be
  // accessed gives a warning and a false return, so the ASSERT is what stops the test here instead
  // of letting it compare default values.
  ASSERT_TRUE(doc.LoadDocument(KdString(FixturePath("full.xfm").c_str()), false));
  EXPECT_TRUE(doc.read);
  EXPECT_STREQ(doc.date.CStr(), "12/1/1917");
  // The flags have three states: unset, true and false. IsTrue alone can't tell a written "n" from
  // an absent attribute, so the two calls together prove that the fixture states false.
  EXPECT_TRUE(doc.airship.IsSet());
  EXPECT_FALSE(doc.airship.IsTrue());

  // Performance points in file order, climb times in seconds from h:mm:ss, h:mm and a lone
  // number, which the time reading takes as minutes.
  ASSERT_EQ(doc.perf.dataPoints.size(), 4u);
  EXPECT_EQ(doc.perf.dataPoints[0]->altitude_ft, 6500);
  // 460 seconds are 7 minutes 40 seconds, 7 * 60 + 40. Further down, 780 is 13 minutes and 2700 is
  // 45 minutes, while the second point has no climb time and keeps the unset value instead of
  // zero.
  EXPECT_EQ(doc.perf.dataPoints[0]->climbTime_secs, 460);
  EXPECT_EQ(doc.perf.dataPoints[1]->climbTime_secs, kUnsetDouble);
  EXPECT_EQ(doc.perf.dataPoints[2]->climbTime_secs, 780);
  EXPECT_EQ(doc.perf.dataPoints[3]->climbTime_secs, 2700);
  EXPECT_STREQ(doc.perf.source.CStr(), "Flight trials & pilots' notes, 1918");
  EXPECT_EQ(doc.theory.Cd0, 0.032);

  EXPECT_EQ(doc.power.numEngines, 1);
  EXPECT_EQ(doc.power.propType, kPropTypeClimb);
  EXPECT_FALSE(doc.power.rotaryEngine.IsTrue());
  EXPECT_TRUE(doc.power.rotaryEngine.IsSet());
  // The value 1.0 is also what a reset gives this field, whereas the turbo altitude has no default
  // and stays unset when the file doesn't give it.
  EXPECT_EQ(doc.power.fuelConsumption_frac, 1.0);
  EXPECT_EQ(doc.power.turboCriticalAlt_ft, kUnsetDouble);

  ASSERT_EQ(doc.layout.tanks.size(), 2u);
  EXPECT_EQ(doc.layout.tanks[0]->wt_lbs, 220);
  // Tank positions are compared with zero and not with the unset value, because a reset tank
  // starts at zero in its position and weight.
  EXPECT_EQ(doc.layout.tanks[1]->fwd_ft, 0.0);
  ASSERT_EQ(doc.layout.loads.size(), 1u);
  EXPECT_EQ(doc.layout.loads[0]->up_ft, 0.0);
  ASSERT_EQ(doc.layout.props.size(), 1u);
  EXPECT_TRUE(doc.layout.props[0]->clockwise.IsTrue());
  // The computed centre of lift is not filled in by loading. The same holds for the default
  // efficiency of the stabilizer and the estimated static margin checked below, which
  // FirstDifference also leaves out.
  EXPECT_EQ(doc.layout.computedCoL_up_ft, kUnsetDouble);

  EXPECT_EQ(doc.wings.nWings, kWingConfigBiplane);
  EXPECT_EQ(doc.wings.main.up_ft, 2.6);
  EXPECT_EQ(doc.wings.second.area_sqFt, 118.4);
  // Each wing has its own read flag, so a biplane shows the absent third wing both by the flag and
  // by its unset span.
  EXPECT_FALSE(doc.wings.third.read);
  EXPECT_EQ(doc.wings.third.span_ft, kUnsetDouble);
  EXPECT_TRUE(doc.wings.thickWing.IsSet());
  EXPECT_FALSE(doc.wings.thickWing.IsTrue());
  EXPECT_EQ(doc.ailerons.area_sqFt, 19.6);
  EXPECT_EQ(doc.hstab.incidence_deg, 0.0);
  EXPECT_EQ(doc.hstab.defaultEfficiency_frac, kUnsetDouble);
  EXPECT_EQ(doc.pitch.weathervane_frac, kUnsetDouble);
  EXPECT_EQ(doc.pitch.estimatedStaticMargin_frac, kUnsetDouble);
  EXPECT_EQ(doc.yaw.sideSlip_frac, 0.8);
  EXPECT_TRUE(doc.playerExperience.FF_stall.IsTrue());

  EXPECT_EQ(doc.landingGear.config, kGearConfigTailDragger);
  ASSERT_EQ(doc.landingGear.gear.size(), 3u);
  EXPECT_EQ(doc.landingGear.gear[0]->function, kGearFunctionMain);
  EXPECT_EQ(doc.landingGear.gear[1]->sound, kContactSoundRightGear);
  EXPECT_EQ(doc.landingGear.gear[2]->type, kContactTypeSkid);
  // A contact sound that isn't given is the unset integer and not zero, because zero is the valid
  // code of CenterGear.
  EXPECT_EQ(doc.landingGear.gear[2]->sound, kUnsetInt);
  EXPECT_TRUE(doc.landingGear.gear[2]->tailWheelLock.IsTrue());
  EXPECT_EQ(doc.landingGear.gear[2]->wheelRadius_ft, kUnsetDouble);

  ASSERT_EQ(doc.scrapePoints.size(), 3u);
  // The type of a scrape point is kept as free text and not as a code, so an absent type shows up
  // as the word "missing".
  EXPECT_STREQ(doc.scrapePoints[0]->type.CStr(), "missing");
  EXPECT_EQ(doc.scrapePoints[0]->sound, kUnsetInt);
  EXPECT_EQ(doc.scrapePoints[1]->sound, kContactSoundLeftWing);
  EXPECT_STREQ(doc.scrapePoints[2]->type.CStr(), "tail & rudder");
  EXPECT_EQ(doc.scrapePoints[2]->sound, kContactSoundTail);
}

// One table of the document's faults with their exact messages.
TEST_F(FlightModelDocumentTest, DocumentFaultsAreFatalWithTheirMessages) {
  // A complete and valid landing gear with one wheel, the starting text for the gear faults. Used
  // twice in a row it gives the duplicate element case.
  const std::string kGear =
      R"(<LandingGear config="Quad"><Gear type="Wheel" pos_right_ft="1" pos_up_ft="-4" pos_fwd_ft="1" impactThreshold="900"/></LandingGear>)";
  // A main wing with its required attributes. Two of these reach the duplicate check, while two
  // empty Main elements fail earlier, on the missing span of the first.
  const std::string kMain =
      R"(<Main span_ft="1" area_sqFt="1" rootChord_ft="1" dihedral_deg="1" sweep_deg="0" up_ft="1" fwd_ft="1"/>)";
  // The line break is removed together with the element, so the argument must be a whole line of
  // the minimal body exactly as it is written there.
  auto without = [](const std::string& line) { return MinimalWith(line + "\n", ""); };
  // Alters the gear text before it goes into the minimal document. There is no check that the
  // pattern occurs; if it doesn't, find returns npos and replace throws out_of_range, which fails
  // the test.
  auto gearWith = [&](const std::string& from, const std::string& to) {
    std::string g = kGear;
    g.replace(g.find(from), from.size(), to);
    return Minimal(g);
  };
  struct Case {
    std::string text;
    std::string fatal;
  };
  // Where a text holds more than one fault, the expected message also fixes the order of the
  // checks. Elements are looked up without regard to letter case, so Wings and wings count as
  // duplicates, but a lone element in the wrong case is then rejected for its tag. Attribute names
  // are accepted in any case and reported in the document's own spelling: cd0="low" is reported as
  // Theory.Cd0. A scrape point with sound="Engine" and no position fails on the sound, which is
  // read before the position.
  const Case cases[] = {
      // Root element and its children.
      {without(R"(<Perf maxSpeed_mph="100"/>)"), "f.xfm.XFM. element 'Perf' not found"},
      {without(R"(<Yaw damping_frac="1" weathervane_frac="1" sideSlip_frac="1"/>)"),
       "f.xfm.XFM. element 'Yaw' not found"},
      {MinimalWith("<Weight empty_lbs=\"1000\"/>\n<Power", "<Power"),
       "f.xfm.XFM. element 'Weight' not found"},
      {Minimal(R"(<Perf maxSpeed_mph="1"/>)"), "f.xfm.XFM. duplicate 'Perf' elements"},
      {Minimal("<Wings/><wings/>"), "f.xfm.XFM. duplicate 'Wings' elements"},
      {Minimal("<Misc/><Misc/>"), "f.xfm.XFM. duplicate 'Misc' elements"},
      {Minimal(kGear + kGear), "f.xfm.XFM. duplicate 'LandingGear' elements"},
      {MinimalWith("<Perf ", "<perf "),
       "f.xfm.XFM. 'xFM_PerfRecord' record has incorrect tag 'perf' expecting 'Perf'"},
      {MinimalWith("<XFM>", R"(<XFM Version="2">)"),
       "f.xfm.XFM. 'XFM' contains unrecognized attribute 'Version'"},
      {Minimal("<Elev/>"), "f.xfm.XFM. 'XFM' contains unrecognized element 'Elev'"},
      {MinimalWith("<XFM>", R"(<XFM airship="maybe">)"), "Bad boolean data for attribute f.xfm.XFM.Airship"},
      {R"(<Flightmodel/>)", "f.xfm  XFM:  root element has incorrect tag 'Flightmodel' expecting 'XFM'"},
      {R"(<XFM/><XFM/>)", "f.xfm  XFM:  multiple root elements in document"},
      // Scrape points.
      {Minimal("<ScrapePoints><Point/></ScrapePoints>"),
       "f.xfm.XFM. members of 'scrapePoints' array must be type 'Scrape'"},
      {Minimal(R"(<ScrapePoints><scrape pos_right_ft="0"/></ScrapePoints>)"),
       "f.xfm.XFM. 'xFM_ScrapeRecord' record has incorrect tag 'scrape' expecting 'Scrape'"},
      {Minimal("<ScrapePoints/><ScrapePoints/>"), "f.xfm.XFM. duplicate 'ScrapePoints' elements"},
      {Minimal(
           R"(<ScrapePoints><Scrape pos_right_ft="0" pos_fwd_ft="0" impactThreshold="1"/></ScrapePoints>)"),
       "Required attribute f.xfm.XFM.Scrape.pos_up_ft not found"},
      {Minimal(R"(<ScrapePoints><Scrape sound="Engine"/></ScrapePoints>)"),
       "f.xfm.XFM.Scrape.sound. 'Engine' not valid"},
      // Perf and its points.
      {MinimalWith(R"(<Perf maxSpeed_mph="100"/>)", R"(<Perf rollRate_dps="100"/>)"),
       "Required attribute f.xfm.XFM.Perf.maxSpeed_mph not found"},
      {MinimalWith(R"(<Perf maxSpeed_mph="100"/>)", R"(<Perf maxSpeed_mph="100"><Point/></Perf>)"),
       "f.xfm.XFM.Perf. 'Perf' contains unrecognized element 'Point'"},
      {MinimalWith(R"(<Perf maxSpeed_mph="100"/>)", R"(<Perf maxSpeed_mph="100"><perfpoint/></Perf>)"),
       "f.xfm.XFM.Perf. 'xFM_PerfDataPoint' record has incorrect tag 'perfpoint' expecting 'PerfPoint'"},
      {MinimalWith(R"(<Perf maxSpeed_mph="100"/>)", R"(<Perf maxSpeed_mph="100"><PerfPoint/></Perf>)"),
       "Required attribute f.xfm.XFM.Perf.PerfPoint.altitude_ft not found"},
      {MinimalWith(
           R"(<Perf maxSpeed_mph="100"/>)",
           R"(<Perf maxSpeed_mph="100"><PerfPoint altitude_ft="0" climbTime_secs="0:07:40:00"/></Perf>)"),
       "Bad HH:MM:SS data for attribute f.xfm.XFM.Perf.PerfPoint.climbTime_secs"},
      // Theory, weight, power.
      {MinimalWith("<Theory/>", R"(<Theory cd0="low"/>)"),
       "Bad numeric data for attribute f.xfm.XFM.Theory.Cd0"},
      {MinimalWith("<Theory/>", "<Theory><Cd0/></Theory>"),
       "f.xfm.XFM.Theory. 'Theory' contains unrecognized element 'Cd0'"},
      {MinimalWith(R"(empty_lbs="1000")", R"(guns_lbs="40")"),
       "Required attribute f.xfm.XFM.Weight.empty_lbs not found"},
      {MinimalWith(R"(numEngines="1")", R"(numEngines="one")"),
       "Bad integer data for attribute f.xfm.XFM.Power.numEngines"},
      {MinimalWith(R"( propType="Speed")", ""), "Required attribute f.xfm.XFM.Power.propType not found"},
      {MinimalWith(R"(propType="Speed")", R"(propType="")"), "f.xfm.XFM.Power.propType. not found"},
      {MinimalWith(R"(propType="Speed")", R"(propType="Pusher")"),
       "f.xfm.XFM.Power.propType. 'Pusher' not valid"},
      {MinimalWith(R"(propType="Speed")", R"(propType="Speed" rotaryEngine="often")"),
       "Bad boolean data for attribute f.xfm.XFM.Power.rotaryEngine"},
      {MinimalWith(R"(propType="Speed")", R"(propType="Speed" turboManifoldPressure_atmos="1")"),
       "f.xfm.XFM.Power. 'Power' contains unrecognized attribute 'turboManifoldPressure_atmos'"},
      // Layout and its lists.
      {MinimalWith(R"( CoG_fwd_ft="0")", ""), "Required attribute f.xfm.XFM.Layout.CoG_fwd_ft not found"},
      {MinimalWith(R"(CoG_fwd_ft="0"/>)", R"(CoG_fwd_ft="0"><Gear/></Layout>)"),
       "f.xfm.XFM.Layout. 'Layout' contains unrecognized element 'Gear'"},
      {MinimalWith(R"(CoG_fwd_ft="0"/>)",
                   R"(CoG_fwd_ft="0"><Prop right_ft="0" up_ft="0" fwd_ft="7"/></Layout>)"),
       "Required attribute f.xfm.XFM.Layout.Prop.clockwise not found"},
      {MinimalWith(R"(CoG_fwd_ft="0"/>)", R"(CoG_fwd_ft="0"><Tank wt_lbs="full"/></Layout>)"),
       "Bad numeric data for attribute f.xfm.XFM.Layout.Tank.wt_lbs"},
      {MinimalWith(R"(CoG_fwd_ft="0"/>)", R"(CoG_fwd_ft="0"><Load><Tank/></Load></Layout>)"),
       "f.xfm.XFM.Layout.Load. 'Load' contains unrecognized element 'Tank'"},
      // Landing gear.
      {gearWith(R"( config="Quad")", ""), "Required attribute f.xfm.XFM.LandingGear.config not found"},
      {gearWith(R"(config="Quad")", R"(config="")"), "f.xfm.XFM.LandingGear.config. not found"},
      {gearWith(R"(config="Quad")", R"(config="Biplane")"),
       "f.xfm.XFM.LandingGear.config. 'Biplane' not valid"},
      {gearWith("<Gear ", "<Tank/><Gear "),
       "f.xfm.XFM.LandingGear. 'LandingGear' contains unrecognized element 'Tank'"},
      {gearWith("<Gear ", "<gear "),
       "f.xfm.XFM.LandingGear. 'xFM_GearRecord' record has incorrect tag 'gear' expecting 'Gear'"},
      {gearWith(R"(type="Wheel" )", ""), "Required attribute f.xfm.XFM.LandingGear.Gear.type not found"},
      {gearWith(R"(type="Wheel")", R"(type="")"), "f.xfm.XFM.LandingGear.Gear.type. not found"},
      {gearWith(R"(type="Wheel")", R"(type="Wheel" function="Nose")"),
       "f.xfm.XFM.LandingGear.Gear.function. 'Nose' not valid"},
      {gearWith(R"(pos_up_ft="-4" )", ""),
       "Required attribute f.xfm.XFM.LandingGear.Gear.pos_up_ft not found"},
      {gearWith(R"(type="Wheel")", R"(type="Wheel" tailWheelLock="locked")"),
       "Bad boolean data for attribute f.xfm.XFM.LandingGear.Gear.tailWheelLock"},
      // Wings: the wings are read before the attributes that follow them in field order.
      {Minimal(R"(<Wings nWings="Quadruplane"/>)"), "f.xfm.XFM.Wings.nWings. 'Quadruplane' not valid"},
      {Minimal("<Wings><Main/><Main/></Wings>"), "Required attribute f.xfm.XFM.Wings.Main.span_ft not found"},
      {Minimal("<Wings>" + kMain + kMain + "</Wings>"), "f.xfm.XFM.Wings. duplicate 'Main' elements"},
      {Minimal("<Wings><main/></Wings>"),
       "f.xfm.XFM.Wings. 'xFM_WingRecord' record has incorrect tag 'main' expecting 'Main'"},
      {Minimal(R"(<Wings MAC_ft="wide"><Main span_ft="1"/></Wings>)"),
       "Required attribute f.xfm.XFM.Wings.Main.area_sqFt not found"},
      {Minimal(R"(<Wings MAC_ft="wide"/>)"), "Bad numeric data for attribute f.xfm.XFM.Wings.MAC_ft"},
      {Minimal("<Wings><Fourth/></Wings>"),
       "f.xfm.XFM.Wings. 'Wings' contains unrecognized element 'Fourth'"},
      // Control surfaces and axes.
      {Minimal(R"(<Ailerons area_sqFt="1" upLimit_deg="1" downLimit_deg="1"/>)"),
       "Required attribute f.xfm.XFM.Ailerons.effectiveness_frac not found"},
      {Minimal("<ailerons/>"),
       "f.xfm.XFM. 'xFM_AileronsRecord' record has incorrect tag 'ailerons' expecting 'Ailerons'"},
      {Minimal("<Roll><Damping/></Roll>"), "f.xfm.XFM.Roll. 'Roll' contains unrecognized element 'Damping'"},
      {MinimalWith("<HStab ", "<hstab "),
       "f.xfm.XFM. 'xFM_HStabRecord' record has incorrect tag 'hstab' expecting 'HStab'"},
      {MinimalWith(R"( trimLimit_deg="5")", ""),
       "Required attribute f.xfm.XFM.Elevator.trimLimit_deg not found"},
      {MinimalWith("<Elevator ", "<elevator "),
       "f.xfm.XFM. 'xFM_ElevRecord' record has incorrect tag 'elevator' expecting 'Elevator'"},
      {MinimalWith("<Pitch ", "<pitch "),
       "f.xfm.XFM. 'xFM_PitchRecord' record has incorrect tag 'pitch' expecting 'Pitch'"},
      {MinimalWith("<VStab ", "<vstab "),
       "f.xfm.XFM. 'xFM_VStabRecord' record has incorrect tag 'vstab' expecting 'VStab'"},
      {MinimalWith(R"( limit_deg="30")", R"( limit_deg="30" trimLimit_deg="5")"),
       "f.xfm.XFM.Rudder. 'Rudder' contains unrecognized attribute 'trimLimit_deg'"},
      {MinimalWith(R"( limit_deg="30")", ""), "Required attribute f.xfm.XFM.Rudder.limit_deg not found"},
      {MinimalWith("<Yaw ", "<yaw "),
       "f.xfm.XFM. 'xFM_YawRecord' record has incorrect tag 'yaw' expecting 'Yaw'"},
      {MinimalWith(R"( sideSlip_frac="1")", ""), "Required attribute f.xfm.XFM.Yaw.sideSlip_frac not found"},
      {Minimal(R"(<Tuning torqueEffect_frac="1" pFactor_frac="1" gyroPitch_frac="1"/>)"),
       "Required attribute f.xfm.XFM.Tuning.gyroYaw_frac not found"},
      {Minimal(R"(<Misc flapsMaxDefl_deg="none"/>)"),
       "Bad numeric data for attribute f.xfm.XFM.Misc.flapsMaxDefl_deg"},
      {Minimal(R"(<PlayerExperience FF_stall="sometimes"/>)"),
       "Bad boolean data for attribute f.xfm.XFM.PlayerExperience.FF_stall"},
  };
  // Messages are compared whole, so the path, the punctuation and the double spaces after the file
  // name count. The text is printed on failure because the cases have no names.
  for (const Case& c : cases) EXPECT_EQ(FatalOfText(c.text), c.fatal) << c.text;

  // Of several faulty elements, the first in field order is reported, whatever the file order.
  EXPECT_EQ(FatalOfText(MinimalWith("<Theory/>", R"(<Yaw/><Theory Cd0="x"/>)")),
            "Bad numeric data for attribute f.xfm.XFM.Theory.Cd0");
  // An empty text and a lone declaration are no document.
  EXPECT_EQ(FatalOfText(""), "Simulation: can't parse file 'f.xfm'\tError document empty.");
  EXPECT_EQ(FatalOfText(R"(<?xml version="1.0"?>)"),
            "f.xfm  XFM:  XML document is empty (It contains only a declaration)");
  // rfind with start position 0 can match at the beginning only, so this tests for a prefix. What
  // follows the tab is the XML parser's own wording for an unclosed element and is left open.
  EXPECT_EQ(FatalOfText("<XFM>").rfind("Simulation: can't parse file 'f.xfm'\t", 0), 0u);
}

// A document with only the required elements: the optional records keep their reset values, and
// the records whose reset values are set write them.
TEST_F(FlightModelDocumentTest, AMinimalDocumentReadsWithTheResetDefaultsAndWritesThem) {
  XFMBase doc;
  Parse(doc, Minimal());
  // The limits 99 and 999 come from the reset, not from the text, and the expected output below
  // shows that they are written like values that were read.
  EXPECT_EQ(doc.perf.maxGLoad, 99);
  EXPECT_EQ(doc.perf.damageSpeed_mph, 999);
  EXPECT_TRUE(doc.perf.dataPoints.empty());
  EXPECT_FALSE(doc.power.rotaryEngine.IsSet());
  EXPECT_EQ(doc.power.fuelConsumption_frac, 1.0);
  EXPECT_EQ(doc.power.propGearRatio, 1.0);
  EXPECT_EQ(doc.power.propType, kPropTypeSpeed);
  // An unread Wings record still has one set value, thickWing as false. That is enough for the
  // element to be written below, although the input has no Wings.
  EXPECT_FALSE(doc.wings.read);
  EXPECT_EQ(doc.wings.nWings, kUnsetInt);
  EXPECT_TRUE(doc.wings.thickWing.IsSet());
  EXPECT_FALSE(doc.wings.thickWing.IsTrue());
  EXPECT_FALSE(doc.ailerons.read);
  EXPECT_FALSE(doc.tuning.read);
  EXPECT_FALSE(doc.misc.read);
  EXPECT_EQ(doc.hstab.incidence_deg, 0.0);
  EXPECT_EQ(doc.yaw.adverseYaw_frac, kUnsetDouble);
  EXPECT_TRUE(doc.playerExperience.FF_stall.IsTrue());
  EXPECT_EQ(doc.playerExperience.FFB_ElevatorForce, 50.01);
  EXPECT_EQ(doc.playerExperience.FFB_AileronForce, -50.01);
  EXPECT_EQ(doc.landingGear.config, kUnsetInt);
  EXPECT_TRUE(doc.scrapePoints.empty());
  EXPECT_STREQ(doc.date.CStr(), kMissingValue);
  EXPECT_FALSE(doc.airship.IsSet());

  // The order of elements and attributes is the writer's own field order. Wings and
  // PlayerExperience appear because of their defaults, while Ailerons, Roll, Tuning, Misc and
  // LandingGear hold nothing to write and leave no trace. A changed default or a new field with a
  // default shows up here first.
  EXPECT_STREQ(
      doc.DocumentText().CStr(),
      "<XFM>\n"
      "    <Perf maxSpeed_mph=\"100\" maxGLoad=\"99\" damageSpeed_mph=\"999\"/>\n"
      "    <Theory/>\n"
      "    <Weight empty_lbs=\"1000\"/>\n"
      "    <Power numEngines=\"1\" powerPerEngine_hp=\"100\" maxRPM=\"1200\" fuelConsumption_frac=\"1\" "
      "propDia_ft=\"8\" propBlades=\"2\" propGearRatio=\"1\" propType=\"Speed\"/>\n"
      "    <Layout length_ft=\"20\" hTail_up_ft=\"0\" hTail_fwd_ft=\"-14\" vTail_up_ft=\"1\" "
      "vTail_fwd_ft=\"-14\" CoG_up_ft=\"0\" CoG_fwd_ft=\"0\"/>\n"
      "    <Wings thickWing=\"n\"/>\n"
      "    <HStab span_ft=\"10\" area_sqFt=\"30\" sweep_deg=\"0\" incidence_deg=\"0\"/>\n"
      "    <Elevator area_sqFt=\"15\" upLimit_deg=\"25\" downLimit_deg=\"20\" trimLimit_deg=\"5\" "
      "effectiveness_frac=\"1\"/>\n"
      "    <Pitch damping_frac=\"1\"/>\n"
      "    <VStab span_ft=\"3\" area_sqFt=\"5\" sweep_deg=\"0\"/>\n"
      "    <Rudder area_sqFt=\"7\" limit_deg=\"30\" effectiveness_frac=\"1\"/>\n"
      "    <Yaw damping_frac=\"1\" weathervane_frac=\"1\" sideSlip_frac=\"1\"/>\n"
      "    <PlayerExperience FF_stall=\"y\" FFB_ElevatorForce=\"50.01\" FFB_AileronForce=\"-50.01\"/>\n"
      "</XFM>");

  // A later parse starts from a reset: nothing of the earlier document stays but the read flags.
  XFMBase reused;
  // The full fixture fills the lists and optional records first, so that anything the second parse
  // failed to clear would be found.
  ASSERT_TRUE(reused.LoadDocument(KdString(FixturePath("full.xfm").c_str()), true));
  Parse(reused, Minimal());
  // An empty difference here, next to the wings flag that stays true in one document and is false
  // in the other, also shows that FirstDifference does not compare the read flags.
  EXPECT_STREQ(reused.FirstDifference(doc).CStr(), "");
  EXPECT_TRUE(reused.wings.read);
  EXPECT_TRUE(reused.scrapePoints.empty());
  EXPECT_TRUE(reused.layout.tanks.empty());
}

// The root attributes and the scrape-point block are written only when they hold something.
TEST_F(FlightModelDocumentTest, RootAttributesAndScrapePointsAreWrittenOnlyWhenSet) {
  // The first text replaces the root tag of the minimal document, and the second is the first line
  // expected back. The first case covers names in any letter case, the fixed order of Date before
  // Airship, "1" normalized to "y", and an escaped character that has to be escaped again. In the
  // second, a date that reads missing_value counts as absent. In the third, a block without points
  // is dropped together with its count.
  const std::pair<std::string, std::string> cases[] = {
      {R"(<XFM AIRSHIP="1" Date="a &lt; b">)", R"(<XFM Date="a &lt; b" Airship="y">)"},
      {R"(<XFM airship="F" date="missing_value">)", R"(<XFM Airship="n">)"},
      {R"(<XFM><ScrapePoints count="0"> </ScrapePoints>)", "<XFM>"},
  };
  for (const auto& [root, written] : cases) {
    XFMBase doc;
    Parse(doc, MinimalWith("<XFM>", root));
    std::string text = doc.DocumentText().CStr();
    // Taking the text up to the first line break isolates the root tag, so these cases don't
    // depend on how the elements below it are written.
    EXPECT_EQ(text.substr(0, text.find('\n')), written) << root;
    EXPECT_EQ(text.find("ScrapePoints"), std::string::npos) << root;
    EXPECT_TRUE(doc.scrapePoints.empty());
  }
}

TEST_F(FlightModelDocumentTest, ASaveThatCannotOpenItsFileIsFatal) {
  XFMBase doc;
  ASSERT_TRUE(doc.LoadDocument(KdString(FixturePath("full.xfm").c_str()), true));
  // The folder doesn't exist, so opening the file for writing must fail.
  std::string path = ScratchPath("no such folder/Scout.xfm");
  EXPECT_EQ(FatalOf([&] { doc.SaveDocument(path.c_str()); }), "can't open file '" + path + "' for output");
  // The document takes over the new path before the file is opened, and keeps it when the save
  // fails. Code that continues after such a failure can't rely on filePath still naming the file
  // that was loaded.
  EXPECT_STREQ(doc.filePath.CStr(), path.c_str());
}

// Compares records that were merely constructed with records that were reset, since the two
// differ. A constructed record writes nothing for fields that were not assigned, while a reset one
// also writes its defaults.
TEST_F(FlightModelDocumentTest, RecordsWriteOnlyWhatIsSet) {
  xFM_LayoutRecord layout;
  xFM_LandingGearRecord gear;
  gear.config = kGearConfigTricycle;
  xFM_TheoryRecord theory;
  xFM_PowerRecord power;
  power.ResetRecord(KdString(""));
  xFM_WingsRecord wings;
  wings.ResetRecord(KdString(""));
  xFM_HStabRecord hstab;
  hstab.ResetRecord(KdString(""));
  xFM_ScrapeRecord constructedScrape;
  // This record is not reset, so its type stays out of the output. The reset one below writes
  // type="missing" although nothing was assigned to it.
  constructedScrape.impactThreshold = 600;
  xFM_ScrapeRecord resetScrape;
  resetScrape.ResetRecord(KdString(""));
  xFM_FuelTankRecord tank;
  tank.ResetRecord(KdString(""));
  xFM_PitchRecord pitch;
  // Neither of these two pitch values is written, and with the rest unset the whole element
  // disappears. A record such as Theory differs, as it writes its empty tag even when nothing is
  // set.
  pitch.cgPosition_frac = 0.25;
  pitch.neutralPoint_frac = 0.4;
  xFM_MiscRecord unreadMisc;
  xFM_MiscRecord readMisc;
  // The read flag alone decides between no output and an empty Misc tag. An empty element that was
  // present in a file is thereby kept on saving.
  readMisc.read = true;
  xFM_RollRecord roll;
  // One third has no finite decimal form, so the expected text shows where the output is cut:
  // after fifteen digits.
  roll.damping_frac = 1.0 / 3;
  roll.spinStability_frac = kUnsetDouble + 300000;  // within the unset tolerance
  const std::pair<const XmlRecord*, const char*> cases[] = {
      {&layout, ""},
      {&gear, "<LandingGear config=\"Tricycle\"/>"},
      {&theory, "<Theory/>"},
      {&power, "<Power fuelConsumption_frac=\"1\" propGearRatio=\"1\" propType=\"missing\"/>"},
      {&wings, "<Wings thickWing=\"n\"/>"},
      {&hstab, "<HStab incidence_deg=\"0\"/>"},
      {&constructedScrape, "<Scrape impactThreshold=\"600\"/>"},
      {&resetScrape, "<Scrape type=\"missing\"/>"},
      {&tank, "<Tank right_ft=\"0\" up_ft=\"0\" fwd_ft=\"0\" wt_lbs=\"0\"/>"},
      {&pitch, ""},
      {&unreadMisc, ""},
      {&readMisc, "<Misc/>"},
      {&roll, "<Roll damping_frac=\"0.333333333333333\"/>"},
  };
  // The tag is given by the caller and not stored in the record. This list runs parallel to the
  // cases above, one entry for each, so a case that is added, removed or moved needs the same
  // change here.
  const char* tags[] = {"Layout", "LandingGear", "Theory", "Power", "Wings", "HStab", "Scrape",
                        "Scrape", "Tank",        "Pitch",  "Misc",  "Misc",  "Roll"};
  int i = 0;
  for (const auto& [record, text] : cases)
    EXPECT_STREQ(record->WriteRecord(tags[i++], 0).CStr(), text) << text;
}

// Enumerated words: any letter case in, the table's spelling out; "invalid" and "missing" are
// kept through a save, also in a required attribute, where leaving "missing" out would make the
// saved file unreadable.
TEST_F(FlightModelDocumentTest, EnumeratedWordsReadInAnyCaseAndWriteBackAsTheTableSpellsThem) {
  // Holds the two conversion functions as plain pointers, so that one table and one loop serve the
  // different enumerations. The codes are written as numbers on purpose: a changed enumerator
  // value makes a row fail.
  struct Case {
    int32_t (*from)(const KdString&, const KdString&, bool);
    KdString (*to)(int32_t);
    const char* text;
    int32_t code;
    const char* written;
  };
  const Case cases[] = {
      {PropTypeFromText, PropTypeToText, "speed", 5, "Speed"},
      {PropTypeFromText, PropTypeToText, "SPEED", 5, "Speed"},
      {PropTypeFromText, PropTypeToText, "Climb", 7, "Climb"},
      {PropTypeFromText, PropTypeToText, "invalid", kBadInt, "invalid"},
      {PropTypeFromText, PropTypeToText, "MISSING", kUnsetInt, "missing"},
      {WingConfigFromText, WingConfigToText, "unspecified", 0, "Unspecified"},
      {WingConfigFromText, WingConfigToText, "triplane", 3, "Triplane"},
      {GearConfigFromText, GearConfigToText, "taildragger", 2, "TailDragger"},
      {GearConfigFromText, GearConfigToText, "Generic", 3, "Generic"},
      {GearFunctionFromText, GearFunctionToText, "fwd", 3, "Fwd"},
      {GearFunctionFromText, GearFunctionToText, "GENERIC", 5, "Generic"},
      {ContactTypeFromText, ContactTypeToText, "scrapexx", 2, "ScrapeXX"},
      {ContactTypeFromText, ContactTypeToText, "waterRudder", 5, "WaterRudder"},
      {ContactSoundFromText, ContactSoundToText, "centergear", 0, "CenterGear"},
      {ContactSoundFromText, ContactSoundToText, "aux2", 8, "Aux2"},
      {ContactSoundFromText, ContactSoundToText, "Tail", 9, "Tail"},
  };
  // The words are read as required, which proves that "missing" and "invalid" are accepted even
  // there. The code is then turned back into text on its own, so a fault in one direction doesn't
  // hide one in the other.
  for (const Case& c : cases) {
    EXPECT_EQ(c.from(KdString("p."), KdString(c.text), true), c.code) << c.text;
    EXPECT_STREQ(c.to(c.code).CStr(), c.written) << c.text;
  }
  // Codes outside a table, the gaps of the propeller and contact types among them.
  EXPECT_STREQ(PropTypeToText(0).CStr(), "missing");
  EXPECT_STREQ(PropTypeToText(8).CStr(), "missing");
  EXPECT_STREQ(ContactTypeToText(0).CStr(), "missing");
  // Zero is a real code for contact sounds but lies outside the tables for propeller and contact
  // types, so it can't serve as a general sign for "not set".
  EXPECT_STREQ(ContactSoundToText(0).CStr(), "CenterGear");
  // Tail has code 9 and is the last entry, so 10 is the first value past the end of the table.
  EXPECT_STREQ(ContactSoundToText(10).CStr(), "missing");
  EXPECT_STREQ(GearFunctionToText(kUnsetInt).CStr(), "missing");
  // The last argument says whether the attribute is required. Empty text is then either the unset
  // value, as here, or the fatal "not found" of the next check.
  EXPECT_EQ(WingConfigFromText(KdString("p."), KdString(""), false), kUnsetInt);
  EXPECT_EQ(FatalOf([] { GearConfigFromText(KdString("p.config."), KdString(""), true); }),
            "p.config. not found");
  // A word that isn't in the table is fatal even in an optional attribute. The extra "s" also
  // shows that the whole word must match and not just its beginning.
  EXPECT_EQ(FatalOf([] { WingConfigFromText(KdString("p.nWings."), KdString("Biplanes"), false); }),
            "p.nWings. 'Biplanes' not valid");

  XFMBase doc;
  // An absent propType is fatal, but the word "missing" is a present value and is read as the
  // unset code. The ASSERT ends the test if parsing failed, because the checks below would then
  // look at a partly filled document.
  ASSERT_EQ(FatalOf([&] { Parse(doc, MinimalWith(R"(propType="Speed")", R"(propType="missing")")); }), "");
  EXPECT_EQ(doc.power.propType, kUnsetInt);
  EXPECT_NE(std::string(doc.DocumentText().CStr()).find(R"(propGearRatio="1" propType="missing"/>)"),
            std::string::npos);
  // Uses the same document again, which works because parsing starts with a reset. The gear has
  // all its required attributes, so the special words are the only thing under test.
  ASSERT_EQ(FatalOf([&] {
              Parse(doc, Minimal(R"(<LandingGear config="Quad"><Gear function="invalid" type="missing" )"
                                 R"(sound="invalid" pos_right_ft="0" pos_up_ft="0" pos_fwd_ft="0" )"
                                 R"(impactThreshold="1"/></LandingGear>)"));
            }),
            "");
  // "invalid" and "missing" map to two different codes. If they shared one, the save below could
  // not give each word back.
  EXPECT_EQ(doc.landingGear.gear.at(0)->function, kBadInt);
  EXPECT_EQ(doc.landingGear.gear.at(0)->type, kUnsetInt);
  std::string text = doc.DocumentText().CStr();
  EXPECT_NE(text.find(R"(<Gear function="invalid" type="missing" sound="invalid" pos_right_ft="0")"),
            std::string::npos)
      << text;
  // Parsing the saved text in a second document closes the circle: the text is readable although a
  // required attribute says "missing", and it gives equal values.
  XFMBase again;
  ASSERT_EQ(FatalOf([&] { Parse(again, text); }), "");
  EXPECT_STREQ(again.FirstDifference(doc).CStr(), "");
}

// FirstDifference names the first value that differs, in field order, with the path of its
// records; numbers within the tolerance and texts that differ only in letter case are equal.
TEST_F(FlightModelDocumentTest, FirstDifferenceNamesTheFirstDifferingValue) {
  // The change is applied to a newly loaded copy of the fixture, and the difference is the path
  // expected from comparing the untouched original with it. An empty path means equal.
  struct Case {
    const char* name;
    std::function<void(XFMBase&)> change;
    const char* difference;
  };
  // The cases depend on the values in full.xfm, so an edit to the fixture may need one here. A
  // list of another length is reported by the name of the list, a differing entry by list and
  // field without an index. The rotary case sets the flag from false to unset, which counts as a
  // difference although neither is true.
  const Case cases[] = {
      {"nothing", [](XFMBase&) {}, ""},
      {"date case", [](XFMBase& d) { d.date = "12/1/1917"; }, ""},
      {"date", [](XFMBase& d) { d.date = "12/2/1917"; }, "date"},
      {"airship", [](XFMBase& d) { d.airship = XmlTrue(); }, "airship"},
      {"top speed", [](XFMBase& d) { d.perf.maxSpeed_mph = 139; }, "perf.maxSpeed_mph"},
      {"source case", [](XFMBase& d) { d.perf.source = "FLIGHT TRIALS & PILOTS' NOTES, 1918"; }, ""},
      {"point count", [](XFMBase& d) { d.perf.dataPoints.pop_back(); }, "perf.dataPoints"},
      {"point altitude",
       [](XFMBase& d) {
         // Copying the loaded point keeps its other values, so the altitude is the one thing that
         // differs and the expected path can't come from an earlier field.
         auto p = std::make_shared<xFM_PerfDataPoint>(*d.perf.dataPoints[1]);
         p->altitude_ft = 100;
         d.perf.dataPoints[1] = p;
       },
       "perf.dataPoints.altitude_ft"},
      {"rotary", [](XFMBase& d) { d.power.rotaryEngine = XmlBool{}; }, "power.rotaryEngine"},
      {"prop type", [](XFMBase& d) { d.power.propType = kPropTypeSpeed; }, "power.propType"},
      {"empty weight within tolerance", [](XFMBase& d) { d.weight.empty_lbs = 1400.1; }, ""},
      {"empty weight", [](XFMBase& d) { d.weight.empty_lbs = 1401; }, "weight.empty_lbs"},
      {"tank count", [](XFMBase& d) { d.layout.tanks.push_back(std::make_shared<xFM_FuelTankRecord>()); },
       "layout.tanks"},
      {"second tank",
       [](XFMBase& d) {
         // The second tank is changed and the first left alone, which shows that the comparison
         // goes on past an equal first entry.
         auto t = std::make_shared<xFM_FuelTankRecord>(*d.layout.tanks[1]);
         t->wt_lbs = 20;
         d.layout.tanks[1] = t;
       },
       "layout.tanks.wt_lbs"},
      {"computed centre of lift", [](XFMBase& d) { d.layout.computedCoL_up_ft = 1; }, ""},
      {"wing count", [](XFMBase& d) { d.wings.nWings = kWingConfigTriplane; }, "wings.nWings"},
      {"lower wing sweep", [](XFMBase& d) { d.wings.second.sweep_deg = 2; }, "wings.second.sweep_deg"},
      {"derived fields",
       [](XFMBase& d) {
         // These two are derived values and not part of the document's text, so setting them must
         // not make two documents differ.
         d.hstab.defaultEfficiency_frac = 0.6;
         d.pitch.estimatedStaticMargin_frac = 0.1;
       },
       ""},
      {"yaw damping", [](XFMBase& d) { d.yaw.damping_frac = 0.00009; }, "yaw.damping_frac"},
      {"rudder, two values",
       [](XFMBase& d) {
         // The later field is changed first. The expected limit_deg shows that the order of fields
         // decides which difference is reported, not the order of assignment.
         d.rudder.propEffect_frac = 0.6;
         d.rudder.limit_deg = 25;
       },
       "rudder.limit_deg"},
      {"player experience", [](XFMBase& d) { d.playerExperience.FF_stall = XmlFalse(); },
       "playerExperience.FF_stall"},
      {"gear within tolerance",
       [](XFMBase& d) {
         auto g = std::make_shared<xFM_GearRecord>(*d.landingGear.gear[0]);
         // This pairs with the next case: 1200.05 still counts as equal and 1201 doesn't, which
         // puts the limit for a threshold of this size between the two.
         g->impactThreshold = 1200.05;
         d.landingGear.gear[0] = g;
       },
       ""},
      {"gear",
       [](XFMBase& d) {
         auto g = std::make_shared<xFM_GearRecord>(*d.landingGear.gear[0]);
         g->impactThreshold = 1201;
         d.landingGear.gear[0] = g;
       },
       "landingGear.gear.impactThreshold"},
      {"scrape count", [](XFMBase& d) { d.scrapePoints.pop_back(); }, "scrapePoints"},
      {"scrape type case",
       [](XFMBase& d) {
         auto s = std::make_shared<xFM_ScrapeRecord>(*d.scrapePoints[1]);
         // Differs from the fixture in letter case alone. Had it differed in spelling, the result
         // would be a path ending in type.
         s->type = "DAMAGEBOX_upperwingl";
         d.scrapePoints[1] = s;
       },
       ""},
      {"scrape threshold",
       [](XFMBase& d) {
         auto s = std::make_shared<xFM_ScrapeRecord>(*d.scrapePoints[0]);
         s->impactThreshold = 601;
         d.scrapePoints[0] = s;
       },
       "scrapePoints.impactThreshold"},
  };
  XFMBase original;
  ASSERT_TRUE(original.LoadDocument(KdString(FixturePath("full.xfm").c_str()), true));
  for (const Case& c : cases) {
    // The fixture is loaded anew for each case so that changes don't add up. With a shared
    // document, an early difference would hide the later ones.
    XFMBase changed;
    ASSERT_TRUE(changed.LoadDocument(KdString(FixturePath("full.xfm").c_str()), true));
    c.change(changed);
    // The original is the left side, so its values set the scale of the tolerance. Swapping the
    // two could change the result for numbers close to the limit.
    EXPECT_STREQ(original.FirstDifference(changed).CStr(), c.difference) << c.name;
  }

  // The tolerance is relative to the first operand from 0.0001 up, absolute below.
  xFM_YawRecord a, b;
  // 100 and 100.005 differ by 0.005, far more than 0.0001, yet are equal since that is a small
  // part of 100. 0.00001 and 0.00009 differ ninefold but only by 0.00008, so the absolute rule
  // makes them equal. 0.001 and 0.0012 are above the boundary and a fifth apart, so they differ
  // although the gap is just 0.0002.
  const std::tuple<double, double, bool> values[] = {{100.0, 100.005, true},
                                                     {0.00001, 0.00009, true},
                                                     {0.001, 0.0012, false},
                                                     {10.0, 10.0005, true},
                                                     {0.5, 0.6, false}};
  for (const auto& [x, y, equal] : values) {
    // The other fields of both records keep their constructed values, so the damping alone decides
    // whether the path comes back empty.
    a.damping_frac = x;
    b.damping_frac = y;
    EXPECT_EQ(a.FirstDifference(b).IsEmpty(), equal) << x << " " << y;
  }
}

TEST_F(FlightModelDocumentTest, AMissingFileWarnsAndLeavesTheDocumentReset) {
  XFMBase doc;
  // Loading a full document first gives the reset something to clear. On a new document the checks
  // below would pass even if the failed load did nothing.
  ASSERT_TRUE(doc.LoadDocument(KdString(FixturePath("full.xfm").c_str()), true));
  std::string path = ScratchPath("Scout.xfm");
  EXPECT_FALSE(doc.LoadDocument(KdString(path.c_str()), false));
  // The read flag survives both the reset and the failed load, so it doesn't tell whether the
  // latest load succeeded. The return value does.
  EXPECT_TRUE(doc.read);
  EXPECT_TRUE(doc.scrapePoints.empty());
  // After the reset a required field is unset while maxGLoad has its default of 99. A caller that
  // carries on after the warning must expect both kinds of value.
  EXPECT_EQ(doc.perf.maxSpeed_mph, kUnsetDouble);
  EXPECT_EQ(doc.perf.maxGLoad, 99);
  std::vector<std::string> warnings = LinesOf("WARNING");
  // Exactly one warning is expected, and the ASSERT protects the access to the first entry. The
  // message is searched for within the line, so other text in the log line doesn't matter.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("XFM: can't access file '" + path + "'. Using default settings."),
            std::string::npos)
      << warnings[0];

  XFMBase required;
  // The same path with the file marked as required is fatal, and the message then lacks the
  // sentence about default settings.
  EXPECT_EQ(FatalOf([&] { required.LoadDocument(KdString(path.c_str()), true); }),
            "XFM: can't access file '" + path + "'");
}

// The bundled aircraft's documents load without a finding, are plausible, and save back byte
// for byte.
class BundledFlightModelDocumentTest : public FlightModelDocumentTest,
                                       public ::testing::WithParamInterface<const char*> {};

// The plausibility limits catch values that survive a round trip but landed in the wrong field or
// unit, which the comparison of the files alone would not show.
TEST_P(BundledFlightModelDocumentTest, DocumentLoadsAndSavesBackUnchanged) {
  std::string aircraft = GetParam();
  // The folder and the file share the aircraft's name, so the one parameter gives the whole path.
  std::string path = HostFile("aircraft/" + aircraft + "/" + aircraft + ".xfm");
  XFMBase doc;
  ASSERT_TRUE(doc.LoadDocument(KdString(path.c_str()), true));
  EXPECT_FALSE(doc.airship.IsTrue());
  EXPECT_EQ(doc.wings.nWings, kWingConfigBiplane);
  // The loop goes over pointers, so the records are checked in place and not copied. The third
  // wing is left out because both aircraft are biplanes.
  for (const xFM_WingRecord* w : {&doc.wings.main, &doc.wings.second}) {
    EXPECT_TRUE(w->read);
    EXPECT_GT(w->span_ft, 20);
    EXPECT_GT(w->area_sqFt, 80);
  }
  EXPECT_TRUE(doc.ailerons.read && doc.roll.read && doc.tuning.read && doc.misc.read);
  // These three attributes are optional to the parser, so a document without them would load
  // without complaint. The checks require that the bundled aircraft do give them.
  EXPECT_NE(doc.yaw.adverseYaw_frac, kUnsetDouble);
  EXPECT_NE(doc.elev.propEffect_frac, kUnsetDouble);
  EXPECT_NE(doc.rudder.propEffect_frac, kUnsetDouble);
  EXPECT_GT(doc.perf.maxSpeed_mph, 100);
  EXPECT_LT(doc.perf.maxSpeed_mph, 150);
  // Starting below zero lets a first point at altitude 0 and climb time 0 pass the strict
  // comparison.
  double lastAltitude = -1;
  double lastClimb = -1;
  for (const auto& p : doc.perf.dataPoints) {
    // Points must rise strictly in altitude and in climb time, so two points at the same altitude
    // fail. Their speed may equal the overall maximum but not exceed it.
    EXPECT_GT(p->altitude_ft, lastAltitude);
    EXPECT_GT(p->climbTime_secs, lastClimb);
    EXPECT_LE(p->maxSpeed_mph, doc.perf.maxSpeed_mph);
    lastAltitude = p->altitude_ft;
    lastClimb = p->climbTime_secs;
  }
  // As the altitudes rise, the last one is the highest, and comparing it with the ceiling covers
  // the other points too.
  EXPECT_LT(lastAltitude, doc.perf.ceiling_ft);
  EXPECT_EQ(doc.power.numEngines, 1);
  EXPECT_GT(doc.weight.empty_lbs, 1000);
  EXPECT_FALSE(doc.layout.tanks.empty());
  EXPECT_EQ(doc.layout.props.size(), 1u);
  EXPECT_EQ(doc.landingGear.config, kGearConfigTailDragger);
  // A tail-dragger gives one main wheel (mirrored to the other side), then the tail.
  ASSERT_EQ(doc.landingGear.gear.size(), 2u);
  EXPECT_EQ(doc.landingGear.gear[0]->function, kGearFunctionMain);
  // Forward positions count as positive, so a tail contact lies behind the centre of gravity when
  // its value is the smaller one.
  EXPECT_LT(doc.landingGear.gear[1]->pos_fwd_ft, doc.layout.CoG_fwd_ft);
  EXPECT_GE(doc.scrapePoints.size(), 4u);

  // The copy goes to the scratch folder, which leaves the bundled file untouched as the reference
  // for the comparison.
  std::string saved = ScratchPath(aircraft + ".xfm");
  doc.SaveDocument(saved.c_str());
  // For this to hold, the bundled files must be laid out just as the writer does it, with the same
  // indentation, attribute order and number format. A value typed as 1.0 would come back as 1 and
  // fail, although it means the same.
  EXPECT_EQ(ReadAll(saved), ReadAll(path));
  EXPECT_FALSE(LogHasFinding()) << ReadAll(LogPath());
}

// The test has fixed expectations: biplane, one engine, one propeller, tail-dragger gear with two
// entries and a top speed between 100 and 150 mph. An aircraft that doesn't fit these can't simply
// be added to the list.
INSTANTIATE_TEST_SUITE_P(Aircraft, BundledFlightModelDocumentTest,
                         ::testing::Values("SE5_Sqd", "BristolF2B_Sqd"));

}  // namespace
