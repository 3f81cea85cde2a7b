#pragma once
// The in-place edit of a scenario file: the one value the manager ever changes in it, the Weather
// attribute of its parameters line.

#include <string>

namespace drav {
struct AppContext;
}

namespace drav::scenario {

// The keys around the weather value: `Weather="` and the next attribute, ` Multiplayer=`.
inline constexpr const char* kWeatherKeyStart = "Weather=\"";
inline constexpr const char* kWeatherKeyEnd = " Multiplayer=";

// Replaces, on every non-comment parameters line ("<Params") of the file at `path` that holds both
// keys, the text between them with `text`, and writes the file back up to its closing "</Mission>" line. A
// file without that line within 5000 lines, or one that cannot be read or written, is left as it was; the
// failure is only logged. True when the file was written.
bool Poke_Mission_File(AppContext& ctx, const std::string& path, const std::string& keyStart,
                       const std::string& keyEnd, const std::string& text);

}  // namespace drav::scenario
