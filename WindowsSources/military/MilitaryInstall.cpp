// The divisions' entry points for the world state, the countries and the map.
#include "military/MilitaryInstall.h"

#include <memory>
#include <vector>

#include "combat/Combat.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/Leader.h"
#include "military/LeaderServer.h"
#include "military/MilitaryLinks.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "military/UnitServer.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

CMilitaryLinks gMilitaryLinks;

namespace {

void DeleteModel(CDivisionTemplate* model) { delete model; }
void DeleteDivision(CDivision* division) { delete division; }

// A ship of the world's list of sunk ships, read from its block; nothing when no block follows.
CDivision* ReadSunkShip(CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) return nullptr;
  auto ship = std::make_unique<CNavalDivision>();
  ship->ParseFields(parser);
  return ship.release();
}

CVXUnit* UnitById(const CVXID& id) {
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
}

// A merge: every division of the merged unit goes to the unit that stays, through its owner.
void MoveDivisions(const CVXID& merged, const CVXID& stays) {
  CVXUnit* from = UnitById(merged);
  CVXUnit* to = UnitById(stays);
  if (from == nullptr || to == nullptr || from->GetCountry() == nullptr) return;
  // The moves take the divisions out of the list they came from.
  std::vector<CDivision*> divisions;
  for (auto it = from->Head(); !it.IsNone(); it = it.Next()) divisions.push_back(it.Get());
  for (CDivision* division : divisions) from->GetCountry()->AddDivision(to, division);
}

bool SessionUnitFacts(const CVXID& id, SUnitFacts* facts) {
  const CVXUnit* unit = UnitById(id);
  if (unit == nullptr || facts == nullptr) return false;
  facts->owner = unit->GetCountry() ? unit->GetCountry()->GetCountryID() : -1;
  facts->battles = unit->combats.GetSize();
  facts->beingDeleted = unit->isBeingDeleted;
  return true;
}

// Hands a leader of the world's pool to his country's list, unless he has a country object or a
// unit already (a leader a saved game gave to a country or a unit stays where it put him).
bool GiveOutLeader(CVXLeader* leader) {
  if (leader->GetCountry() != nullptr || leader->GetUnit() != nullptr) return false;
  CVXCountry* country = CVXCountry::Get(leader->country);
  if (country == nullptr || country->m_Leaders.Contains(leader)) return false;
  leader->SetCountry(country);
  country->m_Leaders.AddTail(leader);
  return true;
}

void InitUnitNames() {
  CVXUnitServer::ParseUnitNames();
  CVXLeaderServer::ParseRandomLeaderNames();
}

void DeleteUnitNames() {
  CVXUnitServer::ClearUnitNames();
  CVXLeaderServer::ClearRandomLeaderNames();
}

}  // namespace

void InstallMilitaryLinks() {
  InstallUnitLinks();
  // Units and leaders.
  gSessionLinks.UnitFacts = &SessionUnitFacts;
  gSessionLinks.MoveDivisions = &MoveDivisions;
  gSessionLinks.MakeLeader = &MakeLeaderFromRow;
  gSessionLinks.DeleteLeader = [](CVXLeader* leader) { delete leader; };
  gSessionLinks.LeaderCountry = [](CVXLeader* leader) { return static_cast<int>(leader->country); };
  gSessionLinks.GiveOutLeader = &GiveOutLeader;
  gSessionLinks.InitUnitNames = &InitUnitNames;
  gSessionLinks.DeleteUnitNames = &DeleteUnitNames;

  // Divisions and models.
  gSessionLinks.ReadModel = &ReadDivisionTemplate;
  gSessionLinks.ReadSunkShip = &ReadSunkShip;
  gSessionLinks.DivisionScript = [](CDivision* ship) { return ship->GetScript(); };
  gSessionLinks.DeleteDivision = &DeleteDivision;
  gScriptLinks.ObjectExists = [](const CVXID& id) {
    return CVXDynamicObject::GetObjectFromID(id) != nullptr;
  };
  gSessionLinks.DeleteModel = &DeleteModel;
}
