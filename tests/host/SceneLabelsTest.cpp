// The stand-in host's scene labeller: which objects of the scene get a label entry, where their
// markers and texts go on a 1024 x 768 screen with a 90-degree view, and their depth; and the
// target box from the installation's picture.
#include <gtest/gtest.h>

#include <cmath>

#include "host/SceneLabels.h"

namespace {

using drav::host::SceneRecorder;

std::vector<vrt::HostLabelEntry> Entries(const vrt::HostSceneCamera& camera,
                                         const std::vector<vrt::HostSceneObject>& objects) {
  SceneRecorder scene;
  scene.viewRange_met = 10000.0;
  std::vector<vrt::HostLabelEntry> entries;
  scene.CollectLabelEntries(camera, objects, entries);
  return entries;
}

TEST(SceneLabelsTest, ObjectsInFrontWithinRangeGetEntries) {
  // The eye at 1000 m looking north, level.
  const vrt::HostSceneCamera north{0.0, 0.0, 1000.0, 0.0, 0.0};
  const std::vector<vrt::HostSceneObject> objects = {
      {1, 0.0, 500.0, 1000.0, 10.0},    // straight ahead
      {2, 250.0, 500.0, 1100.0, 10.0},  // ahead, right and higher
      {3, 0.0, -500.0, 1000.0, 10.0},   // behind
      {4, 0.0, 12000.0, 1000.0, 10.0},  // beyond the view range
      {5, 600.0, 500.0, 1000.0, 10.0},  // ahead but outside the 90-degree view
      {6, 0.0, 0.0, 1000.0, 10.0},      // the eye's own place
  };
  const std::vector<vrt::HostLabelEntry> entries = Entries(north, objects);
  ASSERT_EQ(entries.size(), 2u);
  // Focal length 512: straight ahead is the screen's centre; the text 512 x 10 / 500 higher.
  EXPECT_EQ(entries[0].objectId, 1u);
  EXPECT_FLOAT_EQ(entries[0].markerX, 512.0f);
  EXPECT_FLOAT_EQ(entries[0].markerY, 384.0f);
  EXPECT_FLOAT_EQ(entries[0].textX, 512.0f);
  EXPECT_NEAR(entries[0].textY, 384.0 - 10.24, 1e-4);
  EXPECT_DOUBLE_EQ(entries[0].depth, 0.05);
  EXPECT_EQ(entries[1].objectId, 2u);
  EXPECT_NEAR(entries[1].markerX, 512.0 + 512.0 * 250.0 / 500.0, 1e-3);
  EXPECT_NEAR(entries[1].markerY, 384.0 - 512.0 * 100.0 / 500.0, 1e-3);
  EXPECT_NEAR(entries[1].depth, std::sqrt(250.0 * 250.0 + 500.0 * 500.0 + 100.0 * 100.0) / 10000.0, 1e-12);
}

TEST(SceneLabelsTest, ObjectsNearerThanTheNearClipDistanceGetNone) {
  const vrt::HostSceneCamera north{0.0, 0.0, 1000.0, 0.0, 0.0};
  const std::vector<vrt::HostSceneObject> objects = {{1, 0.0, 1.2, 1000.0, 0.5}, {2, 0.0, 2.0, 1000.0, 0.5}};
  // Before the library hands a distance the near plane is 1 m; then the distance it hands holds.
  const struct {
    float nearClip_met;
    size_t entries;
  } cases[] = {{0.0f, 2}, {1.5f, 1}, {3.5f, 0}};
  for (const auto& c : cases) {
    SceneRecorder scene;
    if (c.nearClip_met > 0.0f) scene.SetNearClipDistance(c.nearClip_met);
    std::vector<vrt::HostLabelEntry> entries;
    scene.CollectLabelEntries(north, objects, entries);
    EXPECT_EQ(entries.size(), c.entries) << c.nearClip_met;
  }
}

TEST(SceneLabelsTest, TheViewTurnsWithTheEye) {
  const double pi = 3.141592653589793;
  // Looking east, an object to the east is ahead and one to the north is off to the left.
  const vrt::HostSceneCamera east{0.0, 0.0, 1000.0, pi / 2.0, 0.0};
  const std::vector<vrt::HostLabelEntry> entries = Entries(
      east, {{1, 500.0, 0.0, 1000.0, 5.0}, {2, 500.0, 200.0, 1000.0, 5.0}, {3, 0.0, 500.0, 1000.0, 5.0}});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NEAR(entries[0].markerX, 512.0, 1e-3);
  EXPECT_NEAR(entries[1].markerX, 512.0 - 512.0 * 200.0 / 500.0, 1e-3);
  // Nose up 30 degrees: an object level ahead is below the centre.
  const vrt::HostSceneCamera up{0.0, 0.0, 1000.0, 0.0, pi / 6.0};
  const std::vector<vrt::HostLabelEntry> below = Entries(up, {{1, 0.0, 500.0, 1000.0, 5.0}});
  ASSERT_EQ(below.size(), 1u);
  EXPECT_NEAR(below[0].markerY, 384.0 + 512.0 * std::tan(pi / 6.0), 1e-3);
}

TEST(SceneLabelsTest, TheTargetBoxIsThePictureAtItsOwnSize) {
  SceneRecorder scene;
  vrt::HostTargetBox box;
  EXPECT_FALSE(scene.TargetBox(box));
  vrt::HostTexture unloaded;
  unloaded.name = "target_box.dds";
  scene.targetBoxTexture = &unloaded;
  EXPECT_FALSE(scene.TargetBox(box));
  vrt::HostTexture picture = unloaded;
  picture.loadState = 4;
  picture.width = picture.height = 32;
  scene.targetBoxTexture = &picture;
  ASSERT_TRUE(scene.TargetBox(box));
  EXPECT_EQ(box.texture, &picture);
  EXPECT_EQ(box.source.right, 32);
  EXPECT_EQ(box.source.bottom, 32);
  EXPECT_EQ(box.width, 32);
  EXPECT_EQ(box.height, 32);
}

}  // namespace
