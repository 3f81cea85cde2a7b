#include "manager/quickcombat/FlightSizes.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Random.h"

namespace drav::quickcombat {

namespace {

struct SizeListRule {
  int16_t oneToTenOffset;  // "One" gives 1 + offset
  int16_t none;            // what "None" gives
  int16_t randomTop;       // "Random" draws 1 to this
  int16_t randomFloor;
  bool zeppelinRule;
};

SizeListRule RuleOf(SizeList list) {
  switch (list) {
    case SizeList::kNumWingmen:
      return {0, 0, 10, 0, false};
    case SizeList::kNumEnemyWingmen:
      return {1, 0, 11, 1, true};
    case SizeList::kTopCoverNumWingmen:
      return {1, 1, 10, 0, false};
    case SizeList::kTopCoverNumEnemyWingmen:
      return {1, 0, 11, 1, true};
  }
  return {};
}

}  // namespace

SizeChoice ChooseFlightSize(SizeList list, const std::string& text, int16_t current,
                            const std::string& zeppelinModel, sys::Random& random) {
  const SizeListRule rule = RuleOf(list);
  SizeChoice choice{current, text, false};
  for (std::size_t i = 0; i < 10; ++i)
    if (text == kWingmenWords[i]) choice.value = static_cast<int16_t>(i + 1 + rule.oneToTenOffset);
  if (text == "None") choice.value = rule.none;
  if (rule.zeppelinRule && runtime::ContainsNoCase(zeppelinModel, "zeppelin") && text != "None") {
    choice.value = 0;
    choice.text = "None";
    choice.refused = true;
  }
  if (choice.text == "Random") {
    choice.value = DrawnSize(static_cast<double>(random.Rnd()), rule.randomTop, rule.randomFloor);
  }
  return choice;
}

int16_t DrawnSize(double r, int16_t top, int16_t floor) {
  const double drawn = runtime::RoundHalfEven(r * top + 1);
  if (drawn > top) return top;
  if (drawn < floor) return floor;
  return static_cast<int16_t>(drawn);
}

std::optional<int16_t> SkillOfWord(std::string_view text) {
  for (std::size_t i = 0; i < kSkillWords.size(); ++i)
    if (text == kSkillWords[i]) return static_cast<int16_t>(i + 1);
  return std::nullopt;
}

std::string FormationPicturePath(const std::string& campaignDataPath, const std::string& nation,
                                 const std::string& formation) {
  return campaignDataPath + "Nations\\Formations\\" + nation + "_" + formation + ".bmp";
}

}  // namespace drav::quickcombat
