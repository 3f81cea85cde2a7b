// The global layer document: a hand-written known-answer file, the refusals of the reader as a
// table, the writer's text, the comparison and a round trip over two save-load cycles.
#include <gtest/gtest.h>

#include <string>

#include "simlib/core/LogTestFixture.h"
#include "simlib/worldlists/GlobalLayerDocument.h"

using namespace vrt;

namespace {

std::string Fixture(const char* name) {
  return std::string(DRAV_SOURCE_DIR) + "/tests/simlib/worldlists/fixtures/lists/" + name;
}

class GlobalLayerDocumentTest : public LogFixture {
 protected:
  // The fatal report of parsing `text` as "m.xml", or "" when it parsed.
  std::string ParseFatal(GlobalLayer_layers& doc, const std::string& text) {
    doc.filePath = "m.xml";
    try {
      doc.ParseDocument(KdString(text.c_str()));
    } catch (const KdString& message) {
      return message.CStr();
    }
    return "";
  }
};

TEST_F(GlobalLayerDocumentTest, KnownAnswerFileReadsLayersInAnyOrder) {
  GlobalLayer_layers doc;
  ASSERT_TRUE(doc.LoadDocument(Fixture("global_layer/Testland.xml").c_str(), true));
  EXPECT_TRUE(doc.read);
  EXPECT_STREQ(doc.layer1.file.CStr(), "first.gsl");
  EXPECT_STREQ(doc.layer2.file.CStr(), "second.gsl");
  EXPECT_STREQ(doc.layer3.file.CStr(), "MISSING_VALUE");
  EXPECT_STREQ(doc.layer4.file.CStr(), "fourth.gsl");
  // The loader stops at the unset third layer although the fourth is set.
  const auto names = doc.FileNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_STREQ(names[1].CStr(), "second.gsl");
}

TEST_F(GlobalLayerDocumentTest, OnlyTheFirstLayerGivesOneFile) {
  GlobalLayer_layers doc;
  ASSERT_EQ(ParseFatal(doc, "<GlobalLayer><Layer>a.gsl</Layer><Layer3>c.gsl</Layer3></GlobalLayer>"), "");
  EXPECT_STREQ(doc.layer2.file.CStr(), "MISSING_VALUE");
  EXPECT_STREQ(doc.layer3.file.CStr(), "c.gsl");
  ASSERT_EQ(doc.FileNames().size(), 1u);
  // A child named Layer inside a layer is passed over.
  ASSERT_EQ(ParseFatal(doc, "<GlobalLayer><Layer>b.gsl<Layer/></Layer></GlobalLayer>"), "");
  EXPECT_STREQ(doc.layer1.file.CStr(), "b.gsl");
  // A second load holds only what the second text names.
  EXPECT_STREQ(doc.layer3.file.CStr(), "MISSING_VALUE");
}

TEST_F(GlobalLayerDocumentTest, RefusesBrokenDocuments) {
  struct Case {
    const char* text;
    const char* fatal;
  };
  const Case cases[] = {
      {"<GlobalLayer><layer>a</layer></GlobalLayer>",
       "m.xml.GlobalLayer. 'LayerRecord' record has incorrect tag 'layer' expecting 'Layer'"},
      {"<GlobalLayer><Layer>a</Layer><LAYER2>b</LAYER2></GlobalLayer>",
       "m.xml.GlobalLayer. 'LayerRecord' record has incorrect tag 'LAYER2' expecting 'Layer2'"},
      {"<GlobalLayer><Layer2>b</Layer2></GlobalLayer>", "m.xml.GlobalLayer. element 'Layer' not found"},
      {"<GlobalLayer><Layer>a</Layer><Layer>b</Layer></GlobalLayer>",
       "m.xml.GlobalLayer. duplicate 'Layer' elements"},
      {"<GlobalLayer><Layer>a</Layer><Layer4>b</Layer4><Layer4>c</Layer4></GlobalLayer>",
       "m.xml.GlobalLayer. duplicate 'Layer4' elements"},
      {"<GlobalLayer x=\"1\"><Layer>a</Layer></GlobalLayer>",
       "m.xml.GlobalLayer. 'GlobalLayer' contains unrecognized attribute 'x'"},
      {"<GlobalLayer><Layer y=\"1\">a</Layer></GlobalLayer>",
       "m.xml.GlobalLayer.Layer. 'Layer' contains unrecognized attribute 'y'"},
      {"<GlobalLayer><Layer>a</Layer><Layer5>e</Layer5></GlobalLayer>",
       "m.xml.GlobalLayer. 'GlobalLayer' contains unrecognized element 'Layer5'"},
      {"<GlobalLayer><Layer>a<Bar/></Layer></GlobalLayer>",
       "m.xml.GlobalLayer.Layer. 'Layer' contains unrecognized element 'Bar'"},
      {"<GlobalLayer><Layer></Layer></GlobalLayer>", "Required text m.xml.GlobalLayer.Layer. not found"},
      {"<GlobalLayers><Layer>a</Layer></GlobalLayers>",
       "m.xml  GlobalLayer:  root element has incorrect tag 'GlobalLayers' expecting 'GlobalLayer'"},
  };
  for (const Case& c : cases) {
    GlobalLayer_layers doc;
    EXPECT_EQ(ParseFatal(doc, c.text), c.fatal) << c.text;
  }
  GlobalLayer_layers doc;
  EXPECT_EQ(ParseFatal(doc, "<GlobalLayer><Layer>a</GlobalLayer>")
                .rfind("Simulation: can't parse file 'm.xml'\t", 0),
            0u);
}

TEST_F(GlobalLayerDocumentTest, MissingFile) {
  const std::string path = (Folder() / "none.xml").string();
  GlobalLayer_layers doc;
  doc.layer1.file = "old.gsl";
  EXPECT_FALSE(doc.LoadDocument(path.c_str(), false));
  EXPECT_STREQ(doc.layer1.file.CStr(), "MISSING_VALUE");
  bool warned = false;
  for (const std::string& line : LogLines())
    if (line.find("GlobalLayer: can't access file '" + path + "'. Using default settings.") !=
        std::string::npos)
      warned = true;
  EXPECT_TRUE(warned);
  try {
    doc.LoadDocument(path.c_str(), true);
    ADD_FAILURE() << "a missing required document loaded";
  } catch (const KdString& message) {
    EXPECT_EQ(std::string(message.CStr()), "GlobalLayer: can't access file '" + path + "'");
  }
}

TEST_F(GlobalLayerDocumentTest, WritesSetLayersOnTwoLinesEach) {
  GlobalLayer_layers doc;
  // The required first layer is written even when it holds the unset marker, so the document
  // loads again (and names no file); an unset optional layer is left out.
  const char* unset =
      "<GlobalLayer>\n"
      "    <Layer>MISSING_VALUE\n"
      "    </Layer>\n"
      "</GlobalLayer>";
  EXPECT_STREQ(doc.WriteRecord("GlobalLayer", 0).CStr(), unset);
  // Two load-save cycles give the same text and no file.
  std::string text = unset;
  for (int cycle = 0; cycle < 2; ++cycle) {
    GlobalLayer_layers again;
    ASSERT_EQ(ParseFatal(again, text), "") << cycle;
    EXPECT_TRUE(again.FileNames().empty()) << cycle;
    text = again.WriteRecord("GlobalLayer", 0).CStr();
    EXPECT_EQ(text, unset) << cycle;
  }
  doc.layer1.file = "a.gsl";
  doc.layer3.file = "c.gsl";
  EXPECT_STREQ(doc.WriteRecord("GlobalLayer", 0).CStr(),
               "<GlobalLayer>\n"
               "    <Layer>a.gsl\n"
               "    </Layer>\n"
               "    <Layer3>c.gsl\n"
               "    </Layer3>\n"
               "</GlobalLayer>");
}

TEST_F(GlobalLayerDocumentTest, FirstDifferenceIgnoresLetterCase) {
  GlobalLayer_layers a, b;
  a.layer1.file = "Flanders.gsl";
  b.layer1.file = "FLANDERS.GSL";
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "");
  b.layer2.file = "other.gsl";
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "layer2.file");
}

TEST_F(GlobalLayerDocumentTest, RoundTripOverTwoCycles) {
  const std::string path = (Folder() / "layers.xml").string();
  GlobalLayer_layers first;
  first.layer1.file = "one.gsl";
  first.layer2.file = "two & more.gsl";
  first.layer4.file = "four.gsl";
  first.SaveDocument(path.c_str());
  GlobalLayer_layers second;
  ASSERT_TRUE(second.LoadDocument(path.c_str(), true));
  EXPECT_STREQ(second.FirstDifference(first).CStr(), "");
  // The line break and indent before the closing tag are not part of the name.
  EXPECT_STREQ(second.layer2.file.CStr(), "two & more.gsl");
  second.SaveDocument(path.c_str());
  GlobalLayer_layers third;
  ASSERT_TRUE(third.LoadDocument(path.c_str(), true));
  EXPECT_STREQ(third.DocumentText().CStr(), second.DocumentText().CStr());
}

}  // namespace
