// The create-leader event's block, filled from the leader it announces.
#include <cstring>

#include "military/Leader.h"
#include "session/EventClasses.h"

// Copies rank, kind, id and name from the leader into the event's block, so a receiver can rebuild
// him without the object; a null leader fills nothing in.
CVXCreateLeaderEvent::CVXCreateLeaderEvent(CVXEvtType type, const StaticID& receiver,
                                           CVXLeader* leader)
    : CVXEventTemplate(type, receiver) {
  if (leader == nullptr) return;
  CVXCreateLeaderEventData* block = GetBlock();
  block->rank = leader->rank;
  block->kind = leader->GetType();
  block->leader = leader->GetID();
  std::strncpy(block->name, leader->GetName(), sizeof block->name - 1);
}
