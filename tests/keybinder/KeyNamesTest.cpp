#include <gtest/gtest.h>
#include <Qt>

#include "keybinder/BindingTool.h"
#include "keybinder/KeyNames.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/settings/MemorySettingsStore.h"

using namespace drav;
using namespace drav::keys;

TEST(KeyNamesTest, TheFixedTableNamesEveryCode) {
  const std::pair<int, const char*> cases[] = {
      {0, "None"},        {3, "Control+Break"},
      {8, "Backspace"},   {12, "Clear"},
      {32, "Space"},      {41, "Select"},
      {44, ""},           {27, ""},
      {145, ""},          {18, ""},
      {48, "0"},          {90, "Z"},
      {96, "NumPad0"},    {108, "NumPadSeperator"},
      {112, "F1"},        {135, "F24"},
      {150, "OEM 4"},     {233, "OEM 13"},
      {245, "OEM 25"},    {223, "OEM8"},
      {226, "Backslash"}, {181, "Select"},
      {254, "Clear"},     {186, "SemiColon"},
      {192, "Tilde"},     {160, "Left Shift"},
      {251, "Zoom"},      {136, "Undefined"},
      {-1, "Undefined"},  {256, "Undefined"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(GetKeyName(code), name) << code;
  EXPECT_EQ(VirtualKeyOf(Qt::Key_F5, false), 116);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_5, true), 101);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_G, false), 71);
}

TEST(KeyNamesTest, TheMainWindowShowsAPressedKeyWithItsModifiers) {
  files::FileSystem fs;
  dialogs::ScriptedDialogs dialogs;
  MemoryKeysLog log;
  RecordingBeeper beeper;
  ScriptedBackend backend;
  BindingTool tool({fs, dialogs, log, beeper}, {}, backend);
  struct Case {
    int vk;
    bool shift, control, alt;
    const char* shown;
  };
  const Case cases[] = {
      {112, true, true, false, "Keyboard: Control+Shift+F1"},
      {112, false, false, true, "Keyboard: Control+Shift+F1"},  // Alt: nothing happens
      {16, true, false, false, "Keyboard: Control+Shift+F1"},   // Shift alone
      {44, false, false, false, "Keyboard: Control+Shift+F1"},  // no name
      {300, false, false, false, "Keyboard: Undefined"},
      {71, true, false, false, "Keyboard: Shift+G"},
  };
  for (const Case& c : cases) {
    tool.MainKeyDown(c.vk, c.shift, c.control, c.alt);
    EXPECT_EQ(tool.CaptureText(), c.shown) << c.vk;
  }
  EXPECT_EQ(beeper.beeps.size(), 3u);
  // Without a controller the detection leaves its note once, for the window to show beside itself,
  // and the diagnostics say "None Detected".
  tool.DetectControllers();
  EXPECT_EQ(tool.TakeNotice().rfind("No Controller detected!", 0), 0u);
  tool.DetectControllers();
  EXPECT_EQ(tool.TakeNotice(), "");
  EXPECT_TRUE(dialogs.Texts().empty());
  EXPECT_EQ(tool.JoystickLines(), std::vector<std::string>{"None Detected"});
  EXPECT_EQ(tool.SelectorItems(), std::vector<std::string>{"None To Select"});
}

TEST(KeyNamesTest, FoldersFromTheManagersInstallFolder) {
  struct Case {
    const char* ved3;
    const char* logs;
    const char* defaults;
  };
  const Case cases[] = {
      {"\\games\\JDXWW1 Brellmoor", "\\games\\Logs",
       "\\games\\JDXWW1 Brellmoor\\campaigns\\CampaignData\\Default"},
      {"\\games\\JDXWW1 Brellmoor\\", "\\games\\Logs",
       "\\games\\JDXWW1 Brellmoor\\campaigns\\CampaignData\\Default"},
      {"\\games\\Other", "\\games\\Logs", "\\games\\Other\\campaigns\\CampaignData\\Default"},
  };
  for (const Case& c : cases) {
    settings::MemorySettingsStore store;
    store.SaveSetting(settings::kManagerApp, "Settings", "VED3Path", c.ved3);
    store.SaveSetting("Registry",
                      "HKEY_CURRENT_USER:Software:Microsoft:Windows:CurrentVersion:Explorer:Shell Folders",
                      "AppData", "\\home\\AppData");
    const ToolPaths p = PathsFromSettings(store);
    EXPECT_EQ(p.logFolder, c.logs) << c.ved3;
    EXPECT_EQ(p.defaultFolder, c.defaults);
    EXPECT_EQ(p.ControlsFile(), "\\home\\AppData\\JDX_Games\\JDXWW1 Brellmoor\\DRAVKeys.xca");
  }
}
