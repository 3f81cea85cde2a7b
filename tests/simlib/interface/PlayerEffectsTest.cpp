// The cockpit overlays: frost timing and thaw, rain drop pictures, splats by pilot damage, and
// the not-found report of a missing texture.

#include "simlib/interface/PlayerEffects.h"

#include "tests/simlib/interface/InterfaceFixture.h"

namespace {

class PlayerEffectsTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    settings.gogglesglassEffect = XmlBool{1, 0};
    settings.gogglesglassTexture = "GogglesGlass";
    settings.gogglesglassColour = static_cast<int32_t>(0xff050505u);
    random.Seed(7);
  }
  // Whether the overlays hold the texture, and its intensity.
  static const Overlay* Find(const std::vector<Overlay>& overlays, const std::string& texture) {
    for (const Overlay& overlay : overlays)
      if (overlay.texture == texture) return &overlay;
    return nullptr;
  }

  PlayerEffectsRecord settings;
  PlayerEffectsState state;
  EffectsInput in;
  LcgRand random;
};

TEST_F(PlayerEffectsTest, FrostWaitsTenMinutesThenBuildsAndThaws) {
  in.unitTypeMask = 0x200;
  in.altitude_met = 6100.0;
  in.worldTime_secs = 1000.0;
  PlayerEffectOverlays(state, in, settings, random);
  EXPECT_TRUE(state.frostActive);
  in.worldTime_secs = 1599.0;
  const std::vector<Overlay> overlays = PlayerEffectOverlays(state, in, settings, random);
  const Overlay* frost = Find(overlays, "GogglesFreeze");
  ASSERT_NE(frost, nullptr);
  EXPECT_EQ(frost->intensity, 0.0);
  in.worldTime_secs = 1600.0;
  int frames = 1;
  while (Find(PlayerEffectOverlays(state, in, settings, random), "GogglesFreeze")->intensity < 1.0) ++frames;
  EXPECT_GE(frames, 1000);
  EXPECT_LE(frames, 2000);
  in.altitude_met = 6000.0;
  frames = 0;
  while (state.frostActive) {
    PlayerEffectOverlays(state, in, settings, random);
    ++frames;
  }
  EXPECT_GE(frames, 1000);
  EXPECT_EQ(state.frostLevel, 0.0);
  // Another type of aircraft never frosts.
  PlayerEffectsState other;
  in.unitTypeMask = 0x201;
  in.altitude_met = 8000.0;
  PlayerEffectOverlays(other, in, settings, random);
  EXPECT_FALSE(other.frostActive);
}

TEST_F(PlayerEffectsTest, RainNeedsARateAndNeverRepeatsAPicture) {
  in.cloudAhead = 0.5;
  PlayerEffectOverlays(state, in, settings, random);
  EXPECT_FALSE(state.rainActive);  // rainRate unset
  settings.rainRate = 0;
  PlayerEffectOverlays(state, in, settings, random);
  EXPECT_FALSE(state.rainActive);
  settings.rainRate = 1;
  settings.rainFramesNum = 5;
  int previous = 0, pictures = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    in.worldTime_secs = frame * 0.1;
    PlayerEffectOverlays(state, in, settings, random);
    if (state.rainFrame != previous) {
      ++pictures;
      EXPECT_NE(state.rainFrame, state.previousRainFrame);
      EXPECT_GE(state.rainFrame, 1);
      EXPECT_LE(state.rainFrame, 5);
      previous = state.rainFrame;
    }
  }
  EXPECT_GT(pictures, 10);
  EXPECT_EQ(state.rainEnd_secs, 600.0);
}

TEST_F(PlayerEffectsTest, SplatsUpToThePilotsDamage) {
  settings.healthEffect = XmlBool{1, 0};
  settings.healthTexture = "pilotHealth";
  settings.healthColour = static_cast<int32_t>(0xff7f0000u);
  for (const auto& [texture, threshold] : {std::pair{"splat25", 25.0}, std::pair{"splat50", 50.0}}) {
    auto splat = std::make_shared<SplatEffectRecord>();
    splat->texture = texture;
    splat->threshold_pct = threshold;
    settings.splatEffects.push_back(splat);
  }
  in.pilotDamage = 0.3;
  const std::vector<Overlay> overlays = PlayerEffectOverlays(state, in, settings, random);
  EXPECT_NE(Find(overlays, "splat25"), nullptr);
  EXPECT_EQ(Find(overlays, "splat50"), nullptr);
  ASSERT_NE(Find(overlays, "pilotHealth"), nullptr);
  EXPECT_DOUBLE_EQ(Find(overlays, "pilotHealth")->intensity, 0.3);
  EXPECT_NE(Find(overlays, "GogglesCracked"), nullptr);
  in.pilotDamage = 0.0;
  EXPECT_EQ(Find(PlayerEffectOverlays(state, in, settings, random), "splat25"), nullptr);
}

TEST_F(PlayerEffectsTest, MissingTextureIsReportedEachFrame) {
  OverlayEffect(recorder, "Textures\\GogglesDirt.tga", 0.5, 0xff050505u);
  OverlayEffect(recorder, "GogglesDirt", 0.5, 0xff050505u);
  int reports = 0;
  for (const std::string& line : LogLines())
    if (line.find("PlayerUI::OverlayEffect: texture file 'GogglesDirt.dds' not found") != std::string::npos)
      ++reports;
  EXPECT_EQ(reports, 2);
  EXPECT_TRUE(recorder.items.empty());
}

}  // namespace
