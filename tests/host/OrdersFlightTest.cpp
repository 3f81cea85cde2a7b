// The player's orders to his flight flown in the stand-in host: the script selects targets and
// gives the orders through the player's command slot, one after another, with the AI flying for
// the player; each reply is shown and logged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

using OrdersFlightTest = HostFlightFixture;

TEST_F(OrdersFlightTest, EachOrderAnswersAsTheFlightAndItsTargetAllow) {
  struct Order {
    const char* lines;  // the script's lines for this order
    const char* reply;  // what the player is shown
  };
  const std::vector<Order> orders = {
      {"5 cmd 0x10196", "Land - not over an airfield"},
      {"10 cmd 0xCF", "Attack - no target selected"},
      {"19 target 5000\n20 cmd 0xCF", " is friendly"},
      {"29 target 0x04010003\n30 cmd 0xCF", "Attack - formation is not all fighters"},
      {"39 target 5001\n40 cmd 0xCF", " - ground attack - ok "},
      {"50 cmd 0xD1", "Rejoin - ok"},
      {"60 cmd 0xCF", " - ground attack - ok "},
      {"70 cmd 0x10193", "RTB - ok"},
      {"80 cmd 0xD2", "Split - you have left the formation"},
      {"90 cmd 0xD2", "Split - you are already alone in your formation"},
  };
  const fs::path script = scratch_.Path() / "orders.txt";
  {
    std::ofstream out(script);
    for (const Order& order : orders) out << order.lines << "\n";
  }
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/orders_mission.xml",
                          "--fps 16 --script '" + script.string() + "'", "orders", 200, AiFliesForPlayer);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  std::vector<std::string> replies;
  for (const std::string& line : run.out)
    if (line.rfind("VED3: response ", 0) == 0) replies.push_back(line.substr(15));
  ASSERT_EQ(replies.size(), orders.size()) << Text(run.out);
  for (size_t i = 0; i < orders.size(); ++i) {
    EXPECT_NE(replies[i].find(orders[i].reply), std::string::npos) << i << ": " << replies[i];
    EXPECT_GE(Find(run.log, replies[i]), 0) << replies[i];
  }
  EXPECT_NE(replies[2].find("hangar"), std::string::npos) << replies[2];
  EXPECT_NE(replies[4].find("lorry"), std::string::npos) << replies[4];
  EXPECT_GE(Find(run.log, "\tPLAYER SPLIT\t"), 0);
}

}  // namespace
