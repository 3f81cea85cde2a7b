// The model tree walk: visit order and paths, skipped effect nodes, branch choice in keyed sets,
// branch transforms from their intro code lists, and the float helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/models/M3DModel.h"
#include "simlib/models/tools/M3DWriter.h"

using namespace vrt;

namespace {

std::vector<uint8_t> Tiny() {
  std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/tests/simlib/models/fixtures/tiny.m3d", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Records every visit as "geometry <path>" or "subtree <path>" with the translation row.
class Recorder : public M3D_Search {
 public:
  int VisitGeometry(int32_t /*node*/, const Matrix4f& t, const KdString& path) override {
    lines.push_back("geometry " + std::string(path.CStr()) + Row(t));
    return 0;
  }
  int VisitSubtree(int32_t /*node*/, const Matrix4f& t, const KdString& path) override {
    lines.push_back("subtree " + std::string(path.CStr()) + Row(t));
    return skipBelow == path.CStr() ? 1 : 0;
  }
  static std::string Row(const Matrix4f& t) {
    char text[64];
    std::snprintf(text, sizeof text, " (%g %g %g)", t.m[12], t.m[13], t.m[14]);
    return text;
  }
  std::vector<std::string> lines;
  std::string skipBelow;
};

class ModelSearchTest : public LogFixture {};

TEST_F(ModelSearchTest, WalksTheHandMadeTreeWithComposedTransformsAndPaths) {
  const std::vector<uint8_t> bytes = Tiny();
  Recorder search;
  search.Search(nullptr, ModelImage(bytes.data(), static_cast<uint32_t>(bytes.size())));
  EXPECT_EQ(search.lines, (std::vector<std::string>{"subtree hull (0 0 0)", "geometry hull.wing (1.5 0 -2)",
                                                    "subtree hull.wing (1.5 0 -2)"}));
  EXPECT_EQ(search.Fault(), ModelFault::kNone);

  Recorder skipping;
  skipping.skipBelow = "hull";
  skipping.Search(nullptr, ModelImage(bytes.data(), static_cast<uint32_t>(bytes.size())));
  EXPECT_EQ(skipping.lines, (std::vector<std::string>{"subtree hull (0 0 0)"}));
}

TEST_F(ModelSearchTest, ANodeWhoseOnlyChildrenAreHiddenBranchesIsNotEntered) {
  std::vector<uint8_t> bytes = Tiny();
  bytes[0xF8] = 3;
  Recorder search;
  search.Search(nullptr, ModelImage(bytes.data(), static_cast<uint32_t>(bytes.size())));
  EXPECT_TRUE(search.lines.empty());
}

TEST_F(ModelSearchTest, LeavesOutEffectEndCapAndDamagedNodes) {
  M3DWriter w;
  const M3DWriter::Box box{-1, -1, -1, 1, 1, 1};
  w.AddNode("root", 2, &box);
  for (const char* name :
       {"Emitter_smoke", "ENDCAP1_l_wing", "bldg_rubble", "Ship_Damaged", "bldg_rubble2", "emitter"}) {
    const int child = w.AddNode(name, 1, &box);
    w.AddChild(0, child, 0, 0, 0);
    w.AddChild(child, w.AddNode(std::string(name) + "-below", 1, &box), 0, 0, 0);
  }
  const std::vector<uint8_t> bytes = w.Bytes();
  Recorder search;
  search.Search(nullptr, ModelImage(bytes.data(), static_cast<uint32_t>(bytes.size())));
  std::vector<std::string> geometry;
  for (const std::string& line : search.lines)
    if (line.rfind("geometry ", 0) == 0) geometry.push_back(line.substr(9, line.find(' ', 9) - 9));
  EXPECT_EQ(geometry,
            (std::vector<std::string>{"root", "root.bldg_rubble2", "root.bldg_rubble2.bldg_rubble2-below",
                                      "root.emitter", "root.emitter.emitter-below"}));
}

// A keyed set at 0 with the given keys; pair i points at branch 100 + i.
int32_t Chosen(const std::vector<int32_t>& keys) {
  std::vector<uint8_t> bytes(8 + 8 * keys.size() + 4, 0);
  bytes[0] = 2;
  const auto n = static_cast<int32_t>(keys.size());
  std::memcpy(&bytes[4], &n, 4);
  for (size_t i = 0; i < keys.size(); ++i) {
    const int32_t branch = 100 + static_cast<int32_t>(i);
    std::memcpy(&bytes[8 + 8 * i], &keys[i], 4);
    std::memcpy(&bytes[12 + 8 * i], &branch, 4);
  }
  int32_t branch = -1;
  KdString error;
  EXPECT_EQ(ChooseBranch(ModelImage(bytes.data(), static_cast<uint32_t>(bytes.size())), 0, branch, error),
            ModelFault::kNone);
  return branch;
}

TEST_F(ModelSearchTest, AKeyedSetTakesTheSecondLargestKey) {
  struct Case {
    std::vector<int32_t> keys;
    int32_t branch;
  };
  const Case cases[] = {{{7}, 100},    {{10, 20, 30}, 101}, {{30, 20, 10}, 101},
                        {{5, 5}, 101}, {{5, 5, 5}, 101},    {{1, 9, 9}, 102},
                        {{}, 0}};
  for (const Case& c : cases) EXPECT_EQ(Chosen(c.keys), c.branch) << c.keys.size();
}

// A branch record at 0 whose intro code list (at 16) is `codes`.
ModelFault Transform(std::vector<int32_t> codes, Matrix4f& out, KdString& error, LOG* log = nullptr) {
  std::vector<int32_t> words = {1, 0, 16, 0};
  words.insert(words.end(), codes.begin(), codes.end());
  static std::vector<uint8_t> bytes;
  bytes.assign(words.size() * 4, 0);
  std::memcpy(bytes.data(), words.data(), bytes.size());
  return FindTransform(ModelImage(bytes.data(), static_cast<uint32_t>(bytes.size())), 0, out, error, log);
}

int32_t Bits(float f) {
  int32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

TEST_F(ModelSearchTest, BranchTransformsFromTheirIntroCodes) {
  Matrix4f m;
  KdString error;
  // Two operands after 0x310005 and the end code straight after: no extra word is skipped.
  EXPECT_EQ(Transform({0x310005, 0x130001, 0x1003C, 0x310000}, m, error), ModelFault::kNone);
  EXPECT_EQ(m.m[0], 1.0f);
  EXPECT_EQ(m.m[12], 0.0f);
  // With a third operand (upper half not 0x0031) it is skipped too.
  EXPECT_EQ(Transform({0x310005, 0x130004, 0x130001, 0x2000A, 0x310000}, m, error), ModelFault::kNone);

  // Translation keyframe, no matrix: identity moved to the first key; the keys follow at 48.
  const std::vector<int32_t> keyframes = {0x310003, 0, 0, 1, 0, 0,       64,      0x310000,
                                          0,        0, 0, 0, 0, Bits(4), Bits(5), Bits(6)};
  ASSERT_EQ(Transform(keyframes, m, error), ModelFault::kNone) << error.CStr();
  EXPECT_EQ(m.m[12], 4.0f);
  EXPECT_EQ(m.m[13], 5.0f);
  EXPECT_EQ(m.m[14], 6.0f);
  EXPECT_EQ(m.m[5], 1.0f);

  // Rotation keys placed after two stray words: both are logged, the transform still comes.
  const std::vector<int32_t> stray = {0x310003, 1, 0, 0, 56, 0, 0, 0x310000, 0x11, 0x22, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(Transform(stray, m, error, &MissionLog()), ModelFault::kNone) << error.CStr();
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "2018/11/11 11:00:00 unexpected data before keyframes 0x00000011");
  EXPECT_EQ(lines[1], "2018/11/11 11:00:00 unexpected data before keyframes 0x00000022");
}

TEST_F(ModelSearchTest, FormatFaultsOfABranch) {
  struct Case {
    std::vector<int32_t> codes;
    const char* error;
  };
  std::vector<int32_t> matrixAndKeys = {0x310001};
  for (int i = 0; i < 16; ++i) matrixAndKeys.push_back(Bits(i % 5 == 0 ? 1.0f : 0.0f));
  for (int32_t w : {0x310003, 0, 0, 0, 0, 0, 0, 0x310000}) matrixAndKeys.push_back(w);
  const Case cases[] = {
      {{0x310077, 0x310000}, "unknown branch intro code. 0x00310077 @ 0x00000010"},
      {{0x310003, 0, 0, 0, 0, 0, 0, 0x310003, 0, 0, 0, 0, 0, 0, 0x310000},
       "multiple keyframe sections in one branch"},
      {matrixAndKeys, "seenMatrix && rotateKeyframes present"},
  };
  for (const Case& c : cases) {
    Matrix4f m;
    KdString error;
    EXPECT_EQ(Transform(c.codes, m, error), ModelFault::kFormat) << c.error;
    EXPECT_STREQ(error.CStr(), c.error);
  }
}

TEST_F(ModelSearchTest, AFormatFaultMetInASearchIsFatal) {
  std::vector<uint8_t> bytes = Tiny();
  const int32_t unknown = 0x310099;
  std::memcpy(&bytes[0x184], &unknown, 4);
  Recorder search;
  try {
    search.Search(nullptr, ModelImage(bytes.data(), static_cast<uint32_t>(bytes.size())));
    FAIL() << "no fatal report";
  } catch (const KdString& message) {
    EXPECT_STREQ(message.CStr(), "unknown branch intro code. 0x00310099 @ 0x00000184");
  }
}

TEST_F(ModelSearchTest, FloatHelpers) {
  EXPECT_EQ((Vec3f{3, 4, 0}).Length(), 5.0f);
  const ModelBox box{{-3, 1, -0.5f}, {2, -4, 0.25f}};
  const Vec3f corner = box.MaxAbsCorner();
  EXPECT_EQ(corner.x, 3.0f);
  EXPECT_EQ(corner.y, 4.0f);
  EXPECT_EQ(corner.z, 0.5f);
  Matrix4f a;
  a.SetIdentity();
  a.m[12] = 1;
  Matrix4f b;
  b.SetIdentity();
  b.m[0] = 2;
  b.m[12] = 5;
  Matrix4f ab;
  Matrix4f::Multiply(a, b, ab);
  EXPECT_EQ(ab.m[12], 7.0f);  // (1, 0, 0, 1) x b: 2 x 1 + 5
  EXPECT_EQ(ab.m[0], 2.0f);
}

}  // namespace
