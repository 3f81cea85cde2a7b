#pragma once

#include "manager/campaign/SquadronHub.h"
#include "manager/missiongen/world/MissionWorld.h"

namespace drav::world {

// The world services' neighbours over the campaign hub's squadron procedures.
class HubWorldNeighbours : public WorldNeighbours {
 public:
  explicit HubWorldNeighbours(records::SquadronHub& hub, std::function<void()> yieldToUi = {})
      : hub_(hub), yieldToUi_(std::move(yieldToUi)) {}

  void GetAceCraft(const std::string& aceId, const std::string& firstName, const std::string& lastName,
                   const std::string& fileCode) override {
    hub_.GetAceCraft(aceId, firstName, lastName, fileCode);
  }
  void YieldToUi() override {
    if (yieldToUi_) yieldToUi_();
  }

 private:
  records::SquadronHub& hub_;
  std::function<void()> yieldToUi_;
};

}  // namespace drav::world
