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
//     void Fields(XmlFieldList& f) const override {
//       f.Double("climbOutAGL_met", climbOutAGL_met, 150).Required();
//       f.Ignore("liftTailEffort");
//     }
//   };
//
// Each call binds one member, whose type must be the one of the kind: Double() takes a double
// member only, Bool() an XmlBool, Colour() and Enum() an int32_t, and so on; a mismatch does not
// compile. Fields() binds members of the record itself (no globals, nothing behind a pointer)
// and declares the same list for every record of a type: it runs once per record type, and the
// list is kept by member offset for all later records of that type.
//
// Required() means the same in every reader: the attribute, the element text or the single child
// element must be present, and a list must hold at least one member.
//
// ResetRecord, ReadRecord, WriteRecord and FirstDifference then follow the declared list; a record
// with special rules overrides the operation and calls the base one for the common part.
#pragma once

#include <tinyxml.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"

// ---------------------------------------------------------------------------------------------
// Values

namespace vrt {

// Both bytes equal.
inline bool BoolEquals(XmlBool a, XmlBool b) { return a.value == b.value && a.unset == b.unset; }
inline XmlBool XmlTrue() { return XmlBool{1, 0}; }
inline XmlBool XmlFalse() { return XmlBool{0, 0}; }

// |a - b| < tol, or |a| >= tol and |a - b| < tol * |a|.
bool NearlyEqual(double a, double b, double tolerance = 0.0001);
// MathUtil.h defines it; records compare with the same tolerance.
bool NearlyEqualF(float a, float b, float tolerance = 0.0001f);

// Number text as the writers put it in a file: "%.15g" with trailing zeros trimmed, a point
// as the decimal separator whatever the process locale.
KdString XmlDoubleText(double value);
// The strict number reading of the getters, whatever the process locale: blanks around it
// ignored, a decimal point or comma, no "+" sign. Text that is not a number, or whose value is
// beyond the double (float) range, gives kBadDouble (kBadFloat); a value too small to tell from
// zero gives zero.
double XmlNumber(const char* text);
float XmlFloatNumber(const char* text);
// A text value quoted for an attribute or element text: XmlQuotedText, and CR, LF and TAB as
// the character references "&#13;", "&#10;" and "&#9;".
KdString XmlValueText(const KdString& text);

// ---------------------------------------------------------------------------------------------
// Element look-ups (names ignoring letter case) and typed getters. `path` is the dotted prefix
// that ends in "."; messages name path + attribute name.

const TiXmlAttribute* FindAttributeNoCase(const TiXmlElement& element, const char* name);
const TiXmlElement* FirstChildElementNoCase(const TiXmlNode& parent, const char* tag);
const TiXmlElement* NextSiblingElementNoCase(const TiXmlElement& element, const char* tag);

KdString GetStringAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                            const char* def);
int32_t GetIntAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                        int32_t def);
int32_t GetHexAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                        int32_t def);
float GetFloatAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                        float def);
double GetDoubleAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                          double def);
XmlBool GetBoolAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                         const char* def);
// Seconds.
double GetHHMMAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                        const char* def);
double GetHHMMSSAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                          const char* def);
// yyyymmdd; a bad text is an ERROR line, not fatal, and gives kUnsetInt.
int32_t GetDateAttribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                         const char* def);
// Sets x, y and z; w keeps what `out` held.
void GetVec3Attribute(const TiXmlElement& e, const KdString& path, const char* name, bool required,
                      const char* def, KdVec3& out);
std::pair<double, double> GetVec2Attribute(const TiXmlElement& e, const KdString& path, const char* name,
                                           bool required, const char* def);
// The element's first text child.
KdString GetText(const TiXmlElement& e, const KdString& path, bool required, const char* def);

// Fatal for a null node or one that is not an element.
const TiXmlElement* XmlToElement(const TiXmlNode* node);
// The single root element, whose tag must equal rootTag exactly; fatal otherwise.
const TiXmlElement* CheckRootElement(const TiXmlDocument& doc, const KdString& filePath, const char* rootTag);

// Parses a document's text as 8-bit text (bytes kept as they are). A leading UTF-8 byte-order
// mark, as some Windows editors write, is passed over. Returns null, or the description of the
// parse error. A text past what any document of the installation needs is refused before
// parsing, in one pass over it: elements nested deeper than kMaxXmlNesting (TinyXML's parser
// recurses once per level and would overflow the stack), an element with more than
// kMaxXmlAttributes attributes (TinyXML compares each new attribute with every earlier one of its
// element, so their count costs its square), more than kMaxXmlElements elements and more than
// kMaxXmlBytes bytes (time and memory in proportion).
const char* ParseXmlText(TiXmlDocument& doc, const KdString& text);
inline constexpr int kMaxXmlNesting = 256;
inline constexpr int kMaxXmlAttributes = 128;
inline constexpr int kMaxXmlElements = 200000;
inline constexpr int kMaxXmlBytes = 16 * 1024 * 1024;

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

// One declared field of a record type: where its member lies in the record and how it resets,
// reads, writes and compares. One object per field per record type, built once (XmlFieldList).
// Modifiers refine it: f.Double(...).Required().ResetNum(0.333333).
class XmlField {
 public:
  virtual ~XmlField() = default;

  // The attribute, the element text or the single child element must be present (a child: "
  // element '<tag>' not found"); a list must hold at least one member.
  XmlField& Required() {
    required = true;
    return *this;
  }
  // ResetRecord gives this value instead of the reader's default.
  XmlField& ResetNum(double v) {
    hasReset = true;
    resetNum = v;
    return *this;
  }
  XmlField& ResetText(const char* t) {
    hasReset = true;
    resetText = t;
    return *this;
  }
  // A list that must hold at least one member after reading; the same as Required().
  XmlField& NonEmpty() {
    required = true;
    return *this;
  }

  // An enumeration whose unset word is "missing" letter for letter: another code's word that
  // differs from it only in letter case ("Missing") is a value and written.
  XmlField& MissingExact() {
    missingExact = true;
    return *this;
  }

  // An enumeration whose code without a word of its own is written as "missing" rather than left
  // out (the unset code is written as the other enumerations write it).
  XmlField& WordlessWrittenMissing() {
    wordlessWrittenMissing = true;
    return *this;
  }

  enum class Place { kAttribute, kText, kChild };
  virtual Place Where() const { return Place::kAttribute; }

  virtual void Reset(XmlRecord& r, const KdString& path) const = 0;
  virtual void MarkUnset(XmlRecord& r) const = 0;
  virtual void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const = 0;
  // Attributes: the value text of a set field; false when it is left out.
  virtual bool ValueText(const XmlRecord& r, KdString& out) const;
  // Attributes written by ValueText: false when the value alone is no reason to write the
  // element, because a left-out element resets to the very value.
  virtual bool KeepsElement(const XmlRecord& r) const;
  // Element text and children: their text appended to `out`.
  virtual void WriteInto(const XmlRecord& r, int indent, KdString& out) const;
  // Empty when equal in both records (of one type), else the name FirstDifference gives.
  virtual KdString Difference(const XmlRecord& a, const XmlRecord& b) const = 0;

  const char* name = "";  // attribute name; for children the element tag
  bool required = false;
  bool hasReset = false;
  double resetNum = 0;
  const char* resetText = "";
  bool missingExact = false;
  bool wordlessWrittenMissing = false;
  // Byte offset of the member within the record, the same in every record of its type.
  std::ptrdiff_t offset = 0;

 protected:
  template <class T>
  T& At(XmlRecord& r) const {
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&r) + offset);
  }
  template <class T>
  const T& At(const XmlRecord& r) const {
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&r) + offset);
  }
};

// Repeated child records of one type, read into a new member each.
class XmlListFieldBase : public XmlField {
 public:
  Place Where() const override { return Place::kChild; }
  void Reset(XmlRecord& r, const KdString& path) const override;
  void MarkUnset(XmlRecord& r) const override;
  void Read(XmlRecord& r, const TiXmlElement& e, const KdString& path) const override;
  void WriteInto(const XmlRecord& r, int indent, KdString& out) const override;
  KdString Difference(const XmlRecord& a, const XmlRecord& b) const override;

  const char* listName = "";
  const char* memberTag = "";
  bool container = false;  // members inside one container element `name`

 protected:
  virtual size_t Size(const XmlRecord& r) const = 0;
  virtual const XmlRecord& Member(const XmlRecord& r, size_t i) const = 0;
  virtual XmlRecord& Append(XmlRecord& r) const = 0;
  virtual void Clear(XmlRecord& r) const = 0;
};

template <class R>
class XmlListField final : public XmlListFieldBase {
 protected:
  size_t Size(const XmlRecord& r) const override { return At<XmlRecordList<R>>(r).size(); }
  const XmlRecord& Member(const XmlRecord& r, size_t i) const override { return *At<XmlRecordList<R>>(r)[i]; }
  XmlRecord& Append(XmlRecord& r) const override {
    auto& list = At<XmlRecordList<R>>(r);
    list.push_back(std::make_shared<R>());
    return *list.back();
  }
  void Clear(XmlRecord& r) const override { At<XmlRecordList<R>>(r).clear(); }
};

// The declared fields of one record type, in declaration order. Fields() fills it once per type
// from the first record of that type; each call names the member it binds, whose type must be
// the one of the call (a float member does not compile with Double()).
class XmlFieldList {
 public:
  explicit XmlFieldList(const XmlRecord& owner) : owner_(&owner) {}
  XmlFieldList(const XmlFieldList&) = delete;
  XmlFieldList& operator=(const XmlFieldList&) = delete;

  template <std::same_as<XmlBool> M>
  XmlField& Bool(const char* name, const M& f, const char* def) {
    return AddBool(name, &f, def);
  }
  template <std::same_as<int32_t> M>
  XmlField& Int(const char* name, const M& f, int32_t def) {
    return AddInt(name, &f, def, false);
  }
  template <std::same_as<int32_t> M>
  XmlField& Hex(const char* name, const M& f, int32_t def) {
    return AddInt(name, &f, def, true);
  }
  template <std::same_as<float> M>
  XmlField& Float(const char* name, const M& f, float def) {
    return AddFloat(name, &f, def);
  }
  template <std::same_as<double> M>
  XmlField& Double(const char* name, const M& f, double def) {
    return AddDouble(name, &f, def);
  }
  template <std::same_as<KdString> M>
  XmlField& String(const char* name, const M& f, const char* def) {
    return AddString(name, &f, def);
  }
  // Times held as seconds; written back as "h:mm" (rounded to the minute) or "h:mm:ss".
  template <std::same_as<double> M>
  XmlField& HHMM(const char* name, const M& f, const char* def) {
    return AddTime(name, &f, def, false);
  }
  template <std::same_as<double> M>
  XmlField& HHMMSS(const char* name, const M& f, const char* def) {
    return AddTime(name, &f, def, true);
  }
  // "h:mm:ss" rounded to the nearest second.
  template <std::same_as<double> M>
  XmlField& HHMMSSNearest(const char* name, const M& f, const char* def) {
    return AddTime(name, &f, def, true, true);
  }
  // yyyymmdd, written back as "m/d/yyyy".
  template <std::same_as<int32_t> M>
  XmlField& Date(const char* name, const M& f, const char* def) {
    return AddDate(name, &f, def);
  }
  template <std::same_as<KdVec3> M>
  XmlField& Vec3(const char* name, const M& f, const char* def) {
    return AddVec3(name, &f, def);
  }
  template <std::same_as<std::pair<double, double>> M>
  XmlField& Vec2(const char* name, const M& f, const char* def) {
    return AddVec2(name, &f, def);
  }
  // A word list: read as text (default `def`), converted with `from`, written with `to`. A code
  // that `to` calls "missing" is left out, unless "missing" reads back as that code and a
  // left-out (or required) attribute would not; alone it never makes the element appear.
  // Reset converts `def` unless ResetNum gives the code.
  template <std::same_as<int32_t> M>
  XmlField& Enum(const char* name, const M& f, const char* def, XmlEnumFromText from, XmlEnumToText to) {
    return AddEnum(name, &f, def, from, to);
  }
  // A 32-bit ARGB colour: read as hexadecimal (with or without "0x"), "MISSING_VALUE" as unset;
  // written as "0x%08X"; while unset left out as an enumeration's "missing" is, the text being
  // "MISSING_VALUE". A bad text is "Bad hex data for attribute ...".
  template <std::same_as<int32_t> M>
  XmlField& Colour(const char* name, const M& f, const char* def) {
    return AddColour(name, &f, def);
  }
  // The element's own text.
  template <std::same_as<KdString> M>
  XmlField& Text(const M& f, const char* def) {
    return AddText(&f, def);
  }
  // An attribute that is accepted and otherwise ignored.
  XmlField& Ignore(const char* name);
  // A single child element, at most once; FirstDifference names it prefix + the child's result.
  template <std::derived_from<XmlRecord> R>
  XmlField& Child(const char* tag, const char* prefix, const R& child) {
    return AddChild(tag, prefix, static_cast<const XmlRecord*>(&child));
  }
  // Every child element `tag`, in document order, each into a new member of `list`.
  template <std::derived_from<XmlRecord> R>
  XmlField& List(const char* tag, const char* listName, const XmlRecordList<R>& list) {
    return AddList(std::make_unique<XmlListField<R>>(), tag, tag, listName, &list, false);
  }
  // A container element `containerTag` (at most once, its attributes ignored) whose children
  // must all be `memberTag` elements, each read into a new member of `list`.
  template <std::derived_from<XmlRecord> R>
  XmlField& ContainerList(const char* containerTag, const char* memberTag, const char* listName,
                          const XmlRecordList<R>& list) {
    return AddList(std::make_unique<XmlListField<R>>(), containerTag, memberTag, listName, &list, true);
  }

  const std::vector<std::unique_ptr<XmlField>>& Items() const { return items_; }
  // The field declared under `name` (letter case ignored), or null; for a record whose
  // Fields() changes what a macro-made declaration gave.
  XmlField* Find(const char* name) const;

 private:
  XmlField& AddBool(const char* name, const void* member, const char* def);
  XmlField& AddInt(const char* name, const void* member, int32_t def, bool hex);
  XmlField& AddFloat(const char* name, const void* member, float def);
  XmlField& AddDouble(const char* name, const void* member, double def);
  XmlField& AddString(const char* name, const void* member, const char* def);
  XmlField& AddTime(const char* name, const void* member, const char* def, bool withSeconds,
                    bool nearestSecond = false);
  XmlField& AddDate(const char* name, const void* member, const char* def);
  XmlField& AddVec3(const char* name, const void* member, const char* def);
  XmlField& AddVec2(const char* name, const void* member, const char* def);
  XmlField& AddEnum(const char* name, const void* member, const char* def, XmlEnumFromText from,
                    XmlEnumToText to);
  XmlField& AddColour(const char* name, const void* member, const char* def);
  XmlField& AddText(const void* member, const char* def);
  XmlField& AddChild(const char* tag, const char* prefix, const XmlRecord* child);
  XmlField& AddList(std::unique_ptr<XmlListFieldBase> field, const char* tag, const char* memberTag,
                    const char* listName, const void* member, bool container);
  XmlField& Add(std::unique_ptr<XmlField> field, const char* name, const void* member);

  const XmlRecord* owner_;
  std::vector<std::unique_ptr<XmlField>> items_;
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
  // Declares the fields, binding members of this record only; called once per record type.
  virtual void Fields(XmlFieldList& f) const = 0;

  // The declared fields of this record's type, built on first use.
  const XmlFieldList& FieldList() const;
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
  // The same without the fatal report: false, with the report's text in `failure`, when the
  // file could not be written (the previous file then stays as it was).
  bool TrySaveDocument(const char* path, KdString& failure);
  virtual KdString DocumentText() const;

  void DefaultAfterLoad() {}

  // The path last given to LoadDocument or SaveDocument.
  KdString filePath;

 protected:
  // Document name and root tag ("Simulation").
  virtual const char* DocumentName() const = 0;
};

}  // namespace vrt
