#include "simlib/config/ConfigDocument.h"

#include "simlib/core/Markers.h"

namespace vrt {

void ParseConfigText(XmlDocument& doc, const KdString& text, const char* rootTag) {
  doc.ResetRecord(KdString(rootTag) + ".");
  TiXmlDocument xml(doc.filePath.CStr());
  if (const char* error = ParseXmlText(xml, text))
    XmlFatal(KdString("Simulation: can't parse file '") + doc.filePath + "'\t" + error);
  const TiXmlElement* root = CheckRootElement(xml, doc.filePath, rootTag);
  doc.ReadRecord(root, rootTag, doc.filePath + ".");
  doc.AfterLoad();
}

void CheckRecordTag(const TiXmlElement& element, const char* tag, const KdString& path,
                    const char* className) {
  if (KdString(element.Value()).Equals(tag, kExactCase)) return;
  XmlFatal(path + " '" + className + "' record has incorrect tag '" + element.Value() + "' expecting '" +
           tag + "'");
}

}  // namespace vrt
