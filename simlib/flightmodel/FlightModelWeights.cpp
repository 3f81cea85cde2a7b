// Weight, fuel, drag and engine-power answers of a flight model.
#include <algorithm>
#include <cmath>

#include "simlib/core/UnitConstants.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/PistonPropeller.h"
#include "simlib/host/WingSeparation.h"

namespace vrt {

namespace {

double DynamicPressure(const FlightModel& fm, double alt_met, double speed_mps) {
  double v = speed_mps * kFeetPerMetre;
  return 0.5 * fm.AirDensity(alt_met) * v * v;
}
}  // namespace

double FlightModel::FullFuelWeight_lbs() const {
  double gallons = 0.0;
  for (const FuelTank& t : fuelTanks) gallons += t.capacity_gal;
  return static_cast<double>(fuelWeight_lbPerGal) * gallons;
}

double FlightModel::LoadedWeight_lbs() const {
  return FullFuelWeight_lbs() + weights->stationWeight_lbs + weights->emptyWeight_lbs;
}

double FlightModel::BasicWeight_lbs() const { return weights->emptyWeight_lbs + weights->stationWeight_lbs; }

double FlightModel::DocumentBasicWeight_lbs(const XFMBase* document) const {
  const XFMBase* d = document ? document : xfm;
  if (!d) return 0.0;
  // Unset values count as nothing rather than as the marker's huge number.
  auto value = [](double v) { return v == kUnsetDouble ? 0.0 : v; };
  double total = value(d->weight.empty_lbs);
  for (const auto& load : d->layout.loads) total += value(load->wt_lbs);
  return total;
}

void FlightModel::FuelMoment(KdVec3& out) const {
  KdVec3 sum;
  for (const FuelTank& t : fuelTanks) sum += t.position_ft * t.capacity_gal;
  out = sum * static_cast<double>(fuelWeight_lbPerGal);
}

void FlightModel::FuelTankSummary(double out[6]) const {
  static constexpr int kOrder[kFuelTankCount] = {kTankCenter1,   kTankCenter2,   kTankCenter3,  kTankLeftMain,
                                                 kTankRightMain, kTankLeftAux,   kTankRightAux, kTankLeftTip,
                                                 kTankRightTip,  kTankExternal1, kTankExternal2};
  std::fill(out, out + 6, 0.0);
  bool first = true;
  double up = 0.0, fwd = 0.0, total = 0.0;
  for (int index : kOrder) {
    const FuelTank& t = fuelTanks[index];
    if (t.capacity_gal == 0.0) continue;
    double weight = t.capacity_gal * fuelWeight_lbPerGal;
    if (first) {
      out[0] = t.position_ft.y * kMetresPerFoot;
      out[1] = t.position_ft.z * kMetresPerFoot;
      out[2] = weight;
      first = false;
      continue;
    }
    up += t.position_ft.y * weight;
    fwd += t.position_ft.z * weight;
    total += weight;
  }
  if (total != 0.0) {
    out[3] = up / total * kMetresPerFoot;
    out[4] = fwd / total * kMetresPerFoot;
    out[5] = total;
  }
}

void FlightModel::StationSummary(double out[9]) const {
  std::fill(out, out + 9, 0.0);
  const std::vector<StationLoad>& s = weights->stations;
  for (int i = 0; i < 2 && i < static_cast<int>(s.size()); ++i) {
    out[3 * i] = s[i].position_ft.y * kMetresPerFoot;
    out[3 * i + 1] = s[i].position_ft.z * kMetresPerFoot;
    out[3 * i + 2] = s[i].weight_lbs;
  }
  double up = 0.0, fwd = 0.0, total = 0.0;
  for (std::size_t i = 2; i < s.size(); ++i) {
    up += s[i].position_ft.y * s[i].weight_lbs;
    fwd += s[i].position_ft.z * s[i].weight_lbs;
    total += s[i].weight_lbs;
  }
  if (total != 0.0) {
    out[6] = up / total * kMetresPerFoot;
    out[7] = fwd / total * kMetresPerFoot;
    out[8] = total;
  }
}

double FlightModel::DragCoefficient(double alt_met, double weight_lbs, double speed_mps) const {
  double qs = DynamicPressure(*this, alt_met, speed_mps) * geometry->wing_area;
  double cl = qs > 0.0 ? weight_lbs / qs : 0.0;
  // A lift near the wing's reach costs the separating flow's drag, as in flight (WingSeparation.h).
  return cl * cl * geometry->inducedDragFactor + aeroCoefficients->Cd0 +
         SeparatedFlowDragCoefficient(*this, BodyAlphaForLift_rad(*this, cl));
}

double FlightModel::Drag_lbs(double alt_met, double weight_lbs, double speed_mps) const {
  return DynamicPressure(*this, alt_met, speed_mps) * geometry->wing_area *
         DragCoefficient(alt_met, weight_lbs, speed_mps);
}

double FlightModel::AdvanceRatio(double speed, double rpm, double diameter) {
  if (NearlyEqual(rpm, 0.0, 0.0001) || NearlyEqual(diameter, 0.0, 0.0001)) return 0.0;
  return speed / ((rpm / 60.0) * diameter);
}

double FlightModel::ThrustAvailable_lbs(double alt_met, double speed_mps) const {
  // The engine and propeller pair that the host's physics flies (PistonPropeller.h).
  return engineCount *
         PistonPropeller(*this, AirDensity(alt_met), alt_met, speed_mps, 1.0, InterpAirTable2D).thrust_lbs;
}

double FlightModel::SpeedWithoutThrust_mps(double alt_met, double from_mps, double to_mps) const {
  for (double v = std::max(std::ceil(from_mps), 1.0); v <= to_mps; v += 1.0)
    if (!(ThrustAvailable_lbs(alt_met, v) > 0.0)) return v;
  return 0.0;
}

double FlightModel::ClimbRate_mps(double alt_met, double weight_lbs, double speed_mps) const {
  return speed_mps *
         std::max(ThrustAvailable_lbs(alt_met, speed_mps) - Drag_lbs(alt_met, weight_lbs, speed_mps), 0.0) /
         weight_lbs;
}

void FlightModel::BestClimb(double alt_met, double weight_lbs, double& speed_mps, double& rate_mps) const {
  rate_mps = 0.0;
  speed_mps = kUnsetDouble;
  // At standstill the thrust of the power balance has no value; the scan starts at 1 m/s.
  double v = std::max(std::trunc(vsi_fps * kMetresPerFoot), 1.0);
  for (; v < 300.0; v += 1.0) {
    double c =
        v * std::max(ThrustAvailable_lbs(alt_met, v) - Drag_lbs(alt_met, weight_lbs, v), 0.0) / weight_lbs;
    if (c == 0.0 && rate_mps > 0.0) break;
    if (c > rate_mps) {
      rate_mps = c;
      speed_mps = v;
    }
  }
}

double FlightModel::CeilingEstimate_met(double weight_lbs) const {
  for (double a = 200.0; a < 50000.0; a += 100.0) {
    double vs = StallSpeed_mps(a, weight_lbs);
    if (ThrustAvailable_lbs(a, vs) < Drag_lbs(a, weight_lbs, vs)) return a - 100.0;
  }
  return 50000.0;
}

double FlightModel::DefaultPropEfficiency() const {
  switch (engineType) {
    case 0:
      return turbocharged ? 0.7 : 0.5;
    case 1:
      return jetOption ? 0.9 : 0.7;
    case 2:
      return 0.0;
    case 3:
      return 0.6;
    case 5:
      return 0.75;
    default:
      return 0.65;
  }
}

double FlightModel::DefaultPowerAltitude_ft() const {
  switch (engineType) {
    case 0:
      return turbocharged ? 10000.0 : 5000.0;
    case 1:
      return jetOption ? 60000.0 : 35000.0;
    case 5:
      return 15000.0;
    default:
      return 10000.0;
  }
}

double FlightModel::MaxLevelSpeedEstimate_fps(double alt_ft, double efficiency) const {
  if (!geometry || !aeroCoefficients || engineDataValid == 0) return 0.0;
  if (engineType != 0) return 200.0;
  if (alt_ft == -1.0) alt_ft = DefaultPowerAltitude_ft();
  if (alt_ft <= 0.0) alt_ft = 0.0;
  double density = AirDensity(alt_ft * kMetresPerFoot);
  if (efficiency == -1.0) efficiency = DefaultPropEfficiency();
  if (efficiency <= 0.0) efficiency = 0.0;
  double cd = AirTableScaledValue(0.0) + aeroCoefficients->Cdg;
  return std::cbrt(engineCount * efficiency * max_rated_hp * 550.0 * 1.7 /
                   (geometry->wing_area * cd * density));
}

double FlightModel::AirTableScaledValue(double mach) const {
  return (InterpFixedTableMach(mach, image0430) + aeroCoefficients->Cd0) * parasite_drag_scalar;
}

void FlightModel::SetCompressionRatio(double ratio) {
  compression_ratio = ratio;
  cylinderVolume = cylinderVolume2 = cylinder_displacement * ratio / (ratio - 1.0);
  clearanceVolume = clearanceVolume2 = cylinder_displacement / (ratio - 1.0);
  totalDisplacement = cylinder_displacement * number_of_cylinders;
  compressionRatioPow04 = std::pow(ratio, 0.4);
  compressionRatioPow14 = std::pow(ratio, 1.4);
  compressionRatioPowM14 = std::pow(ratio, -1.4);
}

}  // namespace vrt
