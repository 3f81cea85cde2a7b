// The aircraft's message receiver: a trace line for each collision, blast or other data message,
// the hand-on to the host aircraft's own receiver, and the AI pilot's reaction to bullet strikes.
#include "simlib/aircraft/Aircraft.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

void AppendPosition(KdString& line, const WorldPos& position) {
  const KdVec3 p = position.ToMetres();
  line += TextF("%f\t%f\t%f", p.x, p.y, p.z);
}

void AppendVelocity(KdString& line, const float (&v)[3]) { line += TextF("%f\t%f\t%f", v[0], v[1], v[2]); }

void WriteObjectDetails(const KdString& head, const WorldObject& object) {
  KdString line = head;
  line += TextF("\tflags\t0x%08X\tcategory\t", object.flags);
  line = line + UnitTypeMaskToText(object.unitTypeMask);
  const UnitDefinition* unit = object.unitData;
  line = line + "\t" + (unit ? unit->fileName.c_str() : "") + "\t" + (unit ? unit->shortName.c_str() : "");
  line += TextF("\ttype\t%d", unit ? unit->type : 0);
  MissionLog().Write(line.CStr());
}

}  // namespace

void Aircraft::HostReceiveMessage(const GameAtom& /*message*/) {}

void Aircraft::ReceiveMessage(const GameAtom& message) {
  KdString head;
  head.Format("\t%.4f", TheObjectWorld().gameClock);
  KdString from;
  from.Format("\tAircraft \t0x%08X\tfrom\t0x%08X\tto\t0x%08X", objectId, message.senderId,
              message.receiverId);
  if (message.messageClass != kDataMessage) {
    KdString line = head + from;
    line += TextF("\tmsgNum\t%d\t. not interesting.", message.messageClass);
    MissionLog().Error(line);
    return;
  }
  const auto* data = dynamic_cast<const ObjectDataPayload*>(message.payload.get());
  const ObjectWorld& world = TheObjectWorld();
  if (const auto* collision = dynamic_cast<const CollisionObjectPayload*>(data);
      collision && message.kind == kMessageCollisionObject) {
    KdString line = head + "\tMsg::Data_CollisionObject" + from;
    line += TextF("\tmsgNum_000C\t%d\tID_subject\t0x%08X\tpos_subject\t", message.messageClass,
                  collision->id_0003);
    AppendPosition(line, collision->pos_subject);
    line = line + "\tvel_subject\t";
    AppendVelocity(line, collision->vel_subject);
    line += TextF("\tID_object\t0x%08X\tpos_object\t", collision->ID_object);
    AppendPosition(line, collision->pos_object);
    line = line + "\tvel_object\t";
    AppendVelocity(line, collision->vel_object);
    MissionLog().Write(line.CStr());
    WorldObject* subject = world.GetObjectByID(collision->id_0003);
    KdString lookUp = line;
    lookUp += TextF("\tw->GetObjectByID(0x%08X) = 0x%08X", collision->id_0003,
                    static_cast<uint32_t>(reinterpret_cast<uintptr_t>(subject)));
    MissionLog().Write(lookUp.CStr());
    if (subject) WriteObjectDetails(line, *subject);
    if (WorldObject* other = world.GetObjectByID(collision->ID_object)) WriteObjectDetails(line, *other);
  } else if (const auto* blast = dynamic_cast<const BlastPayload*>(data);
             blast && message.kind == kMessageBlast) {
    KdString line = head + "\tMsg::Data_CollisionBlast" + from;
    line += TextF("\tmsgNum_000C\t%d\tID_shooter_0003\t0x%08X", message.messageClass, blast->id_0003);
    if (WorldObject* shooter = world.GetObjectByID(blast->id_0003))
      line = line + "\t" + (shooter->unitData ? shooter->unitData->fileName.c_str() : "");
    line += TextF("\tID_weapon_0007\t0x%08X\tpos_subject\t", blast->ID_weapon_0007);
    AppendPosition(line, blast->pos_blast);
    line += TextF("\tblast_0017\t%d", blast->blast_0017);
    MissionLog().Write(line.CStr());
  } else if (data == nullptr || data->code != kPayloadBulletStrike) {
    KdString line = head + "\tMsg::Data_CollisionBlast" + from;
    line += TextF("\tmsgNum_000C\t%d", message.messageClass);
    MissionLog().Write(line.CStr());
  }
  HostReceiveMessage(message);
  const XmlBool& defensive = SimulationXML().ai.vis.defensiveReaction;
  if (data && data->code == kPayloadBulletStrike && (!defensive.IsSet() || defensive.IsTrue()) && ai) {
    const uint32_t shooter = (objectId & 0xFFFF0000u) | (data->id_0003 & 0xFFFFu);
    ai->OnBulletStrike(shooter);
  }
}

}  // namespace vrt
