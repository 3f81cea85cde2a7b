#pragma once
// Checks of a written mission text in tests: it parses with TinyXML as the library reads it, and
// every element and attribute is one that the library's mission reader accepts (names compared
// without regard to case, as the reader compares them).

#include <tinyxml.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Strings.h"

namespace missioncheck {

struct Accepted {
  std::set<std::string> attributes;  // lower case
  std::set<std::string> children;    // lower case
  bool anyText = false;
};

inline std::set<std::string> Lower(std::initializer_list<const char*> names) {
  std::set<std::string> out;
  for (const char* n : names) out.insert(drav::runtime::LCase(n));
  return out;
}

// What the library's mission reader accepts, element by element.
inline const std::map<std::string, Accepted>& ReaderSchema() {
  static const std::map<std::string, Accepted> schema = {
      {"mission",
       {{},
        Lower({"Params", "Overview", "Title", "Subtitle", "Intelligence", "SuccessMessage", "FailureMessage",
               "AirFormation", "GroundFormation", "Label", "Facilities", "SingleUnits", "FrontLine",
               "Goals"})}},
      {"params",
       {Lower({"Date", "Time", "Weather", "Version", "CanSpawn", "CanExpand", "Directive", "MissionType",
               "Airbase", "Country", "TotalGoals", "Aircraft", "Multiplayer", "MultiplayerOnly", "Theater",
               "GlobalLayer", "RelativePositions"}),
        {}}},
      {"overview", {{}, Lower({"text"}), true}},
      {"title", {{}, {}, true}},
      {"subtitle", {{}, {}, true}},
      {"successmessage", {{}, {}, true}},
      {"failuremessage", {{}, {}, true}},
      {"airformation",
       {Lower({"ID", "Country", "SquadName", "Skill", "Morale", "Payload", "FuelPct", "AmmoPct", "FormType",
               "OffsetScaleFactor", "Directive", "Mode", "IsRegenerable", "Points", "DamagePercent",
               "IsHidden"}),
        Lower({"Route", "Unit"})}},
      {"route", {Lower({"ID"}), Lower({"Waypoint"})}},
      {"waypoint",
       {Lower({"Type", "Lat", "Lon", "Alt", "Speed", "OuterDistance", "FormUp", "TargetID", "Time",
               "IsWarpable", "Passes", "IsVisible"}),
        {}}},
      {"unit",
       {Lower({"ID", "Type", "IsPlayer", "Skill", "Morale", "Payload", "FuelPct", "AmmoPct", "PilotFirstName",
               "PilotLastName", "Name"}),
        Lower({"FlightData", "Drone"})}},
      {"facilities", {{}, Lower({"Facility"})}},
      {"facility",
       {Lower({"ID", "Type", "Lat", "Lon", "Heading", "Country", "Name", "IsInvincible", "IsOneShot",
               "Spawns", "GoalID", "Points", "Damage", "IsHidden"}),
        {}}},
      {"frontline", {Lower({"Name"}), Lower({"Point"})}},
      {"point", {Lower({"Lat", "Lon"}), {}}},
  };
  return schema;
}

inline void CheckElement(const TiXmlElement* e, const std::string& path, std::vector<std::string>& faults) {
  const std::string name = drav::runtime::LCase(e->Value());
  const auto& schema = ReaderSchema();
  const auto it = schema.find(name);
  if (it == schema.end()) {
    faults.push_back(path + ": element " + e->Value() + " has no rules");
    return;
  }
  for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
    if (!it->second.attributes.count(drav::runtime::LCase(a->Name())))
      faults.push_back(path + e->Value() + ": attribute " + a->Name() + " not accepted");
  for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
    if (!it->second.children.count(drav::runtime::LCase(c->Value())))
      faults.push_back(path + e->Value() + ": child " + c->Value() + " not accepted");
    else
      CheckElement(c, path + e->Value() + ".", faults);
  }
}

// Empty when the text parses and every element and attribute is accepted; the faults otherwise.
inline std::vector<std::string> Check(const std::string& text) {
  TiXmlDocument doc;
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  if (doc.Error())
    return {std::string("parse error: ") + doc.ErrorDesc() + " at row " + std::to_string(doc.ErrorRow())};
  const TiXmlElement* root = doc.RootElement();
  if (!root || std::string(root->Value()) != "Mission") return {"root is not Mission"};
  std::vector<std::string> faults;
  CheckElement(root, "", faults);
  return faults;
}

// The parsed document, for tests that look inside.
inline std::unique_ptr<TiXmlDocument> Parse(const std::string& text) {
  auto doc = std::make_unique<TiXmlDocument>();
  doc->Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  return doc;
}

}  // namespace missioncheck
