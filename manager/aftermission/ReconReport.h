#pragma once
// The reconnaissance results of the last flight as texts: the table of notes, plates and R/T
// messages with their remarks, the career totals, the observation range, and one page per plate
// with its picture. Reads the outcome record and the evaluation's verdicts; changes nothing.

#include <array>
#include <functional>
#include <string>

#include "manager/evaluation/JudgedState.h"

namespace drav::aftermission {

// Refused: the outcome record holds ten items of a kind at most.
inline constexpr const char* kReconDetailsError = "Display Recon Details Error.";
inline constexpr int kMaxReconItems = 10;

struct ReconTable {
  std::string pilotName, currentStatus, squadron, pilotDate, conditions;
  std::string crew, notesTaken, photosTaken, messagesSent, remarks;
  std::string totalNotes, totalPhotos, totalRadioMessages, totalDrops;
  // A note or wireless picture to show (the plate page replaces it when there are plates).
  bool pictureShown = false;
  std::string picturePath;
  int plates = 0;
  bool failed = false;  // the table stopped at a count above ten
};

struct PlatePage {
  std::string picturePath;
  std::string caption;
};

// Picture variant of plate positions 1 to 5: a cyclic run from Int(5 r) + 1.
std::array<int, 5> PlateVariantOrder(float r);

// `pickPicture` gives a note ("Notes") or wireless ("Radio") picture path, empty when none exists.
ReconTable BuildReconTable(const evaluation::JudgedView& v,
                           const std::function<std::string(const std::string&)>& pickPicture);

// The page of plate `n` (1-based). Plates 6 to 10 take the variant of position ((n - 1) mod 5) + 1.
PlatePage BuildPlatePage(const evaluation::JudgedView& v, int n, const std::array<int, 5>& variants);

// Feet of metres, rounded half to even.
long Feet(double metres);

}  // namespace drav::aftermission
