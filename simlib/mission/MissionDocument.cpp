#include "simlib/mission/MissionDocument.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/NativePath.h"

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/Log.h"

namespace vrt {

namespace {

// Root children that are accepted and not read.
const char* const kDroppedRootElements[] = {"Title",          "Subtitle", "Intelligence", "SuccessMessage",
                                            "FailureMessage", "Label",    "Goals"};

}  // namespace

// ---------------------------------------------------------------------------------------------
// MissionBase

void MissionBase::Fields(XmlFieldList& f) const {
  f.Child("Params", "params.", params);
  f.Child("Overview", "overview.", overview);
  f.List("AirFormation", "airFormations", airFormations);
  f.List("GroundFormation", "groundFormations", groundFormations);
  f.ContainerList("Facilities", "Facility", "facilities", facilities);
  f.ContainerList("SingleUnits", "Unit", "singleUnits", singleUnits);
  f.ContainerList("FrontLine", "Point", "xmiFrontLine", xmiFrontLine);
}

void MissionBase::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& inPath) {
  TiXmlElement empty(tag);
  const TiXmlElement& e = element ? *element : empty;
  CheckRecordTag(e, tag, inPath, RecordClassName());
  read = true;
  KdString path = inPath + tag + ".";
  if (const TiXmlAttribute* a = e.FirstAttribute())
    XmlFatal(path + " '" + e.Value() + "' contains unrecognized attribute '" + a->Name() + "'");
  const auto& items = FieldList().Items();
  for (const TiXmlElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) {
    bool known = false;
    for (const auto& f : items) known = known || KdString(c->Value()).Equals(f->name, kNoCase);
    for (const char* dropped : kDroppedRootElements)
      known = known || KdString(c->Value()).Equals(dropped, kNoCase);
    if (!known) XmlFatal(path + " '" + e.Value() + "' contains unrecognized element '" + c->Value() + "'");
  }
  for (const auto& f : items) f->Read(*this, e, path);
}

void MissionBase::ParseDocument(const KdString& text) { ParseConfigText(*this, text, "Mission"); }

// ---------------------------------------------------------------------------------------------
// MissionXML: load and save

bool MissionXML::LoadDocument(const KdString& path, bool required) {
  filePath = path;
  missionText = KdString();
  if (missionText.LoadFile(path.CStr(), true, true)) {
    ParseDocument(missionText);
    return true;
  }
  KdString message = KdString("Mission: can't access file '") + NativePath(path.CStr()).c_str() + "'";
  if (required) XmlFatal(message);
  MissionLog().Warning(message + ". Using default settings.");
  ResetRecord(KdString("Mission."));
  return false;
}

void MissionXML::SaveDocument(const char* path) {
  for (const auto& formation : airFormations)
    for (const auto& waypoint : formation->route.waypoints)
      if (waypoint->type == kWpTakeoff) {
        waypoint->speed_raw = kMissingValue;
        waypoint->alt_met = kUnsetDouble;
      }
  MissionBase::SaveDocument(path);
}

MissionXML& GlobalMissionXML() { return CurrentLibraryState<MissionXML>(); }

// ---------------------------------------------------------------------------------------------
// Look-ups

AirUnitRecord* MissionXML::FindPlayerUnit() const {
  for (const auto& formation : airFormations)
    for (const auto& unit : formation->units)
      if (unit->IsPlayerUnit()) return unit.get();
  return nullptr;
}

AirFormationRecord* MissionXML::FindPlayerFormation() const {
  for (const auto& formation : airFormations)
    for (const auto& unit : formation->units)
      if (unit->IsPlayerUnit()) return formation.get();
  return nullptr;
}

AirFormationRecord* MissionXML::FindAirFormation(const KdString& text) const {
  int32_t id = text.ToInt();
  for (const auto& formation : airFormations) {
    if (id != kBadInt) {
      if (formation->iXMLID == id) return formation.get();
    } else if (!formation->squadName.IsMissing() && formation->squadName.Equals(text.CStr(), kNoCase)) {
      return formation.get();
    }
  }
  return nullptr;
}

AirUnitRecord* MissionXML::FindAirUnit(int32_t id) const {
  for (const auto& formation : airFormations)
    for (const auto& unit : formation->units)
      if (unit->iXMLID == id) return unit.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Route dump

void MissionXML::DumpRoute(const AirFormationRecord& formation, const KdString& label) const {
  for (size_t i = 0; i < formation.route.waypoints.size(); ++i) {
    const AirWaypointRecord& wp = *formation.route.waypoints[i];
    KdString line = KdString("\t") + label + " wp[" + KdString(static_cast<int>(i), "%d") + "]";
    line += KdString("\t") + (formation.squadName.IsMissing() ? KdString() : formation.squadName);
    line += KdString("\t") + (formation.iXMLID == kUnsetInt ? KdString() : KdString(formation.iXMLID, "%d"));
    line += KdString("\t") + WaypointTypeToText(wp.type);
    line += KdString("\t") + KdString(wp.position.x, "%f");
    line += KdString("\t") + KdString(wp.position.z, "%f");
    line += KdString("\t") + KdString(wp.position.y, "%f");
    line += KdString("\t") + wp.lat + "\t" + wp.lon;
    MissionLog().Write(line.CStr());
  }
}

void MissionXML::DumpRoutes() const {
  for (size_t i = 0; i < airFormations.size(); ++i)
    DumpRoute(*airFormations[i], KdString("afr[") + KdString(static_cast<int>(i), "%d") + "]");
  for (size_t i = 0; i < groundFormations.size(); ++i)
    for (const auto& wp : groundFormations[i]->route.waypoints) {
      KdString line = KdString("\tgfr[") + KdString(static_cast<int>(i), "%d") + "]\t\t\t" +
                      WaypointTypeToText(wp->type) + "\t" + KdString(wp->position.x, "%f") + "\t" +
                      KdString(wp->position.z, "%f");
      MissionLog().Write(line.CStr());
    }
}

}  // namespace vrt
