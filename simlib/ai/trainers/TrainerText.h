// Text pieces of the trainers' log rows and tables: every field is led by its own tab, and numbers
// keep the decimal point whatever the process locale.
#pragma once

#include "simlib/core/KdString.h"

namespace vrt {

// A tab, then the formatted value.
void AppendTabField(KdString& row, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The formatted value alone.
KdString FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vrt
