// formations.xml: the named shapes in which flights fly.
//
// <FormationLayouts>
//   <FormationLayout name="Vic">              name required
//     <Repeat scale="2"/> or <Repeat right="0" up="10" fwd="-200"/>   exactly one
//     <Flight> <Position right="0" up="0" fwd="0"/> ... </Flight>     one or more
//   </FormationLayout>
// </FormationLayouts>
//
// Offsets are right, up and forward of the leader; mission formations scale them by their
// OffsetScaleFactor. A layout grows beyond its largest flight by shifted copies (Repeat offsets)
// or by self-similar scaled copies (Repeat scale).
#pragma once

#include <cstdint>

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/KdArray.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/Markers.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

class FormationPositionRecord : public XmlRecord {
 public:
  double right = kUnsetDouble;
  double up = kUnsetDouble;
  double fwd = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "FormationPositionRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class FormationRepeatRecord : public XmlRecord {
 public:
  double scale = kUnsetDouble;
  double right = kUnsetDouble;
  double up = kUnsetDouble;
  double fwd = kUnsetDouble;

  bool IsScaled() const { return scale != kUnsetDouble; }

 protected:
  const char* RecordClassName() const override { return "FormationRepeatRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class FormationFlightRecord : public XmlRecord {
 public:
  XmlRecordList<FormationPositionRecord> positions;

  int Size() const { return static_cast<int>(positions.size()); }

 protected:
  const char* RecordClassName() const override { return "FormationFlightRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class FormationLayoutRecord : public XmlRecord {
 public:
  KdString name = kMissingValue;
  FormationRepeatRecord repeat;
  XmlRecordList<FormationFlightRecord> flights;

  // Besides the schema, refuses layouts that could never be laid out: an empty flight, a scaled
  // Repeat whose last flight has fewer than two positions, and a Repeat with neither a scale nor
  // all three offsets.
  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;

 protected:
  const char* RecordClassName() const override { return "FormationLayoutRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class FormationLayoutsBase : public XmlDocument {
 public:
  XmlRecordList<FormationLayoutRecord> layouts;

  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "FormationLayouts"); }

 protected:
  const char* DocumentName() const override { return "FormationLayouts"; }
  const char* RecordClassName() const override { return "FormationLayoutsBase"; }
  void Fields(XmlFieldList& f) const override;
};

class FormationLayoutsXML : public FormationLayoutsBase {
 public:
  // First layout whose name equals `name` ignoring case; null when none does.
  const FormationLayoutRecord* FindLayout(const char* name) const;

  // Slot offsets (x right, y up, z forward) of `count` aircraft, in slot order. `extendsRight`
  // is 1 when the formation reaches further to the right than to the left. A null layout gives
  // no positions.
  void MakePositions(const FormationLayoutRecord* layout, KdArray<KdVec3>& positions, int count,
                     int16_t& extendsRight) const;

  // The first flight holding at least `count` positions, else the last one.
  const FormationFlightRecord* PickFlight(const FormationLayoutRecord& layout, int count) const;
  // Appends the flight moved by `offset` until `count` entries are held; true when the list
  // was already full.
  bool AppendFlight(const FormationFlightRecord& flight, const KdVec3& offset, KdArray<KdVec3>& positions,
                    int count) const;
  bool AppendScaledFlight(const FormationFlightRecord& flight, int depth, double scale, const KdVec3& offset,
                          KdArray<KdVec3>& positions, int count) const;
};

FormationLayoutsXML& FormationLayouts();

}  // namespace vrt
