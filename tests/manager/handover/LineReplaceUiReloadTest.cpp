// The manager's UI.xml edit must leave a file that the library's reader loads.
#include <gtest/gtest.h>

#include "manager/handover/LineReplace.h"
#include "simlib/config/ConfigDocsTestSupport.h"
#include "simlib/config/UiSettings.h"
#include "support/TestAppContext.h"

namespace {

class ManagerUiEditTest : public ConfigDocsTest {};

std::string ReplaceText(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(ManagerUiEditTest, ElementWithChildrenStaysOpenAndReloads) {
  const std::string withSplats =
      ReplaceText(ReadAll(HostFile("ui.xml")), "cloudBase=\"8000\"/>",
                  "cloudBase=\"8000\">\r\n        <SplatEffect threshold_pct=\"10\" texture=\"Splat1\"/>\r\n"
                  "        <SplatEffect threshold_pct=\"50\" texture=\"Splat2\"/>\r\n    </PlayerEffects>");
  const std::string path = Scratch("Sim/ui.xml", withSplats);

  drav::TestAppContext t(Folder());
  t.ctx.shell.SetInstallFolder("C:\\Sim");
  for (int cycle = 0; cycle < 2; ++cycle) {
    drav::handover::Poke_UI_Settings(
        t.ctx, "<PlayerEffects",
        "    <PlayerEffects gTolerance=\"6\" healthEffect=\"y\" healthTexture=\"Health\"/>");
    UIXML u;
    ASSERT_EQ(FatalOf([&] { u.LoadDocument(path.c_str(), false); }), "") << cycle;
    EXPECT_EQ(u.playerEffects.gTolerance, 6);
    ASSERT_EQ(u.playerEffects.splatEffects.size(), 2u);
    EXPECT_STREQ(u.playerEffects.splatEffects[1]->texture.CStr(), "Splat2");
  }
  EXPECT_TRUE(t.dialogs->Texts().empty());

  // An element without children takes the new line as it is.
  drav::handover::Poke_UI_Settings(t.ctx, "<Dots", "    <Dots maxRange_met=\"6000\"/>");
  UIXML u;
  ASSERT_EQ(FatalOf([&] { u.LoadDocument(path.c_str(), false); }), "");
  EXPECT_EQ(u.labels.dots.maxRange_met, 6000);
}

}  // namespace
