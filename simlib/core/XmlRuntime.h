// XML binding runtime: typed attribute getters over TinyXML, the record protocol shared by every
// configuration element, and the document protocol of a file's root record.
//
// Declaring a record: derive from XmlRecord, hold one public field per attribute (initialised to
// the unset markers of Markers.h), one member per child record, and list them once in Fields(),
// attributes in file order, then children in file order:
//
//   class TakeoffRecord : public XmlRecord {
//    public:
//     double climbOutAGL_met = kUnsetDouble;
//    protected:
//     const char* RecordClassName() const override { return "TakeoffRecord"; }
//     void Fields(XmlFieldList& f) override {
//       f.Double("climbOutAGL_met", climbOutAGL_met, 150);
//       f.Ignore("liftTailEffort");
//     }
//   };
//
// ResetRecord, ReadRecord, WriteRecord and FirstDifference then follow the declared list; a record
// with special rules overrides the operation and calls the base one for the common part.
#pragma once

#include <tinyxml.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"

struct KdVec3;

// ---------------------------------------------------------------------------------------------
// Values

// Both bytes equal.
inline bool BoolEquals(XmlBool a, XmlBool b) { return a.value == b.value && a.unset == b.unset; }
inline XmlBool XmlTrue() { return XmlBool{1, 0}; }
inline XmlBool XmlFalse() { return XmlBool{0, 0}; }

// |a - b| < tol, or |a| >= tol and |a - b| < tol * |a|.
bool NearlyEqual(double a, double b, double tolerance = 0.0001);
// MathUtil.h defines it; records compare with the same tolerance.
bool NearlyEqualF(float a, float b, float tolerance = 0.0001f);

// Number text as the writers put it in a file: "%.15g" with trailing zeros trimmed.
KdString XmlDoubleText(double value);

// ---------------------------------------------------------------------------------------------
// Element look-ups (names ignoring letter case) and typed getters. `path` is the dotted prefix
// that ends in "."; messages name path + attribute name.

const TiXmlAttribute* FindAttributeNoCase(const TiXmlElement& element, const char* name);
const TiXmlElement* FirstChildElementNoCase(const TiXmlNode& parent, const char* tag);
const TiXmlElement* NextSiblingElementNoCase(const TiXmlElement& element, const char* tag);

KdString GetStringAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                            bool required, const char* def);
int32_t GetIntAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                        bool required, int32_t def);
int32_t GetHexAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                        bool required, int32_t def);
float GetFloatAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                        bool required, float def);
double GetDoubleAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                          bool required, double def);
XmlBool GetBoolAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                         bool required, const char* def);
// Seconds.
double GetHHMMAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                        bool required, const char* def);
double GetHHMMSSAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                          bool required, const char* def);
// yyyymmdd; a bad text is an ERROR line, not fatal, and gives kUnsetInt.
int32_t GetDateAttribute(const TiXmlElement& e, const KdString& path, const char* name,
                         bool required, const char* def);
// Sets x, y and z; w keeps what `out` held.
void GetVec3Attribute(const TiXmlElement& e, const KdString& path, const char* name,
                      bool required, const char* def, KdVec3& out);
std::pair<double, double> GetVec2Attribute(const TiXmlElement& e, const KdString& path,
                                           const char* name, bool required, const char* def);
// The element's first text child.
KdString GetText(const TiXmlElement& e, const KdString& path, bool required, const char* def);

// Fatal for a null node or one that is not an element.
const TiXmlElement* XmlToElement(const TiXmlNode* node);
// The single root element, whose tag must equal rootTag exactly; fatal otherwise.
const TiXmlElement* CheckRootElement(const TiXmlDocument& doc, const KdString& filePath,
                                     const char* rootTag);

// Parses a document's text as 8-bit text (bytes kept as they are). A leading UTF-8 byte-order
// mark, as some Windows editors write, is passed over. Returns null, or the description of the
// parse error. Elements nested deeper than any configuration file needs are refused before
// parsing: TinyXML's parser recurses once per level and would overflow the stack.
const char* ParseXmlText(TiXmlDocument& doc, const KdString& text);
inline constexpr int kMaxXmlNesting = 256;

// Fatal report through the mission log.
[[noreturn]] void XmlFatal(const KdString& message);

// ---------------------------------------------------------------------------------------------
// Enumerations read as words: text to code (path ends in "name.") and code to text.
using XmlEnumFromText = int32_t (*)(const KdString& path, const KdString& text, bool required);
using XmlEnumToText = KdString (*)(int32_t code);

// ---------------------------------------------------------------------------------------------
// Record protocol

class XmlRecord;
class XmlFieldList;

// A list of repeated child records held by shared pointers: copies of a record share members.
template <class R>
using XmlRecordList = std::vector<std::shared_ptr<R>>;

// One declared field. Modifiers refine it: f.Double(...).Required().ResetNum(0.333333).
class XmlField {
 public:
  enum class Kind {
    kBool, kInt, kHex, kFloat, kDouble, kString, kHHMM, kHHMMSS, kDate, kVec3, kVec2, kEnum,
    kText, kIgnore, kChild, kList, kContainerList
  };

  // The attribute (or element text) must be present.
  XmlField& Required() { required = true; return *this; }
  // ResetRecord gives this value instead of the reader's default.
  XmlField& ResetNum(double v) { hasReset = true; resetNum = v; return *this; }
  XmlField& ResetText(const char* t) { hasReset = true; resetText = t; return *this; }
  // A list that must hold at least one member after reading.
  XmlField& NonEmpty() { nonEmpty = true; return *this; }

  Kind kind = Kind::kIgnore;
  const char* name = "";     // attribute name; for children the element tag
  void* target = nullptr;
  bool required = false;
  double defNum = 0;
  const char* defText = "";
  bool hasReset = false;
  double resetNum = 0;
  const char* resetText = "";
  XmlEnumFromText fromText = nullptr;
  XmlEnumToText toText = nullptr;
  bool nonEmpty = false;
  // Children: the comparison prefix ("deadPlanes.") or list name ("rules"), and for container
  // lists the member tag.
  const char* prefix = "";
  const char* memberTag = "";

  // Type-erased access to a list of records.
  struct ListOps {
    virtual ~ListOps() = default;
    virtual size_t Size() const = 0;
    virtual XmlRecord& At(size_t i) const = 0;
    virtual XmlRecord& Append() = 0;
    virtual void Clear() = 0;
  };
  std::shared_ptr<ListOps> list;
};

class XmlFieldList {
 public:
  XmlField& Bool(const char* name, XmlBool& f, const char* def);
  XmlField& Int(const char* name, int32_t& f, int32_t def);
  XmlField& Hex(const char* name, int32_t& f, int32_t def);
  XmlField& Float(const char* name, float& f, float def);
  XmlField& Double(const char* name, double& f, double def);
  XmlField& String(const char* name, KdString& f, const char* def);
  // Times held as seconds; written back as "h:mm" (rounded to the minute) or "h:mm:ss".
  XmlField& HHMM(const char* name, double& f, const char* def);
  XmlField& HHMMSS(const char* name, double& f, const char* def);
  // yyyymmdd, written back as "m/d/yyyy".
  XmlField& Date(const char* name, int32_t& f, const char* def);
  XmlField& Vec3(const char* name, KdVec3& f, const char* def);
  XmlField& Vec2(const char* name, std::pair<double, double>& f, const char* def);
  // A word list: read as text (default `def`), converted with `from`, written with `to`, left
  // out when `to` gives "missing". Reset converts `def` unless ResetNum gives the code.
  XmlField& Enum(const char* name, int32_t& f, const char* def, XmlEnumFromText from,
                 XmlEnumToText to);
  // The element's own text.
  XmlField& Text(KdString& f, const char* def);
  // An attribute that is accepted and otherwise ignored.
  XmlField& Ignore(const char* name);
  // A single child element, at most once; FirstDifference names it prefix + the child's result.
  XmlField& Child(const char* tag, const char* prefix, XmlRecord& child);
  // Every child element `tag`, in document order, each into a new member of `list`.
  template <class R>
  XmlField& List(const char* tag, const char* listName, XmlRecordList<R>& list) {
    XmlField& f = Add(XmlField::Kind::kList, tag);
    f.prefix = listName;
    f.memberTag = tag;
    f.list = std::make_shared<ListOpsOf<R>>(list);
    return f;
  }
  // A container element `containerTag` (at most once, its attributes ignored) whose children
  // must all be `memberTag` elements, each read into a new member of `list`.
  template <class R>
  XmlField& ContainerList(const char* containerTag, const char* memberTag, const char* listName,
                          XmlRecordList<R>& list) {
    XmlField& f = Add(XmlField::Kind::kContainerList, containerTag);
    f.prefix = listName;
    f.memberTag = memberTag;
    f.list = std::make_shared<ListOpsOf<R>>(list);
    return f;
  }

  std::vector<XmlField>& Items() { return items_; }

 private:
  template <class R>
  struct ListOpsOf : XmlField::ListOps {
    explicit ListOpsOf(XmlRecordList<R>& l) : list(l) {}
    size_t Size() const override { return list.size(); }
    XmlRecord& At(size_t i) const override { return *list[i]; }
    XmlRecord& Append() override {
      list.push_back(std::make_shared<R>());
      return *list.back();
    }
    void Clear() override { list.clear(); }
    XmlRecordList<R>& list;
  };

  XmlField& Add(XmlField::Kind kind, const char* name);
  std::vector<XmlField> items_;
};

class XmlRecord {
 public:
  virtual ~XmlRecord() = default;

  // Every field to its reset value, every child reset, every list emptied. The read flag stays.
  virtual void ResetRecord(const KdString& path);
  // Reads and checks one element; a null element reads as an empty element named `tag`.
  virtual void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path);
  // The element's XML text at `indent` (four blanks a level), no final line break; empty when
  // nothing of it is set.
  virtual KdString WriteRecord(const char* tag, int indent) const;
  // Name of the first differing field ("prefix.field" for children); empty when equal.
  // `other` must be of the same class.
  virtual KdString FirstDifference(const XmlRecord& other) const;

  // Every declared field to its unset marker (constructors that do not initialise inline).
  void MarkUnset();

  bool read = false;

 protected:
  // Class name used in the "record has incorrect tag" message.
  virtual const char* RecordClassName() const = 0;
  virtual void Fields(XmlFieldList& f) = 0;

  // The declared list of this record.
  XmlFieldList FieldList() const;
  // Pieces of the generic operations, for records that override one of them.
  void CheckTagAndNames(const TiXmlElement& element, const char* tag, const KdString& path) const;
  KdString AttributeText() const;
};

// ---------------------------------------------------------------------------------------------
// Document protocol: the record of a file's root element.

class XmlDocument : public XmlRecord {
 public:
  // True when the file was read and parsed. A missing file: WARNING and defaults when not
  // required, fatal when required.
  virtual bool LoadDocument(const KdString& path, bool required);
  virtual void ParseDocument(const KdString& text);
  virtual void AfterLoad() { DefaultAfterLoad(); }
  // Writes the declaration and DocumentText to `path` (or the stored path when null), through a
  // temporary file renamed into place.
  virtual void SaveDocument(const char* path);
  virtual KdString DocumentText() const;

  void DefaultAfterLoad() {}

  // The path last given to LoadDocument or SaveDocument.
  KdString filePath;

 protected:
  // Document name and root tag ("Simulation").
  virtual const char* DocumentName() const = 0;
};
