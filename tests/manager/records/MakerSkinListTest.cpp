// The maker's skin-usage list as the skin copiers and the quick combat's skin lists read it: the
// craft of its counted, whole records only.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/records/MakerSkinList.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

namespace {

TEST(MakerSkinList, ListsTheCraftOfItsCountedWholeRecords) {
  struct Case {
    const char* what;
    const char* plain;
    std::set<std::string> crafts;
  } cases[] = {
      {"the bundled empty list", "0\r\n2\r\n", {}},
      {"two records", "2\r\n2\r\nSE5\r\nEOR\r\nCamel\r\nEOR\r\n", {"SE5", "Camel"}},
      {"a record past the count", "1\r\n2\r\nSE5\r\nEOR\r\nCamel\r\nEOR\r\n", {"SE5"}},
      {"a record not closed by EOR", "2\r\n2\r\nSE5\r\nCamel\r\nEOR\r\n", {}},
      {"cut in its second record", "2\r\n2\r\nSE5\r\nEOR\r\nCam", {"SE5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch{"maker-skins"};
    drav::TestAppContext app{scratch.Path()};
    ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    const drav::ScrambleResult r =
        drav::EncodeFile(c.plain, drav::ScrambledKind::kRecord, "JDXAircraftSkins",
                         drav::ScramblerKeys{std::string(drav::kDefaultScramblerKeyText),
                                             std::string(drav::kDefaultScramblerMarkerText)});
    ASSERT_TRUE(r.ok) << r.reason;
    scratch.Write("Data/JDXAircraftSkins.txt", r.bytes);
    const auto crafts = drav::records::ReadMakerSkinList(app.ctx);
    ASSERT_TRUE(crafts.has_value());
    EXPECT_EQ(*crafts, c.crafts);
  }
}

TEST(MakerSkinList, AMissingOrPlainListGivesNothing) {
  ScratchFolder scratch{"maker-skins"};
  drav::TestAppContext app{scratch.Path()};
  ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Data\\";
  EXPECT_FALSE(drav::records::ReadMakerSkinList(app.ctx).has_value());
  scratch.Write("Data/JDXAircraftSkins.txt", "1\r\n2\r\nSE5\r\nEOR\r\n");
  EXPECT_FALSE(drav::records::ReadMakerSkinList(app.ctx).has_value());
}

}  // namespace
