#pragma once
// The program's state as the campaign's, the squadrons', the replay's, the after-mission and the pilots'
// screens work with it: each view names the structs its screen takes, filled here from the whole state, which
// only the wiring holds.

#include "manager/aftermission/PageState.h"
#include "manager/aftermission/VRTMissionDebrief.h"
#include "manager/campaign/HubLogic.h"
#include "manager/campaign/TimeAdvanceLogic.h"
#include "manager/globals/GlobalVars.h"
#include "manager/pilots/DialogueBoxLogic.h"
#include "manager/pilots/DossierBook.h"
#include "manager/replay/ReplayReads.h"
#include "manager/squadrons/PlanningRoom.h"
#include "manager/squadrons/RoomReads.h"
#include "manager/squadrons/SquadronFinder.h"

namespace drav {

inline campaign::HubNeighbours HubNeighboursOf(GlobalVars& g) { return {g, g, g, g, g, g, g, g, g, g}; }
inline campaign::TimeAdvanceState TimeAdvanceStateOf(GlobalVars& g) { return {g, g, g, g}; }
inline squadrons::FinderState FinderStateOf(GlobalVars& g) { return {g, g, g, g}; }
inline squadrons::RoomReads RoomReadsOf(const GlobalVars& g) { return {g, g, g, g, g}; }
inline squadrons::PlanningState PlanningStateOf(GlobalVars& g) { return {g, g, g, g, g, g}; }
inline replay::ReplayReads ReplayReadsOf(GlobalVars& g) { return {g, g, g, g, g, g}; }
inline aftermission::PageState PageStateOf(GlobalVars& g) { return {g, g}; }
inline aftermission::NoticeState NoticeStateOf(GlobalVars& g) { return {g, g, g, g}; }
inline pilots::DialogueState DialogueStateOf(GlobalVars& g) { return {g, g, g}; }
inline pilots::BookState BookStateOf(GlobalVars& g) { return {g, g, g, g}; }

}  // namespace drav
