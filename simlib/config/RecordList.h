// Operations on pointer lists of records (KdArray<T*>) shared by the readers, the damage model's
// rule copies and the autopilot trainers. Growth itself is KdArray's: SetSize on an array without
// storage allocates exactly, later growth doubles; Append on an empty array allocates one element.
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

#include "simlib/core/KdArray.h"

namespace vrt {

// Copies n elements from `source` into the first n elements of `target`, which its caller sized
// first (KdArray::SetSize). Never writes past the target's size: at most target.Size() elements
// are copied. Gives n for a positive n, else 0.
template <class T>
int KdArrayAssign(KdArray<T>& target, int n, const T* source) {
  if (n <= 0 || !source) return n > 0 ? n : 0;
  int count = n < target.Size() ? n : target.Size();
  for (int i = 0; i < count; ++i) target[i] = source[i];
  return n;
}

// A list copy in the three steps the callers use: empty the target, size it to the source, copy
// the elements. Pointer members are shared, not duplicated.
template <class T>
void CopyRecordList(KdArray<T*>& target, const KdArray<T*>& source) {
  if (&target == &source) return;
  target.Clear();
  target.SetSize(source.Size());
  KdArrayAssign(target, source.Size(), source.Data());
}

// Band words match when the query word is 0 or equals the record's word.
template <class R>
bool APBandMatches(const R& record, int32_t altitudeWord, int32_t speedWord, int32_t weightWord) {
  return (altitudeWord == 0 || record.altitudeWord == altitudeWord) &&
         (speedWord == 0 || record.speedWord == speedWord) &&
         (weightWord == 0 || record.weightWord == weightWord);
}

// Takes every record of the band out of the list; the others keep their order. The records
// taken out are not destroyed.
template <class R>
void RemoveAPRecords(KdArray<R*>& list, int32_t altitudeWord, int32_t speedWord, int32_t weightWord) {
  KdArray<R*> kept;
  bool removed = false;
  for (R* record : list) {
    if (record && APBandMatches(*record, altitudeWord, speedWord, weightWord)) {
      removed = true;
      continue;
    }
    kept.Append(record);
  }
  if (removed) list = std::move(kept);
}

// Puts `record` into the list in place of every record of its band (a 0 word of the record
// matches any word) and gives its index, which is always the last. A record already in the list
// is moved to the end.
template <class R>
int ReplaceAPRecord(KdArray<R*>& list, R* record) {
  assert(record);
  // A record always matches its own band, so a copy of it already in the list goes too.
  RemoveAPRecords(list, record->altitudeWord, record->speedWord, record->weightWord);
  return list.Append(record);
}

}  // namespace vrt
