#pragma once
// The hub's commands as a player meets them in the running program: offered when shown, enabled and
// the hub not locked, and clicked with the pointer once offered.

#include <gtest/gtest.h>

#include <QLabel>
#include <QtTest/QTest>

#include <functional>
#include <string>

#include "manager/app/CampaignWiring.h"
#include "manager/campaign/HubForm.h"
#include "manager/shell/support/SampleInstallation.h"

namespace drav::programtest {

inline bool HubOffers(app::CampaignWiring& wiring, const campaign::HubForm& hub, campaign::HubButton b) {
  QLabel* c = hub.Command(b);
  return c && c->isVisible() && wiring.Hub().View().buttons[static_cast<int>(b)].enabled &&
         !wiring.Hub().Locked();
}

// A click on a hub command as the pointer gives it, once the hub offers it; `shown` tells what the
// program showed when it never does.
inline void ClickHubOnceOffered(app::CampaignWiring& wiring, const campaign::HubForm& hub,
                                campaign::HubButton b, const std::function<std::string()>& shown) {
  ASSERT_TRUE(WaitUntil([&] { return HubOffers(wiring, hub, b); }, 5000)) << static_cast<int>(b) << "\n"
                                                                          << shown();
  QLabel* c = hub.Command(b);
  QTest::mouseMove(c, c->rect().center());
  QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
}

}  // namespace drav::programtest
