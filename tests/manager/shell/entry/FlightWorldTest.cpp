// The world staged for the planned day through the program's wiring, on the sample pilot in the
// sample world: Go Briefing, the day's weather and the options as the player left them, the
// briefing's Fly, and what the staging left in the host's files before the host started: the wind
// and turbulence scales, the goggles and the rolling sounds of a rainy day, the trees and the
// airfields of the object density and complexity options, the home field's parked machines and
// flags, the camera the flight carries and the gun files of the date.

#include <gtest/gtest.h>

#include <QApplication>

#include <cctype>
#include <string>

#include "FlightWiringFixture.h"
#include "manager/app/CampaignFlight.h"
#include "manager/globals/GlobalVars.h"
#include "manager/options/WorkshopModel.h"
#include "manager/shell/support/PressButton.h"
#include "support/WorkshopChoices.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;

namespace {

// The home field as the store holds it: two flags, a windsock, a parking spot for the squadron's
// fighters and trees of the kinds the complexity thins.
constexpr const char* kHomeField =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Facility Type=\"Airbase\" Flags=\"isAirbase\" OuterDistance=\"6000\" Priority=\"1\">\r\n"
    "    <Units>\r\n"
    "        <Unit Type=\"b_flag\" Position=\"10 20\" Angle=\"0\"/>\r\n"
    "        <Unit Type=\"Windsock\" Position=\"30 40\" Angle=\"90\" />\r\n"
    "        <Unit Type=\"#fighters#1\" Position=\"-30 60\" Angle=\"90\"/>\r\n"
    "        <Unit Type=\"Deciduous2\" Position=\"200 200\" Angle=\"0\"/>\r\n"
    "        <Unit Type=\"Deciduous8\" Position=\"220 200\" Angle=\"0\"/>\r\n"
    "    </Units>\r\n"
    "</Facility>\r\n";

class FlightWorldTest : public FlightWiringFixture {
 protected:
  FlightWorldTest() {
    // The installation's own simulation and interface settings, with the wind lines and the player
    // effects line the staging rewrites.
    for (const char* file : {"simulation.xml", "ui.xml"})
      WriteFile(file, ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/host" / file));
    // A campaign mission holds none of the canned flight's kills.
    WriteFile("Canned/Outcomes.xml", FlownOutcomes("SE5_Sqd", false));
  }
  // The campaign entered and Go Briefing pressed on the hub; the briefing opens.
  void GoBriefing() {
    wiring_->EnterCampaign();
    ASSERT_EQ(G().Shell().GCriticalFileError, 0) << Shown();
    ASSERT_NE(wiring_->HubScreen(), nullptr);
    CollateThenTick();
    app_.ctx.random.Randomize(1);
    ASSERT_TRUE(wiring_->Hub().Click(campaign::HubButton::kGoMission2)) << Shown();
    QApplication::processEvents();
  }
  void Fly() {
    briefing::BriefingForm* screen = wiring_->Flight()->Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isVisible());
    ASSERT_TRUE(programtest::PressPictureButton(screen, screen->Button("Fly"), "Fly"));
    ASSERT_EQ(wiring_->Flight()->LastResult(), handover::HandOverResult::kReturned) << Shown();
  }
  // The store folder a staged placeholder came from (each holds its folder's name).
  std::string From(const std::string& hostFile) const {
    std::string text = ReadBytes(root_.Path() / hostFile);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  // The value of `key="..."` in the file's first line that holds it.
  std::string Attribute(const std::string& file, const std::string& key) const {
    const std::string text = ReadBytes(root_.Path() / file);
    const std::string opening = key + "=\"";
    for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
      const bool wordStart =
          at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
      if (!wordStart) continue;
      const std::size_t from = at + opening.size(), to = text.find('"', from);
      return to == std::string::npos ? "<none>" : text.substr(from, to - from);
    }
    return "<none>";
  }
  // Every `Rate="<number>"` of the text set to `value`.
  static std::string WithRates(std::string text, const std::string& value) {
    const std::string opening = "Rate=\"";
    for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
      const std::size_t from = at + opening.size(), to = text.find('"', from);
      if (to == std::string::npos) break;
      if (to > from && text.find_first_not_of("0123456789.", from) == to)
        text.replace(from, to - from, value);
    }
    return text;
  }
};

// "Wind: On" and "Player Affected by Wind: On" on a rainy summer day: the host's wind and turbulence
// are on at the workshop's levels scaled by the season's maxima (sample: clear air 3, in cloud 6),
// the goggles get the rainy glass with a dynamic rain rate, and the ground rolls on mud.
TEST_F(FlightWorldTest, AWindyRainyDayStagesTheWindTheRainyGogglesAndTheMud) {
  ClickWorkshopOption(app_.ctx, G(), options::OptionGroup::kWind, 0);
  ClickWorkshopOption(app_.ctx, G(), options::OptionGroup::kWindAffectsPlayer, 0);
  ReadWorkshopValues(G(), [](shell::WorkshopValueFields& s) {
    s.SimWindSetting = 5;
    s.SimClearAirTurbulenceSetting = 8;
    s.SimInCloudTurbulenceSetting = 5;
  });
  ClickWorkshopOption(app_.ctx, G(), options::OptionGroup::kGogglesGlass, 0);
  ClickWorkshopOption(app_.ctx, G(), options::OptionGroup::kGogglesRain, 1);
  GoBriefing();
  G().ChooseWeatherOption(6);  // rain in places
  Fly();
  ASSERT_EQ(G().Roster().GWeatherPrecip, "SPrecip");
  EXPECT_EQ(Attribute("simulation.xml", "windAffectsPlayerAircraft"), "y");
  EXPECT_EQ(Attribute("simulation.xml", "localWindScaleVert_pct"), "20");
  EXPECT_EQ(Attribute("simulation.xml", "localWindScaleHorz_pct"), "5");
  EXPECT_EQ(Attribute("simulation.xml", "clearTurbulenceScale_pct"), "2");  // 3 x 8 / 10
  EXPECT_EQ(Attribute("simulation.xml", "cloudTurbulenceScale_pct"), "3");  // 6 x 5 / 10
  EXPECT_EQ(From("aircraft/shared/GogglesGlass.dds"), "Effects/GogglesGlass/Rainy");
  const int rate = std::stoi(Attribute("ui.xml", "rainRate"));
  EXPECT_GE(rate, 16);
  EXPECT_LE(rate, 18);
  EXPECT_TRUE(LogHas("--Terrain Rolling Sounds: Mud"));
  EXPECT_NE(Attribute("simulation.xml", "groundBumpsVerticalScale_pct"), "100");
  // The workshop's next player effects line keeps the rain the staging gave the goggles.
  options::ContextWorkshopHost host(app_.ctx, G());
  options::WorkshopModel workshop(app_.ctx, G(), G(), host);
  workshop.ClickOption(options::OptionGroup::kGogglesGlass, 0);
  EXPECT_EQ(Attribute("ui.xml", "rainRate"), std::to_string(rate));
}

// The workshop's low object density stages the low trees; the gameplay page's low airfield
// complexity takes every tree off the airfields; the home field parks the squadron's own machine
// and turns its flag and windsock to the day's wind.
TEST_F(FlightWorldTest, TheOptionsChooseTheTreesAndTheHomeFieldParksTheSquadronsMachine) {
  ClickWorkshopOption(app_.ctx, G(), options::OptionGroup::kWind, 0);
  ClickWorkshopOption(app_.ctx, G(), options::OptionGroup::kWoodsDensity, 0);
  settings_.Gameplay().Choose(&shell::GameplayFields::GAirfieldCompLow, -1);
  settings_.Gameplay().Choose(&shell::GameplayFields::GAirfieldCompMed, 0);
  settings_.Gameplay().Choose(&shell::GameplayFields::GAirfieldCompHigh, 0);
  settings_.Gameplay().Choose(&shell::GameplayFields::GAirfieldGrassOn, 0);
  GoBriefing();
  WriteFile("Store/Facilities/Infrastructure/Airfields/airbase_aplayer_1.xml", kHomeField);
  const std::string craft = G().Squadron().GPlayerCraft;  // the squadron's machine the player flies today
  ASSERT_FALSE(craft.empty());
  Fly();
  EXPECT_EQ(From("assets/WW1Models/placeholder.sm"), "TerrainDetail/LowTrees");
  const std::string home = ReadBytes(root_.Path() / "facilities/airbase_aplayer_1.xml");
  EXPECT_NE(home.find("<Unit Type=\"" + craft + "_SQ1\" Position=\"-30 60\""), std::string::npos) << home;
  EXPECT_EQ(home.find("crates"), std::string::npos) << home;
  const int wind = settings_.Vars().WindDirection;
  ASSERT_NE(wind, 0);  // the sample summer's wind blows from 180 to 270 degrees
  const std::string angle = "Angle=\"" + std::to_string(wind) + "\"";
  EXPECT_NE(home.find("<Unit Type=\"b_flag\" Position=\"10 20\" " + angle), std::string::npos) << home;
  EXPECT_NE(home.find("<Unit Type=\"Windsock\" Position=\"30 40\" " + angle), std::string::npos) << home;
  EXPECT_EQ(home.find("Deciduous"), std::string::npos) << home;
}

// The shipped scenery store's airfields, rewritten for the flight with the grass option on: the
// player's field and the other British fields park the machine the player flies today, the flags
// and windsocks stand to the day's wind, the year keeps its number of gun crews and guns, and the
// runway lies under its grass bed.
TEST_F(FlightWorldTest, TheShippedAirfieldsShowTheFlightsDayOnTheField) {
  ClickWorkshopOption(app_.ctx, G(), options::OptionGroup::kWind, 0);
  settings_.Gameplay().Choose(&shell::GameplayFields::GAirfieldGrassOn, -1);
  settings_.Gameplay().Choose(&shell::GameplayFields::GAirfieldCompLow, 0);
  settings_.Gameplay().Choose(&shell::GameplayFields::GAirfieldCompMed, 0);
  settings_.Gameplay().Choose(&shell::GameplayFields::GAirfieldCompHigh, -1);
  // The runway objects' unit data, and the player's field as the period's staging copies it from
  // his home field's store file (a British generic field).
  fs::copy(fs::path(DRAV_BINARY_DIR) / "data/JDXWW1 Brellmoor/objects", root_.Path() / "objects",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path store = root_.Path() / "Store/Facilities/Infrastructure/Airfields";
  fs::copy_file(store / "airbase_ageneric_1.xml", store / "airbase_aplayer_1.xml",
                fs::copy_options::overwrite_existing);
  GoBriefing();
  G().KeepHomeFieldFacilityName("airbase_ageneric_1");
  const std::string craft = G().Squadron().GPlayerCraft;
  ASSERT_FALSE(craft.empty());
  ASSERT_NE(G().Shell().GPlayerNation, "Germany");
  Fly();
  EXPECT_EQ(Shown().find("Runway Data Error"), std::string::npos) << Shown();
  const int year = G().Shell().GCampaignYear;
  const int crews = year >= 1914 && year <= 1918 ? year - 1913 : 1;
  const std::string wind = "Angle=\"" + std::to_string(settings_.Vars().WindDirection) + "\"";
  const auto count = [](const std::string& text, const std::string& unit) {
    int n = 0;
    for (std::size_t at = text.find("<Unit Type=\"" + unit + "\""); at != std::string::npos;
         at = text.find("<Unit Type=\"" + unit + "\"", at + 1))
      ++n;
    return n;
  };
  for (const char* file : {"facilities/airbase_aplayer_1.xml", "facilities/airbase_ageneric_1.xml"}) {
    SCOPED_TRACE(file);
    const std::string field = ReadBytes(root_.Path() / file);
    EXPECT_EQ(count(field, craft + "_SQ1"), 4) << field;
    EXPECT_EQ(field.find("#fighters#"), std::string::npos);
    EXPECT_EQ(count(field, "crates"), 0);
    EXPECT_NE(field.find("<Unit Type=\"b_flag\" Position=\"-70 90\" " + wind), std::string::npos) << field;
    EXPECT_NE(field.find("<Unit Type=\"Windsock\" Position=\"60 -250\" " + wind), std::string::npos);
    EXPECT_EQ(count(field, "vrt_b_mg_crew"), crews);
    EXPECT_EQ(count(field, "vrt_b_AA_gun"), crews);
    EXPECT_EQ(count(field, "vrt_Vulcan_Truck"), 1);
    EXPECT_NE(field.find("<Unit Type=\"airbase_650_grass\" Position=\"-20  0\" Angle=\"180\"/>"),
              std::string::npos);
    EXPECT_GT(count(field, "GrassEdge1") + count(field, "GrassEdge2") + count(field, "GrassEdge3") +
                  count(field, "GrassEdge4"),
              20);
    EXPECT_EQ(count(field, "Deciduous10"), 1);  // every tree stays at high complexity
  }
  // The German field parks the German lists' machine and the German lorry.
  const std::string german = ReadBytes(root_.Path() / "facilities/airbase_ggeneric_1.xml");
  EXPECT_EQ(count(german, "SE5a"), 5) << german;  // its fighters' and its bombers' spots
  EXPECT_EQ(count(german, "vrt_Daimler_Truck"), 1);
  EXPECT_EQ(count(german, "vrt_g_mg_crew"), crews);
}

// A reconnaissance flight that carries the camera tells the host so (the library refuses a
// photograph without it); the date's Vickers upgrade (rate 12 from
// October 1917) reaches the player's gun files and the gun sounds.
TEST_F(FlightWorldTest, TheCameraCarriedAndTheDatesGunUpgradeReachTheHost) {
  GoBriefing();
  // The planning room's camera loadout, and the gun variants the squadron load sets for the date.
  G().RestoreMissionType("Reconnaissance");
  SquadronFieldsByHand(G()).GCarryCamera = -1;
  SquadronFieldsByHand(G()).GCarryRadio = SquadronFieldsByHand(G()).GCarryNotebook = 0;
  SquadronFieldsByHand(G()).GVickersRof6 = SquadronFieldsByHand(G()).GGunRofVariantA = 0;
  SquadronFieldsByHand(G()).GGunRofVariantB = -1;
  std::string upgraded =
      ReadBytes(root_.Path() / "Store/Difficulty/Normal/playerguns/Vickers12Rof/vickers.xdp");
  upgraded = WithRates(upgraded, "12");
  WriteFile("Store/Difficulty/Normal/playerguns/Vickers12Rof/vickers.xdp", upgraded);
  WriteFile("Store/Sounds/Guns/Vickers12Rof/vickers12.wav", "Sounds/Guns/Vickers12Rof");
  Fly();
  EXPECT_EQ(Attribute("ui.xml", "hasCamera"), "y");
  EXPECT_EQ(Attribute("ui.xml", "hasRadio"), "n");
  EXPECT_EQ(Attribute("ui.xml", "hasNoteBook"), "n");
  EXPECT_EQ(ReadBytes(root_.Path() / "guns/vickers.xdp"), upgraded);
  EXPECT_EQ(From("sounds/vickers12.wav"), "Sounds/Guns/Vickers12Rof");
}

}  // namespace
