// The walk over an M3D model image's node tree, and the float vector and matrix operations of the
// walk and its visitors.
//
// A model image is the whole model file in memory (header first); every reference inside it is a
// signed 32-bit byte offset from its first byte, numbers little-endian. Every read goes through
// the bounds-checked view below, so a damaged image stops a walk instead of being read past its
// end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

class LOG;

// Three floats in the model's own axis order.
struct Vec3f {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Computed and returned in single precision.
  float Length() const;
};

// Sixteen floats in row-major order; points are row vectors (p' = p M), the translation is the
// fourth row (elements 12, 13, 14).
struct Matrix4f {
  float m[16] = {};

  void SetIdentity();
  // out = a b in single precision; out may be a or b.
  static void Multiply(const Matrix4f& a, const Matrix4f& b, Matrix4f& out);
};

// A box record: two opposite corners in the node's own coordinates.
struct ModelBox {
  Vec3f corner0;
  Vec3f corner1;

  // Per axis the larger of the absolute corner values: its length is the radius of the sphere
  // around the node's origin that holds the box.
  Vec3f MaxAbsCorner() const;
};

// Bounds-checked little-endian reads of a model image. A read that would leave the image fails.
class ModelImage {
 public:
  ModelImage() = default;
  ModelImage(const uint8_t* bytes, uint32_t size) : bytes_(bytes), size_(size) {}

  const uint8_t* Bytes() const { return bytes_; }
  uint32_t Size() const { return size_; }
  bool Has(int64_t offset, int64_t count) const {
    return bytes_ && offset >= 0 && count >= 0 && offset <= size_ && count <= size_ - offset;
  }
  bool I16(int64_t offset, int16_t& out) const;
  bool I32(int64_t offset, int32_t& out) const;
  bool F32(int64_t offset, float& out) const;
  // Three floats at offset.
  bool Triple(int64_t offset, Vec3f& out) const;
  bool Matrix(int64_t offset, Matrix4f& out) const;
  bool Box(int64_t offset, ModelBox& out) const;
  // A NUL-terminated text of at most m3d::kMaxNameBytes bytes that ends inside the image.
  bool Text(int64_t offset, const char*& out) const;

 private:
  const uint8_t* bytes_ = nullptr;
  uint32_t size_ = 0;
};

// Byte offsets of the header and record fields that the model code reads.
namespace m3d {
inline constexpr int32_t kHeaderSize = 96;
inline constexpr int32_t kRadius = 16;
inline constexpr int32_t kFileSizeFallback = 20;
inline constexpr int32_t kBoxTableCount = 28;
inline constexpr int32_t kModelBox = 56;
inline constexpr int32_t kBoxTable = 60;
inline constexpr int32_t kRootTransform = 64;
inline constexpr int32_t kRootNode = 80;
inline constexpr int32_t kFileSize1 = 88;
inline constexpr int32_t kFileSize2 = 92;
inline constexpr int32_t kBoxTableEntrySize = 100;

inline constexpr int32_t kNodeName = 4;
inline constexpr int32_t kNodeRadius = 8;
inline constexpr int32_t kNodeOwnBox = 32;
inline constexpr int32_t kNodeSubtreeBox = 36;
inline constexpr int32_t kNodeChildCount = 40;
inline constexpr int32_t kNodeChildren = 44;
inline constexpr int32_t kNodeRecordSize = 48;
inline constexpr int32_t kBoxRecordSize = 28;

inline constexpr int16_t kGroupBranch = 1;
inline constexpr int16_t kGroupKeyedSet = 2;
inline constexpr int16_t kGroupHiddenBranch = 3;
inline constexpr int32_t kBranchCodes = 8;
inline constexpr int32_t kBranchChild = 12;

inline constexpr int32_t kCodeEnd = 0x310000;
inline constexpr int32_t kCodeMatrix = 0x310001;
inline constexpr int32_t kCodeKeyframes = 0x310003;
// Binds the branch's child node to a part code: operands 0x130001, code, 0x130002, index.
inline constexpr int32_t kCodeAttach = 0x31001D;

// A walk deeper than this or visiting more nodes than this is refused as a damaged image (a
// hostile file could make the tree a cycle or an exponential graph).
inline constexpr int kMaxDepth = 64;
inline constexpr int kMaxNodeVisits = 100000;
// A node name longer than this refuses the image: the walk copies each name into the dotted path
// of every node below it.
inline constexpr int kMaxNameBytes = 255;
// An intro code list longer than this refuses the image (a branch holds a handful).
inline constexpr int kMaxIntroCodes = 256;
// The work of one walk: a node costs the bytes of its dotted path, a child group, keyed pair or
// intro code one each. Past this the image is refused, so that neither long paths nor long lists
// shared by many nodes can make one look-up cost seconds.
inline constexpr int64_t kMaxWalkWork = 16 * 1024 * 1024;
// The most "unexpected data before keyframes" words logged for one branch.
inline constexpr int kMaxUnexpectedWords = 16;
}  // namespace m3d

enum class ModelFault { kNone, kFormat, kDamaged };

// The local transform of a branch (group record of type 1 or 3) at `branch`: its fixed matrix, or
// the identity moved to its first translation key, or the identity. kFormat: the branch breaks a
// rule of the format (the text says which); kDamaged: a read left the image or a count is
// impossible. `log` receives the "unexpected data before keyframes" lines; null writes none.
// `work`, when given, grows by the intro codes read.
ModelFault FindTransform(const ModelImage& image, int32_t branch, Matrix4f& out, KdString& error, LOG* log,
                         int64_t* work = nullptr);

// Reads the branch list of a child group: type 1 gives itself; type 2 the chosen pair's branch
// (one pair: that one; more: the second-largest key, an earlier pair beating a later equal key);
// false (and branch 0) for a group the walk does not enter. `work`, when given, grows by the
// pairs read.
ModelFault ChooseBranch(const ModelImage& image, int32_t group, int32_t& branch, KdString& error,
                        int64_t* work = nullptr);

// True when the intro code list of the branch at `branch` binds its child node to the part code:
// the sequence 0x31001D, 0x130001, code, 0x130002, index.
bool BranchCarriesPartCode(const ModelImage& image, int32_t branch, int32_t partCode);

// The walk. Concrete searches override the visits; nodes are passed as offsets into the image.
class M3D_Search {
 public:
  M3D_Search();
  virtual ~M3D_Search() = default;

  // A node with geometry of its own. 2 stops the whole walk.
  virtual int VisitGeometry(int32_t node, const Matrix4f& transform, const KdString& path);
  // A node with at least one child group of type 1 or 2, before its children. 1 skips the
  // children, 2 stops the whole walk.
  virtual int VisitSubtree(int32_t node, const Matrix4f& transform, const KdString& path);

  // Walks `image` from its root node (header byte 80; nothing when 0) with the identity and an
  // empty path. `object` is the searched world object, kept for the visitors.
  void Search(const void* object, const ModelImage& image);

  // One node and its subtree; 2 when the walk was stopped, else 0.
  int SearchNode(int32_t node, const Matrix4f& transform, const KdString& parentPath);
  // One child group; 2 when the walk was stopped, else 0.
  int SearchBranch(int32_t group, const Matrix4f& parentTransform, const KdString& parentPath);

  const void* Object() const { return object_; }
  const ModelImage& Image() const { return image_; }
  // After a walk: what stopped it, when the image did.
  ModelFault Fault() const { return fault_; }
  const KdString& FaultText() const { return faultText_; }

 protected:
  // Every node the walk enters, before its geometry visit; `branch` is the branch record that led
  // to it (0 for the root). 2 stops the whole walk. The look-ups by name and part code use it.
  virtual int VisitAnyNode(int32_t node, int32_t branch, const Matrix4f& transform, const KdString& path);

  // Effect, end-cap and damaged-variant nodes are left out with their subtree unless cleared.
  bool skipEffectNodes_ = true;
  // A format fault is fatal (the log's fatal report) unless cleared; a damaged image always ends
  // the walk with an ERROR line unless `quiet_`.
  bool formatFaultsFatal_ = true;
  bool quiet_ = false;
  // Receives the "unexpected data before keyframes" lines (the mission log); null writes none.
  LOG* log_ = nullptr;

 private:
  int Stop(ModelFault fault, const KdString& text);

  const void* object_ = nullptr;
  ModelImage image_;
  int depth_ = 0;
  int visits_ = 0;
  int64_t work_ = 0;
  int32_t branch_ = 0;
  ModelFault fault_ = ModelFault::kNone;
  KdString faultText_;
};

// True for the names of nodes that the collision walk leaves out: names beginning "emitter_" or
// "endcap", and the exact names "vhcl_damaged", "bldg_damaged", "bldg_rubble", "ship_damaged"
// (letter case ignored).
bool IsSkippedNodeName(const char* name);

}  // namespace vrt
