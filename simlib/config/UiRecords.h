// Records of ui.xml's elements: the text displays, tactical display and map (HUDText,
// Coordinates, TAC, Map, Instructor, Responses, UrgentMessages), Labels with its Dots and
// MindReaderEx, Colours, and PlayerEffects with its SplatEffect list. Every attribute is
// optional; an absent attribute takes its read default, an absent element keeps its reset
// values. Colours are ARGB, written "0x%08X".
#pragma once

#include <cstdint>

#include "simlib/config/ConfigDocument.h"
#include "simlib/config/UiEnums.h"
#include "simlib/core/KdArray.h"
#include "simlib/core/Markers.h"

namespace vrt {

class HUDTextRecord : public XmlRecord {
 public:
  int32_t colour = kUnsetInt;
  int32_t fontSize = kUnsetInt;
  XmlBool backgroundScreen;
  XmlBool dropShadow;

 protected:
  const char* RecordClassName() const override { return "HUDTextRecord"; }
  void Fields(XmlFieldList& f) const override;
};

// HUDText's attributes with defaults of its own.
class ResponsesRecord : public HUDTextRecord {
 protected:
  const char* RecordClassName() const override { return "ResponsesRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class CoordinatesRecord : public XmlRecord {
 public:
  int32_t colour = kUnsetInt;
  int32_t fontSize = kUnsetInt;
  XmlBool backgroundScreen;
  XmlBool dropShadow;
  int32_t state = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "CoordinatesRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class TACRecord : public XmlRecord {
 public:
  double currRange_met = kUnsetDouble;
  double minRange_met = kUnsetDouble;
  double maxRange_met = kUnsetDouble;
  int32_t fontSize = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "TACRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class MapRecord : public XmlRecord {
 public:
  XmlBool show;
  XmlBool showRoute;
  XmlBool showBackGroundImage;
  KdString backGroundImage = kMissingValue;
  XmlBool showOverlays;
  int32_t fontSize = kUnsetInt;
  XmlBool showFrontLine;
  int32_t frontLineColour = kUnsetInt;
  double frontLineWeight_pix = kUnsetDouble;
  double frontLineStep_pix = kUnsetDouble;
  double currRange_met = kUnsetDouble;
  double minRange_met = kUnsetDouble;
  double maxRange_met = kUnsetDouble;
  XmlBool maximizeOnScreen;
  XmlBool generateLandBackGround;
  int32_t landColour = kUnsetInt;
  XmlBool generateWaterBackGround;
  int32_t waterColour = kUnsetInt;

  // Run-time members of the map display; never read, written, reset or compared.
  KdString generatedBackground = kMissingValue;
  double nextFacilitySearch_secs = kUnsetDouble;
  KdArray<void*> mapFacilities;

 protected:
  const char* RecordClassName() const override { return "MapRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class InstructorRecord : public XmlRecord {
 public:
  XmlBool visible;
  int32_t colour = kUnsetInt;
  int32_t fontSize = kUnsetInt;
  XmlBool backgroundScreen;
  XmlBool dropShadow;

 protected:
  const char* RecordClassName() const override { return "InstructorRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class UrgentMessagesRecord : public XmlRecord {
 public:
  XmlBool urgentMsgsAlways;
  int32_t colour = kUnsetInt;
  int32_t fontSize = kUnsetInt;
  XmlBool backgroundScreen;
  XmlBool dropShadow;

 protected:
  const char* RecordClassName() const override { return "UrgentMessagesRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class DotsRecord : public XmlRecord {
 public:
  XmlBool on;
  KdString symbol = kMissingValue;
  int32_t colour = kUnsetInt;
  int32_t fontSize = kUnsetInt;
  XmlBool backgroundScreen;
  XmlBool dropShadow;
  double maxRange_met = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "DotsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class MindReaderExRecord : public XmlRecord {
 public:
  XmlBool on;
  int32_t colour = kUnsetInt;
  int32_t fontSize = kUnsetInt;
  XmlBool backgroundScreen;
  XmlBool dropShadow;

 protected:
  const char* RecordClassName() const override { return "MindReaderExRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class ColoursRecord : public XmlRecord {
 public:
  int32_t leaderColour = kUnsetInt;
  int32_t formationColour = kUnsetInt;
  int32_t friendColour = kUnsetInt;
  int32_t enemyColour = kUnsetInt;
  int32_t deadColour = kUnsetInt;
  int32_t neutralColour = kUnsetInt;
  int32_t playerTargetColour = kUnsetInt;
  int32_t missionColour = kUnsetInt;
  int32_t aiTargetColour = kUnsetInt;
  int32_t frontLineColour = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "ColoursRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class LabelsRecord : public XmlRecord {
 public:
  int32_t mode = kUnsetInt;
  DotsRecord dots;
  MindReaderExRecord mindReaderEx;
  double distanceFactor = kUnsetDouble;
  int32_t fontSize = kUnsetInt;
  XmlBool backgroundScreen;
  XmlBool dropShadow;

 protected:
  const char* RecordClassName() const override { return "LabelsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class SplatEffectRecord : public XmlRecord {
 public:
  double threshold_pct = kUnsetDouble;
  KdString texture = kMissingValue;
  int32_t colour = kUnsetInt;

 protected:
  const char* RecordClassName() const override { return "SplatEffectRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class PlayerEffectsRecord : public XmlRecord {
 public:
  double gTolerance = kUnsetDouble;
  XmlBool healthEffect;
  KdString healthTexture = kMissingValue;
  int32_t healthColour = kUnsetInt;
  XmlBool gogglesframeEffect;
  KdString gogglesframeTexture = kMissingValue;
  int32_t gogglesframeColour = kUnsetInt;
  XmlBool gogglesglassEffect;
  KdString gogglesglassTexture = kMissingValue;
  int32_t gogglesglassColour = kUnsetInt;
  int32_t rainFramesNum = kUnsetInt;
  int32_t rainRate = kUnsetInt;
  XmlBool isDirty;
  XmlBool hasCamera;
  XmlBool hasRadio;
  XmlBool hasNoteBook;
  int32_t cloudBase = kUnsetInt;
  XmlRecordList<SplatEffectRecord> splatEffects;

 protected:
  const char* RecordClassName() const override { return "PlayerEffectsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
