#pragma once
// The aircraft the criteria panel offers a new pilot: the nation's flyable aircraft that fit the
// chosen role and were in service in the enlistment year, read from the nation's aircraft record
// file; the look-up of one aircraft by display or model name; the profile picture shown for it;
// and the aircraft groups a battle names.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drav {
struct AppContext;
}

namespace drav::squadrons {

struct EnlistAircraftList {
  // Display names in file order.
  std::vector<std::string> names;
  // The whole file was read (a damaged file was reported and keeps the names read before it).
  bool complete = false;
};

// The flyable aircraft of `nation` for `role` ("Random", "Fighter", "Home Defence", "Bomber",
// "Recce/Bomber") in service in `year` (first year <= year <= last year).
EnlistAircraftList ListEnlistAircraft(AppContext& ctx, const std::string& nation, const std::string& role,
                                      int year);

// The model names of every aircraft of the nation's aircraft file, in file order; a damaged file is
// reported (a critical file error) and keeps the names read before it.
std::vector<std::string> AircraftModels(AppContext& ctx, const std::string& nation);

// The month each aircraft of the nation's aircraft file entered service, by model name: (year,
// month). Read quietly: an aircraft the file does not date (or a file that cannot be read) is
// missing from the map.
std::map<std::string, std::pair<int, int>> AircraftServiceStarts(AppContext& ctx, const std::string& nation);

struct EnlistAircraftFound {
  std::string model;     // record line 0
  std::string kind;      // the class, record line 16
  bool aiOnly = false;   // the type tag marks it flown by the computer only
  bool flyable = false;  // a type the player can fly (neither unknown nor computer only)
};

// The record whose display name or model name is `name` (exact). Nothing when no record matches,
// or when the file could not be read (reported).
std::optional<EnlistAircraftFound> LookUpEnlistAircraft(AppContext& ctx, const std::string& nation,
                                                        const std::string& name, bool* fileFailed = nullptr);

// The profile picture of `model` ("Profiles\<model>_M.jpg"), else the blank profile; empty (with
// the message shown) when neither exists.
std::string EnlistProfilePicture(AppContext& ctx, const std::string& model);

// A battle's aircraft text "a,b;c,d" split into its groups of names (at most 10 of 15 names).
std::vector<std::vector<std::string>> BattleAircraftGroups(const std::string& aircraft);

}  // namespace drav::squadrons
