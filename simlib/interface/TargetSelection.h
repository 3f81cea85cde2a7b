// The player's selected target: cleared, stepped through the enemy or friendly objects the
// tactical display shows, or set to whoever last hit the player's aircraft. The selection lives in
// the player interface, which copies it into the host elements that show it (the target cone, the
// tactical display and the target view); `TargetHolder` is what this needs of it.
#pragma once

#include <cstdint>

namespace vrt {

class Aircraft;
class WorldObject;

class TargetHolder {
 public:
  virtual ~TargetHolder() = default;
  virtual uint32_t SelectedTarget() const = 0;
  // Stores the id (0 none) and copies it into every element that shows it.
  virtual void StoreSelectedTarget(uint32_t id) = 0;
  // The tactical display's presence, category and range, by which cycling picks its candidates.
  virtual bool HasTacDisplay() const = 0;
  virtual int32_t TacCategory() const = 0;
  virtual double TacRange_met() const = 0;
};

// Only while the world's player object is an aircraft; null clears the selection.
void SetSelectedTarget(TargetHolder& holder, WorldObject* object);
// Selects whoever last hit the player's aircraft, or says in the one response line why not.
void SelectLastShooter(TargetHolder& holder);
// The next (or previous) candidate of the player's neighbours after the selected one; running off
// the end of the list clears the selection.
void CycleTarget(TargetHolder& holder, bool friendly, bool forward);

// Whether the tactical display shows the object: a live unit of the category, not of a facility
// that lists "noLabel", within the range of the player horizontally and not behind cloud denser
// than 0.875.
bool IsShownOnScope(const Aircraft& player, WorldObject& object, int32_t category, double range_met);

}  // namespace vrt
