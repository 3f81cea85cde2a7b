#pragma once
// What the finder and the squadron rooms share: the button of a name, the click sound and the
// squadron emblem that exists.

#include <string>

#include <QString>

#include "manager/base/SquadronEmblem.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/forms/ScreenVars.h"

namespace drav {
struct AppContext;
}

namespace drav::forms {
class PictureButton;
class PictureButtonSet;
}  // namespace drav::forms

namespace drav::squadrons {

// The button whose lit face has the name; null when there is none.
forms::PictureButton* ButtonNamed(const forms::PictureButtonSet& set, const QString& name);
// "button1.wav" (or `wav`) while the squadron state says the sounds are on, through the screens'
// sound state.
void RoomClick(AppContext& ctx, ScreenVars& screen, const SquadronStateVars& squadron,
               const char* wav = "button1.wav");
// The emblem that exists, as every screen finds it.
using drav::SquadronEmblemPath;

}  // namespace drav::squadrons
