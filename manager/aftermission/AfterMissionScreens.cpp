// The after-mission screens as the program opens them.

#include "manager/aftermission/AfterMissionScreens.h"

#include "manager/aftermission/ClaimFormLogic.h"
#include "manager/aftermission/VRTClaimForm.h"
#include "manager/aftermission/VRTMissionDebrief.h"
#include "manager/aftermission/VRTMissionDetails.h"
#include "manager/base/AppContext.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/pilots/CampaignDialogueBox.h"

namespace drav::aftermission {

void ShowMissionDetails(AppContext& ctx, const PageState& page, const evaluation::JudgedState& state,
                        bool realismNormal, QWidget* parent) {
  evaluation::AircraftNames names(ctx);
  // The claim form is the page's own modal form (`showClaimForm` stays unset).
  VRTMissionDetails details(ctx, page, state, names, realismNormal, parent);
  details.exec();
}

void ShowFlightDebrief(AppContext& ctx, const PageState& page, const evaluation::JudgedState& state,
                       pilots::CampaignDialogueService& dialogue, const std::string& heading,
                       const std::string& body, const std::string& narrative, const std::string& picture,
                       const std::string& statistics, bool realismNormal, QWidget* parent) {
  dialogue.DisplayDebrief(heading, body, narrative, picture, 0, statistics,
                          [&ctx, &page, &state, &dialogue, realismNormal, parent] {
                            ShowMissionDetails(ctx, page, state, realismNormal, parent);
                            // Leaving the results page closes the debrief as well, so that the
                            // evaluation goes on.
                            if (pilots::CampaignDialogueBox* box = dialogue.Box()) {
                              box->Logic().CloseQuietly();
                              box->Sync();
                            }
                          });
  dialogue.ShowModal();
}

evaluation::ClaimFormAnswer ShowClaimForm(AppContext& ctx, ScreenVars& screen,
                                          const evaluation::JudgedState& state, const std::string& nation,
                                          int16_t available, QWidget* parent) {
  evaluation::AircraftNames names(ctx);
  ClaimFormLogic logic(ctx, state, names, available, true);
  logic.ShowClaimForm(nation);
  VRTClaimForm form(ctx, screen, logic, parent);
  form.Fill();
  form.exec();
  return logic.View().open ? evaluation::ClaimFormAnswer{} : logic.Answer();
}

void ShowDebriefNotice(AppContext& ctx, const NoticeState& notice, const evaluation::JudgedState& judged,
                       const std::string& heading, const std::string& message, const std::string& second,
                       const std::string& medalName, int16_t medalShown, const std::string& picture,
                       int16_t confirmMode, bool realismNormal, QWidget* parent) {
  const PageState page{notice.screen, notice.startup};
  VRTMissionDebrief shown(
      ctx, notice,
      [&ctx, &page, &judged, realismNormal, parent] {
        ShowMissionDetails(ctx, page, judged, realismNormal, parent);
      },
      parent);
  shown.DisplayData(heading, message, second, medalName, medalShown, picture, confirmMode);
  shown.ShowModal();
}

}  // namespace drav::aftermission
