#pragma once
// What the finder and the squadron rooms share: the button of a name, the click sound and the
// squadron emblem that exists.

#include <string>

#include <QString>

#include "manager/base/SquadronEmblem.h"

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
// "button1.wav" (or `wav`) while the sounds are on.
void RoomClick(AppContext& ctx, const char* wav = "button1.wav");
// The emblem that exists, as every screen finds it.
using drav::SquadronEmblemPath;

}  // namespace drav::squadrons
