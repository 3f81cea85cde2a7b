#pragma once
// The finder's year stepped to a year with its year buttons, as a player steps it: tests name the
// year they enlist in rather than count steps from the year the finder opens on.

#include <gtest/gtest.h>

#include "manager/shell/support/SampleInstallation.h"
#include "manager/squadrons/SquadronFinder.h"

namespace drav::programtest {

inline ::testing::AssertionResult StepFinderYearTo(squadrons::SquadronFinder& finder, int year) {
  for (int k = 0; k < 4 && finder.Criteria().year < year; ++k)
    ClickPicture(finder.Button("EnlistYearIncrement"));
  for (int k = 0; k < 4 && finder.Criteria().year > year; ++k)
    ClickPicture(finder.Button("EnlistYearDecrement"));
  if (finder.Criteria().year == year) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the finder's year is " << finder.Criteria().year << ", not " << year;
}

}  // namespace drav::programtest
