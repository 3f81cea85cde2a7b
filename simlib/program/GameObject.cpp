#include "simlib/program/GameObject.h"

#include <cstring>
#include <vector>

#include "simlib/config/Preload.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/program/FrameWork.h"
#include "simlib/worldobjects/TerrainQueries.h"

namespace vrt {

namespace {

constexpr const char* kCategoryNames[kTextureCategoryCount] = {"TC_Uncategorized",
                                                               "TC_AircraftModels",
                                                               "TC_SkinnedMesh",
                                                               "TC_NonAircraftModels",
                                                               "TC_Effects",
                                                               "TC_PreCompiledTerrain",
                                                               "TC_CompositeTerrainSource",
                                                               "TC_CompositeTerrain",
                                                               "TC_HUD",
                                                               "TC_UI",
                                                               "TC_Shadows",
                                                               "TC_CompositeGroundPlane",
                                                               "TC_Masks"};

std::vector<HostTexture*>& TextureStore() { return CurrentLibraryState<std::vector<HostTexture*>>(); }

}  // namespace

const char* TextureCategoryName(int32_t category) {
  if (category < 0 || category >= kTextureCategoryCount) return "TC_???";
  return kCategoryNames[category];
}

void ViewMatrices::Reset() { std::memset(this, 0, sizeof(*this)); }

Game*& CurrentGame() { return CurrentLibraryState<Game*>(); }

Game::Game() {
  CurrentGame() = this;
  HostProcess* host = Hosts().process;
  HostWindow* window = Hosts().window;
  if (!host || !window) return;
  LOG& log = MissionLog();
  FrameWork* frameWork = FrameWorkSlot();

  for (int i = 0; i < 7; ++i) managers[i] = host->LookupNamedObject(kManagerNames[i]);
  const uintptr_t console = managers[2];
  const uintptr_t sound = managers[3];
  if (console) host->AddManager(console);
  if (!sound) log.Exception("Game::ctor: out of storage");
  if (!host->InitSoundManager(sound, frameWork ? frameWork->window : 0, 22050, 16))
    log.Exception("SoundMgr::Init failed");
  host->AddManager(sound);
  for (int i = 4; i < 7; ++i)
    if (managers[i]) host->AddManager(managers[i]);

  PreloadTextures(nullptr, 1);

  // The splash frame: a cleared target and the splash picture, or a text line without one.
  window->BeginScene();
  window->Clear(0xFF000000u, 1.0f);
  if (HostTexture* texture = LoadTextureResEx("splash2.dds", kTcHud)) {
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    if (frameWork) {
      screenWidth = frameWork->width;
      screenHeight = frameWork->height;
    } else {
      window->ScreenSize(screenWidth, screenHeight);
    }
    ScreenItem quad[4];
    SplashQuad(texture->width, texture->height, screenWidth, screenHeight, quad);
    window->SetTexture(texture);
    window->DrawQuad(quad);
  } else {
    window->DrawText("this was a splash screen once", 200, 200, 0xFFFFFF00u, 1.0f,
                     GlobalUIXML().map.fontSize);
  }
  window->EndScene();
  window->Present();
  // The flight's terrain set-up; the developer's terrain modes, which make no Game, have theirs
  // from the start-up.
  SetupTerrainData(0, 0);
}

void Game::SplashQuad(int32_t textureWidth, int32_t textureHeight, int32_t screenWidth, int32_t screenHeight,
                      ScreenItem quad[4]) {
  const float sx = static_cast<float>(screenWidth) / static_cast<float>(textureWidth);
  const float sy = static_cast<float>(screenHeight) / static_cast<float>(textureHeight);
  const float scale = sx < sy ? sx : sy;
  const float w = static_cast<float>(textureWidth) * scale;
  const float h = static_cast<float>(textureHeight) * scale;
  const float cx = static_cast<float>(screenWidth / 2);
  const float cy = static_cast<float>(screenHeight / 2);
  const float xs[4] = {cx - w / 2, cx - w / 2, cx + w / 2, cx + w / 2};
  const float ys[4] = {cy + h / 2, cy - h / 2, cy - h / 2, cy + h / 2};
  const float us[4] = {0, 0, 1, 1};
  const float vs[4] = {1, 0, 0, 1};
  for (int i = 0; i < 4; ++i) {
    quad[i].Reset();
    quad[i].x = xs[i];
    quad[i].y = ys[i];
    quad[i].u = us[i];
    quad[i].v = vs[i];
  }
}

void Game::PreloadTextures(HostTexture** /*store*/, int32_t flag) {
  PreloadXML& preload = GlobalPreloadXML();
  if (!preload.LoadDocument(GetCurrentFolder() + "\\preload.xml", false)) return;
  for (const auto& file : preload.files) PreloadTexture(file->name, flag);
}

void Game::PreloadTexture(const KdString& name, int32_t /*flag*/) {
  const KdPathParts parts(name);
  if (!parts.extension.Equals("dds", kNoCase))
    MissionLog().Error(KdString("preload.xml: '") + name + "' wrong file type. Must be DDS.");
  const KdString ddsName = parts.name + ".dds";
  HostTexture* texture = FindTexture(ddsName.CStr(), kTcUncategorized);
  // A file the host finds but cannot read as a picture failed as much as one it cannot find.
  if (texture) Hosts().window->LoadTexture(*texture);
  if (!texture || texture->loadState != kTextureLoaded) {
    MissionLog().Error(KdString("preload.xml: '") + ddsName + "' failed to load.");
    return;
  }
  TextureStore().push_back(texture);
}

HostTexture* Game::FindTexture(const char* name, int32_t category) {
  HostWindow* host = Hosts().window;
  return host ? host->FindTexture(name, category) : nullptr;
}

HostTexture* Game::LoadTextureResEx(const char* name, int32_t category) {
  HostTexture* texture = FindTexture(name, category);
  if (!texture) return nullptr;
  Hosts().window->LoadTexture(*texture);
  if (texture->loadState == kTextureLoaded && texture->width != 0 && texture->height != 0) return texture;
  KdString line = KdString("\tLoadTextureResEx\t") + name + "\t" + TextureCategoryName(category);
  line +=
      texture->loadState == kTextureLoaded ? "\tsize is zero." : "\tflag != 4. Usually means file not found";
  MissionLog().Error(line);
  return nullptr;
}

int32_t Game::PreloadedCount() { return static_cast<int32_t>(TextureStore().size()); }
HostTexture* Game::Preloaded(int32_t index) { return TextureStore()[static_cast<size_t>(index)]; }

}  // namespace vrt
