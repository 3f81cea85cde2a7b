// Broken and missing files: each gives its exact report, and the outcome the document promises
// (fatal, or a warning and the defaults).
#include <sys/wait.h>

#include <functional>

#include "simlib/config/BuildCfg.h"
#include "simlib/config/Country.h"
#include "simlib/config/Formations.h"
#include "simlib/config/FrontLine.h"
#include "simlib/config/Game.h"
#include "simlib/config/GraphicsOverrides.h"
#include "simlib/config/Preload.h"
#include "simlib/config/Terrain.h"
#include "simlib/config/UiSettings.h"
#include "tests/simlib/config/ConfigDocsTestSupport.h"

using namespace vrt;

namespace {

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Fill(std::string pattern, const std::string& path) {
  for (size_t at; (at = pattern.find("{P}")) != std::string::npos;) pattern.replace(at, 3, path);
  return pattern;
}

class BrokenFilesTest : public ConfigDocsTest {};

// Missing files: the required ones stop the library, the optional ones warn and keep defaults.
TEST_F(BrokenFilesTest, MissingFiles) {
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> load;
    bool fatal;
    const char* message;
  };
  FormationLayoutsXML formations;
  CountryXML countries;
  GraphicsConfigBase graphics;
  BuildCfg build;
  GameBase game;
  TerrainXML terrain;
  FrontLineXML front;
  PreloadXML preload;
  UIXML ui;
  const Case cases[] = {
      {"formations", [&](const std::string& p) { return formations.LoadDocument(p.c_str(), true); }, true,
       "FormationLayouts: can't access file '{P}'"},
      {"country", [&](const std::string& p) { return countries.LoadDocument(p.c_str(), true); }, true,
       "Base: can't access file '{P}'"},
      {"overrides", [&](const std::string& p) { return graphics.LoadDocument(p.c_str(), true); }, true,
       "Config: can't access file '{P}'"},
      {"buildCfg", [&](const std::string& p) { return build.LoadDocument(p.c_str(), false); }, false,
       "BuildCfg: can't access file '{P}'. Using default settings."},
      {"game", [&](const std::string& p) { return game.LoadDocument(p.c_str(), false); }, false,
       "Game: can't access file '{P}'. Using default settings."},
      {"terrain", [&](const std::string& p) { return terrain.LoadDocument(p.c_str(), false); }, false,
       "Terrain: can't access file '{P}'. Using default settings."},
      {"frontLine", [&](const std::string& p) { return front.LoadDocument(p.c_str(), false); }, false,
       "FrontLine: can't access file '{P}'. Using default settings."},
      {"preload", [&](const std::string& p) { return preload.LoadDocument(p.c_str(), false); }, false,
       "Preload: can't access file '{P}'. Using default settings."},
      {"ui", [&](const std::string& p) { return ui.LoadDocument(p.c_str(), false); }, false,
       "UI: can't access file '{P}'. Using default settings."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = ScratchPath(std::string("absent/") + c.name + ".xml");
    std::string expected = Fill(c.message, path);
    bool result = true;
    std::string fatal = FatalOf([&] { result = c.load(path); });
    if (c.fatal) {
      EXPECT_EQ(fatal, expected);
    } else {
      EXPECT_EQ(fatal, "");
      EXPECT_FALSE(result);
      std::vector<std::string> warnings = LinesOf("WARNING");
      ASSERT_FALSE(warnings.empty());
      EXPECT_NE(warnings.back().find(expected), std::string::npos) << warnings.back();
    }
  }
  // The defaults that stand in for the optional files.
  EXPECT_TRUE(build.JEX_XDP.IsSet());
  EXPECT_FALSE(build.JEX_XDP.IsTrue());
  EXPECT_EQ(game.general.MaxBullets, 120);
  EXPECT_EQ(game.general.LightAmbient_G, 64);
  EXPECT_EQ(game.general.FogColor_B, 200);
  EXPECT_FLOAT_EQ(game.general.LightHorizAngle, -45.0f);
  EXPECT_EQ(game.general.ShowResLoad, 1);
  EXPECT_FALSE(game.general.PlayerInAIMode.IsTrue());
  EXPECT_TRUE(game.general.CanSpawnFormations.IsTrue());
  EXPECT_TRUE(game.general.DefaultTheatre.IsMissing());
  EXPECT_EQ(terrain.Origin.x, 0.0);
  EXPECT_EQ(terrain.Origin.z, 0.0);
  EXPECT_EQ(terrain.QuadTreeRootDim, 4194304);
  EXPECT_TRUE(front.points.empty());
  front.ParseCoordinates();
  EXPECT_TRUE(preload.files.empty());
  EXPECT_EQ(ui.Units, kUnsetInt);
  EXPECT_EQ(ui.hudText.colour, static_cast<int32_t>(0xFF204090u));
  EXPECT_EQ(ui.hudText.fontSize, kUnsetInt);
  EXPECT_EQ(ui.map.minRange_met, 64000);
  EXPECT_FALSE(ui.playerEffects.read);
}

// A required file's absence ends the process with a non-zero code, as at start-up.
TEST_F(BrokenFilesTest, MissingRequiredFileEndsTheProcess) {
  std::string path = ScratchPath("absent/formations.xml");
  std::string log = ScratchPath("subprocess.log");
  EXPECT_EXIT(
      {
        MissionLog().hooks = LogHooks::Defaults();
        MissionLog().hooks.messageBox = [](const char*, const char*) {};
        MissionLog().INIT(true, false, LOG::kTerminate, log.c_str(), true, false);
        FormationLayoutsXML f;
        f.LoadDocument(path.c_str(), true);
        std::exit(0);
      },
      [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }, "");
  std::string text = ReadAll(log);
  EXPECT_NE(text.find("EXCEPTION"), std::string::npos);
  EXPECT_NE(text.find("FormationLayouts: can't access file '" + path + "'"), std::string::npos);
}

// Broken contents: one row per fault, with the report that names it.
TEST_F(BrokenFilesTest, BrokenContents) {
  const std::string overrides = ReadAll(UserFile("ConfigOverrides.xml"));
  const std::string countryXml = ReadAll(HostFile("country.xml"));
  const std::string formationsXml = ReadAll(HostFile("formations.xml"));
  const std::string gameXml = ReadAll(HostFile("game.xml"));
  const std::string terrainXml = ReadAll(HostFile("terrains/Flanders.xml"));
  const std::string uiXml = ReadAll(HostFile("ui.xml"));
  std::string manyCountries = "<Base><Countries>";
  for (int i = 0; i < 23; ++i) manyCountries += "<Country ID=\"C" + std::to_string(i) + "\"/>";
  manyCountries += "</Countries></Base>";

  struct Case {
    const char* name;
    const char* document;
    std::string text;
    const char* message;  // {P} stands for the file's path
  };
  const Case cases[] = {
      {"parse error", "formations", "<FormationLayouts>", "Simulation: can't parse file '{P}'\t"},
      {"wrong root", "game", "<Gamez/>",
       "{P}  Game:  root element has incorrect tag 'Gamez' expecting 'Game'"},
      {"declaration only", "preload", "<?xml version=\"1.0\"?>",
       "{P}  Preload:  XML document is empty (It contains only a declaration)"},
      {"missing override element", "overrides", Replace(overrides, "<NoDXT1 val=\"n\"/>", ""),
       "{P}.Config.ConfigOverrides. element 'NoDXT1' not found"},
      {"duplicate override element", "overrides",
       Replace(overrides, "<DisableSound val=\"n\"/>", "<DisableSound val=\"n\"/><DisableSound val=\"y\"/>"),
       "{P}.Config.ConfigOverrides. duplicate 'DisableSound' elements"},
      {"override element in other case", "overrides", Replace(overrides, "<NoDXT1 val", "<nodxt1 val"),
       "{P}.Config.ConfigOverrides. 'boolRecord' record has incorrect tag 'nodxt1' expecting "
       "'NoDXT1'"},
      {"unknown override element", "overrides",
       Replace(Replace(overrides, "<NoDXT3 val=\"n\"/>", ""), "<NoDXT1 val=\"n\"/>",
               "<NoDXT1 val=\"n\"/><Sparkle val=\"y\"/>"),
       "{P}.Config.ConfigOverrides. 'ConfigOverrides' contains unrecognized element 'Sparkle'"},
      {"attribute on overrides", "overrides",
       Replace(overrides, "<ConfigOverrides>", "<ConfigOverrides x=\"1\">"),
       "{P}.Config.ConfigOverrides. 'ConfigOverrides' contains unrecognized attribute 'x'"},
      {"header element missing", "overrides", Replace(overrides, "<FileVersion val=\"3\"/>", ""),
       "{P}.Config. element 'FileVersion' not found"},
      {"texture limit missing", "overrides", Replace(overrides, "<ui Scale=\"0\" MaxDim=\"2048\"/>", ""),
       "{P}.Config.TextureLimits. element 'ui' not found"},
      {"multisample not valid", "overrides",
       Replace(overrides, "D3DMULTISAMPLE_NONE", "D3DMULTISAMPLE_1_SAMPLES"),
       "{P}.Config.MultisampleType.val. 'D3DMULTISAMPLE_1_SAMPLES' not valid"},
      {"multisample empty", "overrides", Replace(overrides, "D3DMULTISAMPLE_NONE", ""),
       "{P}.Config.MultisampleType.val. not found"},
      {"val missing", "overrides", Replace(overrides, "<Adapter val=\"0\"/>", "<Adapter/>"),
       "Required attribute {P}.Config.Adapter.val not found"},
      {"bad integer", "overrides", Replace(overrides, "<Mode val=\"12\"/>", "<Mode val=\"x\"/>"),
       "Bad integer data for attribute {P}.Config.Mode.val"},
      {"more countries than the side table", "country", manyCountries,
       "{P}.Base. more than 22 countries in 'Countries'; the world's side table holds 22"},
      {"country inside alliances", "country", "<Base><Alliances><Country ID=\"GB\"/></Alliances></Base>",
       "{P}.Base. members of 'alliances' array must be type 'Alliance'"},
      {"attribute on Base", "country", Replace(countryXml, "<Base>", "<Base v=\"1\">"),
       "{P}.Base. 'Base' contains unrecognized attribute 'v'"},
      {"country in lower case", "country", "<Base><Countries><country ID=\"GB\"/></Countries></Base>",
       "{P}.Base. 'CountryRecord' record has incorrect tag 'country' expecting 'Country'"},
      {"second Countries", "country", "<Base><Countries/><Countries/></Base>",
       "{P}.Base. duplicate 'Countries' elements"},
      {"General in lower case", "game", Replace(gameXml, "<General", "<general"),
       "{P}.Game. 'GameGeneralRecord' record has incorrect tag 'general' expecting 'General'"},
      {"no General", "game", "<Game/>", "{P}.Game. element 'General' not found"},
      {"no DefaultGSL", "game", Replace(gameXml, " DefaultGSL=\"Flanders.gsl\"", ""),
       "Required attribute {P}.Game.General.DefaultGSL not found"},
      {"bad origin longitude", "terrain", Replace(terrainXml, "E1*30'00.000", "3*30'"),
       "Terrain: {P}\n\nInvalid longitude string '3*30''"},
      {"child inside Terrain", "terrain", Replace(terrainXml, "/>", "><x/></Terrain>"),
       "{P}.Terrain. 'Terrain' contains unrecognized element 'x'"},
      {"bad front line points", "frontLine",
       "<FrontLine><Point Lat=\"N50\" Lon=\"bad\"/><Point Lat=\"N50\" Lon=\"E2\"/>"
       "<Point Lat=\"N50\" Lon=\"E2\"/><Point Lon=\"5*30\"/></FrontLine>",
       "FrontLineXML:: {P}\n\nFrontLine Point #0: Invalid longitude string 'bad'\n\n"
       "FrontLine Point #3: Invalid longitude string '5*30'\n\n"
       "FrontLine Point #3: Invalid latitude string 'MISSING_VALUE'\n\n"},
      {"point with a child", "frontLine", "<FrontLine><Point><x/></Point></FrontLine>",
       "{P}.FrontLine.Point. 'Point' contains unrecognized element 'x'"},
      {"switch not a boolean", "buildCfg", "<BuildCfg Tav=\"on\"/>",
       "Bad boolean data for attribute {P}.BuildCfg.Tav"},
      {"preload attribute", "preload", "<Preload><file name=\"a.dds\" size=\"1\"/></Preload>",
       "{P}.Preload.file. 'file' contains unrecognized attribute 'size'"},
      {"layout without Repeat", "formations",
       "<FormationLayouts><FormationLayout name=\"a\"><Flight/></FormationLayout>"
       "</FormationLayouts>",
       "{P}.FormationLayouts.FormationLayout. element 'Repeat' not found"},
      {"layout without Flight", "formations",
       "<FormationLayouts><FormationLayout name=\"a\"><Repeat scale=\"2\"/></FormationLayout>"
       "</FormationLayouts>",
       "{P}.FormationLayouts.FormationLayout. array of 'Flight' is empty"},
      {"position without fwd", "formations",
       "<FormationLayouts><FormationLayout name=\"a\"><Repeat scale=\"2\"/><Flight>"
       "<Position right=\"0\" up=\"0\"/></Flight></FormationLayout></FormationLayouts>",
       "Required attribute {P}.FormationLayouts.FormationLayout.Flight.Position.fwd not found"},
      {"attribute on Repeat", "formations",
       "<FormationLayouts><FormationLayout name=\"a\"><Repeat size=\"2\"/><Flight/>"
       "</FormationLayout></FormationLayouts>",
       "{P}.FormationLayouts.FormationLayout.Repeat. 'Repeat' contains unrecognized attribute "
       "'size'"},
      // Layouts that could never be laid out are refused instead of looping for ever.
      {"empty flight", "formations", Replace(formationsXml, "<Flight>", "<Flight/><Flight>"),
       "{P}.FormationLayouts.FormationLayout.Flight. array of 'Position' is empty"},
      {"one-position scaled repeat", "formations",
       "<FormationLayouts><FormationLayout name=\"a\"><Repeat scale=\"2\"/><Flight>"
       "<Position right=\"0\" up=\"0\" fwd=\"0\"/></Flight></FormationLayout></FormationLayouts>",
       "{P}.FormationLayouts.FormationLayout.Repeat. a scaled repeat needs a last flight of two "
       "or more positions"},
      {"incomplete offset repeat", "formations",
       "<FormationLayouts><FormationLayout name=\"a\"><Repeat right=\"2\"/><Flight>"
       "<Position right=\"0\" up=\"0\" fwd=\"0\"/></Flight></FormationLayout></FormationLayouts>",
       "{P}.FormationLayouts.FormationLayout.Repeat. needs 'scale' or all of 'right', 'up' and "
       "'fwd'"},
      {"units not valid", "ui", Replace(uiXml, "Units=\"imperial\"", "Units=\"feet\""),
       "{P}.UI.Units. 'feet' not valid"},
      {"Colours in lower case", "ui", Replace(uiXml, "<Colours", "<colours"),
       "{P}.UI. 'ColoursRecord' record has incorrect tag 'colours' expecting 'Colours'"},
      {"font size not valid", "ui", Replace(uiXml, "fontSize=\"Small\"", "fontSize=\"Huge\""),
       "{P}.UI.TAC.fontSize. 'Huge' not valid"},
      {"second Dots", "ui", Replace(uiXml, "    </Labels>", "        <Dots on=\"y\"/>\r\n    </Labels>"),
       "{P}.UI.Labels. duplicate 'Dots' elements"},
      {"splat without texture", "ui",
       Replace(uiXml, "cloudBase=\"8000\"/>",
               "cloudBase=\"8000\">\r\n        <SplatEffect threshold_pct=\"10\"/>\r\n"
               "    </PlayerEffects>"),
       "Required attribute {P}.UI.PlayerEffects.SplatEffect.texture not found"},
      {"bad colour", "ui", Replace(uiXml, "0xFF405000", "0xZZ"),
       "Bad hex data for attribute {P}.UI.Colours.leaderColour"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Scratch(std::string("broken/") + c.document + ".xml", c.text);
    std::string doc = c.document;
    std::string fatal = FatalOf([&] {
      if (doc == "formations") FormationLayoutsXML().LoadDocument(path.c_str(), true);
      if (doc == "country") CountryXML().LoadDocument(path.c_str(), true);
      if (doc == "overrides") GraphicsConfigBase().LoadDocument(path.c_str(), true);
      if (doc == "game") GameBase().LoadDocument(path.c_str(), false);
      if (doc == "terrain") TerrainXML().LoadDocument(path.c_str(), false);
      if (doc == "buildCfg") BuildCfg().LoadDocument(path.c_str(), false);
      if (doc == "preload") PreloadXML().LoadDocument(path.c_str(), false);
      if (doc == "ui") UIXML().LoadDocument(path.c_str(), false);
      if (doc == "frontLine") {
        FrontLineXML f;
        f.LoadDocument(path.c_str(), false);
        f.ParseCoordinates();
      }
    });
    std::string expected = Fill(c.message, path);
    if (std::string(c.name) == "parse error") {
      EXPECT_EQ(fatal.rfind(expected, 0), 0u) << fatal;
    } else {
      EXPECT_EQ(fatal, expected);
    }
  }
}

// A bad front-line date is an error line; the load goes on without a date.
TEST_F(BrokenFilesTest, BadFrontLineDateIsNotFatal) {
  std::string path = Scratch("frontLine.xml", "<FrontLine Date=\"13/1/1918\"/>");
  FrontLineXML f;
  EXPECT_EQ(FatalOf([&] { f.LoadDocument(path.c_str(), false); }), "");
  EXPECT_EQ(f.date, kUnsetInt);
  std::vector<std::string> errors = LinesOf("ERROR");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Bad month/day/year data for attribute " + path + ".FrontLine.Date"),
            std::string::npos);
}

}  // namespace
