#include "manager/campaign/TimeAdvanceLogic.h"

#include "manager/base/RequiredHook.h"

namespace drav::campaign {

TimeAdvanceLogic::TimeAdvanceLogic(AppContext& ctx, const TimeAdvanceState& state,
                                   std::function<void(const std::string&)> playSound)
    : ctx_(ctx), o_(state), playSound_(Required(std::move(playSound), "TimeAdvanceLogic: playSound")) {}

void TimeAdvanceLogic::Open(const std::string& prompt) {
  prompt_ = prompt;
  choice_ = AdvanceChoice::kNextFlight;
  answer_ = BoxAnswer::kOpen;
  hover_ = BoxHover::kNone;
  keys_.Reset();
  o_.squadron.SetDialogAnswer(false);
  o_.screen.SetBoxAnswers(false, false);
  o_.entry.MarkHubChildOpen();
  o_.campaign.ChooseAdvance(true, false, false, false);
}

void TimeAdvanceLogic::Sound(const char* file) {
  if (o_.squadron.Squadron().GSoundsOn == 0) playSound_(file);
}

void TimeAdvanceLogic::Choose(AdvanceChoice choice) {
  if (!IsOpen()) return;
  Sound("button1.wav");
  choice_ = choice;
  // One choice at a time: "A Week" is a week, whatever was chosen before it.
  o_.campaign.ChooseAdvance(choice == AdvanceChoice::kNextFlight, choice == AdvanceChoice::kDay,
                            choice == AdvanceChoice::kWeek, choice == AdvanceChoice::kMonth);
}

void TimeAdvanceLogic::Close(BoxAnswer answer) {
  answer_ = answer;
  if (answer != BoxAnswer::kYes) o_.campaign.DropAdvanceSpan();
  o_.squadron.SetDialogAnswer(answer == BoxAnswer::kYes);
  o_.screen.SetBoxAnswers(answer == BoxAnswer::kNo, answer == BoxAnswer::kCancel);
  o_.entry.ClearHubChildOpen();
}

void TimeAdvanceLogic::Yes() {
  if (!IsOpen()) return;
  Sound("button1.wav");
  Close(BoxAnswer::kYes);
}

void TimeAdvanceLogic::No() {
  if (!IsOpen()) return;
  Sound("button2.wav");
  Close(BoxAnswer::kNo);
}

void TimeAdvanceLogic::Tick() {
  if (!IsOpen() || !ctx_.keys) return;
  // The key that answered the box before this one must not answer it.
  const auto [space, escape] = keys_.Poll(*ctx_.keys);
  // Esc wins over Space in the same tick: the clock must not move.
  if (escape) {
    Sound("button2.wav");
    Close(BoxAnswer::kCancel);
  } else if (space) {
    Yes();
  }
}

void TimeAdvanceLogic::LostFocus() {
  if (!IsOpen()) return;
  Close(BoxAnswer::kNo);
}

std::string TimeAdvanceLogic::BackdropPath() const {
  const std::string nation =
      ctx_.shell.Shell().GPlayerNation.empty() ? std::string("France") : ctx_.shell.Shell().GPlayerNation;
  return ctx_.shell.Shell().GCampaignDataPath + "Nations\\" + nation + "Confirm.bmp";
}

std::string TimeAdvanceLogic::TickPath() const {
  return ctx_.shell.Shell().GCampaignDataPath + "Nations\\Controls\\TickSquare.bmp";
}

}  // namespace drav::campaign
