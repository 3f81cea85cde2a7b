#include "simlib/core/Log.h"
#include "simlib/program/devtests/DevTests.h"

namespace vrt {

KdString TabNumber(double value) { return KdString("\t") + KdString(value, "%f"); }

void DevLine(const KdString& text) { MissionLog().Write(text.CStr()); }

}  // namespace vrt
