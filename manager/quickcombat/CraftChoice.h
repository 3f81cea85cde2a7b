#pragma once
// What a craft choice of the quick combat settles besides the look-up: the profile picture shown
// for a craft and the start altitude capped at the chosen craft's ceiling.

#include <functional>
#include <optional>
#include <string>

namespace drav::quickcombat {

// The profile picture of a craft: "Profiles\" + model + "_M.jpg", for an enemy picture
// "Profiles\Random.jpg" when the model names a random craft, else the blank profile when the
// picture is missing. Nullopt when the blank profile is missing too. `exists` tells whether a
// path (as the manager writes it) names a file.
std::optional<std::string> ProfilePicturePath(const std::string& campaignDataPath, const std::string& model,
                                              bool enemy,
                                              const std::function<bool(const std::string&)>& exists);
// The picture of a target, or the blank profile in its place; nullopt when both are missing.
std::optional<std::string> TargetPicturePath(const std::string& campaignDataPath, const std::string& relative,
                                             const std::function<bool(const std::string&)>& exists);

// The player's start after a craft choice: a number above the craft's ceiling (0: none) becomes
// the ceiling's text; nullopt when it stays.
std::optional<std::string> CapStartAltitude(const std::string& start, double ceiling,
                                            const std::string& ceilingText);

}  // namespace drav::quickcombat
