// The bundled host folder loads without a finding, every document writes back, re-parses and
// compares equal, and the documents answer the worked examples.
#include <cmath>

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

constexpr double kLatMetres = 111130.5555555549945;
// One fixed east-west scale that does not shrink or grow with latitude: in the worked example,
// points at 50.5 north and 10 south both convert their longitude with it.
constexpr double kLonMetres = 74360.8573360513;

// Writes the document, reads that text into a fresh object and compares twice. FirstDifference
// compares the loaded contents and is empty when they agree; comparing the two texts shows that a
// second write gives the same output. The failed assertion for empty text leaves this helper
// alone, so the calling test goes on to its next document.
template <class Doc>
void ExpectRoundTrip(Doc& loaded) {
  SCOPED_TRACE(loaded.filePath.CStr());
  KdString text = loaded.DocumentText();
  ASSERT_FALSE(text.IsEmpty());
  Doc again;
  again.filePath = loaded.filePath;
  again.ParseDocument(text);
  EXPECT_STREQ(loaded.FirstDifference(again).CStr(), "");
  EXPECT_STREQ(again.DocumentText().CStr(), text.CStr());
}

class BundledHostTest : public ConfigDocsTest {};

// Loads the whole host folder before looking at the log, so one check covers the findings of all
// nine documents, including those of ui.Validate and front.ParseCoordinates.
TEST_F(BundledHostTest, EveryDocumentLoadsWithoutFindingAndRoundTrips) {
  BuildCfg build;
  UIXML ui;
  FormationLayoutsXML formations;
  FrontLineXML front;
  CountryXML countries;
  GameBase game;
  TerrainXML terrain;
  PreloadXML preload;
  GraphicsConfigBase graphics;
  // The interface document is loaded from a scratch copy. If loading or validating it saved a
  // repair, the copy would change, the bundled file would stay as it is, and the byte comparison
  // further down would fail.
  std::string uiCopy = Scratch("ui.xml", ReadAll(HostFile("ui.xml")));

  EXPECT_TRUE(build.LoadDocument(HostFile("buildCfg.xml").c_str(), false));
  EXPECT_TRUE(ui.LoadDocument(uiCopy.c_str(), false));
  ui.Validate();
  EXPECT_TRUE(formations.LoadDocument(HostFile("formations.xml").c_str(), true));
  EXPECT_TRUE(front.LoadDocument(HostFile("global_layer/frontLine.xml").c_str(), false));
  // Coordinates are converted in a step of their own after loading, so it has to run before the
  // log is checked.
  front.ParseCoordinates();
  EXPECT_TRUE(countries.LoadDocument(HostFile("country.xml").c_str(), true));
  EXPECT_TRUE(game.LoadDocument(HostFile("game.xml").c_str(), false));
  // The terrain file name comes from game.xml, so the game document must be loaded first. This
  // also proves that the default theatre names a terrain file that exists.
  std::string theatre = "terrains/" + std::string(game.general.DefaultTheatre.CStr()) + ".xml";
  EXPECT_TRUE(terrain.LoadDocument(HostFile(theatre).c_str(), false));
  EXPECT_TRUE(preload.LoadDocument(HostFile("preload.xml").c_str(), false));
  EXPECT_TRUE(graphics.LoadDocument(UserFile("ConfigOverrides.xml").c_str(), true));

  EXPECT_FALSE(LogHasFinding());
  EXPECT_TRUE(boxes_.empty());
  // Nothing was repaired, so nothing was saved.
  EXPECT_EQ(ReadAll(uiCopy), ReadAll(HostFile("ui.xml")));

  EXPECT_TRUE(build.JEX_XDP.IsTrue());
  EXPECT_FALSE(build.WWII.IsTrue());
  EXPECT_EQ(game.general.MaxBullets, 120);
  EXPECT_EQ(preload.files.size(), 3u);
  // The date is held as one integer in year, month, day order; the text 11/11/1918 in the worked
  // example below becomes 19181111.
  EXPECT_EQ(front.date, 19170701);

  ExpectRoundTrip(build);
  ExpectRoundTrip(ui);
  ExpectRoundTrip(formations);
  ExpectRoundTrip(front);
  ExpectRoundTrip(countries);
  ExpectRoundTrip(game);
  ExpectRoundTrip(terrain);
  ExpectRoundTrip(preload);
  ExpectRoundTrip(graphics);
}

// Saves to a different path than the one loaded and compares raw bytes, so line ends and
// indentation count too, which the round trip above does not compare with the file on disk. No
// temporary file may be left beside the result.
TEST_F(BundledHostTest, SavedUiFileKeepsTheBundledLayoutByteForByte) {
  UIXML ui;
  ASSERT_TRUE(ui.LoadDocument(HostFile("ui.xml").c_str(), false));
  std::string out = ScratchPath("saved/ui.xml");
  std::filesystem::create_directories(Folder() / "saved");
  ui.SaveDocument(out.c_str());
  EXPECT_EQ(ReadAll(out), ReadAll(HostFile("ui.xml")));
  EXPECT_FALSE(std::filesystem::exists(out + ".tmp"));
}

TEST_F(BundledHostTest, CountryLookUps) {
  CountryXML c;
  ASSERT_TRUE(c.LoadDocument(HostFile("country.xml").c_str(), true));
  // Names match without regard to case, and an unknown name gives -1 instead of a fatal report.
  EXPECT_EQ(c.FindCountryIndex("britain"), 0);
  EXPECT_EQ(c.FindCountryIndex("GERMANY"), 4);
  EXPECT_EQ(c.FindCountryIndex("Austria"), -1);
  EXPECT_EQ(c.AllianceIndexOfCountry(c.FindCountryIndex("USA")), 0);
  EXPECT_EQ(c.AllianceIndexOfCountry(c.FindCountryIndex("Germany")), 1);
  EXPECT_EQ(c.AllianceIndexOfCountry(c.FindCountryIndex("Neutral")), -1);
  EXPECT_STREQ(c.AllianceIdOfCountry("belgium").CStr(), "Entente");
  EXPECT_STREQ(c.AllianceIdOfCountry("Neutral").CStr(), "Neutral");
  EXPECT_STREQ(c.CountryIdText(4).CStr(), "Germany");
  // Indices just outside the list, -1 and the list's size, give the text "Neutral", so callers can
  // pass on a failed look-up without checking it first.
  EXPECT_STREQ(c.CountryIdText(-1).CStr(), "Neutral");
  EXPECT_STREQ(c.CountryIdText(static_cast<int>(c.countries.size())).CStr(), "Neutral");
  EXPECT_STREQ(c.AllianceIdText(1).CStr(), "CentralPowers");
  EXPECT_STREQ(c.AllianceIdText(2).CStr(), "Neutral");
  // The first country of the other side owns its ground.
  EXPECT_EQ(c.FirstCountryIndexOfAlliance(1), 4);
  EXPECT_EQ(c.FirstCountryIndexOfAlliance(0), 0);
  // Unlike the text look-ups, this one answers an index out of range with null, so its result
  // needs a check before use.
  EXPECT_EQ(c.CountryAt(99), nullptr);
  EXPECT_STREQ(c.CountryAt(0)->PilotModel.CStr(), "pilot_british");
  ASSERT_EQ(c.pilotDefaults.size(), 3u);
  EXPECT_STREQ(c.pilotDefaults[0]->text.CStr(), "Joined the Royal Flying Corps from the infantry in 1916.");
}

TEST_F(BundledHostTest, FiveAircraftEscortOffsets) {
  FormationLayoutsXML f;
  ASSERT_TRUE(f.LoadDocument(HostFile("formations.xml").c_str(), true));
  const FormationLayoutRecord* escort = f.FindLayout("ESCORT");
  ASSERT_NE(escort, nullptr);
  KdArray<KdVec3> p;
  // Starts at a value the layout does not produce here, so the 0 expected below must have been
  // written by MakePositions.
  int16_t extendsRight = -1;
  f.MakePositions(escort, p, 5, extendsRight);
  // Stations come in pairs on alternating sides: the first pair at x -100 and 100, the next at
  // -200 and 200, each 150 higher in y and 150 further back in z. The fifth aircraft opens the
  // third row at x -100.
  const double expected[5][3] = {
      {-100, 300, -300}, {100, 300, -300}, {-200, 450, -450}, {200, 450, -450}, {-100, 600, -600}};
  ASSERT_EQ(p.Size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(p[i].x, expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(p[i].y, expected[i][1]) << i;
    EXPECT_DOUBLE_EQ(p[i].z, expected[i][2]) << i;
    EXPECT_EQ(p[i].w, 0.0);
  }
  EXPECT_EQ(extendsRight, 0);
  // Every layout name the mission writers use is there.
  for (const char* name : {"Vic", "EchelonRight", "EchelonLeft", "LineAbreast", "Trail", "Chevron", "Diamond",
                           "Fingertip", "Box", "HeavyBomberChevron"})
    EXPECT_NE(f.FindLayout(name), nullptr) << name;
  // Sixteen escort stations, as the escort tactic asks for.
  f.MakePositions(escort, p, 16, extendsRight);
  // The array still held five positions from the first call; a size of 16 and not 21 shows that
  // MakePositions replaces the contents.
  EXPECT_EQ(p.Size(), 16);
}

TEST_F(BundledHostTest, FrontLinePointInWorldMetres) {
  FrontLineXML front;
  ASSERT_TRUE(front.LoadDocument(HostFile("global_layer/frontLine.xml").c_str(), false));
  front.ParseCoordinates();
  ASSERT_EQ(front.points.size(), 12u);
  const KdVec3& p = front.points[0]->position;
  // Degrees, minutes and seconds are summed as fractions: 51 degrees 8 minutes 30 seconds is
  // 51.141667 degrees. Latitude goes to z, longitude to x, and the height y stays 0.
  EXPECT_NEAR(p.z, (51 + 8 / 60.0 + 30 / 3600.0) * kLatMetres, 1e-6);
  EXPECT_NEAR(p.x, (2 + 43 / 60.0 + 30 / 3600.0) * kLonMetres, 1e-6);
  EXPECT_EQ(p.y, 0.0);

  // The worked example: N50*30'00, W1*15.
  FrontLineXML example;
  example.filePath = "example.xml";
  example.ParseDocument(
      "<FrontLine Date=\"11/11/1918\"><Point Lat=\"N50*30'00\" Lon=\"W1*15\"/>"
      "<Point Lat=\"s10\" Lon=\"E3 7 30\"/><Point Lat=\"N\" Lon=\"1234.5\"/></FrontLine>");
  example.ParseCoordinates();
  EXPECT_EQ(example.date, 19181111);
  // West is negative and missing seconds count as zero: 1 degree 15 minutes is 1.25, so x is -1.25
  // * 74360.857 = -92951.07.
  EXPECT_NEAR(example.points[0]->position.x, -92951.07, 0.01);
  EXPECT_NEAR(example.points[0]->position.z, 5612093.06, 0.01);
  // The hemisphere letter may be lower case, and south is negative.
  EXPECT_NEAR(example.points[1]->position.z, -1111305.56, 0.01);
  // Spaces separate the parts as well as the marks do: 3 7 30 is 3.125 degrees.
  EXPECT_NEAR(example.points[1]->position.x, 232377.68, 0.01);
  // A hemisphere letter with no number after it reads as 0.
  EXPECT_EQ(example.points[2]->position.z, 0.0);
  // A number without a hemisphere letter is taken as world metres and is not scaled.
  EXPECT_EQ(example.points[2]->position.x, 1234.5);
}

TEST_F(BundledHostTest, TerrainOriginAndGraphicsNearClip) {
  TerrainXML t;
  ASSERT_TRUE(t.LoadDocument(HostFile("terrains/Flanders.xml").c_str(), false));
  EXPECT_NEAR(t.Origin.x, 1.5 * kLonMetres, 1e-6);
  EXPECT_NEAR(t.Origin.z, 49.5 * kLatMetres, 1e-6);
  EXPECT_EQ(t.Origin.y, 0.0);
  EXPECT_EQ(t.QuadTreeRootDim, 262144);

  GraphicsConfigBase g;
  ASSERT_TRUE(g.LoadDocument(UserFile("ConfigOverrides.xml").c_str(), true));
  EXPECT_FLOAT_EQ(NearClipDistance(g), 1.5f);
  EXPECT_EQ(g.MultisampleType.value, 0);
  EXPECT_EQ(g.ConfigOverrides.FullscreenSwapEffect.value, 1);

  // Without NearClipDist the renderer's default of 3.5 stands.
  std::string text = ReadAll(UserFile("ConfigOverrides.xml"));
  size_t at = text.find("        <NearClipDist");
  // Removes the whole line, from its indentation up to and including the line feed, so the
  // remaining text is still a well-formed document.
  text.erase(at, text.find('\n', at) + 1 - at);
  GraphicsConfigBase without;
  ASSERT_TRUE(without.LoadDocument(Scratch("ConfigOverrides.xml", text).c_str(), true));
  EXPECT_FALSE(LogHasFinding());
  // The absent element keeps the unset marker in the record; the default is supplied by
  // NearClipDistance when it is asked. That lets the writer leave the element out again, as the
  // last check shows, instead of fixing 3.5 in the user's file.
  EXPECT_EQ(without.ConfigOverrides.NearClipDist.value, kUnsetFloat);
  EXPECT_FLOAT_EQ(NearClipDistance(without), 3.5f);
  EXPECT_EQ(std::string(without.DocumentText().CStr()).find("<NearClipDist"), std::string::npos);
}

}  // namespace
