// The ground side of every physics step: the ground query at a rate set by height and by who
// flies, the height above ground, the surface frame (slope plus surface bumps) in which contact
// points are measured, the per-sub-step contact run, friction, lateral forces and their sums,
// contact damage, the at-rest test and the placement of an aircraft on the ground.
#pragma once

#include <cstdint>

#include "simlib/core/KdVec3.h"

namespace vrt {

class FlightData;
struct FDContactPoint;

// Surface types of the ground query.
inline constexpr int32_t kSurfaceConcrete = 0;
inline constexpr int32_t kSurfaceGrass = 1;
inline constexpr int32_t kSurfaceWater = 2;
inline constexpr int32_t kSurfaceTypes = 24;

// Once per physics step, first: false when there is no ground result (the step does nothing
// else).
bool UpdateGroundContact(FlightData& fd, double dt);
// Refreshes the ground when due or forced; the validity of the ground result.
bool QueryGround(FlightData& fd, double dt, bool force);
// Whether a ground query is due now; sets the timer to the next one.
bool GroundQueryDue(FlightData& fd, double dt);
void UpdateSurfaceFrame(FlightData& fd, double dt);
// The surface frame turned to the present attitude over the surface's last tilt.
void FollowAttitude(FlightData& fd);
// The pitch, roll and height bumps of the surface (x, y, z).
KdVec3 SurfaceBumps(FlightData& fd, double dt);
// Rows (cos p, sin r sin p, sin p cos r, 0), (0, cos r, -sin r, 0), (-sin p, sin r cos p, cos r cos p, 0),
// (0, 0, 0, 1).
void SurfaceFrameFromAngles(double p, double r, float out[16]);

// One sub-step of the contact points.
void StepContacts(FlightData& fd, double h);
// Whether the terrain may come within reach of the contact points (`reach_ft` from the position)
// closely enough to take the ground plane from it; the highest terrain of a wide circle is kept
// in the flight data and asked for again once the aircraft leaves the circle.
bool TerrainWithinReach(FlightData& fd, double reach_ft);
// A contact point's body offset from the aircraft's position (feet), its gear extension applied.
KdVec3 PointOffset_ft(const FDContactPoint& p);
// The height (feet) of the lowest active, extended contact point over the ground plane.
double LowestPointHeight_ft(const FlightData& fd);
// The ground plane taken from the terrain the host answered under the contact points, where that
// terrain departs from the plane near the ground: true when the plane was taken.
bool FitGroundToTerrain(FlightData& fd);
// A wreck comes to rest with its lowest contact point on the ground plane, neither in it nor
// above it; the answer is how far it was lowered (metres, negative when raised).
double RestOnGround(FlightData& fd);
// Once per sub-step after integration: the aircraft has come to rest (and is held there).
bool CheckAtRest(FlightData& fd);

// Rolling, lateral and braking coefficients of a point with these flags on the current surface.
void FrictionCoefficients(FlightData& fd, int32_t flags, double out[3]);
// The table value (rolling, lateral, braking) of a point class (0 wheel .. 4 water rudder) and
// surface type.
void FrictionTableEntry(int pointClass, int surfaceType, double out[3]);
int FrictionPointClass(int32_t flags);
// The lateral friction factor at the sideslip angle in degrees.
double LateralFrictionFactor(double slipAngle_deg);
void UpdatePlaningSpeed(FlightData& fd);
double CalcLateralForce_lbs(FlightData& fd, FDContactPoint& p, double dt);
void CalcContactPointForces(FlightData& fd, FDContactPoint& p, double dt);
void AddContactPointForce(FlightData& fd, const FDContactPoint& p);
void AnalyseCPDamage(FlightData& fd, FDContactPoint& p);

void PlaceOnGround(FlightData& fd);
void SettleOnGround(FlightData& fd);
void MatchGroundVelocity(FlightData& fd, bool refresh);
void StopDead(FlightData& fd);

}  // namespace vrt
