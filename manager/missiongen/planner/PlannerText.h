#pragma once
// Small text rules shared by the planner's readers.

#include <string>

namespace drav::planner {

// A file or folder name part taken from data (a region, a nation, a target type) must not lead out
// of the campaign data folder: no separators, no drive, no parent step.
inline bool SafeNamePart(const std::string& part) {
  return part.find("..") == std::string::npos && part.find('/') == std::string::npos &&
         part.find('\\') == std::string::npos && part.find(':') == std::string::npos;
}

}  // namespace drav::planner
