#pragma once
// The paint of a quick combat's own craft copies. Before a flight three installs copy a texture
// over the first sheet (and the second, where the model has one) of the player's "_QC1" copy, of
// the "_SQ1" copy the player's flight-mates fly, and of the enemy's "_QC1" copy: the optional skin
// chosen on the screen, else the craft's default texture from its "_Sqd" copy. After the flight one
// restore copies the defaults back. An install only ever overwrites a texture that the copy already
// has; it never creates one, so a copy whose texture is not found keeps its paint and is left out
// of the restore.
//
// Flags (-1/0): GQCPlayerSkinSwapped and GQCEnemySkinSwapped (program-wide, which the menu's
// quick-combat entries clear) and GQCSquadSkinSwapped (with the paths below), each -1 while its
// craft carries an installed skin that the restore is to undo.

#include <cstdint>
#include <string>

#include "manager/quickcombat/QuickCombatState.h"

namespace drav {
struct AppContext;
}

namespace drav::quickcombat {

class VRTQuickCombat;

// What the installs read of the quick-combat screen; they may change the two skin list texts.
struct QCSkinScreen {
  std::string NationsList;  // the enemy's nation; "None" when the quick combat has no enemy
  std::string PlayerSkinList, EnemySkinList;
  // "VRT" or "JDX", "_", the list's craft stem, "_" (for example "VRT_camel_").
  std::string PlayerSkinPrefix, EnemySkinPrefix;
  int16_t PlayerSkinsListed = 0, EnemySkinsListed = 0;  // -1 when the list offered an optional skin
  // The craft copies' folder names under the host's "Aircraft\" folder (a zeppelin's bare name).
  std::string PlayerCraftModel;  // "_QC1"
  std::string SquadCraftModel;   // "_SQ1"
  std::string EnemyCraftModel;   // "_QC1"
};

// What the installs keep with the quick-combat screen between launches: the full paths each
// install leaves for the restore of the same launch (a second-sheet default holds "None" when
// there is none), the flight-mates' flag and the skin year.
struct QCSkinPaths {
  std::string PlayerDefaultSkin, PlayerDefaultSkinT2, PlayerSkinTarget, PlayerSkinTargetT2;
  std::string SquadDefaultSkin, SquadDefaultSkinT2, SquadSkinTarget, SquadSkinTargetT2;
  std::string EnemyDefaultSkin, EnemyDefaultSkinT2, EnemySkinTarget, EnemySkinTargetT2;
  int16_t GQCSquadSkinSwapped = 0;
  // The year in the default textures' names, 1916 to 1918; a date outside 1914 to 1918 keeps the
  // last value.
  int16_t GSkinYear = 0;
};

// The three installs and the restore, on the screen's values and the paths they keep.
void CopyPlayerSkin(AppContext& ctx, const QuickCombatState& qc, QCSkinScreen& screen, QCSkinPaths& paths);
void CopyPlayerSquadSkin(AppContext& ctx, const QuickCombatState& qc, QCSkinScreen& screen,
                         QCSkinPaths& paths);
void CopyEnemySkin(AppContext& ctx, const QuickCombatState& qc, QCSkinScreen& screen, QCSkinPaths& paths);
void CopySkinFile(AppContext& ctx, const QuickCombatState& qc, QCSkinPaths& paths);

// The texture stem of a craft copy's folder name with its slot suffix ("_QC1" or "_SQ1"): the first
// sheet is the stem and "_t.dds", else "vrt_", the stem and "_t.dds".
std::string QCSkinStem(const std::string& model, const char* suffix);
// The skin year for a date and a nation; `current` for a year outside 1914 to 1918.
int16_t QCSkinYear(int16_t current, int year, int month, int day, const std::string& nation);

// The launch's two steps on the screen itself. The install reads the screen's lists and the
// pickers' skin lists, runs the three installs in order and shows the lists' new texts; the
// restore undoes them when at least one flag is set, then clears all three flags.
void InstallQuickCombatSkins(AppContext& ctx, VRTQuickCombat& screen, QCSkinPaths& paths);
void RestoreQuickCombatSkins(AppContext& ctx, const QuickCombatState& qc, QCSkinPaths& paths);

}  // namespace drav::quickcombat
