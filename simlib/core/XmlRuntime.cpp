#include "simlib/core/XmlRuntime.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "simlib/core/KdVec3.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"

namespace vrt {

namespace {

bool NameEquals(const char* a, const char* b) { return strcasecmp(a ? a : "", b ? b : "") == 0; }

bool IsMissingText(const char* t) { return NameEquals(t, kMissingValue); }

void AppendLine(KdString& out, const KdString& line) {
  out.Append(line);
  out.Append('\n');
}

KdString Cat(std::initializer_list<const char*> parts) {
  KdString s;
  for (const char* p : parts) s.Append(p ? p : "");
  return s;
}

// Text of a present attribute, or null when the element does not have it.
const char* AttributeText(const TiXmlElement& e, const char* name) {
  const TiXmlAttribute* a = FindAttributeNoCase(e, name);
  return a ? a->Value() : nullptr;
}

// Missing attribute: the required report, then the caller takes the default. A required attribute
// spelled as the unset marker is missing too: it would read as unset, and the writers leave unset
// values out, so the document would not load again.
const char* Present(const TiXmlElement& e, const KdString& path, const char* name, bool required) {
  const char* text = AttributeText(e, name);
  if ((!text || IsMissingText(text)) && required)
    XmlFatal(Cat({"Required attribute ", path.CStr(), name, " not found"}));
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

bool Vec3Bad(const KdVec3& v) { return v.x == kBadDouble || v.y == kBadDouble || v.z == kBadDouble; }

}  // namespace

// ---------------------------------------------------------------------------------------------

bool NearlyEqual(double a, double b, double tolerance) {
  double d = std::fabs(a - b);
  if (d < tolerance) return true;
  return std::fabs(a) >= tolerance && d < tolerance * std::fabs(a);
}

namespace {
// "%.15g" as the C locale writes it, whatever the process locale.
KdString NumberText(double value) {
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::general, 15);
  *result.ptr = '\0';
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

double XmlNumber(const char* text) { return ParseNumberText(text, true); }

namespace {
// `count` numbers separated by runs of white space into out; with another count of words, or
// a bad word, the failed-parse marker stands in for the missing or bad numbers.
void XmlNumbers(const char* text, int count, double* out) {
  std::vector<std::string> words;
  std::string word;
  for (const char* c = text ? text : "";; ++c) {
    bool white = *c == ' ' || *c == '\t' || *c == '\r' || *c == '\n';
    if (*c && !white) {
      word += *c;
      continue;
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
    if (!*c) break;
  }
  for (int i = 0; i < count; ++i)
    out[i] = static_cast<int>(words.size()) == count ? XmlNumber(words[i].c_str()) : kBadDouble;
}
}  // namespace

float XmlFloatNumber(const char* text) {
  double v = XmlNumber(text);
  if (v == kBadDouble) return kBadFloat;
  // Halfway between the largest float and the next power of two rounds to infinity.
  if (std::fabs(v) >= 0x1.ffffffp127) return kBadFloat;
  return static_cast<float>(v);
}

KdString XmlDoubleText(double value) { return NumberText(value); }

namespace {
bool NeedsReferences(const KdString& text) { return std::strpbrk(text.CStr(), "&<>\"\r\n\t") != nullptr; }
}  // namespace

KdString XmlValueText(const KdString& text) {
  // Most values need no reference at all: quoted as they stand.
  if (!NeedsReferences(text)) return KdString("\"") + text + "\"";
  KdString s = XmlQuotedText(text);
  // Raw line breaks would turn into CR LF on saving and grow on every cycle, and would split a
  // start tag over lines; references read back as the very characters.
  s.Replace("\r", "&#13;");
  s.Replace("\n", "&#10;");
  s.Replace("\t", "&#9;");
  return s;
}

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

KdString GetStringAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                            const char* def) {
  const char* text = Present(e, path, name, required);
  return KdString(text ? text : def);
}

int32_t GetIntAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                        int32_t def) {
  const char* text = Present(e, path, name, required);
  if (!text) return def;
  const KdString number = KdString(text).Trim(' ');
  // The unset marker's own spelling as the 32-bit pattern read without a sign; every other number
  // past the 32-bit range is bad.
  if (number.Equals("3137339579", kExactCase)) return kUnsetInt;
  int32_t v = number.ToInt();
  if (v == kBadInt) BadData("integer", path, name);
  return v;
}

int32_t GetHexAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                        int32_t def) {
  const char* text = Present(e, path, name, required);
  if (!text) return def;
  int32_t v = HexValue(text);
  if (v == kBadInt) BadData("hex", path, name);
  return v;
}

float GetFloatAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                        float def) {
  const char* text = Present(e, path, name, required);
  if (!text) return def;
  float v = XmlFloatNumber(text);
  if (v == kBadFloat) BadData("numeric", path, name);
  return v;
}

double GetDoubleAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                          double def) {
  const char* text = Present(e, path, name, required);
  if (!text) return def;
  double v = XmlNumber(text);
  if (v == kBadDouble) BadData("numeric", path, name);
  return v;
}

XmlBool GetBoolAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                         const char* def) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) return XmlBool{};
  XmlBool b = KdString(text ? text : def).ToBool();
  if (!b.IsSet()) BadData("boolean", path, name);
  return b;
}

namespace {
double TimeAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                     const char* def, bool withSeconds) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) return kUnsetDouble;
  KdString t(text ? text : def);
  int v = withSeconds ? t.ToSecondsHMS() : t.ToSecondsHM();
  if (v == kBadInt) BadData(withSeconds ? "HH:MM:SS" : "HH:MM", path, name);
  return v;
}
}  // namespace

double GetHHMMAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                        const char* def) {
  return TimeAttribute(e, path, name, required, def, false);
}

double GetHHMMSSAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                          const char* def) {
  return TimeAttribute(e, path, name, required, def, true);
}

int32_t GetDateAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                         const char* def) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) return kUnsetInt;
  int v = KdString(text ? text : def).ToDateNumber();
  if (v == kBadInt) {
    MissionLog().Error(Cat({"Bad month/day/year data for attribute ", path.CStr(), name}));
    return kUnsetInt;
  }
  return v;
}

void GetVec3Attribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                      const char* def, KdVec3& out) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) {
    out.x = out.y = out.z = kUnsetDouble;
    return;
  }
  double xyz[3];
  XmlNumbers(text ? text : def, 3, xyz);
  KdVec3 v{xyz[0], xyz[1], xyz[2], 0.0};
  if (Vec3Bad(v)) {
    if (text) BadData("numeric", path, name);
    XmlFatal(Cat({"Bad numeric data for default ", path.CStr(), name}));
  }
  out.x = v.x;
  out.y = v.y;
  out.z = v.z;
}

std::pair<double, double> GetVec2Attribute(const TiXmlElement& e, const KdString& path, const char* name,
                                           bool required, const char* def) {
  const char* text = Present(e, path, name, required);
  if (!text && IsMissingText(def)) return {kUnsetDouble, kUnsetDouble};
  double x = kBadDouble, y = kBadDouble;
  double xy[2];
  XmlNumbers(text ? text : def, 2, xy);
  x = xy[0];
  y = xy[1];
  if (x == kBadDouble || y == kBadDouble) {
    if (text) BadData("numeric", path, name);
    XmlFatal(Cat({"Bad numeric data for default ", path.CStr(), name}));
  }
  return {x, y};
}

// The parser condenses white space in element text, but a lone '&' it drops leaves two spaces
// beside each other, and a CDATA section keeps its own; condensing them here too, with every
// character the parser takes for white space, reads a written text back as it was read.
static KdString CondensedText(const char* text) {
  if (!TiXmlBase::IsWhiteSpaceCondensed()) return KdString(text);
  std::string out;
  bool space = false;
  for (const char* p = text; *p; ++p) {
    if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') {
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.push_back(*p);
  }
  return KdString(out.c_str());
}

KdString GetText(const TiXmlElement& e, const KdString& path, bool required, const char* def) {
  for (const TiXmlNode* n = e.FirstChild(); n; n = n->NextSibling()) {
    if (const TiXmlText* t = n->ToText()) {
      if (t->Value() && *t->Value()) return CondensedText(t->Value());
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
// The refusal of a text whose shape is past the parser's limits, or null. Counted roughly
// (comments, CDATA, declarations and quoted attribute values passed over; an attribute is an "="
// inside a tag), stopping at the first limit passed.
const char* OverLimits(const char* t) {
  int depth = 0;
  int elements = 0;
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
      int attributes = 0;
      for (++t; *t && *t != '>'; ++t) {
        if (*t == '"' || *t == '\'') {
          const char* close = std::strchr(t + 1, *t);
          if (!close) return nullptr;
          t = close;
        } else if (*t == '=' && ++attributes > kMaxXmlAttributes) {
          return "An element holds more than 128 attributes.";
        }
        last = *t;
      }
      if (++elements > kMaxXmlElements) return "The document holds more than 200000 elements.";
      if (last != '/' && ++depth > kMaxXmlNesting) return "Elements nested too deeply.";
      if (*t) ++t;
    }
  }
  return nullptr;
}
}  // namespace

const char* ParseXmlText(TiXmlDocument& doc, const KdString& text) {
  if (text.Length() > kMaxXmlBytes) return "The document is larger than 16 MiB.";
  const char* t = text.CStr();
  if (std::strncmp(t, "\xEF\xBB\xBF", 3) == 0) t += 3;
  if (const char* refusal = OverLimits(t)) return refusal;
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
  // A lone markup of another kind (a doctype, stray text) names the file like the checks above.
  if (!candidate->ToElement()) XmlFatal(head + "root is not an element");
  const TiXmlElement* root = XmlToElement(candidate);
  if (std::strcmp(root->Value(), rootTag) != 0)
    XmlFatal(head + Cat({"root element has incorrect tag '", root->Value(), "' expecting '", rootTag, "'"}));
  return root;
}

// ---------------------------------------------------------------------------------------------
// Field kinds

bool XmlField::ValueText(const XmlRecord&, KdString&) const { return false; }
bool XmlField::KeepsElement(const XmlRecord&) const { return true; }
void XmlField::WriteInto(const XmlRecord&, int, KdString&) const {}

namespace {

using Place = XmlField::Place;

// A field whose member is of type T and whose default is a text (`def`), a number (`defNum`) or
// both; the reset value is the ResetText/ResetNum one when given.
template <class T>
class TypedField : public XmlField {
 public:
  const char* def = "";
  double defNum = 0;

 protected:
  const char* ResetTextOrDefault() const { return hasReset ? resetText : def; }
  double ResetNumOrDefault() const { return hasReset ? resetNum : defNum; }
  // ResetNum given (and no ResetText): the reset value is that number.
  bool ResetsToNumber() const { return hasReset && !*resetText; }
  KdString Named(bool equal) const { return equal ? KdString() : KdString(name); }
  T& Value(XmlRecord& r) const { return At<T>(r); }
  const T& Value(const XmlRecord& r) const { return At<T>(r); }
};

class BoolField final : public TypedField<XmlBool> {
 public:
  void Reset(XmlRecord& r, const KdString&) const override {
    const char* text = ResetTextOrDefault();
    Value(r) = IsMissingText(text) ? XmlBool{} : KdString(text).ToBool();
  }
  void MarkUnset(XmlRecord& r) const override { Value(r) = XmlBool{}; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    Value(r) = GetBoolAttribute(e, path, name, required, def);
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    XmlBool b = Value(r);
    if (!b.IsSet()) return false;
    out = b.value ? "y" : "n";
    return true;
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    return Named(BoolEquals(Value(a), Value(b)));
  }
};

class IntField final : public TypedField<int32_t> {
 public:
  bool hex = false;

  void Reset(XmlRecord& r, const KdString&) const override {
    Value(r) = static_cast<int32_t>(ResetNumOrDefault());
  }
  void MarkUnset(XmlRecord& r) const override { Value(r) = kUnsetInt; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    auto d = static_cast<int32_t>(defNum);
    Value(r) =
        hex ? GetHexAttribute(e, path, name, required, d) : GetIntAttribute(e, path, name, required, d);
    // The marker of an unset value is never written back: as a required value it would make
    // the saved document unreadable, and an optional one reads as absent.
    if (Value(r) == kUnsetInt) {
      if (required) BadData(hex ? "hex" : "integer", path, name);
      Value(r) = d;
    }
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    int32_t v = Value(r);
    if (v == kUnsetInt) return false;
    if (hex) {
      out.Format("0x%X", static_cast<uint32_t>(v));
    } else {
      char digits[16];
      *std::to_chars(digits, digits + sizeof digits - 1, v).ptr = '\0';
      out = digits;
    }
    return true;
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    return Named(Value(a) == Value(b));
  }
};

class FloatField final : public TypedField<float> {
 public:
  void Reset(XmlRecord& r, const KdString&) const override {
    Value(r) = static_cast<float>(ResetNumOrDefault());
  }
  void MarkUnset(XmlRecord& r) const override { Value(r) = kUnsetFloat; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    Value(r) = GetFloatAttribute(e, path, name, required, static_cast<float>(defNum));
    if (NearlyEqualF(Value(r), kUnsetFloat, 0.0001f)) {
      if (required) BadData("numeric", path, name);
      Value(r) = static_cast<float>(defNum);
    }
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    if (NearlyEqualF(Value(r), kUnsetFloat, 0.0001f)) return false;
    out = NumberText(Value(r));
    return true;
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    return Named(NearlyEqualF(Value(a), Value(b), 0.0001f));
  }
};

class DoubleField final : public TypedField<double> {
 public:
  void Reset(XmlRecord& r, const KdString&) const override { Value(r) = ResetNumOrDefault(); }
  void MarkUnset(XmlRecord& r) const override { Value(r) = kUnsetDouble; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    Value(r) = GetDoubleAttribute(e, path, name, required, defNum);
    if (NearlyEqual(Value(r), kUnsetDouble)) {
      if (required) BadData("numeric", path, name);
      Value(r) = defNum;
    }
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    if (NearlyEqual(Value(r), kUnsetDouble)) return false;
    out = XmlDoubleText(Value(r));
    return true;
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    return Named(NearlyEqual(Value(a), Value(b)));
  }
};

class StringField final : public TypedField<KdString> {
 public:
  void Reset(XmlRecord& r, const KdString&) const override { Value(r) = ResetTextOrDefault(); }
  void MarkUnset(XmlRecord& r) const override { Value(r) = kMissingValue; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    Value(r) = GetStringAttribute(e, path, name, required, def);
    // The unset marker is never written back, so as a value it reads as absent.
    if (IsMissingText(Value(r).CStr())) Value(r) = def;
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    if (IsMissingText(Value(r).CStr())) return false;
    out = Value(r);
    return true;
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    return Named(Value(a).Equals(Value(b).CStr(), kNoCase));
  }
};

// The element's own text.
class TextField final : public TypedField<KdString> {
 public:
  Place Where() const override { return Place::kText; }
  void Reset(XmlRecord& r, const KdString&) const override { Value(r) = ResetTextOrDefault(); }
  void MarkUnset(XmlRecord& r) const override { Value(r) = kMissingValue; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    Value(r) = GetText(e, path, required, def);
  }
  void WriteInto(const XmlRecord& r, int, KdString& out) const override {
    const KdString& t = Value(r);
    if (IsMissingText(t.CStr())) return;
    KdString q = XmlValueText(t);
    out.Append(q.Mid(1, q.Length() - 2));
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    return Value(a).Equals(Value(b).CStr(), kNoCase) ? KdString() : KdString("text");
  }
};

class TimeField final : public TypedField<double> {
 public:
  bool withSeconds = false;
  bool nearestSecond = false;

  void Reset(XmlRecord& r, const KdString&) const override {
    const char* text = ResetTextOrDefault();
    if (ResetsToNumber()) {
      Value(r) = resetNum;
    } else if (IsMissingText(text)) {
      Value(r) = kUnsetDouble;
    } else {
      KdString t(text);
      Value(r) = withSeconds ? t.ToSecondsHMS() : t.ToSecondsHM();
    }
  }
  void MarkUnset(XmlRecord& r) const override { Value(r) = kUnsetDouble; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    Value(r) = withSeconds ? GetHHMMSSAttribute(e, path, name, required, def)
                           : GetHHMMAttribute(e, path, name, required, def);
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    double s = Value(r);
    if (NearlyEqual(s, kUnsetDouble)) return false;
    if (withSeconds) {
      long secs = static_cast<long>(nearestSecond ? s + 0.5 : s);
      out.Format("%ld:%02ld:%02ld", secs / 3600, (secs / 60) % 60, secs % 60);
    } else {
      // Rounded to the nearest minute.
      long secs = static_cast<long>(s + 30);
      out.Format("%ld:%02ld", secs / 3600, (secs / 60) % 60);
    }
    return true;
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    return Named(NearlyEqual(Value(a), Value(b)));
  }
};

class DateField final : public TypedField<int32_t> {
 public:
  void Reset(XmlRecord& r, const KdString&) const override {
    if (ResetsToNumber()) {
      Value(r) = static_cast<int32_t>(resetNum);
      return;
    }
    const char* text = ResetTextOrDefault();
    int v = IsMissingText(text) ? kUnsetInt : KdString(text).ToDateNumber();
    Value(r) = v == kBadInt ? kUnsetInt : v;
  }
  void MarkUnset(XmlRecord& r) const override { Value(r) = kUnsetInt; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    Value(r) = GetDateAttribute(e, path, name, required, def);
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    int32_t d = Value(r);
    if (d == kUnsetInt || d == kBadInt) return false;
    out.Format("%d/%d/%d", (d / 100) % 100, d % 100, d / 10000);
    return true;
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    return Named(Value(a) == Value(b));
  }
};

class Vec3Field final : public TypedField<KdVec3> {
 public:
  void Reset(XmlRecord& r, const KdString&) const override {
    const char* text = ResetTextOrDefault();
    KdVec3& v = Value(r);
    if (IsMissingText(text)) {
      v.x = v.y = v.z = kUnsetDouble;
      return;
    }
    double xyz[3];
    XmlNumbers(text, 3, xyz);
    v.x = xyz[0];
    v.y = xyz[1];
    v.z = xyz[2];
  }
  void MarkUnset(XmlRecord& r) const override {
    KdVec3& v = Value(r);
    v.x = v.y = v.z = kUnsetDouble;
  }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    GetVec3Attribute(e, path, name, required, def, Value(r));
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    const KdVec3& v = Value(r);
    if (NearlyEqual(v.x, kUnsetDouble)) return false;
    out = XmlDoubleText(v.x) + " " + XmlDoubleText(v.y) + " " + XmlDoubleText(v.z);
    return true;
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    const KdVec3& x = Value(a);
    const KdVec3& y = Value(b);
    return Named(NearlyEqual(x.x, y.x) && NearlyEqual(x.y, y.y) && NearlyEqual(x.z, y.z));
  }
};

using Vec2 = std::pair<double, double>;

class Vec2Field final : public TypedField<Vec2> {
 public:
  void Reset(XmlRecord& r, const KdString&) const override {
    const char* text = ResetTextOrDefault();
    if (IsMissingText(text)) {
      Value(r) = {kUnsetDouble, kUnsetDouble};
      return;
    }
    double xy[2];
    XmlNumbers(text, 2, xy);
    Value(r) = {xy[0], xy[1]};
  }
  void MarkUnset(XmlRecord& r) const override { Value(r) = {kUnsetDouble, kUnsetDouble}; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    Value(r) = GetVec2Attribute(e, path, name, required, def);
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    const Vec2& v = Value(r);
    if (NearlyEqual(v.first, kUnsetDouble)) return false;
    out = XmlDoubleText(v.first) + " " + XmlDoubleText(v.second);
    return true;
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    const Vec2& x = Value(a);
    const Vec2& y = Value(b);
    return Named(NearlyEqual(x.first, y.first) && NearlyEqual(x.second, y.second));
  }
};

// A code held as int32_t and written as a word (enumerations) or a number text (colours). The
// word "missing" (colours: kMissingValue) stands for the unset code.
class CodeField : public TypedField<int32_t> {
 public:
  void Reset(XmlRecord& r, const KdString&) const override { Value(r) = ResetCode(); }
  void MarkUnset(XmlRecord& r) const override { Value(r) = kUnsetInt; }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    KdString text = GetStringAttribute(e, path, name, required, def);
    Value(r) = FromText(path + name + ".", text, required);
  }
  bool ValueText(const XmlRecord& r, KdString& out) const override {
    int32_t code = Value(r);
    if (!IsMissingCode(code) || (wordlessWrittenMissing && code != kUnsetInt)) {
      out = ToText(code);
      return true;
    }
    // Left out, the attribute reads back as the default's code (or, when required, not at all);
    // the marker is written when it alone reads back as this very code.
    if (code != FromText(KdString(""), KdString(MissingWord()), false)) return false;
    if (!required && code == FromText(KdString(""), KdString(def), false)) return false;
    out = MissingWord();
    return true;
  }
  // An unset value alone is no reason to write the element; the fields of this kind reset to
  // their missing code, so a left-out element reads back the same.
  bool KeepsElement(const XmlRecord& r) const override { return !IsMissingCode(Value(r)); }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    return Named(Value(a) == Value(b));
  }

 protected:
  virtual int32_t FromText(const KdString& path, const KdString& text, bool isRequired) const = 0;
  virtual KdString ToText(int32_t code) const = 0;
  virtual bool IsMissingCode(int32_t code) const = 0;
  virtual const char* MissingWord() const = 0;

 private:
  int32_t ResetCode() const {
    if (ResetsToNumber()) return static_cast<int32_t>(resetNum);
    return FromText(KdString(""), KdString(ResetTextOrDefault()), false);
  }
};

class EnumField final : public CodeField {
 public:
  XmlEnumFromText fromText = nullptr;
  XmlEnumToText toText = nullptr;

 protected:
  int32_t FromText(const KdString& path, const KdString& text, bool isRequired) const override {
    return fromText(path, text, isRequired);
  }
  KdString ToText(int32_t code) const override { return toText(code); }
  bool IsMissingCode(int32_t code) const override {
    return toText(code).Equals("missing", missingExact ? kExactCase : kNoCase);
  }
  const char* MissingWord() const override { return "missing"; }
};

// 32-bit ARGB, hexadecimal with or without "0x"; all eight digits are written.
class ColourField final : public CodeField {
 protected:
  // `path` ends in "<name>."; the message names the attribute without that point.
  int32_t FromText(const KdString& path, const KdString& text, bool) const override {
    if (text.IsMissing()) return kUnsetInt;
    KdString t = text.Trim(' ');
    int32_t value = kBadInt;
    if (t.StartsWith("0x", kNoCase)) {
      if (t.Length() > 2) value = t.Mid(2).ToHex();
    } else {
      value = t.ToHex();
    }
    if (value == kBadInt) {
      KdString attribute = path.Length() > 0 ? path.Mid(0, path.Length() - 1) : path;
      XmlFatal(KdString("Bad hex data for attribute ") + attribute);
    }
    return value;
  }
  KdString ToText(int32_t code) const override {
    KdString s;
    s.Format("0x%08X", static_cast<uint32_t>(code));
    return s;
  }
  bool IsMissingCode(int32_t code) const override { return code == kUnsetInt; }
  const char* MissingWord() const override { return kMissingValue; }
};

// An attribute that is accepted and otherwise ignored.
class IgnoreField final : public XmlField {
 public:
  void Reset(XmlRecord&, const KdString&) const override {}
  void MarkUnset(XmlRecord&) const override {}
  void Read(XmlRecord&, const TiXmlElement& e, const KdString& path) const override {
    Present(e, path, name, required);
  }
  KdString Difference(const XmlRecord&, const XmlRecord&) const override { return KdString(); }
};

class ChildField final : public XmlField {
 public:
  const char* prefix = "";

  Place Where() const override { return Place::kChild; }
  void Reset(XmlRecord& r, const KdString& path) const override { At<XmlRecord>(r).ResetRecord(path); }
  void MarkUnset(XmlRecord& r) const override { At<XmlRecord>(r).MarkUnset(); }
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override {
    const TiXmlElement* first = FirstChildElementNoCase(e, name);
    if (!first) {
      if (required) XmlFatal(path + Cat({" element '", name, "' not found"}));
      return;
    }
    At<XmlRecord>(r).ReadRecord(first, name, path);
    if (NextSiblingElementNoCase(*first, name)) XmlFatal(path + Cat({" duplicate '", name, "' elements"}));
  }
  void WriteInto(const XmlRecord& r, int indent, KdString& out) const override {
    KdString c = At<XmlRecord>(r).WriteRecord(name, indent + 1);
    if (!c.IsEmpty()) AppendLine(out, c);
  }
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override {
    KdString d = At<XmlRecord>(a).FirstDifference(At<XmlRecord>(b));
    return d.IsEmpty() ? d : KdString(prefix) + d;
  }
};

void AppendAttribute(KdString& out, const char* name, const KdString& value) {
  out.Append(' ');
  out.Append(name);
  out.Append('=');
  if (NeedsReferences(value)) {
    out.Append(XmlValueText(value));
    return;
  }
  out.Append('"');
  out.Append(value);
  out.Append('"');
}

}  // namespace

void XmlListFieldBase::Reset(XmlRecord& r, const KdString&) const { Clear(r); }
void XmlListFieldBase::MarkUnset(XmlRecord& r) const { Clear(r); }

void XmlListFieldBase::Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const {
  const TiXmlElement* first = FirstChildElementNoCase(e, name);
  if (!container) {
    for (const TiXmlElement* c = first; c; c = NextSiblingElementNoCase(*c, name))
      Append(r).ReadRecord(c, memberTag, path);
  } else if (first) {
    for (const TiXmlElement* c = first->FirstChildElement(); c; c = c->NextSiblingElement()) {
      if (!NameEquals(c->Value(), memberTag))
        XmlFatal(path + Cat({" members of '", listName, "' array must be type '", memberTag, "'"}));
      Append(r).ReadRecord(c, memberTag, path);
    }
    if (NextSiblingElementNoCase(*first, name)) XmlFatal(path + Cat({" duplicate '", name, "' elements"}));
  }
  if (required && Size(r) == 0) XmlFatal(path + Cat({" array of '", memberTag, "' is empty"}));
}

void XmlListFieldBase::WriteInto(const XmlRecord& r, int indent, KdString& out) const {
  size_t n = Size(r);
  if (container && n == 0) return;
  int memberIndent = container ? indent + 2 : indent + 1;
  if (container) out += IndentText(indent + 1) + "<" + name + ">\n";
  for (size_t i = 0; i < n; ++i) {
    KdString c = Member(r, i).WriteRecord(memberTag, memberIndent);
    if (!c.IsEmpty()) AppendLine(out, c);
  }
  if (container) out += IndentText(indent + 1) + "</" + name + ">\n";
}

KdString XmlListFieldBase::Difference(const XmlRecord& a, const XmlRecord& b) const {
  size_t n = Size(a);
  if (n != Size(b)) return KdString(listName);
  for (size_t k = 0; k < n; ++k) {
    KdString d = Member(a, k).FirstDifference(Member(b, k));
    if (!d.IsEmpty()) return KdString(listName) + "." + d;
  }
  return KdString();
}

// ---------------------------------------------------------------------------------------------
// Field lists

XmlField& XmlFieldList::Add(std::unique_ptr<XmlField> field, const char* name, const void* member) {
  field->name = name;
  field->offset = static_cast<const char*>(member) - reinterpret_cast<const char*>(owner_);
  items_.push_back(std::move(field));
  return *items_.back();
}

namespace {
template <class F>
std::unique_ptr<F> WithText(const char* def) {
  auto f = std::make_unique<F>();
  f->def = def;
  return f;
}
template <class F>
std::unique_ptr<F> WithNumber(double def) {
  auto f = std::make_unique<F>();
  f->defNum = def;
  return f;
}
}  // namespace

XmlField& XmlFieldList::AddBool(const char* name, const void* member, const char* def) {
  return Add(WithText<BoolField>(def), name, member);
}

XmlField& XmlFieldList::AddInt(const char* name, const void* member, int32_t def, bool hex) {
  auto f = WithNumber<IntField>(def);
  f->hex = hex;
  return Add(std::move(f), name, member);
}

XmlField& XmlFieldList::AddFloat(const char* name, const void* member, float def) {
  return Add(WithNumber<FloatField>(def), name, member);
}

XmlField& XmlFieldList::AddDouble(const char* name, const void* member, double def) {
  return Add(WithNumber<DoubleField>(def), name, member);
}

XmlField& XmlFieldList::AddString(const char* name, const void* member, const char* def) {
  return Add(WithText<StringField>(def), name, member);
}

XmlField& XmlFieldList::AddTime(const char* name, const void* member, const char* def, bool withSeconds,
                                bool nearestSecond) {
  auto f = WithText<TimeField>(def);
  f->withSeconds = withSeconds;
  f->nearestSecond = nearestSecond;
  return Add(std::move(f), name, member);
}

XmlField& XmlFieldList::AddDate(const char* name, const void* member, const char* def) {
  return Add(WithText<DateField>(def), name, member);
}

XmlField& XmlFieldList::AddVec3(const char* name, const void* member, const char* def) {
  return Add(WithText<Vec3Field>(def), name, member);
}

XmlField& XmlFieldList::AddVec2(const char* name, const void* member, const char* def) {
  return Add(WithText<Vec2Field>(def), name, member);
}

XmlField& XmlFieldList::AddEnum(const char* name, const void* member, const char* def, XmlEnumFromText from,
                                XmlEnumToText to) {
  auto f = WithText<EnumField>(def);
  f->fromText = from;
  f->toText = to;
  return Add(std::move(f), name, member);
}

XmlField& XmlFieldList::AddColour(const char* name, const void* member, const char* def) {
  return Add(WithText<ColourField>(def), name, member);
}

XmlField& XmlFieldList::AddText(const void* member, const char* def) {
  return Add(WithText<TextField>(def), "", member);
}

XmlField& XmlFieldList::Ignore(const char* name) {
  return Add(std::make_unique<IgnoreField>(), name, owner_);
}

XmlField& XmlFieldList::AddChild(const char* tag, const char* prefix, const XmlRecord* child) {
  auto f = std::make_unique<ChildField>();
  f->prefix = prefix;
  return Add(std::move(f), tag, child);
}

XmlField& XmlFieldList::AddList(std::unique_ptr<XmlListFieldBase> field, const char* tag,
                                const char* memberTag, const char* listName, const void* member,
                                bool container) {
  field->memberTag = memberTag;
  field->listName = listName;
  field->container = container;
  return Add(std::move(field), tag, member);
}

XmlField* XmlFieldList::Find(const char* name) const {
  for (const auto& f : items_)
    if (NameEquals(f->name, name)) return f.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Record protocol

const XmlFieldList& XmlRecord::FieldList() const {
  // One list per record type, built from the first record of the type and kept for the life of
  // the process; the fields hold member offsets, so they serve every record of the type.
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::unique_ptr<XmlFieldList>> lists;
  std::type_index type(typeid(*this));
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = lists.find(type);
    if (found != lists.end()) return *found->second;
  }
  auto list = std::make_unique<XmlFieldList>(*this);
  Fields(*list);
  std::lock_guard<std::mutex> lock(mutex);
  auto inserted = lists.emplace(type, std::move(list));
  return *inserted.first->second;
}

void XmlRecord::MarkUnset() {
  for (const auto& f : FieldList().Items()) f->MarkUnset(*this);
}

void XmlRecord::ResetRecord(const KdString& path) {
  for (const auto& f : FieldList().Items()) f->Reset(*this, path);
}

void XmlRecord::CheckTagAndNames(const TiXmlElement& e, const char*, const KdString& path) const {
  const auto& items = FieldList().Items();
  const auto known = [&](Place where, const char* name) {
    return std::any_of(items.begin(), items.end(),
                       [&](const auto& f) { return f->Where() == where && NameEquals(f->name, name); });
  };
  for (const TiXmlAttribute* a = e.FirstAttribute(); a; a = a->Next())
    if (!known(Place::kAttribute, a->Name()))
      XmlFatal(path + Cat({" '", e.Value(), "' contains unrecognized attribute '", a->Name(), "'"}));
  for (const TiXmlElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement())
    if (!known(Place::kChild, c->Value()))
      XmlFatal(path + Cat({" '", e.Value(), "' contains unrecognized element '", c->Value(), "'"}));
}

void XmlRecord::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& inPath) {
  TiXmlElement empty(tag);
  const TiXmlElement& e = element ? *element : empty;
  if (std::strcmp(e.Value(), tag) != 0)
    XmlFatal(inPath + Cat({" '", RecordClassName(), "' record has incorrect tag '", e.Value(),
                           "' expecting '", tag, "'"}));
  read = true;
  KdString path = inPath + tag + ".";
  CheckTagAndNames(e, tag, path);
  const auto& items = FieldList().Items();
  for (const auto& f : items)
    if (f->Where() != Place::kChild) f->Read(*this, e, path);
  for (const auto& f : items)
    if (f->Where() == Place::kChild) f->Read(*this, e, path);
}

KdString XmlRecord::AttributeText() const {
  KdString out;
  for (const auto& f : FieldList().Items()) {
    KdString value;
    if (f->Where() == Place::kAttribute && f->ValueText(*this, value)) AppendAttribute(out, f->name, value);
  }
  return out;
}

KdString XmlRecord::WriteRecord(const char* tag, int indent) const {
  KdString attributes;
  KdString ownText;
  KdString children;
  bool attributesMatter = false;
  for (const auto& f : FieldList().Items()) {
    KdString value;
    switch (f->Where()) {
      case Place::kAttribute:
        if (!f->ValueText(*this, value)) break;
        AppendAttribute(attributes, f->name, value);
        if (f->KeepsElement(*this)) attributesMatter = true;
        break;
      case Place::kText:
        f->WriteInto(*this, indent, ownText);
        break;
      case Place::kChild:
        f->WriteInto(*this, indent, children);
        break;
    }
  }
  if (!attributesMatter && ownText.IsEmpty() && children.IsEmpty()) return KdString();
  const KdString indentText = IndentText(indent);
  KdString out = indentText;
  out.Append('<');
  out.Append(tag);
  out.Append(attributes);
  if (ownText.IsEmpty() && children.IsEmpty()) {
    out.Append("/>");
    return out;
  }
  out.Append('>');
  out.Append(ownText);
  out.Append('\n');
  out.Append(children);
  out.Append(indentText);
  out.Append("</");
  out.Append(tag);
  out.Append('>');
  return out;
}

KdString XmlRecord::FirstDifference(const XmlRecord& other) const {
  for (const auto& f : FieldList().Items()) {
    KdString d = f->Difference(*this, other);
    if (!d.IsEmpty()) return d;
  }
  return KdString();
}

// ---------------------------------------------------------------------------------------------

namespace {
// Writes `bytes` to a temporary file of its own beside `target` (so that two saves of one
// document never share it), syncs it, renames it over the target and syncs the folder, so that
// neither a failure midway nor a power cut leaves a cut-off document. On a failure the temporary
// file is removed and the old document stays as it was.
enum class DurableWrite { kDone, kCannotOpen, kCannotWrite };
DurableWrite WriteFileDurably(const std::string& target, const std::string& bytes) {
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = (slash == std::string::npos ? std::string() : folder) + "." + name + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return DurableWrite::kCannotOpen;
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    return DurableWrite::kCannotWrite;
  }
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return DurableWrite::kDone;
}
}  // namespace

bool XmlDocument::LoadDocument(const KdString& path, bool required) {
  filePath = path;
  KdString text;
  if (text.LoadFile(path, true, true)) {
    ParseDocument(text);
    return true;
  }
  KdString message = Cat({DocumentName(), ": can't access file '", NativePath(path.CStr()).c_str(), "'"});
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
  KdString failure;
  if (!TrySaveDocument(path, failure)) XmlFatal(failure);
}

bool XmlDocument::TrySaveDocument(const char* path, KdString& failure) {
  if (path) filePath = path;
  // An empty document still writes its root element, so that the file reads back.
  KdString text = XmlDocument::DocumentText();
  // Written whole to a temporary file and renamed over the old one, so that a failure midway
  // leaves the previous file intact. Lines end in CR LF as the host's text files do.
  std::string crlf;
  crlf.reserve(static_cast<size_t>(text.Length()) + static_cast<size_t>(text.Length()) / 16 + 64);
  crlf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  for (const char* c = text.CStr(); *c; ++c) {
    if (*c == '\n') crlf += '\r';
    crlf += *c;
  }
  crlf += "\r\n";
  switch (WriteFileDurably(NativePath(filePath.CStr()), crlf)) {
    case DurableWrite::kDone:
      return true;
    case DurableWrite::kCannotOpen:
      failure = Cat({"can't open file '", filePath.CStr(), "' for output"});
      return false;
    case DurableWrite::kCannotWrite:
      failure = Cat({"can't write file '", filePath.CStr(), "'"});
      return false;
  }
  return false;
}

// A document keeps its root element even when nothing in it is set, so that what it writes
// reads back: a file without a root element is refused.
KdString XmlDocument::DocumentText() const {
  KdString text = WriteRecord(DocumentName(), 0);
  if (text.IsEmpty()) text = KdString("<") + DocumentName() + AttributeText() + "/>";
  return text;
}

}  // namespace vrt
