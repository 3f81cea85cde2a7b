#include "simlib/worldlists/GlobalLayerDocument.h"

#include "simlib/config/ConfigDocument.h"

namespace vrt {

void LayerRecord::Fields(XmlFieldList& f) const { f.Text(file, kMissingValue); }

void LayerRecord::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& inPath) {
  TiXmlElement empty(tag);
  const TiXmlElement& e = element ? *element : empty;
  // Exact, although the document finds its layers ignoring letter case: "layer" is found and
  // then refused here.
  CheckRecordTag(e, tag, inPath, RecordClassName());
  read = true;
  const KdString path = inPath + tag + ".";
  if (const TiXmlAttribute* a = e.FirstAttribute())
    XmlFatal(path + " '" + e.Value() + "' contains unrecognized attribute '" + a->Name() + "'");
  // A child named "Layer" is passed over; the file name is the element's own text.
  for (const TiXmlElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement())
    if (!KdString(c->Value()).Equals("Layer", kNoCase))
      XmlFatal(path + " '" + e.Value() + "' contains unrecognized element '" + c->Value() + "'");
  file = GetText(e, path, true, kMissingValue);
}

KdString LayerRecord::WriteRecord(const char* tag, int indent) const {
  if (!file.Equals(kMissingValue, kNoCase)) return XmlRecord::WriteRecord(tag, indent);
  // The first layer is required, so it is written even when it holds the unset marker: the
  // written document must load again.
  if (!KdString(tag).Equals("Layer", kExactCase)) return KdString();
  const KdString q = XmlValueText(file);
  return IndentText(indent) + "<" + tag + ">" + q.Mid(1, q.Length() - 2) + "\n" + IndentText(indent) + "</" +
         tag + ">";
}

KdString LayerRecord::FirstDifference(const XmlRecord& other) const {
  const auto& o = static_cast<const LayerRecord&>(other);
  return file.Equals(o.file.CStr(), kNoCase) ? KdString() : KdString("file");
}

void GlobalLayer_layers::Fields(XmlFieldList& f) const {
  f.Child("Layer", "layer1.", layer1).Required();
  f.Child("Layer2", "layer2.", layer2);
  f.Child("Layer3", "layer3.", layer3);
  f.Child("Layer4", "layer4.", layer4);
}

void GlobalLayer_layers::ParseDocument(const KdString& text) { ParseConfigText(*this, text, "GlobalLayer"); }

std::vector<KdString> GlobalLayer_layers::FileNames() const {
  std::vector<KdString> names;
  for (const LayerRecord* layer : {&layer1, &layer2, &layer3, &layer4}) {
    // Only the exact marker ends the list.
    if (layer->file.Equals(kMissingValue, kExactCase)) break;
    names.push_back(layer->file);
  }
  return names;
}

}  // namespace vrt
