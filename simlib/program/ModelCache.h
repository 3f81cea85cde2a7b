#pragma once
// The compiled model cache (".BDP") that the host keeps beside each model file (".M3D"): a cache
// older than its model is removed before the host loads the model, so the host rebuilds it.

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

// Modification time in seconds of the model `name` (a path below the current folder, starting
// with a back-slash, without extension): the model beside the name, else the first one found in
// a sub-folder of the name's folder; 0 when there is none.
int64_t FindM3DFileTime(const KdString& name);

// Deletes the cache of `modelName` when it is strictly older than its model.
void CheckModelCache(const char* modelName);

}  // namespace vrt
