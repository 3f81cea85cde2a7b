#include "simlib/core/XmlRuntime.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "simlib/core/KdVec3.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"

namespace {

bool NameEquals(const char* a, const char* b) { return strcasecmp(a ? a : "", b ? b : "") == 0; }

bool IsMissingText(const char* t) { return NameEquals(t, kMissingValue); }

KdString Cat(std::initializer_list<const char*> parts) {
  KdString s;
  for (const char* p : parts) s.Append(p ? p : "");
  return s;
}

using Kind = XmlField::Kind;

bool IsAttributeKind(Kind k) {
  return k != Kind::kText && k != Kind::kChild && k != Kind::kList && k != Kind::kContainerList;
}
bool IsChildKind(Kind k) {
  return k == Kind::kChild || k == Kind::kList || k == Kind::kContainerList;
}

// Text of a present attribute, or null when the element does not have it.
const char* AttributeText(const TiXmlElement& e, const char* name) {
  const TiXmlAttribute* a = FindAttributeNoCase(e, name);
  return a ? a->Value() : nullptr;
}

// Missing attribute: the required report, then the caller takes the default.
const char* Present(const TiXmlElement& e, const KdString& path, const char* name,
                    bool required) {
  const char* text = AttributeText(e, name);
  if (!text && required) XmlFatal(Cat({"Required attribute ", path.CStr(), name, " not found"}));
  return text;
}

[[noreturn]] void BadData(const char* kind, const KdString& path, const char* name) {
  XmlFatal(Cat({"Bad ", kind, " data for attribute ", path.CStr(), name}));
}

int32_t HexValue(const char* text) {
  KdString t = KdString(text).Trim(' ');
  if (t.StartsWith("0x", kNoCase)) {
    if (t.Length() == 2) return kBadInt;
    t = t.Mid(2);
  }
  return t.ToHex();
}

bool Vec3Bad(const KdVec3& v) {
  return v.x == kBadDouble || v.y == kBadDouble || v.z == kBadDouble;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool NearlyEqual(double a, double b, double tolerance) {
  double d = std::fabs(a - b);
  if (d < tolerance) return true;
  return std::fabs(a) >= tolerance && d < tolerance * std::fabs(a);
}


namespace {
KdString NumberText(double value, const char* format) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  std::string s = buf;
  // The number readers take no "+" sign, so an exponent is written without one.
  size_t e = s.find_first_of("eE");
  std::string mantissa = s.substr(0, e);
  std::string exponent = e == std::string::npos ? "" : s.substr(e);
  if (exponent.size() > 1 && exponent[1] == '+') exponent.erase(1, 1);
  KdString m = TrimTrailingZeros(KdString(mantissa.c_str()));
  m.Append(exponent.c_str());
  return m;
}
}  // namespace

KdString XmlDoubleText(double value) { return NumberText(value, "%.15g"); }

// ---------------------------------------------------------------------------------------------

const TiXmlAttribute* FindAttributeNoCase(const TiXmlElement& element, const char* name) {
  for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
    if (NameEquals(a->Name(), name)) return a;
  return nullptr;
}

const TiXmlElement* FirstChildElementNoCase(const TiXmlNode& parent, const char* tag) {
  for (const TiXmlElement* c = parent.FirstChildElement(); c; c = c->NextSiblingElement())
    if (NameEquals(c->Value(), tag)) return c;
  return nullptr;
}

const TiXmlElement* NextSiblingElementNoCase(const TiXmlElement& element, const char* tag) {
  for (const TiXmlElement* c = element.NextSiblingElement(); c; c = c->NextSiblingElement())
    if (NameEquals(c->Value(), tag)) return c;
  return nullptr;
}

void XmlFatal(const KdString& message) { MissionLog().Exception(message.CStr()); }

KdString GetStringAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                            bool required, const char* def) {
  const char* text = Present(e, path, name, required);
  return KdString(text ? text : def);
}

int32_t GetIntAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                        bool required, int32_t def) {
  const char* text = Present(e, path, name, required);
  if (!text) return def;
  int32_t v = KdString(text).ToInt();
  if (v == kBadInt) BadData("integer", path, name);
  return v;
}

int32_t GetHexAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                        bool required, int32_t def) {
  const char* text = Present(e, path, name, required);
  if (!text) return def;
  int32_t v = HexValue(text);
  if (v == kBadInt) BadData("hex", path, name);
  return v;
}

float GetFloatAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                        bool required, float def) {
  const char* text = Present(e, path, name, required);
  if (!text) return def;
  float v = KdString(text).ToFloat();
  if (v == kBadFloat) BadData("numeric", path, name);
  return v;
}

double GetDoubleAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                          bool required, double def) {
  const char* text = Present(e, path, name, required);
  if (!text) return def;
  double v = KdString(text).ToDouble();
  if (v == kBadDouble) BadData("numeric", path, name);
  return v;
}

XmlBool GetBoolAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                         bool required, const char* def) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) return XmlBool{};
  XmlBool b = KdString(text ? text : def).ToBool();
  if (!b.IsSet()) BadData("boolean", path, name);
  return b;
}

namespace {
double TimeAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                     bool required, const char* def, bool withSeconds) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) return kUnsetDouble;
  KdString t(text ? text : def);
  int v = withSeconds ? t.ToSecondsHMS() : t.ToSecondsHM();
  if (v == kBadInt) BadData(withSeconds ? "HH:MM:SS" : "HH:MM", path, name);
  return v;
}
}  // namespace

double GetHHMMAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                        bool required, const char* def) {
  return TimeAttribute(e, path, name, required, def, false);
}

double GetHHMMSSAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                          bool required, const char* def) {
  return TimeAttribute(e, path, name, required, def, true);
}

int32_t GetDateAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                         bool required, const char* def) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) return kUnsetInt;
  int v = KdString(text ? text : def).ToDateNumber();
  if (v == kBadInt) {
    MissionLog().Error(Cat({"Bad HH:MM:SS data for attribute ", path.CStr(), name}));
    return kUnsetInt;
  }
  return v;
}

void GetVec3Attribute(const TiXmlElement& e, const KdString& path, const char* name,
                      bool required, const char* def, KdVec3& out) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) {
    out.x = out.y = out.z = kUnsetDouble;
    return;
  }
  KdVec3 v = KdString(text ? text : def).ToKdVec3(-1);
  if (Vec3Bad(v)) {
    if (text) BadData("numeric", path, name);
    XmlFatal(Cat({"Bad numeric data for default ", path.CStr(), name}));
  }
  out.x = v.x;
  out.y = v.y;
  out.z = v.z;
}

std::pair<double, double> GetVec2Attribute(const TiXmlElement& e, const KdString& path,
                                           const char* name, bool required, const char* def) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) return {kUnsetDouble, kUnsetDouble};
  double x = kBadDouble, y = kBadDouble;
  KdString(text ? text : def).ToVec2(-1, &x, &y);
  if (x == kBadDouble || y == kBadDouble) {
    if (text) BadData("numeric", path, name);
    XmlFatal(Cat({"Bad numeric data for default ", path.CStr(), name}));
  }
  return {x, y};
}

KdString GetText(const TiXmlElement& e, const KdString& path, bool required, const char* def) {
  for (const TiXmlNode* n = e.FirstChild(); n; n = n->NextSibling()) {
    if (const TiXmlText* t = n->ToText()) {
      if (t->Value() && *t->Value()) return KdString(t->Value());
      break;
    }
  }
  if (required) XmlFatal(Cat({"Required text ", path.CStr(), " not found"}));
  return KdString(def);
}

const TiXmlElement* XmlToElement(const TiXmlNode* node) {
  if (!node) XmlFatal("TiXmlNode: this == NULL");
  const TiXmlElement* e = node->ToElement();
  if (!e) XmlFatal("TiXmlNode: node is not ELEMENT");
  return e;
}

namespace {
// Deepest element nesting of the text, counted roughly (comments, CDATA, declarations and
// quoted attribute values passed over); stops counting once `limit` is passed.
int NestingDepth(const char* t, int limit) {
  int depth = 0;
  auto skipPast = [&t](const char* end) {
    const char* at = std::strstr(t, end);
    t = at ? at + std::strlen(end) : t + std::strlen(t);
  };
  while (*t) {
    if (*t != '<') {
      ++t;
    } else if (std::strncmp(t, "<!--", 4) == 0) {
      skipPast("-->");
    } else if (std::strncmp(t, "<![CDATA[", 9) == 0) {
      skipPast("]]>");
    } else if (t[1] == '?' || t[1] == '!') {
      skipPast(">");
    } else if (t[1] == '/') {
      if (depth > 0) --depth;
      skipPast(">");
    } else {
      char last = 0;
      for (++t; *t && *t != '>'; ++t) {
        if (*t == '"' || *t == '\'') {
          const char* close = std::strchr(t + 1, *t);
          if (!close) return depth;
          t = close;
        }
        last = *t;
      }
      if (last != '/' && ++depth > limit) return depth;
      if (*t) ++t;
    }
  }
  return depth;
}
}  // namespace

const char* ParseXmlText(TiXmlDocument& doc, const KdString& text) {
  const char* t = text.CStr();
  if (std::strncmp(t, "\xEF\xBB\xBF", 3) == 0) t += 3;
  if (NestingDepth(t, kMaxXmlNesting) > kMaxXmlNesting) return "Elements nested too deeply.";
  doc.Parse(t, nullptr, TIXML_ENCODING_LEGACY);
  return doc.Error() ? doc.ErrorDesc() : nullptr;
}

const TiXmlElement* CheckRootElement(const TiXmlDocument& doc, const KdString& filePath,
                                     const char* rootTag) {
  KdString head = Cat({filePath.CStr(), "  ", rootTag, ":  "});
  if (!doc.FirstChild()) XmlFatal(head + "XML document is empty");
  const TiXmlNode* candidate = nullptr;
  for (const TiXmlNode* n = doc.FirstChild(); n; n = n->NextSibling()) {
    int type = n->Type();
    if (type == TiXmlNode::TINYXML_DECLARATION || type == TiXmlNode::TINYXML_COMMENT) continue;
    if (candidate) XmlFatal(head + "multiple root elements in document");
    candidate = n;
  }
  if (!candidate) XmlFatal(head + "XML document is empty (It contains only a declaration)");
  const TiXmlElement* root = XmlToElement(candidate);
  if (std::strcmp(root->Value(), rootTag) != 0)
    XmlFatal(head + Cat({"root element has incorrect tag '", root->Value(), "' expecting '",
                         rootTag, "'"}));
  return root;
}

// ---------------------------------------------------------------------------------------------

XmlField& XmlFieldList::Add(XmlField::Kind kind, const char* name) {
  items_.emplace_back();
  XmlField& f = items_.back();
  f.kind = kind;
  f.name = name;
  return f;
}

#define XML_FIELD_NUM(Method, KindName, Type)                                  \
  XmlField& XmlFieldList::Method(const char* name, Type& target, Type def) {  \
    XmlField& f = Add(Kind::KindName, name);                                   \
    f.target = &target;                                                        \
    f.defNum = static_cast<double>(def);                                       \
    return f;                                                                  \
  }
XML_FIELD_NUM(Int, kInt, int32_t)
XML_FIELD_NUM(Hex, kHex, int32_t)
XML_FIELD_NUM(Float, kFloat, float)
XML_FIELD_NUM(Double, kDouble, double)
#undef XML_FIELD_NUM

#define XML_FIELD_TEXT(Method, KindName, Type)                                       \
  XmlField& XmlFieldList::Method(const char* name, Type& target, const char* def) { \
    XmlField& f = Add(Kind::KindName, name);                                         \
    f.target = &target;                                                              \
    f.defText = def;                                                                 \
    return f;                                                                        \
  }
XML_FIELD_TEXT(Bool, kBool, XmlBool)
XML_FIELD_TEXT(String, kString, KdString)
XML_FIELD_TEXT(HHMM, kHHMM, double)
XML_FIELD_TEXT(HHMMSS, kHHMMSS, double)
XML_FIELD_TEXT(Date, kDate, int32_t)
XML_FIELD_TEXT(Vec3, kVec3, KdVec3)
using XmlVec2Pair = std::pair<double, double>;
XML_FIELD_TEXT(Vec2, kVec2, XmlVec2Pair)
#undef XML_FIELD_TEXT

XmlField& XmlFieldList::Enum(const char* name, int32_t& target, const char* def,
                             XmlEnumFromText from, XmlEnumToText to) {
  XmlField& f = Add(Kind::kEnum, name);
  f.target = &target;
  f.defText = def;
  f.fromText = from;
  f.toText = to;
  return f;
}

XmlField& XmlFieldList::Text(KdString& target, const char* def) {
  XmlField& f = Add(Kind::kText, "");
  f.target = &target;
  f.defText = def;
  return f;
}

XmlField& XmlFieldList::Ignore(const char* name) { return Add(Kind::kIgnore, name); }

XmlField& XmlFieldList::Child(const char* tag, const char* prefix, XmlRecord& child) {
  XmlField& f = Add(Kind::kChild, tag);
  f.target = &child;
  f.prefix = prefix;
  return f;
}

// ---------------------------------------------------------------------------------------------

XmlFieldList XmlRecord::FieldList() const {
  XmlFieldList list;
  // Fields() only takes the addresses of members; the record is not changed here.
  const_cast<XmlRecord*>(this)->Fields(list);
  return list;
}

namespace {

template <class T>
T& As(const XmlField& f) {
  return *static_cast<T*>(f.target);
}

XmlRecord& ChildOf(const XmlField& f) { return *static_cast<XmlRecord*>(f.target); }

void ResetField(const XmlField& f, const KdString& path) {
  const char* text = f.hasReset ? f.resetText : f.defText;
  double num = f.hasReset ? f.resetNum : f.defNum;
  switch (f.kind) {
    case Kind::kBool:
      As<XmlBool>(f) = IsMissingText(text) ? XmlBool{} : KdString(text).ToBool();
      break;
    case Kind::kInt:
    case Kind::kHex:
      As<int32_t>(f) = static_cast<int32_t>(num);
      break;
    case Kind::kFloat:
      As<float>(f) = static_cast<float>(num);
      break;
    case Kind::kDouble:
      As<double>(f) = num;
      break;
    case Kind::kString:
    case Kind::kText:
      As<KdString>(f) = text;
      break;
    case Kind::kHHMM:
    case Kind::kHHMMSS:
      if (f.hasReset && !*f.resetText) {
        As<double>(f) = num;
      } else if (IsMissingText(text)) {
        As<double>(f) = kUnsetDouble;
      } else {
        KdString t(text);
        As<double>(f) = f.kind == Kind::kHHMM ? t.ToSecondsHM() : t.ToSecondsHMS();
      }
      break;
    case Kind::kDate:
      if (f.hasReset && !*f.resetText) {
        As<int32_t>(f) = static_cast<int32_t>(num);
      } else {
        int v = IsMissingText(text) ? kUnsetInt : KdString(text).ToDateNumber();
        As<int32_t>(f) = v == kBadInt ? kUnsetInt : v;
      }
      break;
    case Kind::kVec3: {
      KdVec3& v = As<KdVec3>(f);
      if (IsMissingText(text)) {
        v.x = v.y = v.z = kUnsetDouble;
      } else {
        KdVec3 p = KdString(text).ToKdVec3(-1);
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
      }
      break;
    }
    case Kind::kVec2: {
      auto& v = As<std::pair<double, double>>(f);
      if (IsMissingText(text)) {
        v = {kUnsetDouble, kUnsetDouble};
      } else {
        KdString(text).ToVec2(-1, &v.first, &v.second);
      }
      break;
    }
    case Kind::kEnum:
      As<int32_t>(f) = (f.hasReset && !*f.resetText)
                           ? static_cast<int32_t>(num)
                           : f.fromText(KdString(""), KdString(text), false);
      break;
    case Kind::kIgnore:
      break;
    case Kind::kChild:
      ChildOf(f).ResetRecord(path);
      break;
    case Kind::kList:
    case Kind::kContainerList:
      f.list->Clear();
      break;
  }
}

void ReadField(const XmlField& f, const TiXmlElement& e, const KdString& path) {
  switch (f.kind) {
    case Kind::kBool:
      As<XmlBool>(f) = GetBoolAttribute(e, path, f.name, f.required, f.defText);
      break;
    case Kind::kInt:
      As<int32_t>(f) =
          GetIntAttribute(e, path, f.name, f.required, static_cast<int32_t>(f.defNum));
      break;
    case Kind::kHex:
      As<int32_t>(f) =
          GetHexAttribute(e, path, f.name, f.required, static_cast<int32_t>(f.defNum));
      break;
    case Kind::kFloat:
      As<float>(f) = GetFloatAttribute(e, path, f.name, f.required, static_cast<float>(f.defNum));
      break;
    case Kind::kDouble:
      As<double>(f) = GetDoubleAttribute(e, path, f.name, f.required, f.defNum);
      break;
    case Kind::kString:
      As<KdString>(f) = GetStringAttribute(e, path, f.name, f.required, f.defText);
      break;
    case Kind::kText:
      As<KdString>(f) = GetText(e, path, f.required, f.defText);
      break;
    case Kind::kHHMM:
      As<double>(f) = GetHHMMAttribute(e, path, f.name, f.required, f.defText);
      break;
    case Kind::kHHMMSS:
      As<double>(f) = GetHHMMSSAttribute(e, path, f.name, f.required, f.defText);
      break;
    case Kind::kDate:
      As<int32_t>(f) = GetDateAttribute(e, path, f.name, f.required, f.defText);
      break;
    case Kind::kVec3:
      GetVec3Attribute(e, path, f.name, f.required, f.defText, As<KdVec3>(f));
      break;
    case Kind::kVec2:
      As<std::pair<double, double>>(f) =
          GetVec2Attribute(e, path, f.name, f.required, f.defText);
      break;
    case Kind::kEnum: {
      KdString text = GetStringAttribute(e, path, f.name, f.required, f.defText);
      As<int32_t>(f) = f.fromText(path + f.name + ".", text, f.required);
      break;
    }
    default:
      break;
  }
}

void ReadChildField(const XmlField& f, const TiXmlElement& e, const KdString& path) {
  const TiXmlElement* first = FirstChildElementNoCase(e, f.name);
  switch (f.kind) {
    case Kind::kChild:
      if (!first) return;
      ChildOf(f).ReadRecord(first, f.name, path);
      if (NextSiblingElementNoCase(*first, f.name))
        XmlFatal(path + Cat({" duplicate '", f.name, "' elements"}));
      break;
    case Kind::kList:
      for (const TiXmlElement* c = first; c; c = NextSiblingElementNoCase(*c, f.name))
        f.list->Append().ReadRecord(c, f.memberTag, path);
      break;
    case Kind::kContainerList:
      if (!first) return;
      for (const TiXmlElement* c = first->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (!NameEquals(c->Value(), f.memberTag))
          XmlFatal(path + Cat({" members of '", f.prefix, "' array must be type '", f.memberTag,
                               "'"}));
        f.list->Append().ReadRecord(c, f.memberTag, path);
      }
      if (NextSiblingElementNoCase(*first, f.name))
        XmlFatal(path + Cat({" duplicate '", f.name, "' elements"}));
      break;
    default:
      return;
  }
  if (f.nonEmpty && f.list && f.list->Size() == 0)
    XmlFatal(path + Cat({" array of '", f.memberTag, "' is empty"}));
}

void AppendAttribute(KdString& out, const char* name, const KdString& value) {
  out.Append(" ");
  out.Append(name);
  out.Append("=");
  out.Append(XmlQuotedText(value));
}

// The value text of a set attribute field; false when the field is unset.
bool FieldValueText(const XmlField& f, KdString& out) {
  switch (f.kind) {
    case Kind::kBool: {
      XmlBool b = As<XmlBool>(f);
      if (!b.IsSet()) return false;
      out = b.value ? "y" : "n";
      return true;
    }
    case Kind::kInt:
      if (As<int32_t>(f) == kUnsetInt) return false;
      out.Format("%d", As<int32_t>(f));
      return true;
    case Kind::kHex:
      if (As<int32_t>(f) == kUnsetInt) return false;
      out.Format("0x%X", static_cast<uint32_t>(As<int32_t>(f)));
      return true;
    case Kind::kFloat:
      if (NearlyEqualF(As<float>(f), kUnsetFloat, 0.0001f)) return false;
      out = NumberText(As<float>(f), "%.7g");
      return true;
    case Kind::kDouble:
      if (NearlyEqual(As<double>(f), kUnsetDouble)) return false;
      out = XmlDoubleText(As<double>(f));
      return true;
    case Kind::kString:
      if (IsMissingText(As<KdString>(f).CStr())) return false;
      out = As<KdString>(f);
      return true;
    case Kind::kHHMM: {
      double s = As<double>(f);
      if (NearlyEqual(s, kUnsetDouble)) return false;
      // Rounded to the nearest minute.
      long secs = static_cast<long>(s + 30);
      out.Format("%ld:%02ld", secs / 3600, (secs / 60) % 60);
      return true;
    }
    case Kind::kHHMMSS: {
      double s = As<double>(f);
      if (NearlyEqual(s, kUnsetDouble)) return false;
      long secs = static_cast<long>(s);
      out.Format("%ld:%02ld:%02ld", secs / 3600, (secs / 60) % 60, secs % 60);
      return true;
    }
    case Kind::kDate: {
      int32_t d = As<int32_t>(f);
      if (d == kUnsetInt || d == kBadInt) return false;
      out.Format("%d/%d/%d", (d / 100) % 100, d % 100, d / 10000);
      return true;
    }
    case Kind::kVec3: {
      const KdVec3& v = As<KdVec3>(f);
      if (NearlyEqual(v.x, kUnsetDouble)) return false;
      out = XmlDoubleText(v.x) + " " + XmlDoubleText(v.y) + " " + XmlDoubleText(v.z);
      return true;
    }
    case Kind::kVec2: {
      const auto& v = As<std::pair<double, double>>(f);
      if (NearlyEqual(v.first, kUnsetDouble)) return false;
      out = XmlDoubleText(v.first) + " " + XmlDoubleText(v.second);
      return true;
    }
    case Kind::kEnum: {
      KdString word = f.toText(As<int32_t>(f));
      if (word.Equals("missing", kNoCase)) return false;
      out = word;
      return true;
    }
    default:
      return false;
  }
}

bool FieldsEqual(const XmlField& a, const XmlField& b) {
  switch (a.kind) {
    case Kind::kBool:
      return BoolEquals(As<XmlBool>(a), As<XmlBool>(b));
    case Kind::kInt:
    case Kind::kHex:
    case Kind::kDate:
    case Kind::kEnum:
      return As<int32_t>(a) == As<int32_t>(b);
    case Kind::kFloat:
      return NearlyEqualF(As<float>(a), As<float>(b), 0.0001f);
    case Kind::kDouble:
    case Kind::kHHMM:
    case Kind::kHHMMSS:
      return NearlyEqual(As<double>(a), As<double>(b));
    case Kind::kString:
    case Kind::kText:
      return As<KdString>(a).Equals(As<KdString>(b).CStr(), kNoCase);
    case Kind::kVec3: {
      const KdVec3& x = As<KdVec3>(a);
      const KdVec3& y = As<KdVec3>(b);
      return NearlyEqual(x.x, y.x) && NearlyEqual(x.y, y.y) && NearlyEqual(x.z, y.z);
    }
    case Kind::kVec2: {
      const auto& x = As<std::pair<double, double>>(a);
      const auto& y = As<std::pair<double, double>>(b);
      return NearlyEqual(x.first, y.first) && NearlyEqual(x.second, y.second);
    }
    default:
      return true;
  }
}

}  // namespace

void XmlRecord::MarkUnset() {
  XmlFieldList list = FieldList();
  for (const XmlField& f : list.Items()) {
    switch (f.kind) {
      case Kind::kBool: As<XmlBool>(f) = XmlBool{}; break;
      case Kind::kInt:
      case Kind::kHex:
      case Kind::kDate:
      case Kind::kEnum: As<int32_t>(f) = kUnsetInt; break;
      case Kind::kFloat: As<float>(f) = kUnsetFloat; break;
      case Kind::kDouble:
      case Kind::kHHMM:
      case Kind::kHHMMSS: As<double>(f) = kUnsetDouble; break;
      case Kind::kString:
      case Kind::kText: As<KdString>(f) = kMissingValue; break;
      case Kind::kVec3: {
        KdVec3& v = As<KdVec3>(f);
        v.x = v.y = v.z = kUnsetDouble;
        break;
      }
      case Kind::kVec2: As<std::pair<double, double>>(f) = {kUnsetDouble, kUnsetDouble}; break;
      case Kind::kChild: ChildOf(f).MarkUnset(); break;
      case Kind::kList:
      case Kind::kContainerList: f.list->Clear(); break;
      case Kind::kIgnore: break;
    }
  }
}

void XmlRecord::ResetRecord(const KdString& path) {
  XmlFieldList list = FieldList();
  for (const XmlField& f : list.Items()) ResetField(f, path);
}

namespace {
void CheckNames(XmlFieldList& list, const TiXmlElement& e, const KdString& path);
}  // namespace

void XmlRecord::CheckTagAndNames(const TiXmlElement& e, const char* tag,
                                 const KdString& path) const {
  XmlFieldList list = FieldList();
  CheckNames(list, e, path);
  (void)tag;
}

namespace {
void CheckNames(XmlFieldList& list, const TiXmlElement& e, const KdString& path) {
  for (const TiXmlAttribute* a = e.FirstAttribute(); a; a = a->Next()) {
    bool known = false;
    for (const XmlField& f : list.Items())
      if (IsAttributeKind(f.kind) && NameEquals(f.name, a->Name())) known = true;
    if (!known)
      XmlFatal(path + Cat({" '", e.Value(), "' contains unrecognized attribute '", a->Name(),
                           "'"}));
  }
  for (const TiXmlElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) {
    bool known = false;
    for (const XmlField& f : list.Items())
      if (IsChildKind(f.kind) && NameEquals(f.name, c->Value())) known = true;
    if (!known)
      XmlFatal(path + Cat({" '", e.Value(), "' contains unrecognized element '", c->Value(),
                           "'"}));
  }
}
}  // namespace

void XmlRecord::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& inPath) {
  TiXmlElement empty(tag);
  const TiXmlElement& e = element ? *element : empty;
  if (std::strcmp(e.Value(), tag) != 0)
    XmlFatal(inPath + Cat({" '", RecordClassName(), "' record has incorrect tag '", e.Value(),
                           "' expecting '", tag, "'"}));
  read = true;
  KdString path = inPath + tag + ".";
  XmlFieldList list = FieldList();
  CheckNames(list, e, path);
  for (const XmlField& f : list.Items())
    if (!IsChildKind(f.kind)) ReadField(f, e, path);
  for (const XmlField& f : list.Items())
    if (IsChildKind(f.kind)) ReadChildField(f, e, path);
}

KdString XmlRecord::AttributeText() const {
  KdString out;
  XmlFieldList list = FieldList();
  for (const XmlField& f : list.Items()) {
    if (!IsAttributeKind(f.kind)) continue;
    KdString value;
    if (FieldValueText(f, value)) AppendAttribute(out, f.name, value);
  }
  return out;
}

KdString XmlRecord::WriteRecord(const char* tag, int indent) const {
  KdString attributes = AttributeText();
  KdString ownText;
  KdString children;
  XmlFieldList list = FieldList();
  for (const XmlField& f : list.Items()) {
    switch (f.kind) {
      case Kind::kText: {
        const KdString& t = As<KdString>(f);
        if (!IsMissingText(t.CStr())) {
          KdString q = XmlQuotedText(t);
          ownText.Append(q.Mid(1, q.Length() - 2));
        }
        break;
      }
      case Kind::kChild: {
        KdString c = ChildOf(f).WriteRecord(f.name, indent + 1);
        if (!c.IsEmpty()) children += c + "\n";
        break;
      }
      case Kind::kList:
        for (size_t i = 0; i < f.list->Size(); ++i) {
          KdString c = f.list->At(i).WriteRecord(f.memberTag, indent + 1);
          if (!c.IsEmpty()) children += c + "\n";
        }
        break;
      case Kind::kContainerList:
        if (f.list->Size() == 0) break;
        children += IndentText(indent + 1) + "<" + f.name + ">\n";
        for (size_t i = 0; i < f.list->Size(); ++i) {
          KdString c = f.list->At(i).WriteRecord(f.memberTag, indent + 2);
          if (!c.IsEmpty()) children += c + "\n";
        }
        children += IndentText(indent + 1) + "</" + f.name + ">\n";
        break;
      default:
        break;
    }
  }
  if (attributes.IsEmpty() && ownText.IsEmpty() && children.IsEmpty()) return KdString();
  KdString out = IndentText(indent) + "<" + tag + attributes;
  if (ownText.IsEmpty() && children.IsEmpty()) return out + "/>";
  out += ">";
  out += ownText;
  out += "\n";
  out += children;
  out += IndentText(indent) + "</" + tag + ">";
  return out;
}

KdString XmlRecord::FirstDifference(const XmlRecord& other) const {
  XmlFieldList mine = FieldList();
  XmlFieldList theirs = other.FieldList();
  const auto& a = mine.Items();
  const auto& b = theirs.Items();
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const XmlField& f = a[i];
    switch (f.kind) {
      case Kind::kIgnore:
        break;
      case Kind::kChild: {
        KdString d = ChildOf(f).FirstDifference(ChildOf(b[i]));
        if (!d.IsEmpty()) return KdString(f.prefix) + d;
        break;
      }
      case Kind::kList:
      case Kind::kContainerList: {
        size_t n = f.list->Size();
        if (n != b[i].list->Size()) return KdString(f.prefix);
        for (size_t k = 0; k < n; ++k) {
          KdString d = f.list->At(k).FirstDifference(b[i].list->At(k));
          if (!d.IsEmpty()) return KdString(f.prefix) + "." + d;
        }
        break;
      }
      case Kind::kText:
        if (!FieldsEqual(f, b[i])) return KdString("text");
        break;
      default:
        if (!FieldsEqual(f, b[i])) return KdString(f.name);
        break;
    }
  }
  return KdString();
}

// ---------------------------------------------------------------------------------------------

bool XmlDocument::LoadDocument(const KdString& path, bool required) {
  filePath = path;
  KdString text;
  if (text.LoadFile(path, true, true)) {
    ParseDocument(text);
    return true;
  }
  KdString message = Cat({DocumentName(), ": can't access file '", path.CStr(), "'"});
  if (required) XmlFatal(message);
  MissionLog().Warning(message + ". Using default settings.");
  ResetRecord(KdString(DocumentName()) + ".");
  return false;
}

void XmlDocument::ParseDocument(const KdString& text) {
  const char* name = DocumentName();
  ResetRecord(KdString(name) + ".");
  TiXmlDocument doc(filePath.CStr());
  if (const char* error = ParseXmlText(doc, text))
    XmlFatal(Cat({name, ": can't parse file '", filePath.CStr(), "'\t", error}));
  const TiXmlElement* root = CheckRootElement(doc, filePath, name);
  ReadRecord(root, name, filePath + ".");
  AfterLoad();
}

void XmlDocument::SaveDocument(const char* path) {
  if (path) filePath = path;
  KdString text = WriteRecord(DocumentName(), 0);
  // Written whole to a temporary file and renamed over the old one, so that a failure midway
  // leaves the previous file intact. Lines end in CR LF as the host's text files do.
  std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  body += text.CStr();
  body += "\n";
  std::string crlf;
  crlf.reserve(body.size() + body.size() / 16);
  for (char c : body) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::string target = NativePath(filePath.CStr());
  std::string temp = target + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) XmlFatal(Cat({"can't open file '", filePath.CStr(), "' for output"}));
  size_t written = std::fwrite(crlf.data(), 1, crlf.size(), f);
  bool closed = std::fclose(f) == 0;
  if (written < crlf.size() || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    XmlFatal(Cat({"can't write file '", filePath.CStr(), "'"}));
  }
}

KdString XmlDocument::DocumentText() const { return WriteRecord(DocumentName(), 0); }
