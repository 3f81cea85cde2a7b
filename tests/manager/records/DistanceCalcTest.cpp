#include <gtest/gtest.h>

#include "manager/records/MapDistance.h"
#include "support/TestAppContext.h"

using namespace drav;

namespace {

TEST(DistanceCalc, GivesTheDistanceOrZeroWithTheMessage) {
  TestAppContext app;
  std::string a = "N50*35'28.000", b = "E02*18'52.000", c = "N50*44'10.000", d = "E02*44'20.000";
  EXPECT_DOUBLE_EQ(drav::records::DistanceCalc(app.ctx, a, b, c, d),
                   26.9);  // Estree Blanche to Bailleul: 8.7 minutes north, 25.47 east
  EXPECT_TRUE(app.dialogs->Shown().empty());

  std::string quoted = "N50*44'10.000&quot;";
  EXPECT_EQ(drav::records::DistanceCalc(app.ctx, a, b, quoted, d), 0);
  ASSERT_EQ(app.dialogs->Shown().size(), 1u);
  EXPECT_EQ(app.dialogs->Last().text, "Distance Calc Error!");
}

}  // namespace
