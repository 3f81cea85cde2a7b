// global_layer\frontLine.xml: the theatre's front line, the fallback of a mission that brings
// none of its own.
//
// <FrontLine Date="7/1/1917"> <Point Lat="N50*30'00" Lon="E2*50'00"/> ... </FrontLine>
#pragma once

#include <cstdint>

#include "simlib/config/ConfigDocument.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/Markers.h"

namespace vrt {

class FrontLinePointRecord : public XmlRecord {
 public:
  KdString Lat = kMissingValue;
  KdString Lon = kMissingValue;
  // Metres on the flat map (x east, z north); filled by FrontLineXML::ParseCoordinates only.
  KdVec3 position;

  KdString FirstDifference(const XmlRecord& other) const override;
  // A point is written even with neither text set, so the written line keeps its points.
  KdString WriteRecord(const char* tag, int indent) const override;

 protected:
  const char* RecordClassName() const override { return "FrontLinePointRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class FrontLineBase : public XmlDocument {
 public:
  // year * 10000 + month * 100 + day, or unset.
  int32_t date = kUnsetInt;
  XmlRecordList<FrontLinePointRecord> points;

  KdString FirstDifference(const XmlRecord& other) const override;
  void ParseDocument(const KdString& text) override { ParseConfigText(*this, text, "FrontLine"); }

 protected:
  const char* DocumentName() const override { return "FrontLine"; }
  const char* RecordClassName() const override { return "FrontLineBase"; }
  void Fields(XmlFieldList& f) const override;
};

class FrontLineXML : public FrontLineBase {
 public:
  // Converts every point's texts to metres; one fatal report lists every bad coordinate.
  void ParseCoordinates();
};

FrontLineXML& GlobalFrontLineXML();

}  // namespace vrt
