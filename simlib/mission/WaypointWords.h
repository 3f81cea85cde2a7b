#pragma once
// The words of the waypoint types, in code order from the takeoff type (code 2) to the landed
// type. The library's mission reader and the manager's mission writer both take their words from
// this one table, so it includes nothing beyond the standard library.

#include <array>
#include <string_view>

namespace vrt {

inline constexpr std::array<std::string_view, 32> kWaypointTypeWords = {"Takeoff",
                                                                        "Turn",
                                                                        "StartLoop",
                                                                        "EndLoop",
                                                                        "Loiter",
                                                                        "Altitude",
                                                                        "Stop",
                                                                        "Landing",
                                                                        "LandAnywhere",
                                                                        "EscortingRendezvous",
                                                                        "EscortingPoint",
                                                                        "EscortingDetach",
                                                                        "EscortAttach",
                                                                        "EscortPoint",
                                                                        "EscortDetachFrom",
                                                                        "EscortedRendezvous",
                                                                        "EscortedDetach",
                                                                        "EscortDetach",
                                                                        "Intercept",
                                                                        "AllWeapons",
                                                                        "Guns",
                                                                        "Rockets",
                                                                        "Bombing",
                                                                        "Torpedo",
                                                                        "SearchIntercept",
                                                                        "SearchAllWeapons",
                                                                        "SearchGuns",
                                                                        "SearchRockets",
                                                                        "SearchBombing",
                                                                        "SearchTorpedo",
                                                                        "SearchEnd",
                                                                        "Landed"};

}  // namespace vrt
