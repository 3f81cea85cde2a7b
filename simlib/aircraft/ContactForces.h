// The forces of the contact points in one physics sub-step: whether a point touches the surface,
// how far it penetrates, how fast it moves over the surface, its spring-and-damper force along
// the surface normal (with the rules for water) and its rolling and braking friction.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "simlib/flightmodel/Atmosphere.h"
#include "simlib/host/HostInterface.h"

namespace vrt {

class FlightData;
struct FDContactPoint;

// Indices of `FlightData::contactCounts`.
inline constexpr int kScrapeContacts = 0;
inline constexpr int kSideGearContacts = 1;
inline constexpr int kGearContacts = 2;
inline constexpr int kAllContacts = 3;

// A constant table of the contact code from its points.
Air_tbldb_2F MakeContactTable(std::initializer_list<std::pair<double, double>> points);
// Calls one of the host's contact routines (nothing without a host).
void HostContactCall(FlightData& fd, int32_t routine, int32_t point, double dt);

void StepContactPoints(FlightData& fd, double dt);
void StepContactPoint(FlightData& fd, const float* m, FDContactPoint& p, double dt);
void UpdatePointHeight(FlightData& fd, FDContactPoint& p, const float* m);
// The penetration s (feet) of the point.
double UpdateCompression(FlightData& fd, FDContactPoint& p);
void UpdatePointVelocity(FlightData& fd, FDContactPoint& p);
void UpdateNormalForce(FlightData& fd, FDContactPoint& p, double s);
void UpdateSurfaceNormalForce(FlightData& fd, FDContactPoint& p, const float* m);
double BrakeCoefficient(const FlightData& fd, const FDContactPoint& p);
double LongitudinalFriction_lbs(FlightData& fd, FDContactPoint& p, double dt);

}  // namespace vrt
