#pragma once
// The global layer document, global_layer\<theatre>.xml: the names of up to four global-layer
// data files, in the order they are loaded.
//
// <GlobalLayer>
//     <Layer>first.gsl
//     </Layer>
//     <Layer2>second.gsl
//     </Layer2>                      Layer2 to Layer4 optional, each at most once, any order
// </GlobalLayer>
//
// A loader reads layer1 to layer4 and stops at the first one that is unset, so a Layer3 after a
// missing Layer2 is never loaded.

#include <vector>

#include "simlib/core/XmlRuntime.h"

namespace vrt {

// One data file name, the element's own text.
class LayerRecord : public XmlRecord {
 public:
  KdString file = kMissingValue;

  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;
  KdString WriteRecord(const char* tag, int indent) const override;
  KdString FirstDifference(const XmlRecord& other) const override;

 protected:
  const char* RecordClassName() const override { return "LayerRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class GlobalLayer_layers : public XmlDocument {
 public:
  LayerRecord layer1;  // "Layer", required
  LayerRecord layer2;
  LayerRecord layer3;
  LayerRecord layer4;

  void ParseDocument(const KdString& text) override;

  // The set file names from layer1 on, up to the first unset one.
  std::vector<KdString> FileNames() const;

 protected:
  const char* DocumentName() const override { return "GlobalLayer"; }
  const char* RecordClassName() const override { return "GlobalLayer_layers"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
