#include "simlib/models/ModelSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "simlib/core/Log.h"

namespace vrt {

float Vec3f::Length() const { return std::sqrt(x * x + y * y + z * z); }

void Matrix4f::SetIdentity() {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Matrix4f::Multiply(const Matrix4f& a, const Matrix4f& b, Matrix4f& out) {
  Matrix4f r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[row * 4 + k] * b.m[k * 4 + col];
      r.m[row * 4 + col] = sum;
    }
  out = r;
}

Vec3f ModelBox::MaxAbsCorner() const {
  return Vec3f{std::fmax(std::fabs(corner0.x), std::fabs(corner1.x)),
               std::fmax(std::fabs(corner0.y), std::fabs(corner1.y)),
               std::fmax(std::fabs(corner0.z), std::fabs(corner1.z))};
}

bool ModelImage::I16(int64_t offset, int16_t& out) const {
  if (!Has(offset, 2)) return false;
  const uint8_t* p = bytes_ + offset;
  out = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
  return true;
}

bool ModelImage::I32(int64_t offset, int32_t& out) const {
  if (!Has(offset, 4)) return false;
  const uint8_t* p = bytes_ + offset;
  out = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                             (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
  return true;
}

bool ModelImage::F32(int64_t offset, float& out) const {
  int32_t bits = 0;
  if (!I32(offset, bits)) return false;
  std::memcpy(&out, &bits, sizeof out);
  return true;
}

bool ModelImage::Triple(int64_t offset, Vec3f& out) const {
  return F32(offset, out.x) && F32(offset + 4, out.y) && F32(offset + 8, out.z);
}

bool ModelImage::Matrix(int64_t offset, Matrix4f& out) const {
  if (!Has(offset, 64)) return false;
  for (int i = 0; i < 16; ++i) F32(offset + 4 * i, out.m[i]);
  return true;
}

bool ModelImage::Box(int64_t offset, ModelBox& out) const {
  return Has(offset, m3d::kBoxRecordSize) && Triple(offset, out.corner0) && Triple(offset + 16, out.corner1);
}

bool ModelImage::Text(int64_t offset, const char*& out) const {
  if (!Has(offset, 1)) return false;
  const size_t room = std::min<size_t>(size_ - offset, m3d::kMaxNameBytes + 1);
  if (!std::memchr(bytes_ + offset, 0, room)) return false;
  out = reinterpret_cast<const char*>(bytes_ + offset);
  return true;
}

namespace {

KdString Hex(const char* prefix, int64_t value) {
  KdString text(prefix);
  KdString number;
  number.Format("0x%08x", static_cast<unsigned>(value));
  text += number;
  return text;
}

// The bytes of one intro code and its operands at `pos`; 0 with `error` for a code outside the
// format, -1 when the list runs out of the image.
int64_t IntroCodeBytes(const ModelImage& image, int64_t pos, int32_t code, KdString& error) {
  switch (code) {
    case 0x310000:
      return 4;
    case 0x310001:
      return 4 + 64;
    case 0x310002:
    case 0x310003:
      return 4 + 24;
    case 0x310004:
      return 4 + 8;
    case 0x310005:
    case 0x310006: {
      int32_t next = 0;
      if (!image.I32(pos + 12, next)) return -1;
      return (static_cast<uint32_t>(next) >> 16) == 0x0031 ? 12 : 16;
    }
    case 0x310011:
    case 0x310012:
    case 0x310013:
      return 4 + 12;
    case 0x310014:
    case 0x31001D:
      return 4 + 16;
    default:
      error = Hex("unknown branch intro code. ", code) + Hex(" @ ", pos);
      return 0;
  }
}

KdString Outside(const char* what, int64_t offset) { return Hex(what, offset) + " lies outside the image"; }

}  // namespace

ModelFault FindTransform(const ModelImage& image, int32_t branch, Matrix4f& out, KdString& error, LOG* log,
                         int64_t* work) {
  int16_t type = 0;
  if (!image.I16(branch, type)) {
    error = Outside("branch ", branch);
    return ModelFault::kDamaged;
  }
  if (type != m3d::kGroupBranch && type != m3d::kGroupHiddenBranch) {
    error.Format("FindTransform: unknown M3D_GP type %d", static_cast<int>(type));
    return ModelFault::kFormat;
  }
  int32_t codes = 0;
  if (!image.I32(static_cast<int64_t>(branch) + m3d::kBranchCodes, codes)) {
    error = Outside("branch ", branch);
    return ModelFault::kDamaged;
  }
  out.SetIdentity();
  bool seenMatrix = false;
  bool seenKeyframes = false;
  int64_t keyframes = 0;
  int64_t pos = codes;
  for (int read = 1;; ++read) {
    if (work) ++*work;
    if (read > m3d::kMaxIntroCodes) {
      error = Hex("more than 256 intro codes in branch ", branch);
      return ModelFault::kDamaged;
    }
    int32_t code = 0;
    if (!image.I32(pos, code)) {
      error = Outside("intro code list at ", pos);
      return ModelFault::kDamaged;
    }
    const int64_t bytes = IntroCodeBytes(image, pos, code, error);
    if (bytes == 0) return ModelFault::kFormat;
    if (bytes < 0 || !image.Has(pos, bytes)) {
      error = Outside("intro code list at ", pos);
      return ModelFault::kDamaged;
    }
    if (code == m3d::kCodeEnd) {
      pos += bytes;
      break;
    }
    if (code == m3d::kCodeMatrix) {
      image.Matrix(pos + 4, out);
      seenMatrix = true;
    } else if (code == m3d::kCodeKeyframes) {
      if (seenKeyframes) {
        error = "multiple keyframe sections in one branch";
        return ModelFault::kFormat;
      }
      seenKeyframes = true;
      keyframes = pos + 4;
    }
    pos += bytes;
  }
  if (!seenKeyframes) return ModelFault::kNone;

  int32_t rotationKeys = 0;
  int32_t translationCount = 0;
  int32_t translationKeys = 0;
  image.I32(keyframes + 12, rotationKeys);
  image.I32(keyframes + 8, translationCount);
  image.I32(keyframes + 20, translationKeys);
  if (rotationKeys > pos && !image.Has(pos, rotationKeys - pos)) {
    error = Outside("rotation keys at ", rotationKeys);
    return ModelFault::kDamaged;
  }
  int logged = 0;
  for (int64_t at = pos; at + 4 <= rotationKeys && logged < m3d::kMaxUnexpectedWords; at += 4, ++logged) {
    int32_t word = 0;
    image.I32(at, word);
    if (log) log->Write(Hex("unexpected data before keyframes ", word).CStr());
  }
  if (seenMatrix) {
    error = "seenMatrix && rotateKeyframes present";
    return ModelFault::kFormat;
  }
  if (translationCount > 0 && translationKeys != 0) {
    Vec3f first;
    if (!image.Triple(static_cast<int64_t>(translationKeys) + 4, first)) {
      error = Outside("translation keys at ", translationKeys);
      return ModelFault::kDamaged;
    }
    out.m[12] = first.x;
    out.m[13] = first.y;
    out.m[14] = first.z;
  }
  return ModelFault::kNone;
}

ModelFault ChooseBranch(const ModelImage& image, int32_t group, int32_t& branch, KdString& error,
                        int64_t* work) {
  branch = 0;
  int16_t type = 0;
  if (!image.I16(group, type)) {
    error = Outside("group ", group);
    return ModelFault::kDamaged;
  }
  if (type == m3d::kGroupBranch) {
    branch = group;
    return ModelFault::kNone;
  }
  if (type != m3d::kGroupKeyedSet) return ModelFault::kNone;
  int32_t pairs = 0;
  if (!image.I32(static_cast<int64_t>(group) + 4, pairs) || pairs < 0 ||
      !image.Has(static_cast<int64_t>(group) + 8, static_cast<int64_t>(pairs) * 8)) {
    error = Outside("keyed set ", group);
    return ModelFault::kDamaged;
  }
  if (pairs == 0) return ModelFault::kNone;
  if (work) *work += pairs;
  auto key = [&](int i) {
    int32_t k = 0;
    image.I32(static_cast<int64_t>(group) + 8 + 8 * i, k);
    return k;
  };
  // Pair i ranks above pair j when its key is larger, or equal and i comes first.
  auto above = [&](int i, int j) { return key(i) > key(j) || (key(i) == key(j) && i < j); };
  int chosen = 0;
  if (pairs > 1) {
    int top = 0;
    for (int i = 1; i < pairs; ++i)
      if (above(i, top)) top = i;
    chosen = top == 0 ? 1 : 0;
    for (int i = 0; i < pairs; ++i)
      if (i != top && above(i, chosen)) chosen = i;
  }
  image.I32(static_cast<int64_t>(group) + 12 + 8 * chosen, branch);
  return ModelFault::kNone;
}

bool BranchCarriesPartCode(const ModelImage& image, int32_t branch, int32_t partCode) {
  int32_t codes = 0;
  if (!image.I32(static_cast<int64_t>(branch) + m3d::kBranchCodes, codes)) return false;
  KdString error;
  int64_t pos = codes;
  for (int read = 0; read < m3d::kMaxIntroCodes; ++read) {
    int32_t code = 0;
    if (!image.I32(pos, code) || code == m3d::kCodeEnd) return false;
    const int64_t bytes = IntroCodeBytes(image, pos, code, error);
    if (bytes <= 0 || !image.Has(pos, bytes)) return false;
    int32_t marker = 0;
    int32_t value = 0;
    if (code == m3d::kCodeAttach && image.I32(pos + 4, marker) && marker == 0x130001 &&
        image.I32(pos + 8, value) && value == partCode)
      return true;
    pos += bytes;
  }
  return false;
}

namespace {

// `name` begins with `prefix` (ASCII letters of either case alike); `whole`: and ends there.
bool NameMatches(const char* name, const char* prefix, bool whole) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (; *prefix; ++name, ++prefix)
    if (*name == '\0' || lower(*name) != *prefix) return false;
  return !whole || *name == '\0';
}

}  // namespace

// Asked of every node of every model walk: compared in place rather than through a string.
bool IsSkippedNodeName(const char* name) {
  if (!name) name = "";
  return NameMatches(name, "emitter_", false) || NameMatches(name, "endcap", false) ||
         NameMatches(name, "vhcl_damaged", true) || NameMatches(name, "bldg_damaged", true) ||
         NameMatches(name, "bldg_rubble", true) || NameMatches(name, "ship_damaged", true);
}

M3D_Search::M3D_Search() : log_(&MissionLog()) {}

int M3D_Search::VisitGeometry(int32_t /*node*/, const Matrix4f& /*transform*/, const KdString& /*path*/) {
  return 0;
}

int M3D_Search::VisitSubtree(int32_t /*node*/, const Matrix4f& /*transform*/, const KdString& /*path*/) {
  return 0;
}

int M3D_Search::VisitAnyNode(int32_t /*node*/, int32_t /*branch*/, const Matrix4f& /*transform*/,
                             const KdString& /*path*/) {
  return 0;
}

void M3D_Search::Search(const void* object, const ModelImage& image) {
  object_ = object;
  image_ = image;
  depth_ = 0;
  visits_ = 0;
  work_ = 0;
  fault_ = ModelFault::kNone;
  faultText_.Clear();
  branch_ = 0;
  int32_t root = 0;
  if (!image_.I32(m3d::kRootNode, root) || root == 0) return;
  Matrix4f identity;
  identity.SetIdentity();
  SearchNode(root, identity, KdString());
}

int M3D_Search::Stop(ModelFault fault, const KdString& text) {
  if (fault == ModelFault::kFormat && formatFaultsFatal_) MissionLog().Exception(text);
  if (fault_ == ModelFault::kNone) {
    fault_ = fault;
    faultText_ = text;
    if (!quiet_) MissionLog().Error(KdString("M3D_Search: model image refused: ") + text);
  }
  return 2;
}

int M3D_Search::SearchNode(int32_t node, const Matrix4f& transform, const KdString& parentPath) {
  const int32_t branch = branch_;
  branch_ = 0;
  if (depth_ >= m3d::kMaxDepth || ++visits_ > m3d::kMaxNodeVisits)
    return Stop(ModelFault::kDamaged, "the node tree is too deep or too large");
  const char* name = nullptr;
  int32_t nameOffset = 0;
  if (!image_.Has(node, m3d::kNodeRecordSize) ||
      !image_.I32(static_cast<int64_t>(node) + m3d::kNodeName, nameOffset) || !image_.Has(nameOffset, 1))
    return Stop(ModelFault::kDamaged, Outside("node ", node));
  if (!image_.Text(nameOffset, name))
    return Stop(ModelFault::kDamaged,
                Hex("the name of node ", node) + " is longer than 255 bytes or unended");
  if (skipEffectNodes_ && IsSkippedNodeName(name)) return 0;

  KdString path(parentPath);
  if (!path.IsEmpty()) path += ".";
  path += name;
  work_ += path.Length() + 1;
  if (work_ > m3d::kMaxWalkWork)
    return Stop(ModelFault::kDamaged, "the node tree takes too much work to walk");

  int32_t ownBox = 0;
  int32_t subtreeBox = 0;
  int32_t childCount = 0;
  int32_t children = 0;
  image_.I32(static_cast<int64_t>(node) + m3d::kNodeOwnBox, ownBox);
  image_.I32(static_cast<int64_t>(node) + m3d::kNodeSubtreeBox, subtreeBox);
  image_.I32(static_cast<int64_t>(node) + m3d::kNodeChildCount, childCount);
  image_.I32(static_cast<int64_t>(node) + m3d::kNodeChildren, children);
  if ((ownBox > 0 && !image_.Has(ownBox, m3d::kBoxRecordSize)) ||
      (subtreeBox > 0 && !image_.Has(subtreeBox, m3d::kBoxRecordSize)))
    return Stop(ModelFault::kDamaged, Outside("box of node ", node));
  if (childCount < 0 || (childCount > 0 && !image_.Has(children, static_cast<int64_t>(childCount) * 4)))
    return Stop(ModelFault::kDamaged, Outside("child list of node ", node));
  // Both loops below may read the whole child list.
  work_ += 2 * static_cast<int64_t>(childCount);
  if (work_ > m3d::kMaxWalkWork)
    return Stop(ModelFault::kDamaged, "the node tree takes too much work to walk");

  if (VisitAnyNode(node, branch, transform, path) == 2) return 2;
  if (ownBox > 0 && VisitGeometry(node, transform, path) == 2) return 2;

  bool walked = false;
  for (int i = 0; i < childCount && !walked; ++i) {
    int32_t group = 0;
    int16_t type = 0;
    image_.I32(static_cast<int64_t>(children) + 4 * i, group);
    if (!image_.I16(group, type)) return Stop(ModelFault::kDamaged, Outside("group ", group));
    walked = type == m3d::kGroupBranch || type == m3d::kGroupKeyedSet;
  }
  if (!walked) return 0;

  const int visit = VisitSubtree(node, transform, path);
  if (visit == 1) return 0;
  if (visit == 2) return 2;
  ++depth_;
  for (int i = 0; i < childCount; ++i) {
    int32_t group = 0;
    image_.I32(static_cast<int64_t>(children) + 4 * i, group);
    if (SearchBranch(group, transform, path) == 2) {
      --depth_;
      return 2;
    }
  }
  --depth_;
  return 0;
}

int M3D_Search::SearchBranch(int32_t group, const Matrix4f& parentTransform, const KdString& parentPath) {
  KdString error;
  int32_t branch = 0;
  ModelFault fault = ChooseBranch(image_, group, branch, error, &work_);
  if (fault != ModelFault::kNone) return Stop(fault, error);
  if (branch == 0) return 0;
  int32_t child = 0;
  if (!image_.I32(static_cast<int64_t>(branch) + m3d::kBranchChild, child))
    return Stop(ModelFault::kDamaged, Outside("branch ", branch));
  Matrix4f local;
  fault = FindTransform(image_, branch, local, error, log_, &work_);
  if (fault != ModelFault::kNone) return Stop(fault, error);
  Matrix4f accumulated;
  Matrix4f::Multiply(local, parentTransform, accumulated);
  branch_ = branch;
  return SearchNode(child, accumulated, parentPath);
}

}  // namespace vrt
