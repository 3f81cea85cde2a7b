#include "simlib/interface/HudMessages.h"

#include <cstring>
#include <vector>

#include "simlib/ai/pilot/Instructor.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr const char* kAutostartFailure = "Autostart Failed:";
// The host hands at most this many texts of its message manager a frame.
constexpr size_t kHostTextsRead = 16;

}  // namespace

bool IsAutostartFailure(const KdString& text) {
  if (text.IsEmpty()) return false;
  const size_t n = std::strlen(kAutostartFailure);
  return KdString(text, 0, static_cast<int>(n)).Equals(kAutostartFailure, kNoCase);
}

void ForwardHostMessages(AI_Instructor& instructor, const std::vector<KdString>& hostTexts,
                         const std::vector<KdString>& hostHudMessages) {
  for (size_t i = 0; i < hostTexts.size() && i < kHostTextsRead; ++i)
    if (IsAutostartFailure(hostTexts[i])) instructor.AddResponseText(hostTexts[i]);
  for (const KdString& message : hostHudMessages)
    if (message.Equals("PROP STRIKE!", kNoCase)) instructor.AddUrgentMessage(12, 2, kUnsetDouble);
}

void ToggleInstructor() {
  if (!CAST::isaAircraft(TheObjectWorld().GetPlayerObject().first)) return;
  UIXML& ui = GlobalUIXML();
  ui.instructor.visible = ui.instructor.visible.IsTrue() ? XmlFalse() : XmlTrue();
  KdString failure;
  if (!ui.TrySaveDocument(nullptr, failure)) MissionLog().Error(failure);
}

}  // namespace vrt
