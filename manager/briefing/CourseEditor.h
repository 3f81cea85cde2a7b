#pragma once
// The waypoint pad's editor of the planned course: the arrows move the selected course point by
// 0.025 degrees or step its altitude, straight in the plan's own variables (degrees, the texts the
// mission file receives, the map position, the course altitudes). It keeps no state of its own;
// the screen plays its sounds, shows its message and redraws the map.

#include <cstdint>
#include <functional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/missiongen/planner/BriefPlanForm.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/records/RecordsVars.h"

namespace drav::briefing {

inline constexpr std::string_view kCameraLocked =
    "Your Camera focal length is set to this alt you cannot change it!";

struct CourseEditorHooks {
  // A click or limit sound: `always` plays it whatever the sounds option and message flag hold.
  std::function<void(const std::string& file, bool always)> Sound;
  std::function<void(const std::string& text)> Message;  // modal
  std::function<void()> Redraw;
  std::function<void()> BriefingNotes;  // the planner's notes rebuilt
};

class CourseEditor {
 public:
  // `feet` reads the display unit at every click.
  // `planner` holds the course's altitudes that the editor steps; `squadron` the machine's ceiling.
  CourseEditor(AppContext& ctx, planner::PlannerVars& planner, const SquadronStateVars& squadron,
               planner::BriefPlanForm& form, std::function<bool()> feet, CourseEditorHooks hooks)
      : ctx_(ctx),
        planner_(planner),
        squadron_(squadron),
        form_(form),
        feet_(std::move(feet)),
        hooks_(std::move(hooks)) {}
  const CourseEditorHooks& Hooks() const { return hooks_; }

  void Left();
  void Right();
  void Up();
  void Down();

  // The selected entry of the waypoint list ("" when none).
  std::string Selected() const;

 private:
  enum class Axis { kLat, kLon };
  void Click();
  void Finish();
  bool Move(const std::string& entry, Axis axis, double delta);
  // The planner's member that holds an entry's altitude, or none.
  static int16_t planner::PlannerFields::*Altitude(const std::string& entry);
  void Step(const std::string& entry, bool up);
  int16_t Snap(int16_t metres) const;

  AppContext& ctx_;
  planner::PlannerVars& planner_;
  const SquadronStateVars& squadron_;
  planner::BriefPlanForm& form_;
  std::function<bool()> feet_;
  CourseEditorHooks hooks_;
};

}  // namespace drav::briefing
