// Formation layouts laid out for N aircraft; ui.xml's repairs, customer limits, enumeration
// words and the campaign manager's line edits.
#include "simlib/config/Formations.h"
#include "simlib/config/UiEnums.h"
#include "simlib/config/UiSettings.h"
#include "tests/simlib/config/ConfigDocsTestSupport.h"

using namespace vrt;

namespace {

// Replaces the first occurrence and fails the test when there is none. Without that check, a
// change to the bundled ui.xml could leave a case running on unedited text. EXPECT lets the test
// go on, with the text returned as it came.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Holds one document with three layouts that the tests lay out for various numbers of aircraft.
class FormationsTest : public ConfigDocsTest {
 protected:
  // Shifted has flights of four and two positions and moves each copy by -50 forward. Scaled has
  // one flight of three with factor 2, and Pair one flight of two with factor 10. The base SetUp
  // has to run first.
  void SetUp() override {
    ConfigDocsTest::SetUp();
    doc_.filePath = "formations.xml";
    doc_.ParseDocument(
        "<FormationLayouts>"
        "<FormationLayout name=\"Shifted\"><Repeat right=\"0\" up=\"0\" fwd=\"-50\"/>"
        "<Flight><Position right=\"0\" up=\"0\" fwd=\"0\"/><Position right=\"10\" up=\"0\" "
        "fwd=\"-10\"/><Position right=\"-10\" up=\"0\" fwd=\"-10\"/><Position right=\"20\" "
        "up=\"0\" fwd=\"-20\"/></Flight>"
        "<Flight><Position right=\"1\" up=\"2\" fwd=\"3\"/><Position right=\"-4\" up=\"5\" "
        "fwd=\"6\"/></Flight></FormationLayout>"
        "<FormationLayout name=\"Scaled\"><Repeat scale=\"2\"/><Flight>"
        "<Position right=\"1\" up=\"0\" fwd=\"0\"/><Position right=\"0\" up=\"1\" fwd=\"0\"/>"
        "<Position right=\"0\" up=\"0\" fwd=\"1\"/></Flight></FormationLayout>"
        "<FormationLayout name=\"Pair\"><Repeat scale=\"10\"/><Flight>"
        "<Position right=\"1\" up=\"0\" fwd=\"0\"/><Position right=\"2\" up=\"0\" fwd=\"0\"/>"
        "</Flight></FormationLayout>"
        "</FormationLayouts>");
  }

  // Finds the layout by name and turns its positions into plain arrays that gtest can compare and
  // print. The components are right, up and forward, in that order. The side flag starts at -1, a
  // value the tests never expect, so a call that failed to set it would be noticed.
  std::vector<std::array<double, 3>> Lay(const char* name, int count, int16_t* right = nullptr) {
    KdArray<KdVec3> p;
    int16_t r = -1;
    doc_.MakePositions(doc_.FindLayout(name), p, count, r);
    if (right) *right = r;
    std::vector<std::array<double, 3>> out;
    for (const KdVec3& v : p) out.push_back({v.x, v.y, v.z});
    return out;
  }

  FormationLayoutsXML doc_;
};

using Slots = std::vector<std::array<double, 3>>;

TEST_F(FormationsTest, ShiftedCopies) {
  // Three aircraft fit the first flight; five take the last flight and repeat it.
  EXPECT_EQ(Lay("shifted", 3), (Slots{{0, 0, 0}, {10, 0, -10}, {-10, 0, -10}}));
  // Five aircraft don't fit the four positions of the first flight, so the last flight of two is
  // repeated. The forward values 3 and 6 become -47 and -44 in the second copy and -97 for the
  // first slot of the third, where the count is reached. Layout names match ignoring case.
  EXPECT_EQ(Lay("SHIFTED", 5), (Slots{{1, 2, 3}, {-4, 5, 6}, {1, 2, -47}, {-4, 5, -44}, {1, 2, -97}}));
  // Four is the most that the first flight holds; it is used whole, without a copy.
  EXPECT_EQ(Lay("Shifted", 4).size(), 4u);
  int16_t right = -1;
  EXPECT_TRUE(Lay("Shifted", 0, &right).empty());
  // With no aircraft there are no positions, but the flag is still set, to 0.
  EXPECT_EQ(right, 0);
}

// Slots are counted like digits: the innermost position changes fastest and each outer level is
// scaled by a further factor. In Scaled, five aircraft exceed three but not nine, so two levels
// are enough; slot 1 is B + 2A, or {2, 1, 0}. In Pair, the first slot is 100 + 10 + 1 = 111, and
// the fifth changes the outermost level to give 200 + 10 + 1 = 211.
TEST_F(FormationsTest, ScaledCopies) {
  // n = 3, five aircraft: depth 2, A + 2A, B + 2A, C + 2A, A + 2B, B + 2B.
  EXPECT_EQ(Lay("Scaled", 5), (Slots{{3, 0, 0}, {2, 1, 0}, {2, 0, 1}, {1, 2, 0}, {0, 3, 0}}));
  // Three aircraft fit one level, so the flight comes out unscaled.
  EXPECT_EQ(Lay("Scaled", 3), (Slots{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  // n = 2, five aircraft: depth 3 (100 P1 + 10 P2 + P3), stopped after five.
  EXPECT_EQ(Lay("Pair", 5), (Slots{{111, 0, 0}, {112, 0, 0}, {121, 0, 0}, {122, 0, 0}, {211, 0, 0}}));
}

// The flag is 1 when the formation reaches further to the right than to the left, and 0 when the
// two are equal or there are no positions.
TEST_F(FormationsTest, SideFlagAndLookUps) {
  int16_t right = -1;
  Lay("Shifted", 3, &right);  // rights 0, 10, -10: equal extents
  EXPECT_EQ(right, 0);
  Lay("Shifted", 4, &right);  // 20 on the right
  EXPECT_EQ(right, 1);
  // Two aircraft take the first two slots of the first flight, with rights 0 and 10. The second
  // flight would also hold two, but it leans left with 1 and -4.
  Lay("Shifted", 2, &right);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(doc_.FindLayout("none"), nullptr);
  // An unknown name gives a null layout, which MakePositions accepts and answers with no
  // positions.
  EXPECT_TRUE(Lay("none", 4).empty());
}

// A root with no layouts and a root holding stray text both load as an empty document and write
// the same single tag. That tag must parse again and compare equal, so that saving an empty
// document doesn't produce a file that can't be loaded.
TEST_F(FormationsTest, EmptyDocumentWritesItsRootAndReadsBack) {
  for (const char* text :
       {"<FormationLayouts></FormationLayouts>", "<FormationLayouts>x</FormationLayouts>"}) {
    FormationLayoutsXML empty;
    empty.filePath = "formations.xml";
    empty.ParseDocument(text);
    EXPECT_STREQ(empty.DocumentText().CStr(), "<FormationLayouts/>");
    FormationLayoutsXML again;
    again.filePath = empty.filePath;
    again.ParseDocument(empty.DocumentText());
    EXPECT_TRUE(again.layouts.empty());
    EXPECT_TRUE(empty.FirstDifference(again).IsEmpty());
  }
}

// The tests start from the bundled ui.xml and change scratch copies of it, so the attribute texts
// they search for must match the bundled file exactly.
class UiSettingsTest : public ConfigDocsTest {
 protected:
  std::string BundledUi() const { return ReadAll(HostFile("ui.xml")); }
};

// Validate corrects out-of-range values, shows one message box for all its warnings and saves the
// file. When it warns about nothing, the file must stay as it was.
TEST_F(UiSettingsTest, ValidateRepairs) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> warnings;
    std::function<void(const UIXML&)> check;
  };
  const std::string ui = BundledUi();
  // A bad value isn't simply clamped: a weight above 10 falls back to 3 and a step above 10 to 2,
  // while 10 itself is allowed. The map ranges do move to their nearest limit. In the last case
  // the missing land colour is filled in without a warning, so nothing is saved.
  const Case cases[] = {
      {"weight 0 and step 12",
       Replace(Replace(ui, "frontLineWeight_pix=\"3\"", "frontLineWeight_pix=\"0\""),
               "frontLineStep_pix=\"3\"", "frontLineStep_pix=\"12\""),
       {"WARNING map.frontLineWeight_pix is invalid. Must be positive. Changed to 3.",
        "WARNING max value for map.frontLineStep_pix is too large. Max is 10. Changed to 2."},
       [](const UIXML& u) {
         EXPECT_EQ(u.map.frontLineWeight_pix, 3);
         EXPECT_EQ(u.map.frontLineStep_pix, 2);
       }},
      {"ten stays",
       Replace(Replace(ui, "frontLineWeight_pix=\"3\"", "frontLineWeight_pix=\"10\""),
               "frontLineStep_pix=\"3\"", "frontLineStep_pix=\"10\""),
       {},
       [](const UIXML& u) { EXPECT_EQ(u.map.frontLineWeight_pix, 10); }},
      {"10.5 replaced",
       Replace(ui, "frontLineWeight_pix=\"3\"", "frontLineWeight_pix=\"10.5\""),
       {"WARNING max value for map.frontLineWeight_pix is too large. Max is 10. Changed to 3."},
       [](const UIXML& u) { EXPECT_EQ(u.map.frontLineWeight_pix, 3); }},
      {"max range",
       Replace(ui, "maxRange_met=\"256000\"", "maxRange_met=\"300000\""),
       {"WARNING max value for map.maxRange_met is too large. Max is 256000. Changed to 256000."},
       [](const UIXML& u) { EXPECT_EQ(u.map.maxRange_met, 256000); }},
      {"min above max",
       Replace(Replace(ui, "minRange_met=\"32000\"", "minRange_met=\"8000\""), "maxRange_met=\"256000\"",
               "maxRange_met=\"12000\""),
       {"WARNING max value for map.minRange_met is too small. Minimum is 16000. Changed to 16000.",
        "WARNING map.minRange_met > map.maxRange_met. Changed to 32000 and 256000."},
       [](const UIXML& u) {
         // Two repairs run in turn. The minimum of 8000 is first raised to 16000, which is still
         // above the maximum of 12000, so both are then reset to 32000 and 256000. Each step has a
         // warning of its own.
         EXPECT_EQ(u.map.minRange_met, 32000);
         EXPECT_EQ(u.map.maxRange_met, 256000);
       }},
      {"transparent colours",
       Replace(Replace(Replace(ui, "leaderColour=\"0xFF405000\"", "leaderColour=\"0x00FF0000\""),
                       "deadColour=\"0xFF101010\"", "deadColour=\"0x00000000\""),
               "landColour=\"0xFFF3F1DA\"", "landColour=\"0x00F3F1DA\""),
       {"WARNING colours.leaderColour is fully transparent and will be invisible. Changed to "
        "fully opaque.",
        "WARNING map.landColour is fully transparent and will be invisible. Changed to fully "
        "opaque."},
       [](const UIXML& u) {
         // Only the alpha byte changes: 0x00FF0000 becomes 0xFFFF0000 and the colour itself is
         // kept.
         EXPECT_EQ(u.colours.leaderColour, static_cast<int32_t>(0xFFFF0000u));
         // A colour of zero throughout is left alone and draws no warning, unlike one that has a
         // colour but no alpha.
         EXPECT_EQ(u.colours.deadColour, 0);
         EXPECT_EQ(u.map.landColour, static_cast<int32_t>(0xFFF3F1DAu));
       }},
      {"generated land without colour",
       Replace(Replace(ui, " landColour=\"0xFFF3F1DA\"", ""), "generateLandBackGround=\"n\"",
               "generateLandBackGround=\"y\""),
       {},
       [](const UIXML& u) { EXPECT_EQ(u.map.landColour, static_cast<int32_t>(0xFFF3F1DAu)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Message boxes pile up in the fixture, so they are cleared for each case; otherwise the count
    // of one below would fail from the second warning on.
    boxes_.clear();
    std::string path = Scratch("ui.xml", c.text);
    UIXML u;
    ASSERT_EQ(FatalOf([&] {
                u.LoadDocument(path.c_str(), false);
                u.Validate();
              }),
              "");
    c.check(u);
    // The file is compared as text, not as records, because even a save with equal values would
    // count as a change.
    if (c.warnings.empty()) {
      EXPECT_TRUE(boxes_.empty());
      EXPECT_EQ(ReadAll(path), c.text);  // not saved
      continue;
    }
    // One box carries all the warnings: a heading, a blank line, then a line for each in the order
    // of the repairs.
    std::string expected = "UI.xml\n\n";
    for (const std::string& w : c.warnings) expected += w + "\n";
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].first, expected);
    EXPECT_EQ(boxes_[0].second, "Warning");
    // Saved at once with the repaired values.
    UIXML reread;
    // Read back without calling Validate, so equality shows that the repaired values reached the
    // file and weren't just corrected again in memory.
    reread.LoadDocument(path.c_str(), false);
    EXPECT_STREQ(reread.FirstDifference(u).CStr(), "");
  }
}

// ApplyCustomerLimits turns three settings back: the coordinates state, the label mode and the
// extended mind reader. The first part starts from a file that has all three switched on, the
// second from no file at all.
TEST_F(UiSettingsTest, CustomerLimitsAndMissingFile) {
  std::string text = Replace(Replace(Replace(BundledUi(), "state=\"nothing\"", "state=\"RED_memoryUsage\""),
                                     "mode=\"Identity\"", "mode=\"MindReader\""),
                             "<MindReaderEx on=\"n\"", "<MindReaderEx on=\"y\"");
  std::string path = Scratch("ui.xml", text);
  UIXML u;
  u.LoadDocument(path.c_str(), false);
  u.ApplyCustomerLimits();
  EXPECT_EQ(u.coordinates.state, kCoordNothing);
  EXPECT_EQ(u.labels.mode, kLabelIdentity);
  EXPECT_FALSE(u.labels.mindReaderEx.on.IsTrue());
  // The changed settings must be on disk as well; no SaveDocument call is made here.
  UIXML reread;
  reread.LoadDocument(path.c_str(), false);
  EXPECT_STREQ(reread.FirstDifference(u).CStr(), "");

  // A customer build creates a missing ui.xml with its defaults.
  std::string created = ScratchPath("fresh/ui.xml");
  // The folder is created but the file is not, so the load finds nothing and the defaults are
  // used.
  std::filesystem::create_directories(Folder() / "fresh");
  UIXML fresh;
  fresh.LoadDocument(created.c_str(), false);
  fresh.Validate();
  fresh.ApplyCustomerLimits();
  std::string saved = ReadAll(created);
  // Unset enumerations whose reading default is a word keep "missing", so that the created file
  // reads back as the very defaults of a missing file.
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<UI Units=\"missing\">\r\n", 0), 0u);
  EXPECT_NE(saved.find("    <Labels mode=\"Identity\" distanceFactor=\"1\" fontSize=\"missing\" "
                       "backgroundScreen=\"y\" dropShadow=\"n\">\r\n"),
            std::string::npos);
  // Seven characters are the five of the closing tag plus the carriage return and line feed.
  EXPECT_EQ(saved.substr(saved.size() - 7), "</UI>\r\n");
  UIXML reloaded;
  reloaded.LoadDocument(created.c_str(), false);
  // The words written for unset values must read back as unset, or the created file would differ
  // from the defaults it was made from.
  EXPECT_STREQ(reloaded.FirstDifference(fresh).CStr(), "");
}

// Windows editors may save the file with a UTF-8 byte-order mark.
TEST_F(UiSettingsTest, FileWithUtf8ByteOrderMarkLoads) {
  // The three bytes go in front of the XML declaration. The same text without them is parsed
  // directly below, and both documents must compare equal.
  std::string path = Scratch("ui.xml", "\xEF\xBB\xBF" + BundledUi());
  UIXML u;
  EXPECT_TRUE(u.LoadDocument(path.c_str(), true));
  UIXML plain;
  plain.filePath = path.c_str();
  plain.ParseDocument(BundledUi().c_str());
  EXPECT_STREQ(u.FirstDifference(plain).CStr(), "");
}

// Checks the word tables in both directions. Words match ignoring case, and the two marker words
// are accepted by the parser.
TEST_F(UiSettingsTest, EnumerationWords) {
  // The path ends with a dot and is placed before the message as it stands. It doesn't choose the
  // table, which is why a faulty label mode below is also reported under fontSize.
  KdString p("UI.Map.fontSize.");
  EXPECT_EQ(ParseFontSize(p, "small", false), kFontSmall);
  EXPECT_EQ(ParseFontSize(p, "VERYLARGE", false), kFontVeryLarge);
  EXPECT_EQ(ParseFontSize(p, "verysmall", false), kFontVerySmall);
  EXPECT_EQ(ParseFontSize(p, "Invalid", false), kBadInt);
  EXPECT_EQ(ParseFontSize(p, "MISSING", false), kUnsetInt);
  // An empty word means unset when the last argument is false and is fatal when it is true.
  EXPECT_EQ(ParseFontSize(p, "", false), kUnsetInt);
  EXPECT_EQ(FatalOf([&] { ParseFontSize(p, "", true); }), "UI.Map.fontSize. not found");
  // Words aren't trimmed: a trailing space makes a valid word invalid.
  EXPECT_EQ(FatalOf([&] { ParseFontSize(p, "Large ", false); }), "UI.Map.fontSize. 'Large ' not valid");
  EXPECT_STREQ(FontSizeName(3).CStr(), "VerySmall");
  EXPECT_STREQ(FontSizeName(kBadInt).CStr(), "invalid");
  EXPECT_STREQ(FontSizeName(kUnsetInt).CStr(), "missing");
  EXPECT_EQ(ParseCoordinatesState(p, "flightdata", false), kCoordFlightData);
  // The RED_ form is a separate state with its own code, not a variant spelling of flightdata.
  EXPECT_EQ(ParseCoordinatesState(p, "RED_flightData", false), kCoordRedFlightData);
  EXPECT_EQ(ParseUnits(p, "METRIC", false), kUnitsMetric);
  EXPECT_EQ(ParseLabelMode(p, "identity", false), kLabelIdentity);
  // 75 is MindReader but its neighbour 74 has no name, so an unknown code is written as "missing".
  // Numbers in the text aren't taken as codes either, as the refusal of '74' shows.
  EXPECT_STREQ(LabelModeName(74).CStr(), "missing");
  EXPECT_STREQ(LabelModeName(75).CStr(), "MindReader");
  EXPECT_EQ(FatalOf([&] { ParseLabelMode(p, "74", false); }), "UI.Map.fontSize. '74' not valid");
}

// The campaign manager replaces whole lines between flights; the library reads them back and
// keeps the layout the manager expects when it saves.
TEST_F(UiSettingsTest, ManagerLineEditsReloadInTheLibrary) {
  std::string path = Scratch("ui.xml", BundledUi());
  const std::string dots =
      "        <Dots on=\"y\" symbol=\".\" colour=\"0xFF505050\" fontSize=\"VerySmall\" "
      "backgroundScreen=\"n\" dropShadow=\"n\" maxRange_met=\"6000\"/>";
  const std::string labels =
      "    <Labels mode=\"Identity\" distanceFactor=\"1.5\" fontSize=\"VerySmall\" "
      "backgroundScreen=\"y\" dropShadow=\"n\">";
  const std::string effects =
      "    <PlayerEffects gTolerance=\"6\" healthEffect=\"y\" healthTexture=\"Health\" "
      "healthColour=\"0x7F7F0000\" gogglesframeEffect=\"y\" gogglesframeTexture=\"GogglesFrame\" "
      "gogglesframeColour=\"0xB2050505\" gogglesglassEffect=\"n\" "
      "gogglesglassTexture=\"GogglesGlass\" gogglesglassColour=\"0x33050505\" "
      "rainFramesNum=\"25\" rainRate=\"17\" isDirty=\"y\" hasNoteBook=\"n\" hasCamera=\"y\" "
      "hasRadio=\"y\" cloudBase=\"8000\"/>";
  const std::string map =
      "    <Map show=\"n\" showRoute=\"y\" showBackGroundImage=\"y\" "
      "backGroundImage=\"map_background.dds\" showOverlays=\"y\" showFrontLine=\"y\" "
      "frontLineColour=\"0xFF000000\" frontLineWeight_pix=\"3\" frontLineStep_pix=\"3\" "
      "currRange_met=\"64000\" minRange_met=\"32000\" maxRange_met=\"256000\" "
      "maximizeOnScreen=\"y\" fontSize=\"Small\" generateWaterBackGround=\"n\" "
      "waterColour=\"0xFF98A6B1\"/>";

  // The first round edits the bundled layout and the second the file that the library saved at the
  // end of the first. Without the second round, a saved layout that no longer suits line edits
  // would pass unnoticed.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ManagerPokeUiLine(path, "<Dots", dots);
    ManagerPokeUiLine(path, "<Labels", labels);
    ManagerPokeUiLine(path, "<PlayerEffects", effects);
    ManagerPokeUiLine(path, "<Map", map);

    UIXML u;
    ASSERT_EQ(FatalOf([&] {
                u.LoadDocument(path.c_str(), false);
                u.Validate();
              }),
              "");
    // The edited values must be within range as written: neither loading nor Validate may have
    // anything to report.
    EXPECT_FALSE(LogHasFinding());
    EXPECT_EQ(u.labels.dots.maxRange_met, 6000);
    EXPECT_EQ(u.labels.distanceFactor, 1.5);
    // The new Labels line ends as an open tag, so the child elements on the lines below it still
    // belong to it.
    EXPECT_TRUE(u.labels.mindReaderEx.read);
    EXPECT_EQ(u.playerEffects.rainRate, 17);
    EXPECT_TRUE(u.playerEffects.hasCamera.IsTrue());
    EXPECT_TRUE(u.map.maximizeOnScreen.IsTrue());
    // A run-time change saves the whole file in the library's own layout: one element per
    // line, Labels open with its children, "</UI>" alone on the last line.
    u.map.show = XmlTrue();
    // A null path saves to the file the document was loaded from.
    u.SaveDocument(nullptr);
    std::string saved = ReadAll(path);
    // The library must write these two lines character for character as the manager did, with the
    // same attribute order, number format and indentation, and Dots directly after Labels.
    EXPECT_NE(saved.find("\r\n" + labels + "\r\n" + dots + "\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\n    <Map show=\"y\" "), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 7), "</UI>\r\n");
  }
}

// An element the manager rewrites must be an open tag whenever children follow it: a
// PlayerEffects line with SplatEffect children only survives the edit when the new line stays
// open.
TEST_F(UiSettingsTest, ManagerEditOfAnElementWithChildren) {
  // Opens the PlayerEffects element and gives it two children and a closing tag on lines of their
  // own. The edit that follows replaces just the line with the opening tag.
  std::string withSplats =
      Replace(BundledUi(), "cloudBase=\"8000\"/>",
              "cloudBase=\"8000\">\r\n        <SplatEffect threshold_pct=\"10\" texture=\"Splat1\"/>\r\n"
              "        <SplatEffect threshold_pct=\"50\" texture=\"Splat2\"/>\r\n    </PlayerEffects>");
  const std::string effects =
      "    <PlayerEffects gTolerance=\"6\" healthEffect=\"y\" healthTexture=\"Health\"/>";

  std::string closed = Scratch("closed/ui.xml", withSplats);
  // The new line closes itself with "/>", so the two children end up outside it and the old
  // closing tag has nothing to close.
  ManagerPokeUiLine(closed, "<PlayerEffects", effects);
  std::string fatal = FatalOf([&] { UIXML().LoadDocument(closed.c_str(), false); });
  EXPECT_EQ(fatal.rfind("Simulation: can't parse file '" + closed + "'\t", 0), 0u) << fatal;

  std::string open = Scratch("open/ui.xml", withSplats);
  // The last argument makes the replacement an open tag, so the old closing tag matches again.
  ManagerPokeUiLine(open, "<PlayerEffects", effects, true);
  UIXML u;
  ASSERT_EQ(FatalOf([&] { u.LoadDocument(open.c_str(), false); }), "");
  EXPECT_EQ(u.playerEffects.gTolerance, 6);
  // Both children survive the edit of their parent's line.
  ASSERT_EQ(u.playerEffects.splatEffects.size(), 2u);
  EXPECT_STREQ(u.playerEffects.splatEffects[1]->texture.CStr(), "Splat2");
  // The element gives no colour, so the default is filled in.
  EXPECT_EQ(u.playerEffects.splatEffects[0]->colour, static_cast<int32_t>(0xFF7F0000u));
}

}  // namespace
