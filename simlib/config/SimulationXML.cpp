#include "simlib/config/SimulationXML.h"

void SimulationBase::Fields(XmlFieldList& f) {
  f.String("missionXMLFile", missionXMLFile, "MISSING_VALUE");
  f.Child("Dev", "dev.", dev);
}

void SimulationXMLDocument::AfterLoad() {}

SimulationXMLDocument& SimulationXML() {
  static SimulationXMLDocument doc;
  return doc;
}

KdString SimulationXMLPath() { return GetCurrentFolder() + "\\simulation.xml"; }
