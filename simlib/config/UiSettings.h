// ui.xml: settings of the player's in-flight interface. Read at start-up, checked and repaired,
// and saved back whole whenever the player changes a display setting. Between flights the
// campaign manager replaces whole lines holding "<Labels", "<Dots", "<Map" or
// "<PlayerEffects", so the writer keeps one element per line, every start tag whole on its
// line, attributes in a fixed order and four blanks per level; Labels is written as an open tag
// with its Dots and MindReaderEx lines after it.
//
// <?xml version="1.0" encoding="UTF-8"?>
// <UI Units="imperial">
//     <Colours .../>
//     <Labels ...>
//         <Dots .../>
//         <MindReaderEx .../>
//     </Labels>
//     <HUDText .../> <Coordinates .../> <TAC .../> <Map .../> <Instructor .../>
//     <Responses .../> <UrgentMessages .../> <PlayerEffects .../>
// </UI>
#pragma once

#include <cstdint>

#include "simlib/config/ConfigDocument.h"
#include "simlib/config/UiRecords.h"

namespace vrt {

class UIBase : public XmlDocument {
 public:
  int32_t Units = kUnsetInt;
  ColoursRecord colours;
  LabelsRecord labels;
  HUDTextRecord hudText;
  CoordinatesRecord coordinates;
  TACRecord tac;
  MapRecord map;
  InstructorRecord instructor;
  ResponsesRecord responses;
  UrgentMessagesRecord urgentMessages;
  PlayerEffectsRecord playerEffects;

  KdString FirstDifference(const XmlRecord& other) const override;
  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "UI"); }

 protected:
  const char* DocumentName() const override { return "UI"; }
  const char* RecordClassName() const override { return "UIBase"; }
  void Fields(XmlFieldList& f) const override;
};

class UIXML : public UIBase {
 public:
  // Makes transparent colours opaque and keeps the map's sizes and ranges in bounds; when
  // anything was repaired, tells the user once (caption "Warning") and saves (see saveRepairs).
  // Then gives the
  // generated land and water backgrounds their default colours (not saved).
  void Validate();
  // The customer build's limits: statistics only "nothing" or "flightData", no MindReaderEx,
  // label modes Dots, Identity or Activity; then saves.
  void ApplyCustomerLimits();

  // Off for a tool that only checks an installation: it repairs what it read in memory and
  // leaves the file on disk as the user has it.
  bool saveRepairs = true;
};

// When the colour's alpha is 0, makes it opaque and returns the warning line naming `name`.
KdString MakeColourOpaque(const KdString& name, int32_t& colour);

UIXML& GlobalUIXML();

}  // namespace vrt
