#pragma once
// A small installation for the scenario screen's tests: a scenario folder holding the checked-in
// scenario files of data/, weather files, the nation's pictures, craft profiles and the sample
// aircraft records, and hooks that record what the screen asks of the program.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../shell/forms/FormsTestSupport.h"
#include "../AircraftFiles.h"
#include "manager/app/QuickCombatStateOf.h"
#include "manager/globals/GlobalVars.h"
#include "manager/quickcombat/QuickCombatList.h"
#include "manager/quickcombat/scenario/VRTPeriodSet.h"
#include "manager/shell/forms/Screenstretch.h"
#include "tests/support/SquadronByHand.h"

namespace drav::scenario {

namespace fs = std::filesystem;

inline const std::string kFolder = "Install/missions/scenarios/Britain/";

inline std::string Fixture(const std::string& name) {
  std::ifstream in(fs::path(DRAV_SOURCE_DIR) / "tests/manager/quickcombat/scenario/data" / name,
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct PeriodSetWorld : FormsWorld {
  ScenarioVars vars;
  PeriodSetHooks hooks;
  std::vector<std::string> calls;
  std::vector<bool> nights;
  bool easy = false;

  PeriodSetWorld() {
    GlobalVars& g = t.G();
    g.SetCampaignDate(1916, 10, 3);
    g.KeepCampaignDate(1916, 10, 3);
    g.ChooseSeason("Autumn");
    g.SetPlayerNation("Britain");
    g.EnterCustomMissions();
    SquadronFieldsByHand(g).GAIAltitudeSafetyFighter = 10;
    SquadronFieldsByHand(g).GAIAltitudeSafetyOther = 10;
    SquadronFieldsByHand(g).GSoundsOn = -1;  // no click sounds
    forms::SetScreenMetrics(g, 1024, 768);
    for (const char* name : {"Douai Raid.XML", "Night Patrol.xml", "Old Patrol.xml", "notes.txt"})
      scratch.Write(kFolder + name, Fixture(name));
    for (const char* file : {"JDX_Clear Day Summer.xml", "JDX_Summer Thick Sky.xml", "JDX_Spring Haze.xml",
                             "JDX_Winter Grey.xml", "JDX_test Spring.xml", "VRTDynamicMissionWeather.xml"})
      scratch.Write(std::string("Install/weather/") + file, "<weather/>");
    Picture("Nations/Britain.bmp", 20, 20);
    Picture("Nations/BritainCamo.jpg", 40, 30);
    Picture("Profiles/Camel_M.jpg", 30, 15, QColor(200, 20, 20));
    Picture("Profiles/Pup_M.jpg", 30, 15, QColor(20, 200, 20));
    Picture("Profiles/blank_profile.jpg", 30, 15, QColor(20, 20, 200));
    craft.LayOutSample({"Britain"});
    for (const auto& entry : fs::directory_iterator(craft.drive.Path() / "Data"))
      fs::copy_file(entry.path(), scratch.Path() / "Data" / entry.path().filename(),
                    fs::copy_options::overwrite_existing);

    for (auto [hook, name] : {std::pair{&hooks.SeasonAndDate, "season"}, std::pair{&hooks.BackToMenu, "menu"},
                              std::pair{&hooks.Accept, "accept"}, std::pair{&hooks.Unloaded, "unloaded"}})
      *hook = [this, name = std::string(name)] { calls.push_back(name); };
    hooks.SetNightFlight = [this](bool night) { nights.push_back(night); };
    hooks.OutcomesEasy = [this] { return easy; };
    hooks.ShowAircraftStats = [this](const std::string& nation, const std::string& model) {
      calls.push_back("sheet " + nation + " " + model);
    };
  }
  std::unique_ptr<VRTPeriodSet> Load() {
    return std::make_unique<VRTPeriodSet>(t.ctx, QuickCombatStateOf(t.G()), vars, hooks);
  }
  std::string Scenario(const std::string& name) const { return scratch.Read(kFolder + name); }
  // The gun set-up's run-log lines, in order.
  std::vector<std::string> GunSetups() const {
    std::vector<std::string> lines;
    for (const std::string& line : t.log->lines)
      if (line.rfind("--MissionFlight: Gun Setup Data reported as: ", 0) == 0) lines.push_back(line);
    return lines;
  }
  static std::string Text(const QLabel* label) { return label->text().toStdString(); }
  static QColor ColourOf(const QLabel* picture) { return picture->pixmap().toImage().pixelColor(1, 1); }

  quickcombat::AircraftFiles craft;
};

// A click on a picture button of the shown screen, after the pointer lit it.
inline void Click(forms::PictureButton* b) {
  b->Unlit()->window()->show();
  MoveOver(b->Unlit());
  QTest::mouseClick(b->LitFace(), Qt::LeftButton);
}

}  // namespace drav::scenario
