#pragma once
// How the computer players learn of the world: the notification kinds, the subscriber every agent
// is, and the hub that passes the world's reports to the subscribers of each kind (host only).
#include <cstdint>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "military/Leader.h"

class CVXCountry;
class CVXUnit;
class CVXLandUnit;
class CVXNavalUnit;
class CVXAirUnit;
class CProvince;
class CVXCombat;
class CVXAlliance;
class CVXOwnerArea;

enum CAINotificationType : int {
  AI_NOTIFY_ARMY_MOVED = 0,
  AI_NOTIFY_FLEET_MOVED,
  AI_NOTIFY_AIR_MOVED,
  AI_NOTIFY_ARMY_STOPPED,
  AI_NOTIFY_FLEET_STOPPED,
  AI_NOTIFY_AIR_STOPPED,
  AI_NOTIFY_ARMY_CREATED,
  AI_NOTIFY_FLEET_CREATED,
  AI_NOTIFY_AIR_CREATED,
  AI_NOTIFY_ARMY_DELETED,
  AI_NOTIFY_FLEET_DELETED,
  AI_NOTIFY_AIR_DELETED,
  AI_NOTIFY_ARMY_CONSTRUCTION_CANCELLED,
  AI_NOTIFY_FLEET_CONSTRUCTION_CANCELLED,
  AI_NOTIFY_AIR_CONSTRUCTION_CANCELLED,
  AI_NOTIFY_ARMY_IN_COMBAT,
  AI_NOTIFY_FLEET_IN_COMBAT,
  AI_NOTIFY_AIR_IN_COMBAT,
  AI_NOTIFY_ARMY_FINISHED_COMBAT,
  AI_NOTIFY_FLEET_FINISHED_COMBAT,
  AI_NOTIFY_AIR_FINISHED_COMBAT,
  AI_NOTIFY_BATTLE_RESULT,
  AI_NOTIFY_PEACE,
  AI_NOTIFY_WAR,
  AI_NOTIFY_HOSTILE_MOVEMENT,
  AI_NOTIFY_PROVINCE_CONTROLLER_CHANGED,
  AI_NOTIFY_PROVINCE_OWNER_CHANGED,
  AI_NOTIFY_REVOLT,
  AI_NOTIFY_CB_RECEIVED,
  AI_NOTIFY_JOIN_ALLIANCE,
  AI_NOTIFY_LEFT_ALLIANCE,
  AI_NOTIFY_ROYAL_MARRIAGE,
  AI_NOTIFY_ROYAL_MARRIAGE_CANCELLED,
  AI_NOTIFY_VASSALIZATION,
  AI_NOTIFY_VASSALIZATION_CANCELLED,
  AI_NOTIFY_LEADER_ARRIVED,
  AI_NOTIFY_CONVOY_ATTACKED,
  AI_NOTIFICATION_COUNT,
};

// The outcome of a battle for the country told (combat/Combat.h).
enum VXBattleResultType : int32_t;

// Every piece of a computer player: it hears the kinds it subscribed to and its own ticks.
class CAISubscriber : public CIdentity {
 public:
  CAISubscriber() = default;
  ~CAISubscriber() override = default;
  // A computer player's pieces live on the host alone and are never saved.
  bool IsSaved() const override { return false; }

  // Its own tick comes back here as NotifyTick(value); every other event is not handled.
  int Update(CVXEvent* event) override;
  virtual bool WantTicks() { return true; }
  virtual void NotifyTick(int) {}

  virtual void NotifyArmyMoved(CVXLandUnit&) {}
  virtual void NotifyFleetMoved(CVXNavalUnit&) {}
  virtual void NotifyArmyStopped(CVXLandUnit&) {}
  virtual void NotifyFleetStopped(CVXNavalUnit&) {}
  virtual void NotifyArmyCreated(CVXLandUnit&) {}
  virtual void NotifyFleetCreated(CVXNavalUnit&) {}
  virtual void NotifyArmyDeleted(CVXLandUnit&) {}
  virtual void NotifyFleetDeleted(CVXNavalUnit&) {}
  virtual void NotifyAirMoved(CVXAirUnit&) {}
  virtual void NotifyAirStopped(CVXAirUnit&) {}
  virtual void NotifyAirCreated(CVXAirUnit&) {}
  virtual void NotifyAirDeleted(CVXAirUnit&) {}
  virtual void NotifyArmyConstructionCancelled(CVXLandUnit&) {}
  virtual void NotifyFleetConstructionCancelled(CVXNavalUnit&) {}
  virtual void NotifyAirConstructionCancelled(CVXAirUnit&) {}
  virtual void NotifyArmyInCombat(CVXLandUnit&) {}
  virtual void NotifyFleetInCombat(CVXNavalUnit&) {}
  virtual void NotifyAirInCombat(CVXAirUnit&) {}
  virtual void NotifyArmyFinishedCombat(CVXLandUnit&) {}
  virtual void NotifyFleetFinishedCombat(CVXNavalUnit&) {}
  virtual void NotifyAirFinishedCombat(CVXAirUnit&) {}
  virtual void NotifyBattleResult(int, CVXCombat&, VXBattleResultType) {}
  virtual void NotifyHostileMovement(CVXCountry&, CVXCountry&, CProvince&, float) {}
  virtual void NotifyProvinceControllerChanged(CVXCountry&, CProvince&) {}
  virtual void NotifyProvinceOwnerChanged(CVXCountry*, CProvince&) {}
  virtual void NotifyRevoltOccurred(CProvince&) {}
  virtual void NotifyConvoyAttacked(CVXCountry*, CProvince&) {}
  virtual void NotifyCBRecieved(CVXCountry&, CVXCountry&) {}
  virtual void NotifyPeace(CVXCountry&, CVXCountry&) {}
  virtual void NotifyWar(CVXCountry&, CVXCountry&) {}
  virtual void NotifyJoinAlliance(CVXCountry&, CVXAlliance&) {}
  virtual void NotifyLeftAlliance(CVXCountry&, CVXAlliance&) {}
  virtual void NotifyRoyalMarriage(CVXCountry&, CVXCountry&) {}
  virtual void NotifyRoyalMarriageCancelled(CVXCountry&, CVXCountry&) {}
  virtual void NotifyVassalization(CVXCountry&, CVXCountry&) {}
  virtual void NotifyVassalizationCancelled(CVXCountry&, CVXCountry&) {}
  virtual void NotifyLeaderArrived(CVXCountry&, CVXLeaderType) {}

  // Plans go to the head of a kind's list, everybody else to its tail; twice is twice.
  void Subscribe(CAINotificationType kind, bool atFront);
  void Unsubscribe(CAINotificationType kind);
  // This subscriber's next tick, days or hours from now, with a value to tell ticks apart.
  int Tick(int days, int value);
  int TickOnHour(int hours, int value);
  // The date a tick hours from now comes due: now with AddHours(hours).
  static CDate DueDate(const CDate& now, int hours);
  static bool TotalShutdown();

 protected:
  // A subscriber whose NotifyArmyMoved does nothing for an army outside the area the pointer holds
  // (nor when it holds none) names it, and the hub leaves the call out for those armies.
  void HearArmiesMovingIn(CVXOwnerArea* const* area) { m_pArmyMovesArea = area; }

 private:
  friend class CAIRouter;
  CVXOwnerArea* const* m_pArmyMovesArea = nullptr;
};

// The static hub: one list of subscribers per kind. Every operation acts on the host only.
class CAIRouter {
 public:
  static void Subscribe(CAINotificationType kind, CAISubscriber* subscriber, bool atFront);
  // Blanks the first entry of the subscriber; the node goes at the kind's next delivery.
  static void Unsubscribe(CAINotificationType kind, CAISubscriber* subscriber);
  static bool TotalShutdown();
  // The entries of a kind, blanks included.
  static int GetListSize(CAINotificationType kind);

  // The delivery forms: a unit's own agent first, then the kind's list.
  static void Notify(CAINotificationType kind, void (CAISubscriber::*handler)(CVXLandUnit&),
                     CVXLandUnit& unit);
  static void Notify(CAINotificationType kind, void (CAISubscriber::*handler)(CVXNavalUnit&),
                     CVXNavalUnit& unit);
  static void Notify(CAINotificationType kind, void (CAISubscriber::*handler)(CVXAirUnit&),
                     CVXAirUnit& unit);
  static void Notify(CAINotificationType kind,
                     void (CAISubscriber::*handler)(CVXCountry&, CVXCountry&), CVXCountry& a,
                     CVXCountry& b);
  static void Notify(CAINotificationType kind,
                     void (CAISubscriber::*handler)(CVXCountry&, CVXLeaderType),
                     CVXCountry& country, CVXLeaderType type);
  static void Notify(CAINotificationType kind,
                     void (CAISubscriber::*handler)(CVXCountry&, CProvince&), CVXCountry& country,
                     CProvince& province);
  static void Notify(CAINotificationType kind,
                     void (CAISubscriber::*handler)(CVXCountry*, CProvince&), CVXCountry* country,
                     CProvince& province);
  static void Notify(CAINotificationType kind,
                     void (CAISubscriber::*handler)(int, CVXCombat&, VXBattleResultType),
                     int country, CVXCombat& combat, VXBattleResultType result);
  static void Notify(CAINotificationType kind,
                     void (CAISubscriber::*handler)(CVXCountry&, CVXAlliance&), CVXCountry& country,
                     CVXAlliance& alliance);
  static void Notify(CAINotificationType kind, void (CAISubscriber::*handler)(CProvince&),
                     CProvince& province);

  // A unit's movement or battle report of one of the kinds 0-5 and 15-20, delivered with the
  // handler of the unit's own kind.
  static void NotifyUnit(CAINotificationType kind, CVXUnit& unit);

  // A finished unit: its agent takes it, the kind is told, and a computer king with no agent
  // before it takes it last.
  static void NotifyArmyCreated(CVXLandUnit& unit);
  static void NotifyFleetCreated(CVXNavalUnit& unit);
  static void NotifyAirCreated(CVXAirUnit& unit);
  // A unit about to go: its agent lets it go, then the kind's list is told.
  static void NotifyArmyDeleted(CVXLandUnit& unit);
  static void NotifyFleetDeleted(CVXNavalUnit& unit);
  static void NotifyAirDeleted(CVXAirUnit& unit);
  static void NotifyBattleResult(int country, CVXCombat& combat, VXBattleResultType result,
                                 bool firstReport);
  static void NotifyAreaRemoved(CVXOwnerArea& area);
  static void NotifyAreaNeighborAdded(CVXOwnerArea& area, CVXOwnerArea& neighbour);
  static void NotifyAreaNeighborRemoved(CVXOwnerArea& area, CVXOwnerArea& neighbour);

 private:
  // Visits the kind's subscribers in order, dropping the blanks met on the way.
  template <class Visit>
  static void ForEachSubscriber(CAINotificationType kind, Visit visit);
  template <class... Args>
  static void Deliver(CAINotificationType kind, void (CAISubscriber::*handler)(Args...),
                      Args... args);
  // The army-moved delivery, without the calls to subscribers that ignore the army's area.
  static void DeliverArmyMoved(CAINotificationType kind, CVXLandUnit& unit);
  static CList<CAISubscriber*> _SubscriberList[AI_NOTIFICATION_COUNT];
};
