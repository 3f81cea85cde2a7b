#include <gtest/gtest.h>

#include <tinyxml.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "simlib/core/KdVec3.h"
#include "simlib/core/Log.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/core/XmlRuntime.h"
#include "support/CommaLocale.h"

using namespace vrt;

namespace {

// A record with one field of each kind, a child and a list.
class LeafRecord : public XmlRecord {
 public:
  double x = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "LeafRecord"; }
  void Fields(XmlFieldList& f) const override { f.Double("x", x, 1).Required(); }
};

KdString WordToText(int32_t code) {
  switch (code) {
    case 0:
      return "invalid";
    case 2:
      return "alpha";
    case 3:
      return "beta";
    default:
      return "missing";
  }
}
int32_t WordFromText(const KdString& path, const KdString& text, bool required) {
  if (text.IsEmpty()) return 1;
  for (int32_t c : {0, 2, 3})
    if (text.Equals(WordToText(c).CStr(), kNoCase)) return c;
  if (text.Equals("missing", kNoCase)) return 1;
  XmlFatal(path + " '" + text + "' not valid");
}

class SampleRecord : public XmlRecord {
 public:
  XmlBool flag{};
  int32_t count = kUnsetInt;
  int32_t mask = kUnsetInt;
  float ratio = kUnsetFloat;
  double speed = kUnsetDouble;
  KdString label = kMissingValue;
  double start = kUnsetDouble;
  double stamp = kUnsetDouble;
  int32_t day = kUnsetInt;
  KdVec3 offset{kUnsetDouble, kUnsetDouble, kUnsetDouble, 0};
  int32_t word = kUnsetInt;
  LeafRecord leaf;
  XmlRecordList<LeafRecord> items;

 protected:
  const char* RecordClassName() const override { return "SampleRecord"; }
  void Fields(XmlFieldList& f) const override {
    f.Bool("flag", flag, "n");
    f.Int("count", count, 7);
    f.Hex("mask", mask, 0x10);
    f.Float("ratio", ratio, 0.5f);
    f.Double("speed", speed, 2.5);
    f.String("label", label, "none");
    f.HHMM("start", start, "00:20");
    f.HHMMSS("stamp", stamp, "MISSING_VALUE");
    f.Date("day", day, "MISSING_VALUE");
    f.Vec3("offset", offset, "MISSING_VALUE");
    f.Enum("word", word, "alpha", WordFromText, WordToText).ResetNum(1);
    f.Ignore("legacy");
    f.Child("Leaf", "leaf.", leaf);
    f.List("Item", "items", items);
  }
};

class SampleDocument : public XmlDocument {
 public:
  SampleRecord body;
  KdString note = kMissingValue;

 protected:
  const char* RecordClassName() const override { return "SampleDocument"; }
  const char* DocumentName() const override { return "Sample"; }
  void Fields(XmlFieldList& f) const override {
    f.String("note", note, "MISSING_VALUE");
    f.Child("Body", "body.", body);
  }
};

TiXmlElement Parse(TiXmlDocument& doc, const char* text) {
  doc.Parse(text, nullptr, TIXML_ENCODING_LEGACY);
  EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
  return *doc.RootElement();
}

// Runs f and returns the text of the fatal report it made ("" when none).
template <class F>
std::string FatalOf(F&& f) {
  LogThrowMode guard;
  try {
    f();
  } catch (const KdString& message) {
    return message.CStr();
  }
  return "";
}

class XmlRuntimeTest : public LogFixture {};

TEST_F(XmlRuntimeTest, GettersAcceptTheDocumentedTexts) {
  TiXmlDocument doc;
  TiXmlElement e = Parse(doc, R"(<E Hex1="0x1F" Hex2="1f" f="1,5" d="1.5e3" b="Yes" t1="1:30"
      t2="30" t3="130" t4="120:75" s="1:2:3" day="11/11/1918" day2="2/30/1918" v="1 2 3"
      v2="4 5" empty=""/>)");
  KdString p = "P.E.";
  EXPECT_EQ(GetHexAttribute(e, p, "hex1", false, 0), 31);
  EXPECT_EQ(GetHexAttribute(e, p, "HEX2", false, 0), 31);
  EXPECT_DOUBLE_EQ(GetDoubleAttribute(e, p, "f", false, 0), 1.5);
  EXPECT_FLOAT_EQ(GetFloatAttribute(e, p, "f", false, 0), 1.5f);
  EXPECT_DOUBLE_EQ(GetDoubleAttribute(e, p, "d", false, 0), 1500);
  EXPECT_TRUE(BoolEquals(GetBoolAttribute(e, p, "b", false, "n"), XmlTrue()));
  EXPECT_TRUE(BoolEquals(GetBoolAttribute(e, p, "absent", false, "MISSING_VALUE"), XmlBool{}));
  EXPECT_DOUBLE_EQ(GetHHMMAttribute(e, p, "t1", false, "0"), 5400);
  EXPECT_DOUBLE_EQ(GetHHMMAttribute(e, p, "t2", false, "0"), 1800);
  EXPECT_DOUBLE_EQ(GetHHMMAttribute(e, p, "t3", false, "0"), 5940);
  EXPECT_DOUBLE_EQ(GetHHMMAttribute(e, p, "t4", false, "0"), (99 * 60 + 59) * 60.0);
  EXPECT_DOUBLE_EQ(GetHHMMAttribute(e, p, "absent", false, "MISSING_VALUE"), kUnsetDouble);
  EXPECT_DOUBLE_EQ(GetHHMMSSAttribute(e, p, "s", false, "0"), 3723);
  EXPECT_EQ(GetDateAttribute(e, p, "day", false, "MISSING_VALUE"), 19181111);
  EXPECT_EQ(GetDateAttribute(e, p, "day2", false, "MISSING_VALUE"), 19180230);
  EXPECT_EQ(GetDateAttribute(e, p, "absent", false, "MISSING_VALUE"), kUnsetInt);
  KdVec3 v{0, 0, 0, 9};
  GetVec3Attribute(e, p, "v", false, "MISSING_VALUE", v);
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, 2);
  EXPECT_EQ(v.z, 3);
  EXPECT_EQ(v.w, 9);
  auto v2 = GetVec2Attribute(e, p, "v2", false, "MISSING_VALUE");
  EXPECT_EQ(v2.first, 4);
  EXPECT_EQ(v2.second, 5);
  EXPECT_STREQ(GetStringAttribute(e, p, "empty", true, "x").CStr(), "");
  EXPECT_STREQ(GetStringAttribute(e, p, "absent", false, "dflt").CStr(), "dflt");
  EXPECT_EQ(GetIntAttribute(e, p, "absent", false, 42), 42);
}

TEST_F(XmlRuntimeTest, BadTextsAreFatalWithThePath) {
  TiXmlDocument doc;
  TiXmlElement e = Parse(doc, R"(<E empty="" hx="0x" e="1.5e+3" b="ja" v="1,2,3" i="4 2"/>)");
  KdString p = "P.E.";
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"int", [&] { GetIntAttribute(e, p, "i", false, 0); }, "Bad integer data for attribute P.E.i"},
      {"empty int", [&] { GetIntAttribute(e, p, "empty", false, 0); },
       "Bad integer data for attribute P.E.empty"},
      {"hex", [&] { GetHexAttribute(e, p, "hx", false, 0); }, "Bad hex data for attribute P.E.hx"},
      {"plus", [&] { GetDoubleAttribute(e, p, "e", false, 0); }, "Bad numeric data for attribute P.E.e"},
      {"float", [&] { GetFloatAttribute(e, p, "empty", false, 0); },
       "Bad numeric data for attribute P.E.empty"},
      {"bool", [&] { GetBoolAttribute(e, p, "b", false, "n"); }, "Bad boolean data for attribute P.E.b"},
      {"empty bool", [&] { GetBoolAttribute(e, p, "empty", false, "n"); },
       "Bad boolean data for attribute P.E.empty"},
      {"time", [&] { GetHHMMAttribute(e, p, "empty", false, "0"); },
       "Bad HH:MM data for attribute P.E.empty"},
      {"time s", [&] { GetHHMMSSAttribute(e, p, "b", false, "0"); }, "Bad HH:MM:SS data for attribute P.E.b"},
      {"vec",
       [&] {
         KdVec3 v;
         GetVec3Attribute(e, p, "v", false, "0 0 0", v);
       },
       "Bad numeric data for attribute P.E.v"},
      {"vec default",
       [&] {
         KdVec3 v;
         GetVec3Attribute(e, p, "absent", false, "1 2", v);
       },
       "Bad numeric data for default P.E.absent"},
      {"required", [&] { GetStringAttribute(e, p, "absent", true, ""); },
       "Required attribute P.E.absent not found"},
      {"required text", [&] { GetText(e, p + "E", true, ""); }, "Required text P.E.E not found"},
  };
  for (const Case& c : cases) EXPECT_EQ(FatalOf(c.call), c.message) << c.what;
}

TEST_F(XmlRuntimeTest, BadDateIsAnErrorLineNotFatal) {
  TiXmlDocument doc;
  TiXmlElement e = Parse(doc, R"(<E d="11/11/2200" empty=""/>)");
  EXPECT_EQ(GetDateAttribute(e, "P.E.", "d", false, "MISSING_VALUE"), kUnsetInt);
  EXPECT_EQ(GetDateAttribute(e, "P.E.", "empty", false, "MISSING_VALUE"), kUnsetInt);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "2018/11/11 11:00:00 ERROR Bad month/day/year data for attribute P.E.d",
                            "2018/11/11 11:00:00 ERROR Bad month/day/year data for attribute P.E.empty"}));
}

TEST_F(XmlRuntimeTest, NumbersAreWrittenShortAndReadBack) {
  EXPECT_STREQ(XmlDoubleText(2.5).CStr(), "2.5");
  EXPECT_STREQ(XmlDoubleText(3.0).CStr(), "3");
  EXPECT_STREQ(XmlDoubleText(0.0).CStr(), "0");
  EXPECT_STREQ(XmlDoubleText(1e20).CStr(), "1e20");
  KdString t = XmlDoubleText(1e20);
  EXPECT_DOUBLE_EQ(t.ToDouble(), 1e20);
  EXPECT_TRUE(NearlyEqual(1000.0, 1000.0 + 0.00005 * 1000.0));
  EXPECT_FALSE(NearlyEqual(1000.0, 1000.2));
  EXPECT_TRUE(NearlyEqual(0.0, 0.00009));
}

TEST_F(XmlRuntimeTest, ResetReadWriteCompare) {
  SampleRecord r;
  EXPECT_TRUE(r.WriteRecord("Sample", 1).IsEmpty());
  r.ResetRecord("");
  EXPECT_EQ(r.count, 7);
  EXPECT_EQ(r.word, 1);
  EXPECT_DOUBLE_EQ(r.start, 1200);
  EXPECT_FALSE(r.read);

  TiXmlDocument doc;
  TiXmlElement e = Parse(doc, R"(<Sample FLAG="y" Count="3" legacy="zzz" word="BETA" start="1:30"
      stamp="1:2:3" day="11/11/1918" offset="1 2.5 -3" label="a&lt;b">
      <Leaf x="4"/><Item x="1"/><Item x="2"/></Sample>)");
  r.ReadRecord(&e, "Sample", "F.");
  EXPECT_TRUE(r.read);
  EXPECT_TRUE(r.flag.IsTrue());
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.mask, 0x10);
  EXPECT_EQ(r.word, 3);
  EXPECT_STREQ(r.label.CStr(), "a<b");
  EXPECT_EQ(r.leaf.x, 4);
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[1]->x, 2);

  KdString text = r.WriteRecord("Sample", 0);
  EXPECT_STREQ(text.CStr(),
               "<Sample flag=\"y\" count=\"3\" mask=\"0x10\" ratio=\"0.5\" speed=\"2.5\" "
               "label=\"a&lt;b\" start=\"1:30\" stamp=\"1:02:03\" day=\"11/11/1918\" "
               "offset=\"1 2.5 -3\" word=\"beta\">\n"
               "    <Leaf x=\"4\"/>\n"
               "    <Item x=\"1\"/>\n"
               "    <Item x=\"2\"/>\n"
               "</Sample>");

  TiXmlDocument doc2;
  TiXmlElement e2 = Parse(doc2, text.CStr());
  SampleRecord back;
  back.ResetRecord("");
  back.ReadRecord(&e2, "Sample", "F.");
  EXPECT_STREQ(r.FirstDifference(back).CStr(), "");
  back.leaf.x = 5;
  EXPECT_STREQ(r.FirstDifference(back).CStr(), "leaf.x");
  back.leaf.x = 4;
  back.items[1]->x = 9;
  EXPECT_STREQ(r.FirstDifference(back).CStr(), "items.x");
  back.items.pop_back();
  EXPECT_STREQ(r.FirstDifference(back).CStr(), "items");
  back.speed = 2.5 * (1 + 0.00005);
  EXPECT_STREQ(r.FirstDifference(back).CStr(), "items");
  back.label = "A<B";
  EXPECT_STREQ(r.FirstDifference(back).CStr(), "items");
  back.count = 4;
  EXPECT_STREQ(r.FirstDifference(back).CStr(), "count");
}

// "word" resets to its missing code but reads "alpha" from a present element without it: a
// written element keeps the word, which alone does not make the element appear.
TEST_F(XmlRuntimeTest, MissingWordSurvivesWhereTheDefaultDiffers) {
  SampleRecord r;
  r.ResetRecord("");
  ASSERT_EQ(r.word, 1);
  std::string text = r.WriteRecord("Sample", 0).CStr();
  EXPECT_NE(text.find(" word=\"missing\""), std::string::npos) << text;
  for (int cycle = 0; cycle < 2; ++cycle) {
    TiXmlDocument doc;
    TiXmlElement e = Parse(doc, text.c_str());
    SampleRecord back;
    back.ResetRecord("");
    back.ReadRecord(&e, "Sample", "F.");
    EXPECT_EQ(back.word, 1);
    EXPECT_STREQ(r.FirstDifference(back).CStr(), "");
    text = back.WriteRecord("Sample", 0).CStr();
  }

  SampleRecord onlyWord;
  onlyWord.word = 1;
  EXPECT_STREQ(onlyWord.WriteRecord("Sample", 0).CStr(), "");
  onlyWord.word = 2;  // the default's word is written as any other
  EXPECT_STREQ(onlyWord.WriteRecord("Sample", 0).CStr(), "<Sample word=\"alpha\"/>");
}

// Fields() of this type counts its calls: the list is built once per record type, whatever the
// number of records and operations.
int gCountedBuilds = 0;

class CountedRecord : public XmlRecord {
 public:
  int32_t colour = kUnsetInt;
  double speed = kUnsetDouble;
  LeafRecord leaf;
  XmlRecordList<LeafRecord> items;

 protected:
  const char* RecordClassName() const override { return "CountedRecord"; }
  void Fields(XmlFieldList& f) const override {
    ++gCountedBuilds;
    f.Colour("colour", colour, "0xFF204090");
    f.Double("speed", speed, 1);
    f.Child("Leaf", "leaf.", leaf).Required();
    f.List("Item", "items", items).Required();
  }
};

TEST_F(XmlRuntimeTest, FieldListIsBuiltOncePerRecordType) {
  TiXmlDocument doc;
  TiXmlElement e = Parse(doc, R"(<Counted colour="10" speed="2"><Leaf x="1"/><Item x="3"/></Counted>)");
  for (int i = 0; i < 3; ++i) {
    CountedRecord r;
    r.MarkUnset();
    r.ResetRecord("");
    r.ReadRecord(&e, "Counted", "F.");
    CountedRecord other;
    other.ResetRecord("");
    EXPECT_STREQ(r.FirstDifference(other).CStr(), "colour");
    EXPECT_STREQ(r.WriteRecord("Counted", 0).CStr(),
                 "<Counted colour=\"0x00000010\" speed=\"2\">\n"
                 "    <Leaf x=\"1\"/>\n"
                 "    <Item x=\"3\"/>\n"
                 "</Counted>");
  }
  EXPECT_EQ(gCountedBuilds, 1);
}

TEST_F(XmlRuntimeTest, RequiredMeansPresentForEveryKind) {
  struct Case {
    const char* xml;
    const char* message;
  };
  const Case cases[] = {
      {"<Counted><Item x=\"1\"/></Counted>", "F.Counted. element 'Leaf' not found"},
      {"<Counted><Leaf x=\"1\"/></Counted>", "F.Counted. array of 'Item' is empty"},
      {"<Counted colour=\"0xZZ\"><Leaf x=\"1\"/><Item x=\"1\"/></Counted>",
       "Bad hex data for attribute F.Counted.colour"},
      {"<Counted colour=\"0x\"><Leaf x=\"1\"/><Item x=\"1\"/></Counted>",
       "Bad hex data for attribute F.Counted.colour"},
      {"<Counted colour=\" ff204090 \"><Leaf x=\"1\"/><Item x=\"1\"/></Counted>", ""},
      // A required value spelled as the unset marker would vanish from the saved file.
      {"<Counted><Leaf x=\"3137339579\"/><Item x=\"1\"/></Counted>",
       "Bad numeric data for attribute F.Counted.Leaf.x"},
      {"<Counted><Leaf x=\"missing_value\"/><Item x=\"1\"/></Counted>",
       "Required attribute F.Counted.Leaf.x not found"},
  };
  for (const Case& c : cases) {
    TiXmlDocument doc;
    TiXmlElement e = Parse(doc, c.xml);
    CountedRecord r;
    r.ResetRecord("");
    EXPECT_EQ(FatalOf([&] { r.ReadRecord(&e, "Counted", "F."); }), c.message) << c.xml;
  }
}

// An unset colour whose attribute default is a colour is written as the unset marker, which
// reads back as unset.
TEST_F(XmlRuntimeTest, UnsetColourSurvivesTwoSaves) {
  TiXmlDocument doc;
  TiXmlElement e =
      Parse(doc, R"(<Counted colour="MISSING_VALUE" speed="2"><Leaf x="1"/><Item x="3"/></Counted>)");
  CountedRecord r;
  r.ResetRecord("");
  r.ReadRecord(&e, "Counted", "F.");
  ASSERT_EQ(r.colour, kUnsetInt);
  std::string text = r.WriteRecord("Counted", 0).CStr();
  EXPECT_NE(text.find("colour=\"MISSING_VALUE\""), std::string::npos) << text;
  for (int cycle = 0; cycle < 2; ++cycle) {
    TiXmlDocument again;
    TiXmlElement e2 = Parse(again, text.c_str());
    CountedRecord back;
    back.ResetRecord("");
    back.ReadRecord(&e2, "Counted", "F.");
    EXPECT_STREQ(r.FirstDifference(back).CStr(), "");
    text = back.WriteRecord("Counted", 0).CStr();
  }
}

// An optional value spelled as the unset marker is never written back, so it reads as absent: its
// default, the value that the written document gives again.
TEST_F(XmlRuntimeTest, OptionalValuesSpelledAsTheMarkerReadAsTheirDefaults) {
  TiXmlDocument doc;
  TiXmlElement e = Parse(doc, R"(<Sample count="3137339579" mask="0xBB0000BB" ratio="3137339579"
                                        speed="3137339579" label="MISSING_VALUE"/>)");
  SampleRecord r;
  r.ResetRecord("");
  r.ReadRecord(&e, "Sample", "F.");
  EXPECT_EQ(r.count, 7);
  EXPECT_EQ(r.mask, 0x10);
  EXPECT_FLOAT_EQ(r.ratio, 0.5f);
  EXPECT_DOUBLE_EQ(r.speed, 2.5);
  EXPECT_STREQ(r.label.CStr(), "none");
  // Saved and loaded twice, the defaults stay.
  for (int cycle = 0; cycle < 2; ++cycle) {
    const std::string text = r.WriteRecord("Sample", 0).CStr();
    TiXmlDocument again;
    TiXmlElement e2 = Parse(again, text.empty() ? "<Sample/>" : text.c_str());
    SampleRecord back;
    back.ResetRecord("");
    back.ReadRecord(&e2, "Sample", "F.");
    EXPECT_STREQ(r.FirstDifference(back).CStr(), "") << cycle << text;
    r = back;
  }
}

TEST_F(XmlRuntimeTest, OnlyOneBooleanSetWritesAnEmptyElement) {
  SampleRecord r;
  r.flag = XmlTrue();
  EXPECT_STREQ(r.WriteRecord("Sample", 2).CStr(), "        <Sample flag=\"y\"/>");
}

TEST_F(XmlRuntimeTest, ReadRecordReportsStructureFaults) {
  struct Case {
    const char* xml;
    const char* message;
  };
  const Case cases[] = {
      {"<sample/>", "F. 'SampleRecord' record has incorrect tag 'sample' expecting 'Sample'"},
      {"<Sample bogus=\"1\"/>", "F.Sample. 'Sample' contains unrecognized attribute 'bogus'"},
      {"<Sample><Other/></Sample>", "F.Sample. 'Sample' contains unrecognized element 'Other'"},
      {"<Sample><Leaf x=\"1\"/><Leaf x=\"2\"/></Sample>", "F.Sample. duplicate 'Leaf' elements"},
      {"<Sample><leaf x=\"1\"/></Sample>",
       "F.Sample. 'LeafRecord' record has incorrect tag 'leaf' expecting 'Leaf'"},
      {"<Sample><Leaf/></Sample>", "Required attribute F.Sample.Leaf.x not found"},
      {"<Sample word=\"gamma\"/>", "F.Sample.word. 'gamma' not valid"},
  };
  for (const Case& c : cases) {
    TiXmlDocument doc;
    TiXmlElement e = Parse(doc, c.xml);
    SampleRecord r;
    r.ResetRecord("");
    EXPECT_EQ(FatalOf([&] { r.ReadRecord(&e, "Sample", "F."); }), c.message) << c.xml;
  }
}

TEST_F(XmlRuntimeTest, NullElementReadsDefaults) {
  SampleRecord r;
  r.ReadRecord(nullptr, "Sample", "F.");
  EXPECT_TRUE(r.read);
  EXPECT_EQ(r.word, 2);  // reader's default, not the reset value
  EXPECT_FALSE(r.leaf.read);
}

TEST_F(XmlRuntimeTest, DocumentRootChecks) {
  struct Case {
    const char* xml;
    const char* message;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>", "doc.xml  Sample:  XML document is empty (It contains only a declaration)"},
      {"<?xml version=\"1.0\"?><!-- c -->",
       "doc.xml  Sample:  XML document is empty (It contains only a declaration)"},
      {"<Sample/><Sample/>", "doc.xml  Sample:  multiple root elements in document"},
      {"<!DOCTYPE Sample>", "doc.xml  Sample:  root is not an element"},
      {"<?xml version=\"1.0\"?>\n<!x>", "doc.xml  Sample:  root is not an element"},
      {"<Other/>", "doc.xml  Sample:  root element has incorrect tag 'Other' expecting 'Sample'"},
      {"<Sample bad=\"1\"/>", "doc.xml.Sample. 'Sample' contains unrecognized attribute 'bad'"},
      {"<Sample><Body><Leaf x=\"q\"/></Body></Sample>",
       "Bad numeric data for attribute doc.xml.Sample.Body.Leaf.x"},
  };
  for (const Case& c : cases) {
    SampleDocument d;
    d.filePath = "doc.xml";
    EXPECT_EQ(FatalOf([&] { d.ParseDocument(c.xml); }), c.message) << c.xml;
  }
  SampleDocument d;
  d.filePath = "doc.xml";
  std::string m = FatalOf([&] { d.ParseDocument("<Sample>"); });
  EXPECT_EQ(m.rfind("Sample: can't parse file 'doc.xml'\t", 0), 0u) << m;
}

TEST_F(XmlRuntimeTest, MissingOptionalDocumentWarnsAndKeepsDefaults) {
  SampleDocument d;
  EXPECT_FALSE(d.LoadDocument("no_such_file.xml", false));
  EXPECT_EQ(d.body.count, 7);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"2018/11/11 11:00:00 WARNING Sample: can't access file "
                                                  "'no_such_file.xml'. Using default settings."}));
  SampleDocument r;
  EXPECT_EQ(FatalOf([&] { r.LoadDocument("no_such_file.xml", true); }),
            "Sample: can't access file 'no_such_file.xml'");
}

TEST_F(XmlRuntimeTest, SaveAndLoadRoundTrip) {
  SampleDocument d;
  d.ParseDocument("<Sample note=\"n\"><Body count=\"9\"><Item x=\"3\"/></Body></Sample>");
  std::string path = (Folder() / "saved.xml").string();
  d.SaveDocument(path.c_str());
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Sample note=\"n\">\r\n", 0), 0u);
  SampleDocument back;
  EXPECT_TRUE(back.LoadDocument(path.c_str(), true));
  EXPECT_STREQ(d.FirstDifference(back).CStr(), "");
  EXPECT_EQ(back.body.items.size(), 1u);
}

}  // namespace

TEST_F(XmlRuntimeTest, Utf8ByteOrderMarkIsPassedOver) {
  SampleDocument d;
  d.ParseDocument("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Sample note=\"caf\xC3\xA9\"/>");
  // The text keeps its bytes.
  EXPECT_STREQ(d.note.CStr(), "caf\xC3\xA9");
}

// The parser recurses once per level: a runaway nesting is a parse error, not a stack overflow.
TEST_F(XmlRuntimeTest, DeepNestingIsAParseError) {
  std::string deep = "<Sample>";
  for (int i = 0; i < 200000; ++i) deep += "<Body>";
  SampleDocument d;
  d.filePath = "doc.xml";
  EXPECT_EQ(FatalOf([&] { d.ParseDocument(deep.c_str()); }),
            "Sample: can't parse file 'doc.xml'\tElements nested too deeply.");

  // Tags inside comments, CDATA and attribute values, and empty elements, do not count.
  std::string many;
  for (int i = 0; i < 300; ++i) many += "<Body>";
  std::string items;
  for (int i = 0; i < 300; ++i) items += "<Item x=\"1\"/>";
  SampleDocument shallow;
  EXPECT_EQ(FatalOf([&] {
              shallow.ParseDocument(("<Sample><!-- " + many + " --><Body label=\"" + "a/>" + "\"><![CDATA[" +
                                     many + "]]>" + items + "</Body></Sample>")
                                        .c_str());
            }),
            "");
  EXPECT_EQ(shallow.body.items.size(), 300u);
}

// The parser compares each attribute with every earlier one of its element, and every element and
// byte costs time and memory: texts past the limits are refused before parsing, in one pass.
TEST_F(XmlRuntimeTest, TextsPastTheParsersLimitsAreRefusedBeforeParsing) {
  auto attributes = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"1\"";
    return text;
  };
  auto items = [](int count) {
    std::string text = "<Sample>";
    for (int i = 0; i < count; ++i) text += "<Item/>";
    return text + "</Sample>";
  };
  struct Case {
    const char* what;
    std::string text;
    const char* refusal;  // empty: parsed (and then judged by the record)
  } cases[] = {
      {"128 attributes", "<Sample" + attributes(128) + "/>", ""},
      {"129 attributes", "<Sample" + attributes(129) + "/>", "An element holds more than 128 attributes."},
      {"40,000 attributes", "<Sample" + attributes(40000) + "/>",
       "An element holds more than 128 attributes."},
      {"equals signs inside values", "<Sample note=\"" + std::string(1000, '=') + "\"/>", ""},
      {"200,000 elements", items(199999), ""},
      {"200,001 elements", items(200000), "The document holds more than 200000 elements."},
      {"16 MiB and a byte", "<Sample>" + std::string(16 * 1024 * 1024 - 16, ' ') + "</Sample>",
       "The document is larger than 16 MiB."},
  };
  for (const Case& c : cases) {
    SampleDocument d;
    d.filePath = "doc.xml";
    const std::string fatal = FatalOf([&] { d.ParseDocument(c.text.c_str()); });
    if (*c.refusal)
      EXPECT_EQ(fatal, std::string("Sample: can't parse file 'doc.xml'\t") + c.refusal) << c.what;
    else
      EXPECT_EQ(fatal.find("can't parse"), std::string::npos) << c.what << ": " << fatal;
  }
}

namespace {

// Switches LC_NUMERIC to a locale whose decimal separator is a comma for the scope.
class CommaLocale {
 public:
  CommaLocale()
      : active_(MakeCommaLocaleAvailable() && std::setlocale(LC_NUMERIC, kCommaLocale) != nullptr) {}
  ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
  bool Active() const { return active_; }

 private:
  bool active_;
};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST_F(XmlRuntimeTest, NumbersBeyondTheRangeAreBadNumericData) {
  TiXmlDocument doc;
  TiXmlElement e = Parse(doc, R"(<E big="1e999" minus="-1,5e400" fbig="1e39" fmax="3.40282346638529e38"
      tiny="1e-400" ftiny="-1e-50" v="1 1e999 2" v2="1e309 0"/>)");
  KdString p = "P.E.";
  EXPECT_EQ(FatalOf([&] { GetDoubleAttribute(e, p, "big", false, 0); }),
            "Bad numeric data for attribute P.E.big");
  EXPECT_EQ(FatalOf([&] { GetDoubleAttribute(e, p, "minus", false, 0); }),
            "Bad numeric data for attribute P.E.minus");
  EXPECT_EQ(FatalOf([&] { GetFloatAttribute(e, p, "fbig", false, 0); }),
            "Bad numeric data for attribute P.E.fbig");
  EXPECT_EQ(FatalOf([&] {
              KdVec3 v;
              GetVec3Attribute(e, p, "v", false, "0 0 0", v);
            }),
            "Bad numeric data for attribute P.E.v");
  EXPECT_EQ(FatalOf([&] { GetVec2Attribute(e, p, "v2", false, "0 0"); }),
            "Bad numeric data for attribute P.E.v2");
  // The largest float as the writer puts it still reads; underflow reads as zero.
  EXPECT_EQ(GetFloatAttribute(e, p, "fmax", false, 0), std::numeric_limits<float>::max());
  EXPECT_EQ(GetDoubleAttribute(e, p, "tiny", false, 1), 0.0);
  EXPECT_EQ(GetFloatAttribute(e, p, "ftiny", false, 1), 0.0f);
  EXPECT_EQ(XmlNumber(" 1,25e2 "), 125);
}

TEST_F(XmlRuntimeTest, OutOfRangeFieldFailsTheReadAndFloatsKeepTheirDigits) {
  TiXmlDocument doc;
  TiXmlElement e = Parse(doc, R"(<Sample ratio="1e39"/>)");
  SampleRecord r;
  r.ResetRecord("");
  EXPECT_EQ(FatalOf([&] { r.ReadRecord(&e, "Sample", "F."); }),
            "Bad numeric data for attribute F.Sample.ratio");

  SampleRecord w;
  w.ratio = 123456.789f;
  EXPECT_STREQ(w.WriteRecord("Sample", 0).CStr(), "<Sample ratio=\"123456.7890625\"/>");
  w.ratio = std::numeric_limits<float>::max();
  TiXmlDocument doc2;
  TiXmlElement e2 = Parse(doc2, w.WriteRecord("Sample", 0).CStr());
  SampleRecord back;
  back.ReadRecord(&e2, "Sample", "F.");
  EXPECT_EQ(back.ratio, std::numeric_limits<float>::max());
}

TEST_F(XmlRuntimeTest, AnEmptyDocumentSavesItsRootAndReadsBackTwice) {
  SampleDocument d;
  std::string first = (Folder() / "empty1.xml").string();
  d.SaveDocument(first.c_str());
  EXPECT_EQ(FileBytes(first), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Sample/>\r\n");
  SampleDocument once;
  ASSERT_TRUE(once.LoadDocument(first.c_str(), true));
  std::string second = (Folder() / "empty2.xml").string();
  once.SaveDocument(second.c_str());
  SampleDocument twice;
  ASSERT_TRUE(twice.LoadDocument(second.c_str(), true));
  EXPECT_STREQ(twice.FirstDifference(once).CStr(), "");
  std::string third = (Folder() / "empty3.xml").string();
  twice.SaveDocument(third.c_str());
  EXPECT_EQ(FileBytes(third), FileBytes(second));
}

TEST_F(XmlRuntimeTest, LineBreaksAndTabsInTextsSurviveTwoSaves) {
  SampleDocument d;
  d.note = "a\r\nb\tc\nd\re";
  d.body.label = "x\ny";
  std::string first = (Folder() / "first.xml").string();
  std::string second = (Folder() / "second.xml").string();
  d.SaveDocument(first.c_str());
  std::string bytes = FileBytes(first);
  EXPECT_NE(bytes.find("<Sample note=\"a&#13;&#10;b&#9;c&#10;d&#13;e\">\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<Body label=\"x&#10;y\""), std::string::npos) << bytes;

  SampleDocument once;
  ASSERT_TRUE(once.LoadDocument(first.c_str(), true));
  EXPECT_STREQ(once.note.CStr(), "a\r\nb\tc\nd\re");
  once.SaveDocument(second.c_str());
  SampleDocument twice;
  ASSERT_TRUE(twice.LoadDocument(second.c_str(), true));
  EXPECT_STREQ(twice.note.CStr(), "a\r\nb\tc\nd\re");
  EXPECT_STREQ(twice.body.label.CStr(), "x\ny");
  std::string third = (Folder() / "third.xml").string();
  twice.SaveDocument(third.c_str());
  EXPECT_EQ(FileBytes(third), FileBytes(second));
}

// The parser drops a lone '&' and leaves the spaces on both sides of it, and a CDATA section
// keeps its white space (form feeds and vertical tabs too); the text as read must be what a
// written copy of it reads back as, or every save changes the text once more.
TEST_F(XmlRuntimeTest, ElementTextWithALoneAmpersandReadsBackAsItWasRead) {
  for (const char* text :
       {"<a>Patrol & protect.</a>", "<a>& .</a>", "<a>  x \n\t y  </a>", "<a><![CDATA[x\fy\v z  w]]></a>"}) {
    TiXmlDocument first;
    KdString read = GetText(Parse(first, text), "a.", false, "none");
    // Two saves and loads of what was read.
    for (int cycle = 0; cycle < 2; ++cycle) {
      std::string rewritten = std::string("<a>") + read.CStr() + "\n    </a>";
      TiXmlDocument again;
      EXPECT_STREQ(GetText(Parse(again, rewritten.c_str()), "a.", false, "none").CStr(), read.CStr())
          << text << " cycle " << cycle;
    }
  }
  TiXmlDocument doc;
  EXPECT_STREQ(GetText(Parse(doc, "<a>Patrol & protect.</a>"), "a.", false, "none").CStr(),
               "Patrol protect.");
}

TEST_F(XmlRuntimeTest, NumberTextIgnoresACommaLocale) {
  CommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << "no de_DE.UTF-8 locale and localedef failed";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  ASSERT_STREQ(probe, "2,5");  // the locale is in force
  EXPECT_STREQ(XmlDoubleText(2.5).CStr(), "2.5");
  EXPECT_STREQ(XmlDoubleText(-1.25e-20).CStr(), "-1.25e-20");
  EXPECT_EQ(XmlNumber("2.5"), 2.5);
  SampleRecord r;
  r.ratio = 0.5f;
  r.speed = 1234.5;
  r.offset = KdVec3{1.5, -2.25, 3, 0};
  KdString text = r.WriteRecord("Sample", 0);
  EXPECT_STREQ(text.CStr(), "<Sample ratio=\"0.5\" speed=\"1234.5\" offset=\"1.5 -2.25 3\"/>");
  TiXmlDocument doc;
  TiXmlElement e = Parse(doc, text.CStr());
  SampleRecord back;
  back.ReadRecord(&e, "Sample", "F.");
  EXPECT_EQ(back.ratio, 0.5f);
  EXPECT_EQ(back.speed, 1234.5);
  EXPECT_EQ(back.offset.y, -2.25);
}
