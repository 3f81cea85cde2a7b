#include "simlib/config/DeadPlanesRecords.h"

#include "simlib/config/SimulationEnums.h"

namespace vrt {

void DeadPlanesRecord::Fields(XmlFieldList& f) const {
  f.Bool("deadPlayerEndsMission", deadPlayerEndsMission, "y");
  f.Double("deadPlayerDelay_secs", deadPlayerDelay_secs, 5.0);
  f.Bool("deadAircraftEndsMission", deadAircraftEndsMission, "y");
  f.Double("deadAircraftDelay_secs", deadAircraftDelay_secs, 5.0);
  f.String("craterModelNamePrefix", craterModelNamePrefix, "crater");
  f.String("destroyedModelNamePrefix", destroyedModelNamePrefix, "destroyed");
  f.String("damagedModelNamePrefix", damagedModelNamePrefix, "damaged");
  f.Bool("disableEndGame", disableEndGame, "n");
}

void OutcomesDataRecord::Fields(XmlFieldList& f) const {
  f.Double("recordingInterval_secs", recordingInterval_secs, 3.0);
  f.Double("AIEventRadius_met", AIEventRadius_met, 15000.0);
  // A file without the element reports for the player alone; a present element without the
  // attribute reports the player's field.
  f.Enum("finalStatusDataSet", finalStatusDataSet, "playersField", FinalStatusDataSetFromText,
         FinalStatusDataSetToText)
      .ResetNum(1);
}

}  // namespace vrt
