#include <gtest/gtest.h>

#include "manager/shell/forms/VRTCredits.h"

using namespace drav::forms;

namespace {

TEST(CreditsSequence, ClipsClicksAndTheNextButton) {
  std::vector<std::string> played;
  CreditsSequence seq([&](const std::string& f) { played.push_back(f); });
  seq.Start();
  ASSERT_EQ(played, std::vector<std::string>{"Interview1.wav"});
  // Step 1 waits 120 ticks of 400 ms: the 120th ends it with a click.
  for (int i = 1; i < 120; ++i) ASSERT_TRUE(seq.Tick());
  EXPECT_EQ(played.size(), 1u);
  seq.Tick();
  EXPECT_EQ(played, (std::vector<std::string>{"Interview1.wav", "button1.wav", "Interview2.wav"}));
  seq.Next();
  seq.Tick();
  seq.Next();
  seq.Tick();
  seq.Next();
  seq.Tick();
  EXPECT_EQ(seq.Step(), 4);
  EXPECT_EQ(played.back(), "CreditsTheme.wav");
  // Next during the closing theme: Interview1 at once, without a click.
  played.clear();
  seq.Next();
  seq.Tick();
  EXPECT_EQ(played, std::vector<std::string>{"Interview1.wav"});
  seq.Exit();
  EXPECT_FALSE(seq.Tick());
  EXPECT_EQ(played.size(), 1u);
}

TEST(CreditsText, LinesEndWithCrLf) {
  const std::string text = CreditsText();
  EXPECT_EQ(text.rfind("Handmade By:\r\n\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nSpecial Thanks To:\r\n"), std::string::npos);
  EXPECT_NE(text.find(" - Weather and Atmospherics\r\nAll the skinners!\r\n"), std::string::npos);
  EXPECT_EQ(text.size() - text.rfind("18 years.\r\n"), 11u);
}

}  // namespace
