// The scenario screen driven through its real widgets on a small installation whose scenario
// folder holds the checked-in scenario files of data/: what the opening and each pick in the list
// show and leave behind, the weather list, the delete, help and exit buttons, the two toggles and
// the craft profile.

#include <QFrame>
#include <QLineEdit>

#include "PeriodSetWorld.h"
#include "manager/globals/GlobalVars.h"

namespace drav::scenario {
namespace {

namespace fs = std::filesystem;

TEST(PeriodSetScreenTest, TheOpeningListsTheNationsScenariosAndReadsTheFirst) {
  PeriodSetWorld w;
  auto s = w.Load();
  s->DisplayData("ACTIVE PILOT FOR MISSION", "Assigned Pilot is:  Lt John Smith", "C:\\Data\\photo.jpg");
  GlobalVars& g = w.t.G();
  EXPECT_EQ(w.Text(s->Heading), "ACTIVE PILOT FOR MISSION");
  EXPECT_EQ(w.Text(s->Message), "Assigned Pilot is:  Lt John Smith");
  // Files holding ".xml" in any case, by name without it; the text file is not a scenario.
  EXPECT_EQ(s->MissionList->Items(), (std::vector<std::string>{"Douai Raid", "Night Patrol", "Old Patrol"}));
  EXPECT_EQ(s->MissionList->Text(), "Douai Raid");
  EXPECT_EQ(s->ScenarioFilePath, "C:\\Install\\missions\\scenarios\\Britain\\Douai Raid.xml");
  EXPECT_EQ(w.vars.View().GMissionFileName, "Douai Raid.xml");
  EXPECT_EQ(s->ScenarioValid, -1);

  EXPECT_EQ(w.Text(s->Missionname), "Raid on Douai");
  EXPECT_EQ(w.Text(s->MissionDescription),
            "Escort the DH4s to the railway yards\r\n Scenario Weather: JDX Clear Day Spring");
  EXPECT_EQ(
      w.Text(s->MissionOverview),
      "Take off from Izel at 14:30..  Meet the bombers over Arras..  You will be flying: Loadout: 4 x 20lb "
      "Cooper bombs.  ");
  // 05/12/1917 is the 12th of May: the flight's date in the hidden lists, the pilot's in the fields.
  EXPECT_EQ(w.Text(s->MissionDate), "12/05/1917");
  EXPECT_EQ(s->Day->Text(), "12");
  EXPECT_EQ(s->Month->Text(), "5");
  EXPECT_EQ(s->Year->Text(), "1917");
  EXPECT_FALSE(s->Day->isVisibleTo(s.get()));
  EXPECT_EQ(s->Day1->text(), "3");
  EXPECT_EQ(s->Month1->text(), "10");
  EXPECT_EQ(s->Year1->text(), "1916");
  EXPECT_EQ(w.vars.View().GScenarioMonth, 5);
  EXPECT_EQ(g.Screen().GSeason, "Spring");
  EXPECT_EQ(w.nights, std::vector<bool>{false});
  EXPECT_EQ(w.vars.View().GNightFacilities, 0);
  EXPECT_EQ(s->ScenarioWeatherFile, "JDX_Clear Day Spring.xml");
  EXPECT_EQ(w.vars.View().GScenarioLatitude, "N50*17'27.450");
  EXPECT_EQ(w.vars.View().GScenarioLongitude, "E2*37'9.125");
  // Before June 1917 no tracer rounds.
  EXPECT_EQ(g.Campaign().GIncendiaryAmmo, 0);
  EXPECT_TRUE(s->Button("IncendiaryOff")->Offered());
  EXPECT_FALSE(s->Button("IncendiaryOn")->Offered());
  // The player's craft and its profile, then the gun set-up.
  EXPECT_EQ(g.Picks().GPlayerCraftModelName, "Camel");
  EXPECT_EQ(g.Squadron().GPlayerCraft, "Camel_QC1");
  EXPECT_EQ(w.vars.View().GPlayerPayloadIdx, 0);
  EXPECT_EQ(s->ScenarioCraftInvalid, 0);
  EXPECT_EQ(w.ColourOf(s->PlayerCraftProfile), QColor(200, 20, 20));
  EXPECT_TRUE(w.calls.empty());
  // The gun set-up by the scenario's date (the enemy's at the quick combat's start, July 1917).
  EXPECT_EQ(w.GunSetups(),
            std::vector<std::string>{"--MissionFlight: Gun Setup Data reported as: Lewis ROF:9 "
                                     "Vickers ROF:8 Spandau 1917  --"});
  // The spring's weather: the fixed categories and the season's and clear days' files.
  EXPECT_EQ(s->WeatherList->Items(),
            (std::vector<std::string>{"Auto Weather", "Good Weather", "Light Weather", "Reasonable Weather",
                                      "Heavy Weather", "Rainy Weather", "Summer Stormy Weather",
                                      "Clear Day Summer", "Spring Haze"}));
  EXPECT_EQ(s->WeatherList->Text(), "Default Scenario Weather");
  EXPECT_EQ(g.Screen().GWeatherChoice, "");
  EXPECT_TRUE(s->Button("PilotDies")->Offered());
  EXPECT_FALSE(s->Button("PilotNeverDies")->Offered());
  EXPECT_EQ(g.QuickCombat().GScenarioPilotNeverDies, 0);
  EXPECT_TRUE(w.t.dialogs->Texts().empty());
  // The nation's pictures and the form's place.
  EXPECT_FALSE(s->NationRoundel->pixmap().isNull());
  EXPECT_FALSE(s->Image1->pixmap().isNull());
  EXPECT_EQ(s->geometry(), QRect(0, 0, 1024, 768));
  // The read file is not touched.
  EXPECT_EQ(w.Scenario("Douai Raid.XML"), Fixture("Douai Raid.XML"));
}

TEST(PeriodSetScreenTest, EachPickReplacesWhatTheLastReadingLeft) {
  PeriodSetWorld w;
  auto s = w.Load();
  GlobalVars& g = w.t.G();
  w.calls.clear();

  // A night flight of June 1917 without its own weather: the file gets the generated weather.
  s->MissionList->Select(1);
  EXPECT_EQ(w.Text(s->Missionname), "Night Patrol");
  EXPECT_EQ(w.Text(s->MissionDescription),
            "Zeppelin hunt over the Thames\r\n Scenario Weather: VRT Dynamic Mission Weather");
  std::string overview = "Patrol line 1";
  for (int i = 2; i <= 12; ++i) overview += ".  Patrol line " + std::to_string(i);
  EXPECT_EQ(w.Text(s->MissionOverview), overview);  // the first line and the next eleven
  EXPECT_EQ(s->ScenarioWeatherFile, "VRTDynamicMissionWeather.xml");
  EXPECT_NE(w.Scenario("Night Patrol.xml").find("Weather=\"VRTDynamicMissionWeather.xml\" Multiplayer=\"n\""),
            std::string::npos);
  EXPECT_EQ(w.Text(s->MissionDate), "3/6/1917");
  EXPECT_EQ(g.Screen().GSeason, "Spring");
  EXPECT_EQ(g.Campaign().GIncendiaryAmmo, -1);
  EXPECT_TRUE(s->Button("IncendiaryOn")->Offered());
  EXPECT_FALSE(s->Button("IncendiaryOff")->Offered());
  EXPECT_EQ(w.nights.back(), true);
  EXPECT_EQ(w.vars.View().GNightFacilities, -1);
  EXPECT_EQ(w.vars.View().GScenarioLongitude, "W0*5'0.5");
  EXPECT_EQ(g.Squadron().GPlayerCraft, "Pup_QC1");
  EXPECT_EQ(w.ColourOf(s->PlayerCraftProfile), QColor(20, 200, 20));

  // A file of an older format is refused; the date the last reading put up stays.
  s->MissionList->Select(2);
  EXPECT_EQ(s->ScenarioValid, 0);
  EXPECT_EQ(w.Text(s->MissionOverview), " This is not a DRAV/Q7 compatible Mission!! ");
  EXPECT_EQ(w.Text(s->Missionname), "");
  EXPECT_EQ(w.Text(s->MissionDescription), "");
  EXPECT_EQ(w.Text(s->MissionDate), "3/6/1917");
  EXPECT_EQ(s->Month->Text(), "6");
  EXPECT_EQ(w.GunSetups().size(), 2u);  // the refused file reaches no gun set-up
  EXPECT_EQ(w.Scenario("Old Patrol.xml"), Fixture("Old Patrol.xml"));

  s->MissionList->Select(0);
  EXPECT_EQ(s->ScenarioValid, -1);
  EXPECT_EQ(w.Text(s->Missionname), "Raid on Douai");
}

TEST(PeriodSetScreenTest, ImpossibleDatesAndDamagedFilesShowNothingAndTheCampaignDate) {
  PeriodSetWorld w;
  const std::string raid = Fixture("Douai Raid.XML");
  w.scratch.Write(kFolder + "Douai Raid.XML", Replaced(raid, "05/12/1917", "05/12/1919"));
  w.scratch.Write(kFolder + "Night Patrol.xml", Replaced(raid, "05/12/1917", "12/24/1918"));
  w.scratch.Write(kFolder + "Old Patrol.xml", Replaced(raid, "<Title>Raid on Douai</Title>\r\n", ""));
  auto s = w.Load();
  GlobalVars& g = w.t.G();
  for (int pick : {0, 1, 2}) {
    s->MissionList->Select(pick);
    for (const QLabel* caption : {s->Missionname, s->MissionDescription, s->MissionOverview, s->MissionDate})
      EXPECT_EQ(w.Text(caption), "") << pick << " " << caption->objectName().toStdString();
    EXPECT_EQ(s->Day->Text(), "3") << pick;
    EXPECT_EQ(s->Month->Text(), "10") << pick;
    EXPECT_EQ(s->Year->Text(), "1916") << pick;
    EXPECT_EQ(s->ScenarioValid, -1) << pick;
  }
  // The impossible dates were read whole first: the craft and the gun set-up ran for them.
  EXPECT_EQ(g.Squadron().GPlayerCraft, "Camel");  // the damaged file was left before the craft's look-up
  EXPECT_EQ(w.GunSetups().size(), 3u);            // 1919 twice, December 1918 once

  // A first waypoint below line 100 is not reached.
  std::string late = raid;
  std::string filler;
  for (int i = 0; i < 90; ++i) filler += "<Point/>\r\n";
  late = Replaced(late, "<Route ID=\"5000\">\r\n", "<Route ID=\"5000\">\r\n" + filler);
  w.scratch.Write(kFolder + "Douai Raid.XML", late);
  s->MissionList->Select(0);
  EXPECT_EQ(w.Text(s->Missionname), "");
}

TEST(PeriodSetScreenTest, WithoutScenariosTheListSaysSo) {
  PeriodSetWorld w;
  for (const char* name : {"Douai Raid.XML", "Night Patrol.xml", "Old Patrol.xml"})
    fs::remove(w.scratch.Path() / kFolder / name);
  auto s = w.Load();
  EXPECT_EQ(s->MissionList->Count(), 0);
  EXPECT_EQ(s->MissionList->Text(), "No Scenarios Available for this Pilot Nation!");
  EXPECT_EQ(w.Text(s->Missionname), "");
  EXPECT_EQ(w.Text(s->MissionDescription), "");
  EXPECT_EQ(s->Day->Text(), "3");
  EXPECT_EQ(s->Month->Text(), "10");
  EXPECT_EQ(s->Year->Text(), "1916");
  // Autumn: the cold season's categories and no file of another season.
  EXPECT_EQ(s->WeatherList->Items(),
            (std::vector<std::string>{"Auto Weather", "Good Weather", "Light Weather", "Reasonable Weather",
                                      "Heavy Weather", "Rainy Weather", "Snowy Weather",
                                      "Winter Stormy Weather", "Clear Day Summer"}));
  EXPECT_TRUE(w.t.dialogs->Texts().empty());

  // A nation without a folder: the message, and nothing to fly.
  w.t.G().SetPlayerNation("France");
  w.Picture("Nations/France.bmp", 20, 20);
  w.Picture("Nations/FranceCamo.jpg", 20, 20);
  auto f = w.Load();
  EXPECT_EQ(f->MissionList->Text(), "No Scenarios Available for this Pilot Nation!");
  EXPECT_EQ(
      w.t.dialogs->Texts(),
      std::vector<std::string>{
          "Custom Missions File Error - ensure DRAV \\missions folder and subfolders exist or try re-install "
          "DRAV!"});
}

TEST(PeriodSetScreenTest, WeatherChoices) {
  PeriodSetWorld w;
  auto s = w.Load();
  GlobalVars& g = w.t.G();
  const std::vector<std::string> items = s->WeatherList->Items();
  const auto pick = [&](const std::string& entry) {
    const auto at = std::find(items.begin(), items.end(), entry);
    ASSERT_NE(at, items.end()) << entry;
    s->WeatherList->Select(static_cast<int>(at - items.begin()));
  };
  pick("Heavy Weather");
  EXPECT_EQ(g.Screen().GWeatherChoice, "Heavy Weather");
  EXPECT_EQ(s->WeatherList->Text(), "Heavy Weather");
  pick("Clear Day Summer");
  EXPECT_EQ(g.Screen().GWeatherChoice, "JDX_Clear Day Summer.xml");

  // Before any scenario was read the list goes back to the default; the choice stays.
  s->ScenarioWeatherFile.clear();
  pick("Spring Haze");
  EXPECT_EQ(g.Screen().GWeatherChoice, "JDX_Spring Haze.xml");
  EXPECT_EQ(s->WeatherList->Text(), "Default Scenario Weather");

  // A winter scenario refills the list for its season.
  w.scratch.Write(kFolder + "Douai Raid.XML",
                  Replaced(Fixture("Douai Raid.XML"), "05/12/1917", "01/12/1917"));
  s->MissionList->Select(0);
  EXPECT_EQ(g.Screen().GSeason, "Winter");
  const std::vector<std::string> winter = s->WeatherList->Items();
  EXPECT_NE(std::find(winter.begin(), winter.end(), "Snowy Weather"), winter.end());
  EXPECT_NE(std::find(winter.begin(), winter.end(), "Winter Grey"), winter.end());
  EXPECT_EQ(std::find(winter.begin(), winter.end(), "Summer Stormy Weather"), winter.end());
  EXPECT_EQ(std::find(winter.begin(), winter.end(), "Summer Thick Sky"), winter.end());
}

TEST(PeriodSetScreenTest, DeleteAsksAndTakesOnlyAYes) {
  PeriodSetWorld w;
  auto s = w.Load();
  const fs::path raid = w.scratch.Path() / kFolder / "Douai Raid.XML";
  for (dialogs::DialogAnswer answer :
       {dialogs::DialogAnswer::No(), dialogs::DialogAnswer::Cancel(), dialogs::DialogAnswer::None()}) {
    w.t.dialogs->Queue(answer);
    Click(s->Button("Delete"));
    EXPECT_TRUE(fs::exists(raid));
  }
  ASSERT_FALSE(w.t.dialogs->Texts().empty());
  EXPECT_EQ(w.t.dialogs->Texts().front(), "Delete Quick Scenario 'Douai Raid' ?");

  w.t.dialogs->Clear();
  w.t.dialogs->Queue(dialogs::DialogAnswer::Yes());
  Click(s->Button("Delete"));
  EXPECT_FALSE(fs::exists(raid));
  EXPECT_EQ(w.t.dialogs->Texts(), (std::vector<std::string>{"Delete Quick Scenario 'Douai Raid' ?",
                                                            "Scenario File 'Douai Raid' Deleted!"}));
  EXPECT_EQ(s->MissionList->Items(), (std::vector<std::string>{"Night Patrol", "Old Patrol"}));
  EXPECT_EQ(w.Text(s->Missionname), "Night Patrol");

  // Deleting the last scenario leaves the list saying so; a delete on the empty list only tells.
  for (int i = 0; i < 2; ++i) {
    w.t.dialogs->Queue(dialogs::DialogAnswer::Yes());
    Click(s->Button("Delete"));
  }
  EXPECT_EQ(s->MissionList->Text(), "No Scenarios Available for this Pilot Nation!");
  w.t.dialogs->Clear();
  w.t.dialogs->Queue(dialogs::DialogAnswer::Yes());
  Click(s->Button("Delete"));
  EXPECT_EQ(
      w.t.dialogs->Texts().back(),
      "Custom Missions File Error could not copy selected mission to Frontend.xml - ensure DRAV \\missions "
      "folder and subfolders exist or try re-install DRAV!");
  EXPECT_TRUE(fs::exists(w.scratch.Path() / kFolder / "notes.txt"));
}

TEST(PeriodSetScreenTest, TogglesHelpProfileAndExit) {
  PeriodSetWorld w;
  auto s = w.Load();
  GlobalVars& g = w.t.G();
  Click(s->Button("PilotDies"));
  EXPECT_EQ(g.QuickCombat().GScenarioPilotNeverDies, -1);
  EXPECT_TRUE(s->Button("PilotNeverDies")->Offered());
  EXPECT_FALSE(s->Button("PilotDies")->Offered());
  Click(s->Button("PilotNeverDies"));
  EXPECT_EQ(g.QuickCombat().GScenarioPilotNeverDies, 0);
  EXPECT_TRUE(s->Button("PilotDies")->Offered());
  Click(s->Button("IncendiaryOff"));
  EXPECT_EQ(g.Campaign().GIncendiaryAmmo, -1);
  EXPECT_TRUE(s->Button("IncendiaryOn")->Offered());
  Click(s->Button("IncendiaryOn"));
  EXPECT_EQ(g.Campaign().GIncendiaryAmmo, 0);
  EXPECT_TRUE(w.t.dialogs->Texts().empty());

  Click(s->Button("Help"));
  ASSERT_EQ(w.t.dialogs->Shown().size(), 1u);
  EXPECT_EQ(w.t.dialogs->Shown()[0].kind, dialogs::DialogKind::kMessageLarge);
  const std::string help = w.t.dialogs->Texts()[0];
  EXPECT_EQ(std::count(help.begin(), help.end(), '\r'), 2);
  EXPECT_EQ(help.find('\n'), std::string::npos);
  EXPECT_NE(help.find("The created missions must reside in the \\missions\\scenarios\\ 'Nation'\\ folder."),
            std::string::npos);

  // The profile lights its frame under the pointer and opens the craft's data sheet.
  MoveOver(s->PlayerCraftProfile);
  EXPECT_TRUE(s->CraftHighlight->isVisibleTo(s.get()));
  MoveOver(s->Button("Exits")->Unlit());
  EXPECT_FALSE(s->CraftHighlight->isVisibleTo(s.get()));
  QTest::mouseClick(s->PlayerCraftProfile, Qt::LeftButton);
  EXPECT_EQ(w.calls.back(), "sheet Britain Camel");

  // The exit puts the pilot's date back whatever the scenario set.
  g.SetCampaignDate(1917, 5, g.Shell().GCampaignDay);
  Click(s->Button("PilotDies"));
  Click(s->Button("Exits"));
  EXPECT_EQ(g.Shell().GCampaignYear, 1916);
  EXPECT_EQ(g.Shell().GCampaignMonth, 10);
  EXPECT_EQ(g.Shell().GCampaignDay, 3);
  EXPECT_EQ(g.Entry().GCustomMissionMode, 0);
  EXPECT_EQ(g.QuickCombat().GScenarioPilotNeverDies, 0);
  EXPECT_EQ(g.Startup().GDialogueDone, -1);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"sheet Britain Camel", "season", "menu", "unloaded"}));
}

TEST(PeriodSetScreenTest, EasyOutcomesKeepThePilotAlive) {
  PeriodSetWorld w;
  w.easy = true;
  auto s = w.Load();
  EXPECT_TRUE(s->Button("PilotNeverDies")->Offered());
  EXPECT_FALSE(s->Button("PilotDies")->Offered());
  Click(s->Button("PilotNeverDies"));
  EXPECT_TRUE(s->Button("PilotNeverDies")->Offered());
  EXPECT_EQ(w.t.dialogs->Texts(),
            std::vector<std::string>{
                "You have set Outcomes to 'Easy - Pilot Never Dies' in workshops - change this "
                "setting if you want to change this function per flight!"});
}

TEST(PeriodSetScreenTest, AScenarioCraftTheFileLacksIsRefusedWithTheBlankProfile) {
  PeriodSetWorld w;
  w.scratch.Write(kFolder + "Douai Raid.XML", Replaced(Fixture("Douai Raid.XML"), "Camel_QC1", "Gotha_QC1"));
  auto s = w.Load();
  EXPECT_EQ(s->ScenarioCraftInvalid, -1);
  EXPECT_EQ(w.t.G().Picks().GPlayerCraftModelName, "");
  EXPECT_EQ(w.ColourOf(s->PlayerCraftProfile), QColor(20, 20, 200));
  ASSERT_EQ(w.t.dialogs->Texts().size(), 1u);
  EXPECT_NE(w.t.dialogs->Texts()[0].find(
                "Invalid Player Aircraft (Gotha) in this mission File! \r\nDouai Raid.xml"),
            std::string::npos);
  // The profile opens no sheet without a craft; the next scenario's craft is accepted again.
  QTest::mouseClick(s->PlayerCraftProfile, Qt::LeftButton);
  EXPECT_EQ(std::count(w.calls.begin(), w.calls.end(), "sheet Britain "), 0);
  s->MissionList->Select(1);
  EXPECT_EQ(s->ScenarioCraftInvalid, 0);
}

}  // namespace
}  // namespace drav::scenario
