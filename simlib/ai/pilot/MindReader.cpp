#include "simlib/ai/pilot/MindReader.h"

#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

double DistanceFromPlayerObject(const WorldObject& object) {
  const WorldObject* player = TheObjectWorld().GetPlayerObject().first;
  return player ? player->GetPosition_met().DistanceTo(object.GetPosition_met()) : 0.0;
}

KdString ActivityText(Aircraft& aircraft) {
  KdString text;
  if (aircraft.afr) {
    const KdString name = TextOrEmpty(aircraft.afr->squadName);
    if (!name.IsEmpty()) text = name + " ";
  }
  text = text + UnitDisplayName(aircraft) + " ";
  if (const auto* pilot = dynamic_cast<const FullAIPilot*>(aircraft.ai.get()))
    text = text + pilot->FriendlyStatusText();
  if (!aircraft.IsPlayer()) text = text + " " + RangeText(DistanceFromPlayerObject(aircraft));
  return text;
}

KdString MindReaderText(Aircraft& aircraft) {
  const auto* pilot = dynamic_cast<const FullAIPilot*>(aircraft.ai.get());
  if (!pilot) return aircraft.ai ? aircraft.ai->StatusText() : KdString();
  KdString text = pilot->StatusText();
  const GroundAvoidance& ground = pilot->groundAvoidance;
  if (ground.enabled && (ground.danger == 2 || ground.danger == 3)) {
    const bool pulling = ground.danger == 3;
    text = text + (pulling ? " GA" : " ga");
    // The recovery would stall the aircraft.
    if (ground.willStall) text = text + (pulling ? "S" : "s");
  }
  const CollisionAvoider& avoider = pilot->collisionAvoidance;
  if (avoider.level() == 4) {
    static const char* const kDirections[] = {"", " CA_AVOID_LEFT", " CA_AVOID_RIGHT", " CA_AVOID_UP",
                                              " CA_AVOID_DOWN"};
    const int32_t direction = avoider.lastDirection();
    if (direction >= 1 && direction <= 4) text = text + kDirections[direction];
    // The avoidance's own text: the neighbour it steers away from.
    const uint32_t avoided = avoider.bestObject ? avoider.bestObject->objectId : 0u;
    text = text + " " + KdString(static_cast<int>(avoided), "0x%08X");
  } else if (avoider.level() == 3 && avoider.colliders.Count() > 1) {
    text = text + " ca";
  }
  return text;
}

}  // namespace vrt
