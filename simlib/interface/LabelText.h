// The texts and colours of the object labels: who an object is and how far away (the "Identity"
// mode), what an AI aircraft is doing ("Activity"), the developer's line of its tactic, altitude,
// speed, skill and damage ("MindReader"), or distant aircraft as dots only ("Dots"). The same
// Identity text colours the tactical display's symbols and names its selected target.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

class Aircraft;
class WorldObject;

// The label of `object` as the viewer (the world's player object) sees it at that straight-line
// distance. The text is emptied first; the colour and the dots flag are left as the caller set
// them (white and false) where the mode's rule leaves them unchanged.
void LabelText(WorldObject& viewer, WorldObject& object, int32_t mode, double distance_met, KdString& text,
               int32_t& colour, bool& dots);

// A live aircraft within the dots' range of the viewer and not hidden by denser cloud than 0.875.
bool IsDotVisible(WorldObject& viewer, WorldObject& object);

// The colour in which the viewer's labels show the object: neutral without a country, enemy on the
// other side, else as the viewer's aircraft sees it.
int32_t RelationColour(WorldObject& viewer, WorldObject& object);

// "Labels off", or "Labels " + the mode's name with " + dots" (Identity with dots on) or "Ex"
// (MindReader with its panel on); empty when the world's player object is no aircraft.
KdString LabelStatusText(bool labelsOn);

// The pieces of the MindReader line.
KdString AltSpeedText(const Aircraft& aircraft);
KdString SkillName(const Aircraft& aircraft);
KdString MoraleText(const Aircraft& aircraft);
KdString PilotDamageText(WorldObject& object);
KdString DamageStageText(WorldObject& object);

}  // namespace vrt
