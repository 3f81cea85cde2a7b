#pragma once
// The time-advance box's logic: the player's choice of span and the answer, with the key poll that
// takes Space and Esc only once both were up after the box opened. The box's view forwards its
// clicks, hovers, timer ticks and the loss of focus here.

#include <functional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/campaign/CampaignVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "manager/shell/forms/ScreenVars.h"
#include "platform/system/KeyState.h"

namespace drav::campaign {

enum class AdvanceChoice { kNextFlight, kDay, kWeek, kMonth };
enum class BoxAnswer { kOpen, kYes, kNo, kCancel };
// What the mouse is over: one choice, yes, no, or nothing that lights.
enum class BoxHover { kNone, kNextFlight, kDay, kWeek, kMonth, kYes, kNo };

// What the box works with, filled by its caller: the clock's steering flags (its own), and the
// dialog answer, the box answers and the hub's child flag it leaves through their owners'
// operations; of the squadron state it also reads whether the sounds are on.
struct TimeAdvanceState {
  CampaignVars& campaign;
  SquadronStateVars& squadron;
  ScreenVars& screen;
  entry::EntryVars& entry;
};

class TimeAdvanceLogic {
 public:
  // `playSound` (required: an empty one throws std::logic_error) plays a click ("button1.wav",
  // "button2.wav"); the logic plays it only while GSoundsOn is 0.
  TimeAdvanceLogic(AppContext& ctx, const TimeAdvanceState& state,
                   std::function<void(const std::string&)> playSound);

  // Opens the box with its question: the default choice, no answer, a box of the hub is up.
  void Open(const std::string& prompt);
  void Choose(AdvanceChoice choice);
  void Yes();
  void No();
  // The 150 ms key poll: Space answers yes, Esc cancels; neither counts until both have been up.
  void Tick();
  // The box lost the focus: it closes, and the caller reads that as no.
  void LostFocus();
  void Hover(BoxHover over) { hover_ = over; }

  const std::string& Prompt() const { return prompt_; }
  AdvanceChoice Choice() const { return choice_; }
  BoxAnswer Answer() const { return answer_; }
  BoxHover Hovered() const { return hover_; }
  bool IsOpen() const { return answer_ == BoxAnswer::kOpen; }
  // The backdrop and the tick picture (manager paths).
  std::string BackdropPath() const;
  std::string TickPath() const;

 private:
  void Close(BoxAnswer answer);
  void Sound(const char* file);

  AppContext& ctx_;
  TimeAdvanceState o_;
  std::function<void(const std::string&)> playSound_;
  std::string prompt_;
  AdvanceChoice choice_ = AdvanceChoice::kNextFlight;
  BoxAnswer answer_ = BoxAnswer::kOpen;
  BoxHover hover_ = BoxHover::kNone;
  sys::AnswerKeys keys_;
};

}  // namespace drav::campaign
