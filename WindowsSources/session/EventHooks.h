#pragma once
// The multiplayer session as the event system sees it: the session code implements the
// interface below and installs its object while a session object exists.
class CVXEvent;
class CVXNetEvent;
class CIdentity;

class CEventNetwork {
 public:
  virtual ~CEventNetwork() = default;
  // The session is running (its active flag).
  virtual bool IsSessionActive() const = 0;
  // This machine hosts the session.
  virtual bool IsSessionHost() const = 0;
  // Sends a network copy to the other machines; the caller keeps and deletes it. SendNetEvent
  // (NetTraffic.h) packs, hands over and counts it.
  virtual int SendEvent(CVXNetEvent* event) = 0;
  // The session object's turn in the chain of receivers of events addressed to everybody.
  virtual int Update(CVXEvent* event) = 0;
  // A ping from the player in the given slot.
  virtual void HandlePing(int player) = 0;

  // Hands a packed message to the session with guaranteed delivery, from this machine's player:
  // to every other player, or to the one with the given session id. The storage holds at least
  // size rounded up to whole words. False when the session did not take it.
  virtual bool SendData(unsigned long size, void* data) = 0;
  virtual bool SendData(unsigned long size, void* data, unsigned long player) = 0;
  // A guaranteed send of the type failed (player 0: the one to every player); the session decides
  // what becomes of the players it could not reach.
  virtual void SendFailed(int type, unsigned long player) = 0;
  // The player with the given session id is the host's.
  virtual bool IsHostPlayer(unsigned long player) const = 0;
  // The country that the player with the given session id leads, or -1.
  virtual int GetPlayerCountry(unsigned long player) const = 0;

  // True alone and on the host of a session.
  static bool IsHost();
  // A session object exists and is active.
  static bool IsActive();
};

extern CEventNetwork* gpEventNetwork;

// Asked by every unit every hour: inline in every caller.
inline bool CEventNetwork::IsActive() {
  return gpEventNetwork != nullptr && gpEventNetwork->IsSessionActive();
}
inline bool CEventNetwork::IsHost() { return !IsActive() || gpEventNetwork->IsSessionHost(); }
