#include "manager/campaign/TimeAdvanceLogic.h"

#include "manager/base/RequiredHook.h"
#include "manager/globals/GlobalVars.h"

namespace drav::campaign {

TimeAdvanceLogic::TimeAdvanceLogic(AppContext& ctx, std::function<void(const std::string&)> playSound)
    : ctx_(ctx), playSound_(Required(std::move(playSound), "TimeAdvanceLogic: playSound")) {}

void TimeAdvanceLogic::Open(const std::string& prompt) {
  prompt_ = prompt;
  choice_ = AdvanceChoice::kNextFlight;
  answer_ = BoxAnswer::kOpen;
  hover_ = BoxHover::kNone;
  keys_.Reset();
  ctx_.g.SetDialogAnswer(false);
  ctx_.g.SetBoxAnswers(false, false);
  ctx_.g.SetHubChildOpen(true);
  ctx_.g.GAdvanceNextFlight = -1;
  ctx_.g.GAdvanceOneDay = ctx_.g.GAdvanceOneWeek = ctx_.g.GAdvanceOneMonth = 0;
}

void TimeAdvanceLogic::Sound(const char* file) {
  if (ctx_.g.GSoundsOn == 0) playSound_(file);
}

void TimeAdvanceLogic::Choose(AdvanceChoice choice) {
  if (!IsOpen()) return;
  Sound("button1.wav");
  choice_ = choice;
  // One choice at a time: "A Week" is a week, whatever was chosen before it.
  campaign::CampaignVars& c = ctx_.g;
  c.GAdvanceNextFlight = choice == AdvanceChoice::kNextFlight ? -1 : 0;
  c.GAdvanceOneDay = choice == AdvanceChoice::kDay ? -1 : 0;
  c.GAdvanceOneWeek = choice == AdvanceChoice::kWeek ? -1 : 0;
  c.GAdvanceOneMonth = choice == AdvanceChoice::kMonth ? -1 : 0;
}

void TimeAdvanceLogic::Close(BoxAnswer answer) {
  answer_ = answer;
  campaign::CampaignVars& c = ctx_.g;
  if (answer != BoxAnswer::kYes) c.GAdvanceOneDay = c.GAdvanceOneWeek = c.GAdvanceOneMonth = 0;
  ctx_.g.SetDialogAnswer(answer == BoxAnswer::kYes);
  ctx_.g.SetBoxAnswers(answer == BoxAnswer::kNo, answer == BoxAnswer::kCancel);
  ctx_.g.SetHubChildOpen(false);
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
  const std::string nation = ctx_.g.GPlayerNation.empty() ? std::string("France") : ctx_.g.GPlayerNation;
  return ctx_.g.GCampaignDataPath + "Nations\\" + nation + "Confirm.bmp";
}

std::string TimeAdvanceLogic::TickPath() const {
  return ctx_.g.GCampaignDataPath + "Nations\\Controls\\TickSquare.bmp";
}

}  // namespace drav::campaign
