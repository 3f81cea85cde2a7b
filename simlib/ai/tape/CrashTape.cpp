#include "simlib/ai/tape/CrashTape.h"

#include <cmath>
#include <numbers>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/landing/Takeoff.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/Atmosphere.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr double kFt = 0.3048;

double Norm(const KdVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The header, group by group, as one plain text.
constexpr const char* kHeaderGroups[] = {
    "\tclock\tID\ttype\tai\tlon\tlat\talt\tfd groundLevel\tvel_lon\tvel_lat\tvel_alt\tTAS met\tGS "
    "met\tpitch\troll\theadingNose\theadingVel\tnose.lon\tnose.alt\tnose.lat",
    "\tAP controllers\tdesPitch\tdesRoll\tdesSlip\tdesHeading\tdesAlt\tdesSpeed\tdesAlpha\tvec.desPitch\tvec."
    "desHeading\tvec.safeEle\tvec.desEle\tvec.desAzi",
    "\televator\televTrim",
    "\taileron",
    "\trudder",
    "\tAIThrottle[0]%\tthrottle[0]%\tfuelMix_setting[0]%\trpm[0]\tcurr_HP[0]\tthrust[0]\tig[0]\tRMag[0]"
    "\tLMag["
    "0]\tcurrFuelAirRatio_[0]",
    "\tpitchRate_local\tyawRate_local\trollRate_local\tpitchRate_world\theadingRate_world\trollRate_"
    "world\talpha\taoaSmoothed_deg\trollOffFactor\talphaRate\tbeta\tbetaRate",
    "\tG\tcurrWeight_lbs\tcurrFuel_lbs\tfastSpeed\tslowSafeSpeed\tstallSpeed",
    "\tQ\tmach_06FD\twt_2940.roll_MOI_ft\twt_2940.pitch_MOI_ft\twt_2940.yaw_MOI_ft\twt_2940.coupled_MOI_"
    "ft\tdbl\tcurr_angAcc.x\tcurr_angAcc.y\tcurr_angAcc.z\tP_pitchRate_local_rad\tQ_yawRate_local_rad\tR_"
    "rollRate_local_rad\tsin_A\tcos_A\tP_dbl\tQ_dbl\tR_dbl\tdbl\trudder_rad\taoa_rad\tbeta_"
    "rad\tQS\taeroForces."
    "r\taeroForces.u\taeroForces.f\tCl_r_A\tCn_p_A",
    "\tsideForce\tliftForce\tdragForce\tforce.r\tforce.up\tforce.fwd\ttotalForce.r\ttotalForce."
    "up\ttotalForce."
    "fwd\tlift\tdrag\tengineForce.r\tengineForce.up\tengineForce.fwd\tdunno\tdunno\tcollisionForce."
    "r\tcollisionForce.up\tcollisionForce.fwd\tcollisionForceTimer\tCoG_ft.r\tCoG_ft.up\tCoG_ft."
    "fwd\taeroMoment.r\taeroMoment.up\taeroMoment.fwd\tcpMoment.r\tcpMoment.up\tcpMoment.fwd\tmoment."
    "r\tmoment.up\tmoment.fwd\tCoLMomentArm_ft.up\tCoLMomentArm_ft.fwd\tCoLMoment.r\tCoLMoment.up\tCoLMoment."
    "fwd\ttotalMoment.r\ttotalMoment.up\ttotalMoment.fwd\tengineMoment.r\tengineMoment.up\tengineMoment."
    "fwd\tcurr_accel.right\tcurr_accel.up\tcurr_accel.fwd\tcurr_accel.||\tmavg\taccel_world.lon\taccel_"
    "world.alt\taccel_world.lat\tcurr_angAcc.x\tcurr_angAcc.y\tcurr_angAcc.z\tcurr_angAcc.||"
    "\tmavg\tvelRelWind_"
    "physics_ft.fwd\tvelRelWind_physics_ft.up\tvelRelWind_physics_ft.r\tvel_craft_ft.r\tvel_craft_ft.up\tvel_"
    "craft_ft.fwd\tvel_world_ft.x\tvel_world_ft.y\tvel_world_ft.z\tgroundSpeed_ft\tisStill",
    "\tgroundLevel_met\tsurfaceType\tinContactQ\tvel_ground_ft.lon\tvel_ground_ft.alt\tvel_ground_ft."
    "lat\tXForm._13\tXForm._23\tXForm._33\tcpForce.r\tcpForce.up\tcpForce.fwd\tcpMoment.r\tcpMoment."
    "up\tcpMoment.fwd\thorzSpeed_ft\tgroundSpeed_ft\tnCP",
};
constexpr const char* kContactPointNames[] = {"prevAGL_ft_0008", "AGL_ft_0010", "force.r",
                                              "force.up",        "force.fwd",   "damage_frac"};
constexpr const char* kLaterHeaderGroups[] = {
    "\ta.LS\ta.DeltaLimitUp\ta.altitudeGain\ta.effort\ta.altitudeRateGain\ta.pitchRateGain\ta."
    "altStallSafetyOn\ta.currAltitude\ta.fullDeltaAltitude\ta.deltaAltitude\ta.currAltitudeRate\ta."
    "currPitch\ta.currPitchRate\ta.altitudeFactor\ta.altitudeRateFactor\ta.pitchRateFactor\ta.controlMove_"
    "frac",
    "\ttto->flaps_frac\ttto->useWEP\ttto->tailAngle_deg\ttto->climbOutMinSpeed_frac\ttto->climbEffort\ttto->"
    "state\ttto->climbOutDesSpeed_met\ttto->liftOffInitAGL_met\ttto->liftOffDesAGL_met\ttto->climbOutDesAlt_"
    "met",
};

// One row's columns: a tab, then the text. Numbers go through the marker-aware number texts.
struct Row {
  KdString& text;

  void Text(const KdString& value) {
    text.Append("\t");
    text.Append(value);
  }
  void Num(double value, const char* format = "%f") { Text(KdString(value, format)); }
  void Int(int32_t value) { Text(KdString(static_cast<int>(value), "%d")); }
  void Empty() { text.Append("\t"); }
  void NumOrEmpty(bool on, double value, const char* format) { on ? Num(value, format) : Empty(); }
  // A chunk of plain values, each "\t" + format, with one blank in front.
  template <class... V>
  void Chunk(const char* format, V... values) {
    LOG::AppendText(text, format, values...);
  }
  void Chunk3(const char* format, const KdVec3& v) { Chunk(format, v.x, v.y, v.z); }
};

const char* PitchCode(int32_t mode) { return mode == 0 ? "Pe" : mode == 1 ? "Pw" : "P?"; }
const char* HeadingCode(int32_t mode) {
  switch (mode) {
    case 0:
      return "Ha";
    case 1:
      return "Hw";
    case 3:
      return "Hb";
    default:
      return "H?";
  }
}

void WriteLoopTargets(Row& r, const AP_ControllerSet* s, double clock) {
  if (s == nullptr) {
    for (int i = 21; i <= 33; ++i) r.Empty();
    return;
  }
  KdString codes;
  if (s->coordination.active) codes.Append("C");
  if (s->pitchLoop.active) codes.Append(PitchCode(s->pitchLoop.mode));
  if (s->altitude.active) codes.Append(s->altitude.descending ? "D" : "A");
  if (s->alpha.active) codes.Append("\xE5");
  if (s->rollLoop.active) codes.Append("R");
  if (s->yaw.active) codes.Append("Y");
  if (s->heading.active) codes.Append(HeadingCode(s->heading.mode));
  if (s->speed.active) codes.Append("S");
  if (s->range.active) codes.Append("Rf");
  if (s->glideSlope.active) codes.Append("G");
  r.Text(codes);
  const AP_Pitch& p = s->pitchLoop;
  r.NumOrEmpty(p.active, p.mode == 0 ? p.targetElevation : p.targetPitch, "%.6f");
  r.NumOrEmpty(s->rollLoop.active, s->rollLoop.desRoll, "%.6f");
  r.NumOrEmpty(s->coordination.active, s->coordination.desSlip, "%.6f");
  const AP_Heading& h = s->heading;
  r.NumOrEmpty(h.active, h.mode == 0 ? h.desiredAzimuth : WrapAngle180(h.desiredHeading), "%.6f");
  r.NumOrEmpty(s->altitude.active, s->altitude.desAlt, "%.6f");
  r.NumOrEmpty(s->speed.active, s->speed.desSpeed, "%.6f");
  r.NumOrEmpty(s->alpha.active, s->alpha.desAlpha, "%f");
  const AP_Vector& v = s->vector;
  const bool fresh = v.lastSetTime == clock;
  for (double value : {v.desPitch, v.desHeading, v.safestElevation, v.desElevation, v.desAzimuth})
    r.NumOrEmpty(fresh, value, "%f");
}

void WriteClimbLoop(Row& r, const AP_ControllerSet* s) {
  if (s == nullptr) {
    for (int i = 185; i <= 201; ++i) r.Empty();
    return;
  }
  const AP_Ascent& a = s->ascent;
  r.Chunk("\t0x%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(a.records[0])));
  for (double value : {a.DeltaLimitUp, a.altitudeGain, a.effort, a.altitudeRateGain, a.pitchRateGain})
    r.Chunk("\t%.6f", value);
  r.Chunk("\t%d", a.altStallSafetyOn ? 1 : 0);
  for (double value :
       {a.currAltitude, a.fullDeltaAltitude, a.deltaAltitude, a.currAltitudeRate, a.currPitch,
        a.currPitchRate, a.altitudeFactor, a.altitudeRateFactor, a.pitchRateFactor, a.controlMove_frac})
    r.Chunk("\t%.6f", value);
}

const AP_ControllerSet* LoopSetOf(const Aircraft& ac) {
  if (ac.fd && ac.fd->autopilotSet.controllers) return ac.fd->autopilotSet.controllers;
  const auto* pilot = dynamic_cast<const FullAIPilot*>(ac.ai.get());
  return pilot ? pilot->autopilot.get() : nullptr;
}

}  // namespace

CrashTape& TheCrashTape() { return CurrentLibraryState<CrashTape>(); }

KdString CrashTape::FileName(const char* base, const char* extension) {
  return LogFolder() + base + "." + extension;
}

void CrashTape::RecordStep(WorldObject* object, const char* message) {
  const DevRecord& dev = SimulationXML().dev;
  playerFlag = dev.crashTapePlayer.IsTrue();
  aiFlag = dev.crashTapeAI.IsTrue();
  auto* ac = CAST::isaAircraft(object) ? static_cast<Aircraft*>(object) : nullptr;
  if (ac == nullptr || ac->fd == nullptr) return;
  const ObjectWorld& world = TheObjectWorld();
  if (!world.ClockIsMultipleOf(SettingOr(dev.crashTapeFreq_secs, kWorldStep))) return;
  const double clock = world.gameClock;
  if (SettingOr(dev.crashTapeStart_secs, 0.0) > clock || clock > SettingOr(dev.crashTapeStop_secs, 999999.0))
    return;
  if (ac->IsPlayer() ? !playerFlag : !aiFlag) return;
  if (log.FileName().IsEmpty()) {
    log.Open(FileName("mission", "ct").CStr(), true, true);
    WriteHeader();
    log.Write(row.CStr());
    row = "";
  }
  WriteRow(ac, message ? message : "");
  if (!row.IsEmpty()) {
    log.Write(row.CStr());
    row = "";
  }
}

void CrashTape::WriteHeader() {
  for (const char* group : kHeaderGroups) row.Append(group);
  for (const char* name : kContactPointNames) {
    row.Append(KdString(0, "\tcp[%d]"));
    row.Append(name);
  }
  for (const char* group : kLaterHeaderGroups) row.Append(group);
}

void CrashTape::WriteRow(WorldObject* object, const char* message) {
  auto* ac = CAST::isaAircraft(object) ? static_cast<Aircraft*>(object) : nullptr;
  if (ac == nullptr || ac->fd == nullptr || !CAST::isaAIPilot(ac->ai.get())) return;
  const FlightData& fd = *ac->fd;
  const FlightModel* fm = fd.flightModel;
  const AirframeGeometry* g = fm ? fm->geometry : nullptr;
  const AP_ControllerSet* loops = LoopSetOf(*ac);
  const double clock = TheObjectWorld().gameClock;
  Row r{row};

  // Aircraft state.
  const KdVec3 pos = fd.GetPosition_met();  // east, up, north
  const double velLon = fd.vel_world_ft.x * kFt, velLat = fd.vel_world_ft.z * kFt,
               velAlt = fd.vel_world_ft.y * kFt;
  r.Num(clock);
  r.Text(message[0] != '\0' ? KdString(message) : KdString(static_cast<int>(ac->objectId), "0x%08X"));
  r.Text(UnitTypeNameOf(*ac));
  r.Text(AIStateText(*ac));
  for (double value : {pos.x, pos.z, pos.y, fd.groundLevel_met, velLon, velLat, velAlt,
                       fd.trueAirspeed_fps * kFt, fd.groundSpeed_ft * kFt, fd.pitch_rad * kDeg,
                       fd.bank_rad * kDeg, fd.heading_rad * kDeg, std::atan2(velLon, velLat) * kDeg})
    r.Num(value);
  const KdVec3 nose = fd.TransformToWorld(KdVec3{0, 0, 1});
  for (double value : {nose.x, nose.y, nose.z}) r.Num(static_cast<float>(value));

  WriteLoopTargets(r, loops, clock);

  // Control surfaces, as fractions of their limits.
  const double e = fd.elevator_rad, a = fd.aileronRight_rad;
  r.Num(g ? e / (e > 0 ? g->elevator_up_limit : g->elevator_down_limit) : kUnsetDouble);
  // The trim's input is its share of full travel, the same fraction as deflection over limit.
  r.Num(fd.elevatorTrimInput / 16384.0);
  r.Num(g ? a / (a > 0 ? g->aileron_up_limit : g->aileron_down_limit) : kUnsetDouble);
  r.Num(g ? fd.rudder_rad / g->rudder_limit : kUnsetDouble);

  // The first engine, as the host's engine left it.
  const EngineBlock& engine = fd.engineBlock[0];
  for (double value : {Throttle_pct(fd, 0), engine.throttle_frac * 100.0, engine.mixture_frac, engine.rpm,
                       engine.power_ftlbps / 550.0, engine.thrust_lbs})
    r.Num(value);
  for (int32_t value : {engine.ignition, engine.rightMagneto, engine.leftMagneto}) r.Int(value);
  r.Num(engine.fuelAirRatio);

  // Rates and flow angles.
  const KdVec3& w = fd.angRates_rad;  // pitch, yaw, roll
  const AutopilotSetState& ap = fd.autopilotSet;
  for (double value :
       {w.x * kDeg, w.y * kDeg, w.z * kDeg, ap.apPitchRate_dps, ap.apHeadingRate_dps, ap.apBankRate_dps,
        fd.alpha_deg, fd.aoaSmoothed_deg, fd.rollOffFactor, fd.alphaRate * kDeg})
    r.Num(value);
  r.Num(fd.beta_rad * kDeg, "%.15f");
  r.Num(fd.betaRate * kDeg, "%.15f");

  // Weight and speed limits.
  for (double value : {fd.G, fd.currWeight_lbs, TotalFuel_lbs(fd), FastSpeed_mps(fd), SlowSafeSpeed_mps(fd),
                       StallSpeed_mps(fd)})
    r.Chunk("\t%.6f", value);

  // Aerodynamic terms; the working values are the mass and the air density.
  r.Chunk("\t%.6f", fd.dynPressure_psf);
  r.Chunk("\t%.6f", fd.mach_06FD);
  const KdVec3& acc = fd.curr_angAcc;
  const double qDbl = w.y * fd.cos_A - w.z * fd.sin_A, rDbl = w.z * fd.cos_A + w.y * fd.sin_A;
  for (double value : {fd.roll_MOI_ft,
                       fd.pitch_MOI_ft,
                       fd.yaw_MOI_ft,
                       fd.coupled_MOI_ft,
                       fd.mass_slug,
                       acc.x,
                       acc.y,
                       acc.z,
                       w.x,
                       w.y,
                       w.z,
                       fd.sin_A,
                       fd.cos_A,
                       w.x,
                       qDbl,
                       rDbl,
                       fd.airDensity,
                       fd.rudder_rad,
                       fd.aoa_rad,
                       fd.beta_rad,
                       fd.QS})
    r.Chunk("\t%.8f", value);
  r.Chunk("\t%.8f\t%.8f\t%.8f", fd.sideForce, fd.liftForce, fd.dragForce);
  // The Cl_r table is the model's record 0x1538, the roll counterpart of Cn_p's 0x1537.
  const double angleA = g ? g->wing_incidence * kDeg + fd.aoaSmoothed_deg : 0.0;
  r.Num(fm ? -InterpAirTable(fm->image1538, angleA) : kUnsetDouble, "%.8f");
  r.Num(fm ? InterpAirTable(fm->Cn_p_A, angleA) : kUnsetDouble, "%.8f");

  // Forces, moments and motion; the two working values are the propeller wash's pressure and
  // the span-scaled dynamic pressure. The moving averages are the host's.
  const char* v3 = "\t%.20f\t%.20f\t%.20f";
  const char* v1 = "\t%.20f";
  r.Chunk(v3, fd.sideForce, fd.liftForce, fd.dragForce);
  for (const KdVec3* v : {&fd.force, &fd.totalForce}) r.Chunk3(v3, *v);
  for (double value : {fd.lift, fd.drag}) r.Chunk(v1, value);
  r.Chunk3(v3, fd.engineForce);
  for (double value : {fd.propWashQ, fd.QSb}) r.Chunk(v1, value);
  r.Chunk3(v3, fd.collisionForce);
  r.Chunk(v1, fd.collisionForceTimer);
  for (const KdVec3* v : {&fd.CoG_ft, &fd.aeroMoment, &fd.cpMoment, &fd.moment}) r.Chunk3(v3, *v);
  r.Chunk("\t%.20f\t%.20f", fd.CoLMomentArm_ft.y, fd.CoLMomentArm_ft.z);
  for (const KdVec3* v : {&fd.CoLMoment, &fd.totalMoment, &fd.engineMoment}) r.Chunk3(v3, *v);
  const char* v5 = "\t%.20f\t%.20f\t%.20f\t%.20f\t%.20f";
  r.Chunk(v5, fd.curr_accel.x, fd.curr_accel.y, fd.curr_accel.z, Norm(fd.curr_accel), fd.accel_mavg);
  r.Chunk3(v3, fd.accel_world);
  r.Chunk(v5, acc.x, acc.y, acc.z, Norm(acc), fd.angAcc_mavg);
  r.Chunk(v3, fd.velRelWind_physics_ft.x, fd.velRelWind_physics_ft.z, fd.velRelWind_physics_ft.y);
  r.Chunk3(v3, fd.vel_craft_ft);
  r.Chunk3(v3, fd.vel_world_ft);
  r.Chunk(v1, fd.groundSpeed_ft);
  r.Int(fd.isStill);

  // Ground contact.
  r.Num(fd.groundLevel_met);
  r.Text(SurfaceTypeText(fd.surfaceType));
  r.Int(fd.inContactQ);
  for (double value : {fd.vel_ground_ft.x, fd.vel_ground_ft.y, fd.vel_ground_ft.z}) r.Num(value);
  for (int i : {2, 6, 10}) r.Num(fd.XForm[i]);
  r.Chunk3("\t%.8f\t%.8f\t%.8f", fd.cpForce);
  r.Chunk3("\t%.8f\t%.8f\t%.8f", fd.cpMoment);
  r.Chunk("\t%.8f", fd.horzSpeed_ft);
  r.Chunk("\t%.8f", fd.groundSpeed_ft);
  r.Chunk("\t%d", fd.ContactPointCount());
  const FDContactPoint* cp = fd.FDContactPoints_0ACF.empty() ? nullptr : &fd.FDContactPoints_0ACF[0];
  for (double value :
       {cp ? cp->prevAGL_ft_0008 : kUnsetDouble, cp ? cp->AGL_ft_0010 : kUnsetDouble,
        cp ? cp->force.x : kUnsetDouble, cp ? cp->force.y : kUnsetDouble, cp ? cp->force.z : kUnsetDouble,
        cp && !fd.cpDamage_frac.empty() ? fd.cpDamage_frac[0] : kUnsetDouble})
    r.Num(value);

  WriteClimbLoop(r, loops);

  // Take-off: the type's settings, then the pilot's take-off tactic.
  const TacsTakeoffRecord* tto = fm && fm->autopilotSettings ? &fm->autopilotSettings->tacsTakeoff : nullptr;
  r.Num(tto ? tto->flaps_frac : kUnsetDouble);
  r.Text(KdString(tto && tto->useWEP.IsSet() ? tto->useWEP.value != 0 : -1, "%d"));
  r.Num(fm ? TakeoffTailAngle_deg(fd) : kUnsetDouble);
  r.Num(tto ? tto->climbOutMinSpeed_frac : kUnsetDouble);
  r.Num(tto ? tto->climbEffort : kUnsetDouble);
  const auto* pilot = dynamic_cast<const FullAIPilot*>(ac->ai.get());
  const auto* takeoff = pilot ? dynamic_cast<const TacticsTakeoff*>(pilot->tacsTakeoff.get()) : nullptr;
  r.Text(TakeoffStateText(takeoff ? takeoff->state : -1));
  for (double value : {takeoff ? takeoff->liftOffSpeed_mps : kUnsetDouble,
                       takeoff ? takeoff->rollEndHeight_met : kUnsetDouble,
                       takeoff ? takeoff->liftOffHeight_met : kUnsetDouble,
                       takeoff ? takeoff->climbOutAltitude_met : kUnsetDouble})
    r.Num(value);
}

KdString TakeoffStateText(int32_t state) {
  static const char* const kTexts[] = {"TAKEOFF_NONE",         "TAKEOFF_ALERT",        "TAKEOFF_WAIT",
                                       "TAKEOFF_ENGINE_START", "TAKEOFF_HOLD",         "TAKEOFF_OBSTACLE",
                                       "TAKEOFF_ROLLING",      "TAKEOFF_WAIT_LIFTOFF", "TAKEOFF_CLIMB_OUT",
                                       "TAKEOFF_LEVEL_OFF",    "TAKEOFF_FORM_UP"};
  return state >= 0 && state <= 10 ? KdString(kTexts[state]) : KdString("TOSTATE???");
}

KdString SurfaceTypeText(int32_t code) {
  static const char* const kTexts[] = {"concrete",    "grass",      "water",     "grass_bumpy", "asphalt",
                                       "short_grass", "long_grass", "hard_turf", "snow",        "ice",
                                       "urban",       "forest",     "dirt",      "coral",       "gravel",
                                       "oil_treated", "steel_mats", "bituminus", "brick",       "macadam",
                                       "planks",      "sand",       "shale",     "tarmac",      "_"};
  if (code >= 0 && code <= 24) return kTexts[code];
  if (code == 255) return "none";
  if (code == kBadInt) return "invalid";
  return "missing";
}

KdString AIStateText(const Aircraft& aircraft) {
  KdString text = aircraft.IsPlayer() ? "pl|" : "";
  const auto* pilot = dynamic_cast<const FullAIPilot*>(aircraft.ai.get());
  if (pilot && pilot->isDrone)
    text.Append(pilot->DroneStateText());
  else
    text.Append(pilot && pilot->tactic ? pilot->tactic->Name() : KdString("dunno"));
  return text;
}

void ConnectCrashTape(AircraftServices& services) {
  services.crashTapeRecord = [](Aircraft& aircraft) { TheCrashTape().RecordStep(&aircraft, ""); };
  TheFlightStepStages().crashTapeRow = [](FlightData& fd, const char* label) {
    WorldObject* object = TheObjectWorld().GetObjectByID(static_cast<uint32_t>(fd.ownerID));
    if (object == nullptr) MissionLog().Exception("no ac");
    TheCrashTape().RecordStep(object, label);
  };
}

}  // namespace vrt
