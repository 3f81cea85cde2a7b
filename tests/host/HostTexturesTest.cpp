// The stand-in host's textures: the sample installation's map pictures are found by name ignoring
// letter case and load at their sizes; a file that is missing is no texture, and one that is no
// DDS picture (or whose header gives no size) is found but does not load.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/HostTextures.h"
#include "support/ScratchFolder.h"

namespace drav::host {
namespace {

TEST(HostTexturesTest, SamplePicturesLoadAtTheirSizes) {
  HostTextureStore store(std::string(DRAV_SOURCE_DIR) + "/data/host/textures");
  struct Case {
    const char* name;
    int32_t width, height;
  };
  for (const Case& c : {Case{"map_background.dds", 128, 128}, Case{"MAP_Airplane.dds", 32, 32},
                        Case{"map_dot16.dds", 16, 16}}) {
    vrt::HostTexture* texture = store.Find(c.name, 3);
    ASSERT_NE(texture, nullptr) << c.name;
    EXPECT_EQ(texture->category, 3);
    store.Load(*texture);
    EXPECT_EQ(texture->loadState, 4) << c.name;
    EXPECT_EQ(texture->width, c.width) << c.name;
    EXPECT_EQ(texture->height, c.height) << c.name;
    // The same texture at every look-up.
    EXPECT_EQ(store.Find(c.name, 3), texture);
  }
  EXPECT_EQ(store.Find("map_zeppelin.dds", 3), nullptr);
  EXPECT_EQ(store.Find("../textures/map_dot16.dds", 3), nullptr);
}

TEST(HostTexturesTest, FilesThatAreNoPicturesDoNotLoad) {
  ScratchFolder folder;
  std::ofstream(folder.Path() / "placeholder.dds") << "placeholder skin texture\n";
  // A DDS header whose width is 0.
  std::string header(128, '\0');
  header.replace(0, 4, "DDS ");
  header[4] = 124;
  header[12] = 16;
  std::ofstream(folder.Path() / "flat.dds", std::ios::binary) << header;
  HostTextureStore store(folder.Path().string());
  for (const char* name : {"placeholder.dds", "flat.dds"}) {
    vrt::HostTexture* texture = store.Find(name, 0);
    ASSERT_NE(texture, nullptr) << name;
    store.Load(*texture);
    EXPECT_EQ(texture->loadState, 1) << name;
    EXPECT_EQ(texture->width, 0) << name;
  }
  // With a width the same header is a picture.
  header[16] = 8;
  std::ofstream(folder.Path() / "flat.dds", std::ios::binary) << header;
  vrt::HostTexture* texture = store.Find("flat.dds", 0);
  store.Load(*texture);
  EXPECT_EQ(texture->loadState, 4);
  EXPECT_EQ(texture->width, 8);
  EXPECT_EQ(texture->height, 16);
}

}  // namespace
}  // namespace drav::host
