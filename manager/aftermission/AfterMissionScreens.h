#pragma once
// The after-mission screens as the program opens them: the flight's debrief in the campaign
// dialogue box with its Details leading to the results page, the claim form of Easy realism, and
// the full-screen debrief notice with which the clock announces the claims check.

#include <cstdint>
#include <string>

#include "manager/aftermission/PageState.h"
#include "manager/aftermission/VRTMissionDebrief.h"
#include "manager/evaluation/MissionEvaluation.h"

class QWidget;

namespace drav {
struct AppContext;
class CampaignDialogue;
}  // namespace drav
namespace drav::pilots {
class CampaignDialogueService;
}

namespace drav::aftermission {

// The debrief of a returned flight; Details opens the results page over the flight as `state`
// holds it, whose Back closes both. `realismNormal`: claims are filed on the results page, into
// `state`. The results page works with `page`.
void ShowFlightDebrief(AppContext& ctx, const PageState& page, const evaluation::JudgedState& state,
                       pilots::CampaignDialogueService& dialogue, const std::string& heading,
                       const std::string& body, const std::string& narrative, const std::string& picture,
                       const std::string& statistics, bool realismNormal, QWidget* parent);

// The results page, modal; `realismNormal` offers its claim button.
void ShowMissionDetails(AppContext& ctx, const PageState& page, const evaluation::JudgedState& state,
                        bool realismNormal, QWidget* parent);

// The claim form for `available` victories over the squadron in `state`, modal; its answer is what
// the evaluation files. The screens' state is the form's layout and sounds.
evaluation::ClaimFormAnswer ShowClaimForm(AppContext& ctx, ScreenVars& screen,
                                          const evaluation::JudgedState& state, const std::string& nation,
                                          int16_t available, QWidget* parent);

// The debrief notice (the clock's claims announcement), modal; Details opens the results page over
// the flight as `judged` holds it.
void ShowDebriefNotice(AppContext& ctx, const NoticeState& notice, const evaluation::JudgedState& judged,
                       const std::string& heading, const std::string& message, const std::string& second,
                       const std::string& medalName, int16_t medalShown, const std::string& picture,
                       int16_t confirmMode, bool realismNormal, QWidget* parent);

}  // namespace drav::aftermission
