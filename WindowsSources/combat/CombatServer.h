#pragma once
// The host's arbiter of battles: when a unit arrives in a province or stops there it decides
// whether the unit joins a battle, starts one, bombards or takes the province; it creates every
// battle, takes units out of battles, has ended battles deleted on every machine and re-checks
// battles after diplomatic changes. It announces; the battles on every machine do the rest.
#include "core/Identity.h"
#include "core/VXObj.h"

class CProvince;
class CVXUnit;
class CVXCombat;
class CVXCombatList;
class CVXCountry;
class CVXEvent;

class CVXCombatServer : public CVXObj, public CVXStaticObject {
 public:
  CVXCombatServer();
  ~CVXCombatServer() override = default;

  // 0 on a client and for other types; 3 for the types it takes.
  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser& parser) override { return CVXObj::ParseFields(parser); }
  const char* GetName() const override { return CVXObj::GetName(); }

  static void NewUnitArrived(CVXUnit* unit, int province);
  static void CreateCombat(CProvince& province, int kind, const DynamicID& id, CVXUnit* attacker,
                           CVXUnit* defender);
  static int TryToJoinCombat(CProvince& province, CVXUnit* unit);
  static int TryToJoinBombardments(CProvince& province, CVXUnit* unit);
  static void TryToStartBombardments(CProvince& province, CVXUnit* unit);
  static int TryToPickAFight(CProvince& province, CVXUnit* unit);
  static void RemoveUnitFromOneCombatInProv(CVXCombat* battle, CVXUnit* unit, bool attacker);
  static void RemoveUnitFromOneCombatInProv(CVXCombat* battle, CVXUnit* unit);
  static void RemoveUnitFromAllCombats(CVXUnit* unit);
  static void RetreatUnitFromOneCombatInProv(CVXCombat* battle, CVXUnit* unit, int province,
                                             bool attacker);
  static void RetreatUnitFromOneCombatInProv(CVXCombat* battle, CVXUnit* unit, int province);
  static void EndCombat(CVXCombat* battle);
  static void DiplomaticRelationChanged(CVXCountry* country);
  static void CollectInvalidCombats(CVXCombatList& list, CVXCountry* country);
  static void CheckUnit(CVXUnit* unit);
  static bool Interception(CVXUnit&, CVXUnit&) { return true; }
};
