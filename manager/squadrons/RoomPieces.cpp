#include "manager/squadrons/RoomPieces.h"

#include <QLabel>

#include "manager/base/AppContext.h"
#include "manager/shell/forms/PictureButton.h"
#include "manager/shell/forms/ShellSounds.h"

namespace drav::squadrons {

forms::PictureButton* ButtonNamed(const forms::PictureButtonSet& set, const QString& name) {
  for (const auto& b : set.Buttons())
    if (b->LitFace()->objectName() == name) return b.get();
  return nullptr;
}

void RoomClick(AppContext& ctx, const char* wav) {
  if (ctx.g.GSoundsOn == 0) forms::ShellSounds(ctx, ctx.g).PlaySoundOpening(wav);
}

std::string SquadronEmblemPath(const AppContext& ctx, const std::string& emblem, const std::string& squadron,
                               const std::string& displayName, const std::string& nation) {
  const std::string folder = ctx.g.GCampaignDataPath + "Squadrons\\";
  for (const std::string& name : {emblem, squadron + ".bmp", displayName + ".bmp", nation + "blank.bmp"})
    if (!name.empty() && ctx.files.FileExists(folder + name)) return folder + name;
  return {};
}

}  // namespace drav::squadrons
