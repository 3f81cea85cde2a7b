#pragma once
// Line-replace writers of the host simulator's, the shader layer's and the binding tool's text
// files: each reads its file into the line buffer GFileLines, replaces the lines that hold a key
// and rewrites the whole file atomically. Failures are reported (once a run for each file) and never
// reach the caller.

#include <cstdint>
#include <string>
#include <string_view>

#include "manager/base/AppContext.h"

namespace drav::handover {

inline constexpr std::size_t kMaxPokeLines = 5000;
inline constexpr std::string_view kLengthMessageTail = " File exceeds expected length...aborting.....";
// Ends the report of a host file that cannot be updated, after the file's path on disk.
inline constexpr std::string_view kCouldNotUpdateAdvice =
    ". Check that the file is there, that it is whole and that you may write to it.";

// GInstallPath + "UI.xml": every non-comment line holding `key` becomes `newLine`, up to "</UI>".
// A replaced line that opened an element keeps it open when `newLine` closes itself.
void Poke_UI_Settings(AppContext& ctx, const std::string& key, const std::string& newLine);
// GInstallPath + "simulation.xml", up to "</Simulation>"; `firstOnly` -1 replaces the first match only.
// True when the file was rewritten (a failure is reported here as well).
bool Poke_Simulation_Settings(AppContext& ctx, const std::string& key, const std::string& newLine,
                              int16_t firstOnly);
// GAppDataPath + "\DRAVKeys.xca": lines holding the key command and `oldText` get it replaced.
void Poke_Key_Settings(AppContext& ctx, const std::string& keyCommand, const std::string& oldText,
                       const std::string& newText);
// As Poke_Key_Settings, or a new binding added before the first "</GameMode>"; what it did is
// appended to `startupTrace`. True when the file holds the binding afterwards (added, changed or
// there already), false when it was left as it was for a fault, which has been told.
bool Add_Key_Settings(AppContext& ctx, const std::string& keyCommand, const std::string& oldText,
                      const std::string& newText, std::string& startupTrace);
// Fills `placeholder` in GInstallPath + "Shaders30\" + fileName, read from the scenery store's
// template when `fromTemplate` is -1.
void Poke_ShadersFX_Settings(AppContext& ctx, const std::string& fileName, int16_t fromTemplate,
                             const std::string& placeholder, const std::string& value);
// Replaces the first occurrence of `placeholder` in `line`, without regard to letter case.
void FillPlaceholder(std::string& line, const std::string& placeholder, const std::string& value);
// GSceneryStorePath + "\Shaders\d3d8.ini": the setting line "key" (ending in "=") becomes `newLine`.
void Poke_ShadersIni_Settings(AppContext& ctx, const std::string& key, const std::string& newLine);

}  // namespace drav::handover
