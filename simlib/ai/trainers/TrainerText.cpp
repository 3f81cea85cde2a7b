#include "simlib/ai/trainers/TrainerText.h"

#include <cstdarg>

namespace vrt {

void AppendTabField(KdString& row, const char* format, ...) {
  KdString field;
  va_list args;
  va_start(args, format);
  field.FormatV(format, args);
  va_end(args);
  row += "\t";
  row += field;
}

KdString FormatText(const char* format, ...) {
  KdString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  return text;
}

}  // namespace vrt
