#include "manager/records/CraftAltitude.h"

#include "platform/runtime/Convert.h"

namespace drav::records {

int16_t FlightAltitudeMetres(double ceilingFeet, std::string_view role, int16_t safetyFighters,
                             int16_t safetyOthers) {
  const int16_t metres = runtime::CInt(ceilingFeet / 3.28084);
  const int16_t percent = role == "Fighter" ? safetyFighters : safetyOthers;
  return runtime::CInt(metres - static_cast<double>(metres) * percent / 100);
}

}  // namespace drav::records
