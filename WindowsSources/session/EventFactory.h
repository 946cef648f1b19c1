#pragma once
// What the type table gives about each type number beyond its name, and the rebuilding of
// received events.
#include <cstdint>

class CVXEvent;
class CVXNetEvent;
class CEventNetwork;

// Who may send a type to the other machines (the network column of EventTypes.def).
enum VXNetSender : uint8_t {
  VX_LOCAL,    // nobody: the type never travels
  VX_NET,      // any player of the session
  VX_HOST,     // the host alone
  VX_ACTOR,    // the host, or the player who controls the acting country
  VX_REQUEST,  // addressed to a server: any player's request; else the host's result
  VX_SELF,     // the host, or a player for itself alone: the block names the sender's own player
               // id and no host flag
};

// The type travels between machines: it has a wire form and received messages of it are rebuilt.
bool HasNetworkForm(int type);
VXNetSender GetNetSender(int type);
// A class carries the type.
bool HasEventClass(int type);
// Size of the data structure of the type's class; 0 for numbers no class carries.
int GetEventBlockSize(int type);
// Builds the typed event of the network event's class: a copy of the payload, flags send off,
// local on. Null for a number outside 0 to 430 or one that no class carries. Checks nothing else.
CVXEvent* CreateEventFromNet(const CVXNetEvent* net);

// The factory for messages from other machines: rebuilds the network event, tagged with the
// player who sent it, as its typed event, which the caller owns and posts. Null, with a line on
// the standard error stream, when the message is refused: a type that does not travel, a block
// that does not fit its form or holds a country, province or id out of range, a sender who may
// not send the type or act for its country, or a creation under an id already registered.
CVXEvent* HandleNetEvents(const CEventNetwork& session, const CVXNetEvent* net);

// One message a player sent, whole: unpacked, tagged with the sender, rebuilt. The typed event,
// or null when the message is skipped (under 4 bytes) or refused.
CVXEvent* ReceiveNetMessage(const CEventNetwork& session, unsigned long fromPlayer,
                            const void* bytes, unsigned long size);
