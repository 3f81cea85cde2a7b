#include "simlib/config/ConfigDocument.h"

#include "simlib/core/Markers.h"

void ParseConfigText(XmlDocument& doc, const KdString& text, const char* rootTag) {
  doc.ResetRecord(KdString(rootTag) + ".");
  TiXmlDocument xml(doc.filePath.CStr());
  if (const char* error = ParseXmlText(xml, text))
    XmlFatal(KdString("Simulation: can't parse file '") + doc.filePath + "'\t" + error);
  const TiXmlElement* root = CheckRootElement(xml, doc.filePath, rootTag);
  doc.ReadRecord(root, rootTag, doc.filePath + ".");
  doc.AfterLoad();
}

namespace {

// `path` ends in "<name>."; the hexadecimal getter names the attribute without that point.
int32_t ColourFromText(const KdString& path, const KdString& text, bool required) {
  (void)required;
  if (text.IsMissing()) return kUnsetInt;
  KdString t = text.Trim(' ');
  int32_t value = kBadInt;
  if (t.StartsWith("0x", kNoCase)) {
    if (t.Length() > 2) value = t.Mid(2).ToHex();
  } else {
    value = t.ToHex();
  }
  if (value == kBadInt) {
    KdString name = path.Length() > 0 ? path.Mid(0, path.Length() - 1) : path;
    XmlFatal(KdString("Bad hex data for attribute ") + name);
  }
  return value;
}

KdString ColourToText(int32_t value) {
  if (value == kUnsetInt) return KdString("missing");
  KdString s;
  s.Format("0x%08X", static_cast<uint32_t>(value));
  return s;
}

}  // namespace

XmlField& ColourField(XmlFieldList& f, const char* name, int32_t& target, const char* def) {
  return f.Enum(name, target, def, ColourFromText, ColourToText);
}

void ReadRequiredChildren(XmlFieldList& fields, const TiXmlElement& element,
                          const KdString& path) {
  for (const XmlField& f : fields.Items()) {
    if (f.kind != XmlField::Kind::kChild) continue;
    const TiXmlElement* first = FirstChildElementNoCase(element, f.name);
    if (!first) {
      if (f.required) XmlFatal(path + " element '" + f.name + "' not found");
      continue;
    }
    static_cast<XmlRecord*>(f.target)->ReadRecord(first, f.name, path);
    if (NextSiblingElementNoCase(*first, f.name))
      XmlFatal(path + " duplicate '" + f.name + "' elements");
  }
}

void CheckRecordTag(const TiXmlElement& element, const char* tag, const KdString& path,
                    const char* className) {
  if (KdString(element.Value()).Equals(tag, kExactCase)) return;
  XmlFatal(path + " '" + className + "' record has incorrect tag '" + element.Value() +
           "' expecting '" + tag + "'");
}

template <class Base>
void ChildrenOnly<Base>::ReadRecord(const TiXmlElement* element, const char* tag,
                                    const KdString& path) {
  TiXmlElement empty(tag);
  const TiXmlElement& e = element ? *element : empty;
  CheckRecordTag(e, tag, path, this->RecordClassName());
  this->read = true;
  KdString extended = path + tag + ".";
  this->CheckTagAndNames(e, tag, extended);
  XmlFieldList fields = this->FieldList();
  ReadRequiredChildren(fields, e, extended);
}

template class ChildrenOnly<XmlRecord>;
template class ChildrenOnly<XmlDocument>;
