// Test fixture of the player interface: ui.xml read from a small text and saved into a scratch
// folder, the world at normal time, a player world whose answers the test sets, and a drawing
// recorder.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simlib/config/SimulationXML.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/host/HostDrawing.h"
#include "simlib/interface/PlayerUI.h"
#include "simlib/program/SimClock.h"
#include "simlib/program/World.h"
#include "tests/simlib/program/FakeHost.h"

class FakePlayerWorld : public PlayerWorld {
 public:
  bool HasPlayerAircraft() override { return hasAircraft; }
  bool PlayerGone() override { return gone; }
  double PilotDamage() override { return pilotDamage; }
  double TerrainHeightUnderPlayer_met() override { return ground_met; }
  double PilotEyeHeight_met() override { return eye_met; }
  void AircraftCommand(int32_t command, uintptr_t, const char*) override {
    aircraftCommands.push_back(command);
  }
  void SetResponseText(const KdString& text) override { responses.push_back(text.CStr()); }
  void HostSetPause(bool on) override { pauses.push_back(on); }
  void HostViewStep(int32_t step, int32_t) override { viewSteps.push_back(step); }
  void EndMission(bool confirm) override { endings.push_back(confirm); }

  bool hasAircraft = true;
  bool gone = false;
  double pilotDamage = 0.0;
  double ground_met = 0.0;
  double eye_met = 0.0;
  std::vector<int32_t> aircraftCommands;
  std::vector<std::string> responses;
  std::vector<bool> pauses;
  std::vector<int32_t> viewSteps;
  std::vector<bool> endings;
};

// A label display that only keeps its visible flag.
class FakeDisplays : public PlayerDisplays {
 public:
  bool HasLabelDisplay() override { return hasLabels; }
  bool LabelsVisible() override { return labelsVisible; }
  void SetLabelsVisible(bool visible) override { labelsVisible = visible; }
  KdString LabelStatusText() override { return "labels"; }

  bool hasLabels = true;
  bool labelsVisible = false;
};

inline constexpr const char* kTestUi = R"(<?xml version="1.0" encoding="UTF-8"?>
<UI Units="imperial">
    <Labels mode="Activity">
        <Dots on="n"/>
        <MindReaderEx on="n"/>
    </Labels>
    <HUDText colour="0xFF204090" fontSize="Small" backgroundScreen="y"/>
    <Coordinates colour="0xFF204090" fontSize="VerySmall" backgroundScreen="n" state="nothing"/>
    <UrgentMessages urgentMsgsAlways="y"/>
</UI>
)";

class InterfaceTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    UIXML& ui = GlobalUIXML();
    ui.ParseDocument(kTestUi);
    ui.filePath = UiPath().c_str();
    World& world = TheWorld();
    world.timeCompression = 1.0f;
    world.warpState = 0;
    world.time = 0.0;
    world.paused = 0;
    playerUI.world = &world_;
    playerUI.displays = &displays_;
    SetHost(&host_);
  }
  void TearDown() override {
    SimulationXML().dev.minTimeCompression = kUnsetDouble;
    SimulationXML().dev.maxTimeCompression = kUnsetDouble;
    SetTimeCompression(1.0f);
    SetHost(nullptr);
    LogFixture::TearDown();
  }

  std::string UiPath() const { return (Folder() / "ui.xml").string(); }
  std::string SavedUi() const {
    std::ifstream in(UiPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  FakeHost host_;
  PlayerUI playerUI;
  FakePlayerWorld world_;
  FakeDisplays displays_;
  DrawRecorder recorder;
};
