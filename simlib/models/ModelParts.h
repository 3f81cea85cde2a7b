// The registry of model part codes: for every standard node name of the models, the code
// sequences that the model format attaches to such a node's branch (visibility codes with their
// bit and variable, animation codes, markers). The damage model's break rules look up the part
// they break and its end caps here, to hide the one and show the others.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"

namespace vrt {

struct ModelPartCode {
  KdString name;
  // Code sequences (a code and its operand words) one after the other: before and after the
  // branch's transform.
  KdArray<int32_t> priorXForm;
  KdArray<int32_t> afterXForm;
};

// One category: its id (1 to 8, or 0x10 + i for gun i) and its entries in first-insertion order,
// names unique ignoring case.
struct ModelPartEntry {
  int32_t categoryId = 0;
  ModelPartCode notFound;
  KdArray<ModelPartCode> codes;

  ModelPartEntry() { notFound.name = "notFound"; }
};

class ModelParts {
 public:
  static constexpr int kFixedCategories = 9;  // slot 0 stays empty
  static constexpr int kGunCategories = 50;

  // Builds the registry, then numbers each gun's two variables: gun i's afterXForm words end as
  // (g << 16) + 10 i + 2 and + 3. A gun entry whose afterXForm is not four words is fatal.
  ModelParts();

  // Fills every category (fixed ones 1 to 8, then guns 0 to 49).
  void Build();
  // Finds the entry `name` (ignoring case) in `table` or appends it, then appends the words to
  // its priorXForm (`toBefore`) or afterXForm. 3 to 7 words.
  static void AddCodes(ModelPartEntry& table, const char* name, bool toBefore,
                       std::initializer_list<int32_t> words);

  // The entry of a name: categories 1, 3, 4, 5, 6, 7, 8, then the guns in order (the instrument
  // category 2 is not searched); category 1's "notFound" entry when none holds it.
  const ModelPartCode& FindCodes(const char* name) const;

  const ModelPartEntry& Category(int i) const { return categories_[i]; }
  const KdArray<ModelPartEntry>& Guns() const { return guns_; }

 private:
  ModelPartEntry categories_[kFixedCategories];
  KdArray<ModelPartEntry> guns_;
};

// The registry, built on first use and kept until the library is unloaded.
const ModelParts& TheModelParts();

}  // namespace vrt
