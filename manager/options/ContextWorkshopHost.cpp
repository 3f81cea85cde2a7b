#include "manager/handover/LineReplace.h"
#include "manager/options/RenderDistance.h"
#include "manager/options/WorkshopModel.h"
#include "manager/shell/forms/ShellSounds.h"
#include "manager/shell/install/CampaignVideos.h"

namespace drav::options {

void ContextWorkshopHost::PlaySoundOpening(const std::string& fileName) {
  drav::forms::ShellSounds(ctx_, screen_).PlaySoundOpening(fileName);
}

void ContextWorkshopHost::Poke_UI_Settings(const std::string& key, const std::string& line) {
  drav::handover::Poke_UI_Settings(ctx_, key, line);
}

// The same files as the host's generated terrain files.
void ContextWorkshopHost::DeleteTerrainCaches() { drav::install::Initialise_VED3(ctx_); }

// A failed read has been shown and logged by the reader; the workshop goes on.
void ContextWorkshopHost::ReadRenderDistance(OptionsVars& vars, int16_t km) {
  (void)ReadRenderDistanceData(ctx_, vars, km);
}

}  // namespace drav::options
