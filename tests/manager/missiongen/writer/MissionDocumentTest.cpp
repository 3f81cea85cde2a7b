#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/app/MissionGenReads.h"
#include "manager/missiongen/writer/MissionDocument.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::missiongen;
using drav::dialogs::MsgIcon;

namespace {

MissionHeadValues Head() {
  MissionHeadValues v;
  v.GCampaignDateText = "12 April 1917";
  v.GCampaignHour = 9;
  v.GCampaignMinute = 5;
  v.GPlayerNation = "Britain";
  v.GPlayerSquadron = "No. 56 Squadron";
  v.GMissionType = "Offensive Patrol";
  v.MissiondetailCaption = "Take Off: Vert Galand\r\nAction at the front";
  v.PlayerDirective = "cap";
  v.GPlayerCraftSimName = "SE5a_Sqd";
  v.GHomeAirbaseID = "VertGaland";
  v.GCampaignDateNumeric = "4/12/1917";
  v.GWeatherFileName = "Spring_Good.xml";
  return v;
}

FacilityValues Facilities(std::string missionType = "Offensive Patrol", std::string territory = "Enemy") {
  FacilityValues v;
  v.GPlayerNation = "Britain";
  v.GAllegiance = "Germany";
  v.GMissionType = std::move(missionType);
  v.TargetTerritory = std::move(territory);
  v.HomeField1 = {"N50*1'1", "E2*1'1"};
  v.HomeField2 = {"N50*2'2", "E2*2'2"};
  v.HomeField3 = {"N50*3'3", "E2*3'3"};
  v.Waypoint1 = {"N50*4'4", "E2*4'4"};
  v.Target = {"N50*5'5", "E2*5'5"};
  return v;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

std::string FrontLineFile(int points, bool withEof) {
  std::string text = "<FrontLine Name=\"Flanders\">\r\n";
  for (int i = 0; i < points; ++i)
    text += "<Point Lat=\"N50*" + std::to_string(i % 60) + "'0&quot;\" Lon=\"E2*0'0&quot;\"/>\r\n";
  text += "</FrontLine>\r\n";
  if (withEof) text += "EOF\r\n";
  return text;
}

class MissionDocumentTest : public ::testing::Test {
 protected:
  MissionDocumentTest() {
    ShellFieldsByHand(t_.ctx.shell).GCampaignDataPath = "C:\\Camp\\";
    t_.ctx.shell.SetCampaignDate(1917, t_.ctx.shell.Shell().GCampaignMonth,
                                 t_.ctx.shell.Shell().GCampaignDay);
  }
  ScratchFolder scratch_;
  TestAppContext t_{scratch_.Path()};
  missiongen::WriterState writer_ = WriterStateOf(t_.G());
  MissionForm form_;
};

}  // namespace

TEST_F(MissionDocumentTest, HeadAndParamsAreTheFixedLines) {
  form_.MissionXmlText = "old text";
  MissionHeader(form_, Head());
  MissionParams(form_, Head());
  EXPECT_EQ(
      form_.MissionXmlText,
      "<!--Brellmoor mission-->\r\n"
      "<Mission>\r\n"
      "<Title>Campaign Date: 12 April 1917 9:05 Flying for Britain in No. 56 Squadron</Title>\r\n"
      "<SubTitle>Offensive Patrol</SubTitle>\r\n"
      "<Overview>Take Off: Vert Galand\r\nAction at the front</Overview>\r\n"
      "<SuccessMessage>Well done sir!!- best get back to the Officers Mess for debrief!Do NOT REFLY the "
      "mission</SuccessMessage>\r\n"
      "<FailureMessage>Go back to the Officers Mess for debrief! Do NOT REFLY the "
      "mission.</FailureMessage>\r\n"
      "<Params Version=\"4.0\" Directive=\"cap\" Country=\"Britain\" Aircraft=\"SE5a_Sqd\" "
      "Airbase=\"VertGaland\" Date=\"4/12/1917\" Time=\"9:05\" Weather=\"Spring_Good.xml\" "
      "Multiplayer=\"y\" MultiplayerOnly=\"n\"/>\r\n");
}

TEST_F(MissionDocumentTest, TimeTextHasTwoMinuteDigits) {
  EXPECT_EQ(MissionTimeText(9, 5), "9:05");
  EXPECT_EQ(MissionTimeText(9, 10), "9:10");
  EXPECT_EQ(MissionTimeText(14, 0), "14:00");
  EXPECT_EQ(MissionTimeText(0, 59), "0:59");
}

TEST_F(MissionDocumentTest, MarkupInValuesGivesAWellFormedDocument) {
  MissionHeadValues v = Head();
  v.MissiondetailCaption = "Action at \"Fort & Co\" <north>";
  v.GPlayerSquadron = "Smith's <&> \"Own\"";
  v.GWeatherFileName = "a\"b&c.xml";
  MissionHeader(form_, v);
  MissionParams(form_, v);
  CloseMission(form_);
  EXPECT_TRUE(missioncheck::Check(form_.MissionXmlText).empty());
  auto doc = missioncheck::Parse(form_.MissionXmlText);
  EXPECT_STREQ(doc->RootElement()->FirstChildElement("Overview")->GetText(),
               "Action at \"Fort & Co\" <north>");
  EXPECT_STREQ(doc->RootElement()->FirstChildElement("Params")->Attribute("Weather"), "a\"b&c.xml");
}

TEST_F(MissionDocumentTest, EnemyGroundMissionHasSeventeenFacilities) {
  SpawnFacilities(form_, Facilities());
  SetupMiscellaneousFacilities(form_);
  const auto lines = Lines(form_.MissionXmlText);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "<Facilities>");
  EXPECT_EQ(
      lines[1],
      "<Facility ID=\"9550\" Type=\"mission_spawn_facility_6k1\" Lat=\"N50*1'1&quot;\" Lon=\"E2*1'1&quot;\" "
      "Heading=\"0\" Country=\"USA\" IsHidden=\"n\" Spawns=\"FriendlyGround.spawns\" IsOneShot=\"n\"/>");
  EXPECT_EQ(
      lines[4],
      "<Facility ID=\"9553\" Type=\"mission_spawn_facility_6k4\" Lat=\"N50*4'4&quot;\" Lon=\"E2*4'4&quot;\" "
      "Heading=\"0\" Country=\"Germany\" IsHidden=\"n\" Spawns=\"EnemyGround.spawns\" IsOneShot=\"n\"/>");
  // Facility 7 stands at the third pair's latitude and the first pair's longitude.
  EXPECT_EQ(
      lines[7],
      "<Facility ID=\"9556\" Type=\"mission_spawn_facility_6k7\" Lat=\"N50*3'3&quot;\" Lon=\"E2*1'1&quot;\" "
      "Heading=\"0\" Country=\"USA\" IsHidden=\"n\" Spawns=\"FriendlyGround5.spawns\" IsOneShot=\"n\"/>");
  EXPECT_EQ(
      lines[17],
      "<Facility ID=\"9566\" Type=\"mission_spawn_facility_6k17\" Lat=\"N50*5'5&quot;\" Lon=\"E2*5'5&quot;\" "
      "Heading=\"0\" Country=\"Germany\" IsHidden=\"n\" Spawns=\"EnemyGround9.spawns\" IsOneShot=\"n\"/>");
  EXPECT_EQ(lines[18], "</Facilities>");
  EXPECT_EQ(form_.NextFacilityId, 9567);
}

TEST_F(MissionDocumentTest, FriendlyGroundMissionsHaveTheNineFriendlyFacilities) {
  const std::vector<std::string> spawns = {
      "FriendlyGround.spawns\"",  "FriendlyGround2.spawns\"", "FriendlyGround3.spawns\"",
      "FriendlyGround4.spawns\"", "FriendlyGround5.spawns\"", "FriendlyGround5.spawns\"",
      "FriendlyGround7.spawns\"", "FriendlyGround8.spawns\"", "FriendlyGround9.spawns\""};
  const std::vector<int> kinds = {1, 2, 3, 6, 7, 10, 13, 14, 15};
  for (const auto& [type, territory] : std::vector<std::pair<std::string, std::string>>{
           {"Lone Wolf Mission", "Enemy"}, {"Scramble", "Enemy"}, {"Offensive Patrol", "Friendly"}}) {
    MissionForm form;
    SpawnFacilities(form, Facilities(type, territory));
    const auto lines = Lines(form.MissionXmlText);
    ASSERT_EQ(lines.size(), 10u) << type;
    for (std::size_t i = 0; i < 9; ++i) {
      EXPECT_NE(lines[i + 1].find("ID=\"" + std::to_string(9550 + i) + "\" Type=\"mission_spawn_facility_6k" +
                                  std::to_string(kinds[i]) + "\""),
                std::string::npos)
          << lines[i + 1];
      EXPECT_NE(lines[i + 1].find(spawns[i]), std::string::npos) << lines[i + 1];
      EXPECT_NE(lines[i + 1].find("Country=\"USA\""), std::string::npos);
    }
  }
}

TEST_F(MissionDocumentTest, AGermanPlayerFacesUsaOnTheEnemyFacilities) {
  FacilityValues v = Facilities();
  v.GPlayerNation = "Germany";
  v.GAllegiance = "Britain";
  SpawnFacilities(form_, v);
  const auto lines = Lines(form_.MissionXmlText);
  EXPECT_NE(lines[1].find("Country=\"Germany\""), std::string::npos);
  EXPECT_NE(lines[4].find("Country=\"USA\""), std::string::npos);
}

// The whole front line or none of it: every line up to "EOF" whatever its length, and a file that
// would break the document is refused with a message naming the file and the line.
TEST_F(MissionDocumentTest, FrontLinesAreCopiedWholeOrRefused) {
  const std::string closed = "</FrontLine>\r\nEOF\r\n";
  struct Case {
    std::string file;
    std::size_t lines;  // copied; 0 with a failure
    std::string where;  // with a failure: the line named, or "" for none
  } cases[] = {
      {FrontLineFile(3, true), 5, ""},
      {FrontLineFile(198, true), 200, ""},  // EOF is line 201
      {FrontLineFile(203, true), 205, ""},  // 205 lines, written whole with the closing tag
      {FrontLineFile(250, true), 252, ""},
      {"EOF\r\n", 0, ""},                                        // no front line at all: nothing to copy
      {"\r\n  <FrontLine Name=\"A\">\r\n\r\n" + closed, 4, ""},  // blank and indented lines
      {FrontLineFile(3, false), 0, " line 6:"},                  // ends before EOF
      {FrontLineFile(198, false), 0, " line 201:"},              // 200 lines, no EOF
      {"", 0, " line 1:"},
      {"<FrontLine Name=\"A\">\r\n</Mission><Mission>\r\n" + closed, 0, " line 2:"},
      {"<FrontLine Name=\"A\">\r\n<Point Lat=\"N50*1x'0&quot;\" Lon=\"E2*0'0&quot;\"/>\r\n" + closed, 0,
       " line 2:"},
      {"<FrontLine Name=\"A\">\r\n<Point Lat=\"N50*1'0&quot;\"/>\r\n" + closed, 0, " line 2:"},  // no Lon
      {"<FrontLine Name=\"A&B\">\r\n" + closed, 0, " line 1:"},
      {"<Point Lat=\"N50*1'0&quot;\" Lon=\"E2*0'0&quot;\"/>\r\n" + closed, 0, " line 1:"},
      {"<FrontLine Name=\"A\">\r\n<FrontLine Name=\"B\">\r\n" + closed, 0, " line 2:"},
      {"<FrontLine Name=\"A\">\r\nEOF\r\n", 0, ""},  // left open
  };
  for (const Case& c : cases) {
    TestAppContext t(scratch_.Path());
    missiongen::WriterState writer = WriterStateOf(t.G());
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Camp\\";
    t.ctx.shell.SetCampaignDate(1917, t.ctx.shell.Shell().GCampaignMonth, t.ctx.shell.Shell().GCampaignDay);
    scratch_.Write("Camp/MissionData/Frontlines.txt", c.file);
    MissionForm form;
    form.MissionXmlText = "head\r\n";
    MissionFrontLines(t.ctx, writer, form);
    const bool fails = c.lines == 0 && c.file != "EOF\r\n";
    if (fails) {
      EXPECT_EQ(form.MissionXmlText, "head\r\n") << c.file.substr(0, 80);
      ASSERT_EQ(t.dialogs->Texts().size(), 1u) << c.file.substr(0, 80);
      const std::string text = t.dialogs->Texts()[0];
      EXPECT_EQ(text.rfind("Frontline Text File Error: ", 0), 0u) << text;
      EXPECT_NE(text.find("Frontlines.txt" + c.where), std::string::npos) << text;
      EXPECT_EQ(t.dialogs->Last().icon, MsgIcon::kCritical);
      EXPECT_EQ(t.log->lines, std::vector<std::string>{text});
      EXPECT_EQ(t.G().World().GNextEventAdvance, -1);
    } else {
      const auto lines = Lines(form.MissionXmlText);
      ASSERT_EQ(lines.size(), c.lines + 1) << c.file.substr(0, 80);
      if (c.lines > 5) {
        EXPECT_EQ(lines[1], "<FrontLine Name=\"Flanders\">");
        EXPECT_EQ(lines.back(), "</FrontLine>");
        EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[0], "<FrontLine Name=\"Flanders\">");
        EXPECT_EQ(t.ctx.shell.Shell().GRecordLines[c.lines - 1], "</FrontLine>");
      }
      EXPECT_TRUE(t.dialogs->Texts().empty());
      EXPECT_EQ(t.G().World().GNextEventAdvance, 0);
    }
  }
}

TEST_F(MissionDocumentTest, MissingFrontLineFileFails) {
  MissionFrontLines(t_.ctx, writer_, form_);
  ASSERT_EQ(t_.dialogs->Texts().size(), 1u);
  EXPECT_EQ(t_.dialogs->Texts()[0].rfind("Frontline Text File Error: ", 0), 0u);
  EXPECT_NE(t_.dialogs->Texts()[0].find("Frontlines.txt: the file cannot be read"), std::string::npos);
  EXPECT_EQ(t_.G().World().GNextEventAdvance, -1);
}

TEST_F(MissionDocumentTest, In1913ThereAreNoFrontLinesAndNoFailure) {
  t_.ctx.shell.SetCampaignDate(1913, t_.ctx.shell.Shell().GCampaignMonth, t_.ctx.shell.Shell().GCampaignDay);
  scratch_.Write("Camp/MissionData/Frontlines.txt", FrontLineFile(3, true));
  MissionFrontLines(t_.ctx, writer_, form_);
  EXPECT_TRUE(form_.MissionXmlText.empty());
  EXPECT_EQ(t_.dialogs->Texts(), std::vector<std::string>{"Current year too early!"});
  EXPECT_EQ(t_.G().World().GNextEventAdvance, 0);
}

TEST_F(MissionDocumentTest, WritingPutsTheWholeTextInPlaceAndClearsOldFiles) {
  scratch_.Write("Sim/Missions/Historical/VRT_Camp_Mission.txt", "stale work");
  scratch_.Write("Sim/Missions/Historical/VRT_QC_Mission.xml", "quick combat");
  scratch_.Write("Sim/Missions/Historical/VRT_Camp_Mission.xml", "yesterday");
  form_.MissionXmlText = "<Mission>\r\n</Mission>";
  ASSERT_TRUE(WriteMissionFile(t_.ctx, writer_, form_, "C:\\Sim\\Missions\\Historical\\"));
  EXPECT_EQ(scratch_.Read("Sim/Missions/Historical/VRT_Camp_Mission.xml"), "<Mission>\r\n</Mission>\r\n");
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "Sim/Missions/Historical/VRT_Camp_Mission.txt"));
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "Sim/Missions/Historical/VRT_QC_Mission.xml"));
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

TEST_F(MissionDocumentTest, AWriteFailureIsReportedAndLeavesTheOldFile) {
  scratch_.Write("Sim/Missions/Historical/VRT_Camp_Mission.xml", "yesterday");
  t_.ctx.files.SetRewriteFault([](files::RewriteStep s) { return s == files::RewriteStep::kRename; });
  form_.MissionXmlText = "<Mission>\r\n</Mission>";
  EXPECT_FALSE(WriteMissionFile(t_.ctx, writer_, form_, "C:\\Sim\\Missions\\Historical\\"));
  EXPECT_EQ(scratch_.Read("Sim/Missions/Historical/VRT_Camp_Mission.xml"), "yesterday");
  EXPECT_EQ(t_.dialogs->Texts(),
            std::vector<std::string>{"Campaign or Frontend Mission File was not created properly"});
  EXPECT_EQ(t_.log->lines,
            std::vector<std::string>{"Campaign or Frontend Mission File was not created properly"});
  EXPECT_EQ(t_.G().World().GNextEventAdvance, -1);
}
