/*
 * Builds small trees of empty files under the fixture's folder and checks which paths the aircraft
 * file lookup makes from them. Each test lays out files with Touch, then calls Find for the paths
 * or Fatal for the text of the report. File contents play no part here, so names and folders
 * decide the results. The last test leaves the disk alone and checks the listing of unit names
 * against two models held at namespace scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelFiles.h"

using namespace vrt;

namespace {

class FlightModelFilesTest : public LogFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because Sim() is built on the fixture's Folder().
    LogFixture::SetUp();
    std::filesystem::create_directories(Sim());
  }
  std::filesystem::path Sim() const { return Folder() / "sim"; }
  KdString SimText() const { return KdString(Sim().string().c_str()); }
  // Creates an empty file below the simulator folder, with its parent folders, since fopen does
  // not create those. An existing file is cut to length zero.
  void Touch(const std::string& relative) const {
    std::filesystem::path p = Sim() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::FILE* f = std::fopen(p.string().c_str(), "wb");
    std::fclose(f);
  }

  struct Paths {
    KdString cfg, xdp, vav, xai, xfm, clone;
  };
  Paths Find(const char* name) {
    Paths p;
    FindAircraftFiles(SimText(), name, p.cfg, p.xdp, p.vav, p.xai, p.xfm, p.clone);
    return p;
  }
  // The lookup reports a fatal error by throwing a KdString. An empty result therefore means that
  // the lookup went through.
  std::string Fatal(const char* name) {
    try {
      Find(name);
    } catch (const KdString& m) {
      return m.CStr();
    }
    return "";
  }
};

TEST_F(FlightModelFilesTest, FindsTheTypeFolderDirectly) {
  Touch("aircraft/Scout/Scout.xdp");
  Paths p = Find("Scout");
  const std::string folder = Sim().string() + "\\aircraft\\Scout\\";
  EXPECT_EQ(p.cfg.CStr(), folder + "aircraft.cfg");
  EXPECT_EQ(p.xdp.CStr(), folder + "Scout.xdp");
  EXPECT_EQ(p.xfm.CStr(), folder + "Scout.xfm");
  EXPECT_EQ(p.vav.CStr(), folder + "Scout.vav");
  EXPECT_EQ(p.xai.CStr(), folder + "Scout.xai");
  EXPECT_TRUE(p.clone.IsEmpty());
  // A trailing back-slash on the simulator folder does not double one.
  EXPECT_EQ(FindAircraftXdpPath(SimText() + "\\", "Scout").CStr(), folder);
}

TEST_F(FlightModelFilesTest, FindsADeeperFolderBySearchInAnyLetterCase) {
  Touch("aircraft/Fighters/Scout/scout.XDP");
  Touch("aircraft/Bombers/Other/Other.xdp");
  Paths p = Find("Scout");
  // The folder holds scout.XDP, but the expected name is Scout.xfm: document names take the
  // spelling of the type asked for, not that of the file found.
  EXPECT_EQ(p.xfm.CStr(), Sim().string() + "\\aircraft\\Fighters\\Scout\\Scout.xfm");
  // Outside the aircraft folder the simulator folder itself is searched.
  Touch("elsewhere/Lone/LONE.xdp");
  EXPECT_EQ(FindAircraftXdpPath(SimText(), "Lone").CStr(), Sim().string() + "\\elsewhere\\Lone\\");
}

TEST_F(FlightModelFilesTest, CloneTakesTheSourceDocumentsAndLogsIt) {
  Touch("aircraft/Scout/Scout.xdp");
  Touch("aircraft/Scout2/Scout2.xdp");
  // The name of the .xcl file carries the link: Scout.xcl inside Scout2's folder makes Scout2 a
  // clone of Scout.
  Touch("aircraft/Scout2/Scout.xcl");
  Paths p = Find("Scout2");
  const std::string own = Sim().string() + "\\aircraft\\Scout2\\";
  // The source's paths are rebuilt from their parts, all with back-slashes.
  std::string source = Sim().string() + "\\aircraft\\Scout\\";
  std::replace(source.begin(), source.end(), '/', '\\');
  // A clone keeps its own aircraft.cfg and .xdp. The other three documents come from the source's
  // folder under the source's name.
  EXPECT_EQ(p.cfg.CStr(), own + "aircraft.cfg");
  EXPECT_EQ(p.xdp.CStr(), own + "Scout2.xdp");
  EXPECT_EQ(p.vav.CStr(), source + "Scout.vav");
  EXPECT_EQ(p.xai.CStr(), source + "Scout.xai");
  EXPECT_EQ(p.xfm.CStr(), source + "Scout.xfm");
  EXPECT_STREQ(p.clone.CStr(), "Scout");
  auto lines = LogLines();
  // Must stop the test when the log is empty, because back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(" Scout2 clones FM and AI from Scout"), std::string::npos);
}

TEST_F(FlightModelFilesTest, RefusedAndUnresolvedClones) {
  Touch("aircraft/Scout/Scout.xdp");
  Touch("aircraft/Scout2/Scout2.xdp");
  Touch("aircraft/Scout2/Scout.xcl");
  Touch("aircraft/Scout3/Scout3.xdp");
  Touch("aircraft/Scout3/Scout2.xcl");
  // Scout3 points to Scout2, which itself points to Scout. One step of cloning is allowed, a
  // second one is fatal.
  EXPECT_EQ(Fatal("Scout3"), "FindAircraftFiles(Scout3) starts a multiple clone chain - not valid");
  Touch("aircraft/Orphan/Orphan.xdp");
  Touch("aircraft/Orphan/Nowhere.xcl");
  // Nowhere has no folder, so the link is dropped without a fatal report: the clone name stays
  // empty and Orphan uses its own documents.
  Paths p = Find("Orphan");
  EXPECT_TRUE(p.clone.IsEmpty());
  EXPECT_EQ(p.xfm.CStr(), Sim().string() + "\\aircraft\\Orphan\\Orphan.xfm");
}

TEST_F(FlightModelFilesTest, MissingTypeIsFatalAndLinksAreNotFollowed) {
  Touch("outside/Ghost/Ghost.xdp");
  std::filesystem::create_directories(Sim() / "aircraft");
  std::filesystem::create_directory_symlink(Sim() / "outside", Sim() / "aircraft" / "Link");
  // Loop points back to the folder that contains it, so a search that followed links would keep
  // descending into itself.
  std::filesystem::create_directory_symlink(Sim() / "aircraft", Sim() / "aircraft" / "Loop");
  // Found only through the simulator folder's own search, never through the links.
  EXPECT_EQ(FindAircraftXdpPath(SimText(), "Ghost").CStr(), Sim().string() + "\\outside\\Ghost\\");
  // With the real folder gone, Link dangles and the simulator folder's own search finds nothing
  // either.
  std::filesystem::remove_all(Sim() / "outside");
  EXPECT_EQ(Fatal("Ghost"), "FindAircraftFiles(Ghost) flight model data not found");
}

FlightModel* gScout = nullptr;
FlightModel* gScout2 = nullptr;
// Stands in for the table of loaded models. Tank and Zep yield null, so the listing has to cope
// with a unit that has no model.
FlightModel* LookUp(const KdString& name) {
  if (name.Equals("Scout", kNoCase)) return gScout;
  if (name.Equals("Scout2", kNoCase)) return gScout2;
  return nullptr;
}

TEST_F(FlightModelFilesTest, UnitNamesByTypeLeaveClonesOutWhenAsked) {
  gScout = FlightModel::Create(false);
  gScout2 = FlightModel::Create(false);
  gScout2->cloneSource = "Scout";
  std::vector<UnitTypeEntry> units = {
      {"Scout", 0x1, 0}, {"Scout2", 0x1, 0}, {"Tank", 0x2, 0}, {"Zep", 0, 0x4}};
  KdArray<KdString> all;
  // Scout and Scout2 match the first mask 0x1, and Zep matches the second mask 0x4. Tank's 0x2 is
  // in neither, which leaves three names in list order.
  ListUnitNamesByType(all, true, 0x1, 0x4, units, LookUp);
  ASSERT_EQ(all.Size(), 3);
  EXPECT_STREQ(all[2].CStr(), "Zep");
  KdArray<KdString> originals;
  // The second mask is 0 now, which drops Zep, and the false flag drops Scout2 because its
  // cloneSource is set.
  ListUnitNamesByType(originals, false, 0x1, 0, units, LookUp);
  ASSERT_EQ(originals.Size(), 1);
  EXPECT_STREQ(originals[0].CStr(), "Scout");
  FlightModel::Release(gScout);
  FlightModel::Release(gScout2);
}

}  // namespace
