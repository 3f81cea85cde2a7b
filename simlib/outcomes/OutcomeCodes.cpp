#include "simlib/outcomes/OutcomeCodes.h"

#include "simlib/core/Log.h"

namespace vrt {

namespace {

constexpr const char* kStatusTexts[] = {"invalid",
                                        "missing",
                                        "FatalCrash",
                                        "FatalFire",
                                        "FatalExplosion",
                                        "DestroyedBySelf",
                                        "DestroyedByFriendly",
                                        "DestroyedByEnemy",
                                        "LandedAtDestination",
                                        "LandedAtFriendly",
                                        "ForcedDown",
                                        "Ditched",
                                        "OnAirfield",
                                        "OnGround",
                                        "InAir",
                                        "Missing"};
constexpr const char* kAllianceTexts[] = {"invalid", "ocMissing", "Self", "Friendly", "Enemy"};

template <size_t N>
int32_t CodeFromText(const char* const (&texts)[N], bool unsetExact, const KdString& label,
                     const KdString& text, bool required) {
  if (text.IsEmpty()) {
    if (required) MissionLog().Exception(label + " not found");
    return 1;
  }
  if (text.Equals(texts[0], kNoCase)) return 0;
  if (text.Equals(texts[1], unsetExact ? kExactCase : kNoCase)) return 1;
  for (size_t code = 2; code < N; ++code)
    if (text.Equals(texts[code], kNoCase)) return static_cast<int32_t>(code);
  MissionLog().Exception(label + " '" + text + "' not valid");
}

}  // namespace

bool IsFatalStatus(int32_t s) {
  return (s >= kFsFatalCrash && s <= kFsDestroyedByEnemy) || s == kFsForcedDown || s == kFsDitched;
}

KdString FinalStatusText(int32_t code) {
  return code >= 0 && code <= 15 ? kStatusTexts[code] : kStatusTexts[1];
}

KdString AllianceText(int32_t code) {
  return code >= 0 && code <= 4 ? kAllianceTexts[code] : kAllianceTexts[1];
}

int32_t FinalStatusFromText(const KdString& label, const KdString& text, bool required) {
  return CodeFromText(kStatusTexts, true, label, text, required);
}

int32_t AllianceFromText(const KdString& label, const KdString& text, bool required) {
  return CodeFromText(kAllianceTexts, false, label, text, required);
}

}  // namespace vrt
