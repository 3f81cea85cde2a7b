// damageScript.xml: defaults, file order, the renumbered old box names, writing back, the
// missing file and every reading fault with its message.
#include <gtest/gtest.h>

#include <string>

#include "simlib/config/ConfigDocsTestSupport.h"
#include "simlib/config/DamageScript.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/units/DamageBoxCodes.h"

using namespace vrt;

namespace {

// Wraps loading so that each test passes the script as text and gets the fatal report back. A test
// may load several times into one document; a later load replaces the lists of the earlier one.
class DamageScriptTest : public ConfigDocsTest {
 protected:
  // Loads `xml` from a scratch damageScript.xml; the fatal report, or "".
  std::string Load(DamageScript& doc, const std::string& xml) {
    // The path is kept because fatal messages begin with it or contain it, and tests need it to
    // build the text they expect.
    path_ = Scratch("damageScript.xml", xml);
    return FatalOf([&] { doc.LoadDocument(path_.c_str(), false); });
  }
  // Path of the scratch file last loaded; it is empty until Load has run.
  std::string path_;
};

// The last element is spelled damageTEST on purpose. Loaded as it stands, the script is fatal;
// tests that need a good script correct that one tag first. The two kinds of test are interleaved
// to show that each goes to its own list.
const char* const kScript =
    "<?xml version=\"1.0\"?>\n"
    "<!-- mixed order: DamageTests are read first -->\n"
    "<DamageScript>\n"
    "  <BulletTest boxID=\"damagebox_canopy\" weapon=\"Vickers_303\"/>\n"
    "  <DamageTest systemID=\"engine_one\"/>\n"
    "  <BulletTest unit=\"ai\" boxID=\"DAMAGEBOX_L_WING1\" weapon=\"bomb &amp; co\" hitDepth=\"3\"\n"
    "              start_secs=\"2.5\" frequency_secs=\"0\" dump=\"y\"/>\n"
    "  <damageTEST systemID=\"pilot\" unit=\"SE5a\" damageAmount_pct=\"12.25\" start_secs=\"0\"\n"
    "              frequency_secs=\"-1\" dump=\"yes\"/>\n"
    "</DamageScript>\n";

// The first entry of each kind gives little beyond its required attributes and so shows the
// defaults; the second sets the rest. The uncorrected script is loaded last, for its fatal report.
TEST_F(DamageScriptTest, ReadsDefaultsInFileOrderAndRenumbersOldBoxes) {
  DamageScript doc;
  std::string script = kScript;
  // Both spellings are ten characters long and the search is case-sensitive, so this changes the
  // faulty tag and leaves the correct DamageTest elements alone.
  script.replace(script.find("damageTEST"), 10, "DamageTest");
  ASSERT_EQ(Load(doc, script), "");
  // File order is kept within a list but not between the two: engine_one comes before pilot
  // although a BulletTest stands between them.
  ASSERT_EQ(doc.damageTests.size(), 2u);
  ASSERT_EQ(doc.bulletTests.size(), 2u);

  const DamageTestRecord& d0 = *doc.damageTests[0];
  EXPECT_STREQ(d0.unit.CStr(), "player");
  EXPECT_EQ(d0.systemID, 4);
  EXPECT_EQ(d0.damageAmount_pct, 5.0);
  EXPECT_EQ(d0.start_secs, 10.0);
  EXPECT_EQ(d0.frequency_secs, 0.5);
  // Comparing with XmlFalse() asks for a stored "n". An unset value is a separate state, which the
  // comparison test below reports as a difference.
  EXPECT_TRUE(BoolEquals(d0.dump, XmlFalse()));
  const DamageTestRecord& d1 = *doc.damageTests[1];
  EXPECT_STREQ(d1.unit.CStr(), "SE5a");
  EXPECT_EQ(d1.systemID, kDamageSystemPilot);
  EXPECT_EQ(d1.damageAmount_pct, 12.25);
  // A negative frequency is stored as read, with neither clamping nor a warning.
  EXPECT_EQ(d1.frequency_secs, -1.0);
  EXPECT_TRUE(d1.dump.IsTrue());

  const BulletTestRecord& b0 = *doc.bulletTests[0];
  EXPECT_STREQ(b0.unit.CStr(), "player");
  EXPECT_EQ(b0.boxID, 0x10023);  // damagebox_canopy renumbered to damagebox_canopy0
  EXPECT_STREQ(b0.weapon.CStr(), "Vickers_303");
  EXPECT_EQ(b0.hitDepth, 1);
  EXPECT_EQ(b0.start_secs, 10.0);
  EXPECT_EQ(b0.frequency_secs, 0.5);
  EXPECT_TRUE(BoolEquals(b0.dump, XmlFalse()));
  const BulletTestRecord& b1 = *doc.bulletTests[1];
  EXPECT_STREQ(b1.unit.CStr(), "ai");
  // Box names match ignoring case, as system names do.
  EXPECT_EQ(b1.boxID, 0x10034);
  // The entity is decoded on reading, so the record holds a plain ampersand; writing has to escape
  // it again.
  EXPECT_STREQ(b1.weapon.CStr(), "bomb & co");
  EXPECT_EQ(b1.hitDepth, 3);
  EXPECT_EQ(b1.start_secs, 2.5);
  EXPECT_EQ(b1.frequency_secs, 0.0);
  EXPECT_TRUE(b1.dump.IsTrue());
  // Replacing an old box name by its new code is silent: no finding is logged.
  EXPECT_FALSE(LogHasFinding());

  // The exact tag test refuses the lower-case element that the name search finds.
  EXPECT_EQ(Load(doc, kScript), path_ +
                                    ".DamageScript. 'DamageTestRecord' record has incorrect "
                                    "tag 'damageTEST' expecting 'DamageTest'");
}

// Writes the loaded script, loads that text into a second document and then edits the second one
// to see what counts as a difference.
TEST_F(DamageScriptTest, WritesBackAndComparesEqual) {
  DamageScript doc;
  std::string script = kScript;
  script.replace(script.find("damageTEST"), 10, "DamageTest");
  ASSERT_EQ(Load(doc, script), "");
  KdString text = doc.DocumentText();
  // The text is rebuilt from the records, so the XML declaration and the comment are gone and the
  // DamageTests come before the BulletTests. Defaults are spelled out, "yes" becomes "y", and the
  // old box name appears under its new one.
  EXPECT_STREQ(text.CStr(),
               "<DamageScript>\n"
               "    <DamageTest unit=\"player\" systemID=\"engine_one\" damageAmount_pct=\"5\" "
               "start_secs=\"10\" frequency_secs=\"0.5\" dump=\"n\"/>\n"
               "    <DamageTest unit=\"SE5a\" systemID=\"pilot\" damageAmount_pct=\"12.25\" "
               "start_secs=\"0\" frequency_secs=\"-1\" dump=\"y\"/>\n"
               "    <BulletTest unit=\"player\" boxID=\"damagebox_canopy0\" weapon=\"Vickers_303\" "
               "hitDepth=\"1\" start_secs=\"10\" frequency_secs=\"0.5\" dump=\"n\"/>\n"
               "    <BulletTest unit=\"ai\" boxID=\"damagebox_l_wing1\" weapon=\"bomb &amp; co\" "
               "hitDepth=\"3\" start_secs=\"2.5\" frequency_secs=\"0\" dump=\"y\"/>\n"
               "</DamageScript>");

  DamageScript again;
  ASSERT_EQ(Load(again, text.CStr()), "");
  EXPECT_STREQ(again.FirstDifference(doc).CStr(), "");

  // Differences are named by list and field; texts compare ignoring case.
  again.damageTests[1]->unit = "se5A";
  EXPECT_STREQ(again.FirstDifference(doc).CStr(), "");
  // Numbers compare with a tolerance: 2.50001 against 2.5 is still equal.
  again.bulletTests[1]->start_secs = 2.50001;
  EXPECT_STREQ(again.FirstDifference(doc).CStr(), "");
  // From here the edits accumulate. damageTests is compared before bulletTests, so the later edits
  // to damageTests hide this one from the report.
  again.bulletTests[1]->hitDepth = 4;
  EXPECT_STREQ(again.FirstDifference(doc).CStr(), "bulletTests.hitDepth");
  // An unset flag is not equal to the "n" in the other document, even though neither is true.
  again.damageTests[0]->dump = XmlBool{};
  EXPECT_STREQ(again.FirstDifference(doc).CStr(), "damageTests.dump");
  // One member against two. The count is compared before the members, so the report is the bare
  // list name although the first member's dump still differs.
  again.damageTests.pop_back();
  EXPECT_STREQ(again.FirstDifference(doc).CStr(), "damageTests");
}

// Covers what loads without a fatal report: a script with no tests, marker words in place of
// names, and a file that isn't there.
TEST_F(DamageScriptTest, EmptyScriptMissingFileAndMarkerWords) {
  DamageScript doc;
  ASSERT_EQ(Load(doc, "<DamageScript/>"), "");
  EXPECT_TRUE(doc.damageTests.empty());
  EXPECT_TRUE(doc.bulletTests.empty());
  EXPECT_STREQ(doc.DocumentText().CStr(), "<DamageScript/>");  // what it read, so it reads back

  // "missing" leaves a code unset, and is written back since the attribute is required;
  // "invalid" stores the failed-parse value.
  ASSERT_EQ(Load(doc,
                 "<DamageScript><DamageTest systemID=\"missing\"/>"
                 "<DamageTest systemID=\"INVALID\"/>"
                 "<BulletTest boxID=\"@@root@@\" weapon=\"w\"/>"
                 "<BulletTest boxID=\"missing\" weapon=\"w\"/></DamageScript>"),
            "");
  // Marker words match ignoring case too: INVALID is accepted and is written back in lower case.
  EXPECT_EQ(doc.damageTests[0]->systemID, kUnsetInt);
  EXPECT_EQ(doc.damageTests[1]->systemID, kBadInt);
  // The root box has a special name of its own, which must survive writing like the ordinary box
  // names.
  EXPECT_EQ(doc.bulletTests[0]->boxID, kDamageBoxRoot);
  EXPECT_EQ(doc.bulletTests[1]->boxID, kUnsetInt);
  KdString text = doc.DocumentText();
  EXPECT_NE(std::string(text.CStr()).find("systemID=\"missing\""), std::string::npos);
  EXPECT_NE(std::string(text.CStr()).find("boxID=\"missing\""), std::string::npos);
  EXPECT_NE(std::string(text.CStr()).find("systemID=\"invalid\""), std::string::npos);
  EXPECT_NE(std::string(text.CStr()).find("boxID=\"@@root@@\""), std::string::npos);
  DamageScript again;
  ASSERT_EQ(Load(again, text.CStr()), "");
  EXPECT_STREQ(again.FirstDifference(doc).CStr(), "");

  // A missing file is a warning; the lists of an earlier load are emptied.
  std::string absent = ScratchPath("nowhere/damageScript.xml");
  // Starts as true so that the false checked below can only have come from LoadDocument.
  bool loaded = true;
  EXPECT_EQ(FatalOf([&] { loaded = doc.LoadDocument(absent.c_str(), false); }), "");
  EXPECT_FALSE(loaded);
  // The document still held two tests of each kind from the load above. Stale tests must not
  // outlive a load that found no file.
  EXPECT_TRUE(doc.damageTests.empty());
  EXPECT_TRUE(doc.bulletTests.empty());
  std::vector<std::string> warnings = LinesOf("WARNING");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("DamageScript: can't access file '" + absent + "'. Using default settings."),
            std::string::npos)
      << warnings[0];
}

// Each case loads one faulty script and compares the complete report with the table.
TEST_F(DamageScriptTest, FaultsAreFatalWithTheirMessages) {
  struct Case {
    const char* xml;
    // The sign @ stands for the file path, which isn't known until the scratch file has been
    // written.
    const char* message;  // after the file path
  };
  // Faults inside the root give a dotted path down to the element or attribute. Faults of the
  // document itself, such as a wrong root tag, two roots or no root, use another form: the path,
  // then DamageScript between double spaces. A wrongly cased child is reported as an incorrect
  // tag, while a name that matches nothing is an unrecognized element. The hitDepth of 1.5 is
  // refused, not rounded.
  const Case cases[] = {
      {"<DamageScript><DamageTest/></DamageScript>",
       "Required attribute @.DamageScript.DamageTest.systemID not found"},
      {"<DamageScript><DamageTest systemID=\"\"/></DamageScript>",
       "@.DamageScript.DamageTest.systemID. not found"},
      {"<DamageScript><DamageTest systemID=\"wing\"/></DamageScript>",
       "@.DamageScript.DamageTest.systemID. 'wing' not valid"},
      {"<DamageScript><DamageTest systemID=\"pilot\" start_secs=\"ten\"/></DamageScript>",
       "Bad numeric data for attribute @.DamageScript.DamageTest.start_secs"},
      {"<DamageScript><DamageTest systemID=\"pilot\" dump=\"maybe\"/></DamageScript>",
       "Bad boolean data for attribute @.DamageScript.DamageTest.dump"},
      {"<DamageScript><DamageTest systemID=\"pilot\" boxID=\"damagebox_nose\"/></DamageScript>",
       "@.DamageScript.DamageTest. 'DamageTest' contains unrecognized attribute 'boxID'"},
      {"<DamageScript><DamageTest systemID=\"pilot\"><Item/></DamageTest></DamageScript>",
       "@.DamageScript.DamageTest. 'DamageTest' contains unrecognized element 'Item'"},
      {"<DamageScript><BulletTest boxID=\"damagebox_nose\"/></DamageScript>",
       "Required attribute @.DamageScript.BulletTest.weapon not found"},
      {"<DamageScript><BulletTest weapon=\"w\"/></DamageScript>",
       "Required attribute @.DamageScript.BulletTest.boxID not found"},
      {"<DamageScript><BulletTest boxID=\"damagebox_wing\" weapon=\"w\"/></DamageScript>",
       "@.DamageScript.BulletTest.boxID. 'damagebox_wing' not valid"},
      {"<DamageScript><BulletTest boxID=\"damagebox_nose\" weapon=\"w\" hitDepth=\"1.5\"/>"
       "</DamageScript>",
       "Bad integer data for attribute @.DamageScript.BulletTest.hitDepth"},
      {"<DamageScript><bullettest boxID=\"damagebox_nose\" weapon=\"w\"/></DamageScript>",
       "@.DamageScript. 'BulletTestRecord' record has incorrect tag 'bullettest' expecting "
       "'BulletTest'"},
      {"<DamageScript version=\"2\"/>",
       "@.DamageScript. 'DamageScript' contains unrecognized attribute 'version'"},
      {"<DamageScript><DamageTests/></DamageScript>",
       "@.DamageScript. 'DamageScript' contains unrecognized element 'DamageTests'"},
      {"<damageScript/>",
       "@  DamageScript:  root element has incorrect tag 'damageScript' expecting "
       "'DamageScript'"},
      {"<DamageScript/><DamageScript/>", "@  DamageScript:  multiple root elements in document"},
      {"<?xml version=\"1.0\"?>",
       "@  DamageScript:  XML document is empty (It contains only a "
       "declaration)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    DamageScript doc;
    // Load has to come before the expected text is built, because it sets path_.
    std::string fatal = Load(doc, c.xml);
    std::string expected = c.message;
    // Replaces the first @ and no more, so a message may contain just one.
    expected.replace(expected.find('@'), 1, path_);
    EXPECT_EQ(fatal, expected);
  }

  DamageScript doc;
  std::string fatal = Load(doc, "<DamageScript><DamageTest systemID=\"pilot\"></DamageScript>");
  // An unclosed element fails in the XML parser itself. The rfind from position 0 is a prefix
  // test: what follows the tab is left unchecked.
  EXPECT_EQ(fatal.rfind("Simulation: can't parse file '" + path_ + "'\t", 0), 0u) << fatal;
}

}  // namespace
