#include "manager/shell/install/CampaignVideos.h"

#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

#include <cmath>

namespace drav::install {

namespace {

constexpr std::string_view kDefeatMusic = "DefeatMusic1.wav";

// Hands root + video to the player, or marks it missing with the log line.
void StartVideo(AppContext& ctx, InstallVars& vars, HubMediaPlayer& player, std::string_view video) {
  const std::string path = ctx.shell.Shell().GCampaignDataPath + std::string(video);
  if (ctx.files.FileExists(path)) {
    player.SetUrl(path);
    vars.VideoStarted(path);
  } else {
    vars.MarkVideoMissing();
    ctx.runLog->WriteLine("!!Video File Not Found! " + path);
  }
}

int Draw(AppContext& ctx, int count) {
  return static_cast<int>(std::floor(static_cast<double>(count) * ctx.random.Rnd())) + 1;
}

}  // namespace

const std::vector<std::string_view>& EntenteCampaignVideos() {
  static const std::vector<std::string_view> videos = {
      "CamVids\\VRT_brit start Camel.wmv",
      "CamVids\\VRT_brit start Sopwith Strutter.wmv",
      "CamVids\\VRT_brit SE5 start.wmv",
      "CamVids\\VRT_brit start squadron.wmv",
      "CamVids\\VRT_french start brequet.wmv",
      "CamVids\\VRT_brit start FE2b.wmv",
      "CamVids\\VRT_brit pilots walking.wmv",
      "CamVids\\VRT_US troops marching.wmv",
      "CamVids\\VRT_brit marching troops.wmv",
      "CamVids\\VRT_brit landing scene.wmv",
      "CamVids\\VRT_marching in no mans land.wmv",
      "CamVids\\VRT_Attack1 gas.wmv",
      "CamVids\\VRT_Attack2.wmv",
      "CamVids\\VRT_Attack3.wmv",
      "CamVids\\VRT_Attack4.wmv",
      "CamVids\\VRT_Attack5.wmv",
  };
  return videos;
}

const std::vector<std::string_view>& GermanCampaignVideos() {
  static const std::vector<std::string_view> videos = {
      "CamVids\\VRT_ger start eindecker.wmv",
      "CamVids\\VRT_ger start Fokker DVII.wmv",
      "CamVids\\VRT_ger troops marching.wmv",
      "CamVids\\VRT_ger troops marching in field.wmv",
      "CamVids\\VRT_tank attack.wmv",
      "CamVids\\VRT_ger troops marching in city.wmv",
      "CamVids\\VRT_ger promoted.wmv",
      "CamVids\\VRT_Attack1 gas.wmv",
      "CamVids\\VRT_Attack2.wmv",
      "CamVids\\VRT_Attack3.wmv",
      "CamVids\\VRT_Attack4.wmv",
      "CamVids\\VRT_Attack5.wmv",
  };
  return videos;
}

void Play_Video(AppContext& ctx, InstallVars& vars, HubMediaPlayer& player) {
  vars.ClearVideoMissing();
  const auto& videos =
      ctx.shell.Shell().GPlayerNation == "Germany" ? GermanCampaignVideos() : EntenteCampaignVideos();
  const int n = Draw(ctx, static_cast<int>(videos.size()));
  player.SetPointer(HubMediaPlayer::kPointerHourglass);
  StartVideo(ctx, vars, player, videos[static_cast<std::size_t>(n - 1)]);
  player.SetPointer(HubMediaPlayer::kPointerNormal);
}

void Play_Results_Video(AppContext& ctx, InstallVars& vars, const SquadronStateVars& squadron,
                        const PilotVars& career, HubMediaPlayer& player, LoopSoundPlayer& music) {
  vars.ClearVideoMissing();
  if (squadron.Squadron().GPlayerDied == 0 && career.Career().GPlayerWounded == 0) return;
  std::string video = "CamVids\\VRT_wounded.wmv";
  if (squadron.Squadron().GPlayerDied != 0)
    video = "CamVids\\VRT_burial" + std::to_string(Draw(ctx, 3)) + ".wmv";
  player.SetPointer(HubMediaPlayer::kPointerHourglass);
  music.PlayLoopSoundX(std::string(kDefeatMusic));
  StartVideo(ctx, vars, player, video);
  player.SetPointer(HubMediaPlayer::kPointerNormal);
}

void StopAVIPictureBox(AppContext& ctx, std::string& filename) {
  if (!ctx.files.FileExists(filename)) filename.clear();
}

void Initialise_VED3(AppContext& ctx) {
  for (const char* folder : {"terrains\\", "terrains2\\", "vector\\"}) {
    // A missing folder or a file in use leaves the rest to be tried.
    (void)ctx.files.DeleteFile(ctx.shell.Shell().GInstallPath + folder + "*.zx", true);
  }
}

}  // namespace drav::install
