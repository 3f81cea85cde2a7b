// Airship contacts: an airship touches terrain and water through its contact points, but its
// contact forces come from the impact load of the whole ship (growing with the square of its
// speed) rather than from springs; contact damage follows the impact load too.
#pragma once

namespace vrt {

class FlightData;
struct FDContactPoint;

void StepAirshipContacts(FlightData& fd, const float* m, double dt);
void CheckContactPointAgainstTerrain_Airship(FlightData& fd, const float* m, FDContactPoint& p, double dt);
// 0.5 x weight x speed squared per touching point, times the cosine between the velocity and the
// ground normal.
double AirshipImpactLoad(FlightData& fd, const FDContactPoint& p);
void CalcAirshipContactForces(FlightData& fd, FDContactPoint& p, const float* m);
void AnalyseAirshipContactDamage(FlightData& fd, FDContactPoint& p);

}  // namespace vrt
