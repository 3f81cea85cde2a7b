#pragma once
// The screens name the faces they were laid out with (Palatino Linotype, Arial, Verdana,
// Baskerville Old Face). None of them ships with Linux, so each name is mapped once, for every
// screen, to a free face of the same kind that the setup installs: a Palatino-like serif, metric
// twins of Arial and Verdana's sans, and an old-style serif.

#include <string>
#include <utility>
#include <vector>

namespace drav::forms {

// The face names the screens use and the free faces tried for each, best first.
const std::vector<std::pair<std::string, std::vector<std::string>>>& FaceSubstitutes();
// Maps every name of FaceSubstitutes() for the program's fonts; needs the application object.
void SubstituteFaces();

}  // namespace drav::forms
