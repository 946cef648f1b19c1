#pragma once
// The host router and basic server: on the host it hands each request to the domain server
// that decides it, and decides itself the requests about disbanding and merging units, convoys
// and cancelling constructions. Results go out as global events; clients ignore every request.
#include "core/Identity.h"
#include "core/VXObj.h"

class CVXServer : public CVXObj, public CVXStaticObject {
 public:
  CVXServer();
  ~CVXServer() override;

  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser& parser) override { return CVXObj::ParseFields(parser); }
  const char* GetName() const override { return CVXObj::GetName(); }

  // 0, or 3 for a merge naming a unit being deleted.
  int BasicUpdate(CVXEvent* event);
  int CombatUpdate(CVXEvent* event);
  int UnitUpdate(CVXEvent* event);
  int LeaderUpdate(CVXEvent* event);
  int InvestmentUpdate(CVXEvent* event);
  int DiplomacyUpdate(CVXEvent* event);
  int EventServerUpdate(CVXEvent* event);
  int COTUpdate(CVXEvent*) { return 0; }
  bool DoNameExist(const char*) { return false; }
  void TryToDestroyFacility(int province, int chance);
  void GiveLeader(const CVXID& from, const CVXID& to, const CVXID& leader);
  // Whether the request comes from the owner of the object it names: always alone; in a session
  // the requester's country must be the owner or, for a unit, one that may order it.
  static bool RequestedByOwner(const CVXEvent* request, int owner, const CVXID* unit = nullptr);
  // The same for a request either of two countries may send.
  static bool RequestedByEither(const CVXEvent* request, int first, int second);

 private:
  int Merge(CVXEvent* event);
};

// Makes the host router the answer to every server id.
void InstallServerLookup();

// Makes the six domain servers in the game's order (combat, unit, investment, leader, historical
// events, diplomacy), and deletes them in the reverse order.
void CreateDomainServers();
void DeleteDomainServers();
