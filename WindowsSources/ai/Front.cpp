// A land front's life and small services: its start and tick, the armies and air units it takes
// and lets go, joining another front, its name and land area, the questions about its provinces,
// the divisions bound for them, the army it can spare best and the armies it splits off.
#include "ai/Front.h"

#include <cstring>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AlliedArea.h"
#include "ai/ListSnapshot.h"
#include "ai/PassableNeighbour.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/event.h"

// Keeps a land front as a list of province records together with its armies and air units, and
// answers questions about them. A province points back to its front through _pFront, and
// AreNeighbors relies on that pointer, so adding, moving or deleting records must keep both ends
// in step. Each tick runs MainLoop, whose result sets the hours until the next tick. The records
// belong to the front and are deleted in Cleanup or JoinFront, while units are only referred to
// and must be taken out of every list that names them when they leave.
char CFront::_szFrontName[2048];

// ---- The province record ----

void CFrontProvince::Reset() {
  // The number tells which province the record stands for, so it outlives the reset while the
  // figures and lists start again.
  const int province = nProvince;
  nDivs = nFriendlyNeighbours = nAttackRank = nEnemyDivs = nDonorDepth = 0;
  fPower = fThreat = fDefenseBonus = fWeightedThreat = fValue = fDefenseValue = fOffenseValue =
      0.0f;
  bExposed = bNearExposed = bAttackReady = bNextToOtherFront = bBadAttritionOnly = false;
  Defenders.RemoveAll();
  Neighbours.RemoveAll();
  Attackers.RemoveAll();
  nProvince = province;
}

// Adds up the strength of the defenders that aren't retreating, scales it by the number of attack
// directions and by encirclement, then takes off for lacking command.
float CFrontProvince::GetDefendingPower(bool flag) {
  CProvince* province = CProvince::GetProvince(nProvince);
  if (province == nullptr) return 0.0f;
  // Directions are counted by the attackers' locations, so three armies coming from one province
  // are one direction.
  CList<int> from;
  for (auto it = Attackers.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && !from.Contains(it.Get()->GetLocation()))
      from.AddTail(it.Get()->GetLocation());
  const int k = from.GetSize();
  float m = 1.0f;
  if (!province->IsIsland()) {
    // Two directions change nothing. The third and each further one adds combat variable 16 once:
    // four directions give 1 + 2 * that variable.
    if (k >= 3) m = 1.0f + static_cast<float>(k - 2) * gGlobal.GetCombatVar(16);
    CVXOwnerArea* area = province->GetOwnerArea();
    CVXCountry* controller = province->GetController();
    // An area of one province may be a pocket. A single neighbouring area whose owner has access
    // with the controller, or shares its alliance, is enough to show it isn't cut off; fails then
    // ends the search and factor 17 is left out.
    if (area != nullptr && area->GetProvinces().GetSize() < 2) {
      bool fails = false;
      for (auto it = area->GetNeighbors().Head(); !it.IsNone() && !fails; it = it.Next()) {
        CVXOwnerArea* next = it.Get() != nullptr ? it.Get()->area : nullptr;
        CVXCountry* owner = next != nullptr ? next->GetOwner() : nullptr;
        if (owner == nullptr || controller == nullptr) continue;
        fails = owner->m_pDiplomacy->HasAccessWith(controller->GetCountryID()) ||
                (owner->m_pAlliance != nullptr && owner->m_pAlliance == controller->m_pAlliance);
      }
      if (!fails) m *= 1.0f + gGlobal.GetCombatVar(17);
    }
  }
  // One headquarters among the defenders multiplies the summed command. The factor is cut to a
  // whole number, so 2.5 would count as 2.
  int h = 1;
  for (auto it = Defenders.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->HasHQSupply())
      h = static_cast<int>(gGlobal.GetCombatVar(38));
  int d = 0, c = 0;
  float p = 0.0f;
  for (CVXUnit* unit : Snapshot(Defenders)) {
    if (unit->isRetreating) continue;
    d += unit->GetTotalSize();
    c += unit->GetCommander()->GetCommandMax();
    p += unit->GetStrengthFactor(flag, true, nProvince, false);
  }
  float power = m * p;
  // The whole-number quotient: a quarter is left only without any command capacity.
  if (h * c < d && d > 0) power -= 0.75f * (m * p) * static_cast<float>((d - h * c) / d);
  return power;
}

float CFrontProvince::GetAttackingPower(bool flag) {
  CProvince* province = CProvince::GetProvince(nProvince);
  if (province == nullptr) return 0.0f;
  float power = 0.0f;
  for (CVXUnit* unit : Snapshot(Attackers)) {
    if (unit->isRetreating) continue;
    int from = unit->GetLocation();
    // An attacker already standing in the province is judged by where it came from, otherwise its
    // river crossing would go unnoticed. With no known origin no river counts.
    if (from == nProvince) from = unit->previousProvince;
    const bool river = from > 0 && province->IsRiverCrossing(from);
    power += unit->GetStrengthFactor(flag, false, nProvince, river);
  }
  return power;
}

// Takes the best single commander, where GetDefendingPower sums them all. The headquarters factor
// is applied before cutting to a whole number: 9 times 1.5 gives 13.
int CFrontProvince::GetDefendingCommandMax() {
  int best = 0;
  bool hq = false;
  for (auto it = Defenders.Head(); !it.IsNone(); it = it.Next()) {
    if (it.Get() == nullptr) continue;
    best = std::max(best, it.Get()->GetCommander()->GetCommandMax());
    if (it.Get()->HasHQSupply()) hq = true;
  }
  if (hq) best = static_cast<int>(static_cast<float>(best) * gGlobal.GetCombatVar(38));
  return best;
}

int CFrontProvince::GetAttackingCommandMax() {
  int best = 0;
  for (auto it = Attackers.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) best = std::max(best, it.Get()->GetCommander()->GetCommandMax());
  return best;
}

// Spreads the worth of the area's provinces onto this one, less with distance. It adds to
// fDefenseValue, so the record needs a Reset before a fresh calculation.
void CFrontProvince::CalcDefenseValue(CAlliedArea* area, CVXCountry* country) {
  if (area == nullptr || country == nullptr) return;
  CList<CProvince*> provinces;
  area->BuildProvinceList(&provinces);
  for (auto it = provinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = it.Get();
    if (p == nullptr) continue;
    const float distance = CVXCountry::GetDistance(nProvince, p->GetNumber());
    // Provinces farther than 7 add nothing.
    if (distance > 7.0f) continue;
    float worth = 0.0f;
    for (auto t = country->m_pPreferences->m_Targets.Head(); !t.IsNone(); t = t.Next())
      if (t.Get()->province == p->GetNumber()) {
        worth = static_cast<float>(t.Get()->value);
        // The first target entry for the province counts; later ones for it are ignored.
        break;
      }
    worth += 10.0f * static_cast<float>(p->GetVictoryPoints());
    // A capital counts only while its owner still controls it.
    if (p->HasCapital() && p->GetController() == p->GetOwner()) worth += 100.0f;
    // The province itself counts in full, others by a tenth of their worth per unit of distance.
    // Five victory points and a held capital make 150, which at distance 3 adds 150 / 30 = 5.
    float weight = p->GetNumber() == nProvince ? 1.0f : 10.0f * distance;
    if (weight < 1.0f) weight = 1.0f;
    fDefenseValue += worth / weight;
  }
}

// ---- The front's life ----

CFront::CFront(CAIKing& king) : CAIPlan(king) {}

// Empties the lists without deleting the records; Cleanup is what deletes them and has to run
// first.
CFront::~CFront() {
  CList<CFrontProvince*>::RemoveAll();
  EnemyProvinces.RemoveAll();
}

VLTFrontPrefs& CFront::Prefs() const { return m_Country.m_pPreferences->m_Front; }

bool CFront::Controlled() const { return m_Country.IsControlled(); }

void CFront::Start() {
  CAIPlan::Start();
  SetValue(1000.0f);
  TickOnHour(0, 0);
}

void CFront::NotifyTick(int) {
  if (isSuperDebug) superdebug(" tick for 'front' in %s.\n", m_Country.GetName());
  // Marks the front as busy until its main loop has ended and the next tick is set.
  bBusy = true;
  const int hours = MainLoop();
  TickOnHour(hours, 0);
  bBusy = false;
}

void CFront::Cleanup() {
  m_pKing->GetFrontList()->Remove(this);
  // Only a king that is still active gets the armies back.
  if (m_pKing->IsActive()) GiveUnits(*m_pKing, ArmyList);
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CFrontProvince* record = it.Get();
    // The province may belong to another front by now, as after a join, so its pointer is cleared
    // only while it still names this one. It must go before the record is deleted.
    if (CProvince* p = CProvince::GetProvince(record->nProvince);
        p != nullptr && p->_pFront == this)
      p->_pFront = nullptr;
    delete record;
  }
  CList<CFrontProvince*>::RemoveAll();
  for (auto it = EnemyProvinces.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  EnemyProvinces.RemoveAll();
  Reserves.RemoveAll();
  CAIAgent::Cleanup();
}

bool CFront::AssignArmy(CVXLandUnit& army) {
  // Garrisons and armies locked in place are refused, so callers should check the result before
  // counting on the army.
  if (army.IsGarrison() || army.IsLockedForMovement()) return false;
  CMission::ClearMission(army);
  AcceptUnit(army);
  return true;
}

// An army is named in the army list, by id in the reserves, and in the defenders of the records.
// Missing one would leave a front still counting an army it no longer has.
void CFront::DetachArmy(CVXLandUnit& army) {
  ArmyList.Remove(&army);
  Reserves.Remove(army.GetID());
  CMission::ClearMission(army);
  for (auto it = Head(); !it.IsNone(); it = it.Next()) it.Get()->Defenders.Remove(&army);
}

bool CFront::AssignAir(CVXAirUnit& air) {
  AcceptUnit(air);
  return true;
}

void CFront::DetachAir(CVXAirUnit& air) { AirList.Remove(&air); }

// ---- Small services ----

void CFront::JoinFront(CFront* other) {
  if (other == nullptr || other == this || &other->m_Country != &m_Country) return;
  // Copied first, because the loop below takes records out of the list it would otherwise be
  // walking.
  std::vector<CFrontProvince*> records;
  for (auto it = other->Head(); !it.IsNone(); it = it.Next()) records.push_back(it.Get());
  for (CFrontProvince* record : records) {
    // The province is turned to this front and the old record leaves the other front before that
    // front is cancelled. The new record takes over the number only; its figures and lists must be
    // worked out again.
    if (CProvince* p = CProvince::GetProvince(record->nProvince)) p->_pFront = this;
    other->CList<CFrontProvince*>::Remove(record);
    AddTail(new CFrontProvince(record->nProvince));
    delete record;
  }
  // Reserves are ids, and those whose object is gone are dropped.
  for (auto it = other->Reserves.Head(); !it.IsNone(); it = it.Next())
    if (CVXDynamicObject::GetObjectFromID(it.Get()) != nullptr) Reserves.AddTail(it.Get());
  // Goes through AssignArmy, so missions are cleared and the same refusals apply.
  for (CVXUnit* army : Snapshot(other->ArmyList))
    if (army->isLandUnit()) AssignArmy(static_cast<CVXLandUnit&>(*army));
  for (CVXUnit* air : Snapshot(other->AirList))
    if (air->isAirUnit()) AssignAir(static_cast<CVXAirUnit&>(*air));
  other->Cancel();
  // The land area follows the first province, or becomes null when the front is empty.
  CProvince* first = IsEmpty() ? nullptr : CProvince::GetProvince(Head().Get()->nProvince);
  CVXOwnerArea* area = first != nullptr ? first->GetOwnerArea() : nullptr;
  pLandArea = area != nullptr ? area->GetLandArea() : nullptr;
  LogAI("%s joins two fronts.", m_Country.GetName());
}

const char* CFront::GetFrontName() {
  // All fronts share this buffer: a returned name lasts only until the next call on any front, so
  // copy it to keep it.
  _szFrontName[0] = '\0';
  size_t used = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get()->nProvince);
    const char* name = p != nullptr ? p->GetName() : "";
    if (name == nullptr) name = "";
    // A long front keeps the names that fit.
    const size_t need = std::strlen(name) + (used > 0 ? 1 : 0);
    // Stops while one byte is still free for the closing zero: at most 2047 characters are used,
    // hyphens included.
    if (used + need >= sizeof _szFrontName) break;
    if (used > 0) _szFrontName[used++] = '-';
    std::memcpy(_szFrontName + used, name, std::strlen(name));
    used += std::strlen(name);
    _szFrontName[used] = '\0';
  }
  return _szFrontName;
}

// The first province with an owner area decides for the whole front.
CVXLandArea* CFront::GetLandArea() {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get()->nProvince);
    if (p != nullptr && p->GetOwnerArea() != nullptr) return p->GetOwnerArea()->GetLandArea();
  }
  return nullptr;
}

CFrontProvince* CFront::GetFrontProvince(int province) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->nProvince == province) return it.Get();
  return nullptr;
}

CFrontProvince* CFront::GetEnemyProvince(int province) const {
  for (auto it = EnemyProvinces.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->nProvince == province) return it.Get();
  return nullptr;
}

// Looks up each passable neighbour's record through the front that province points to and compares
// it with b, so the two records may lie on different fronts.
bool CFront::AreNeighbors(CFrontProvince* a, CFrontProvince* b) const {
  CProvince* p = a != nullptr ? CProvince::GetProvince(a->nProvince) : nullptr;
  if (p == nullptr || b == nullptr) return false;
  for (int n = 0; n < p->GetNeighborCount(); ++n) {
    CProvince* next = PassableNeighbour(*p, n);
    if (next == nullptr || next->_pFront == nullptr) continue;
    if (next->_pFront->GetFrontProvince(next->GetNumber()) == b) return true;
  }
  return false;
}

// True when a passable land neighbour is controlled by an enemy. Provinces of bad attrition are
// never front provinces, and the province's own controller isn't asked about.
bool CFront::IsFrontProvince(int province) const {
  CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr || p->IsBadAttritionProv(&m_Country) || p->GetNeighborCount() == 0) return false;
  for (int n = 0; n < p->GetNeighborCount(); ++n) {
    CProvince* next = PassableNeighbour(*p, n);
    if (next == nullptr || next->IsWater()) continue;
    CVXCountry* controller = next->GetController();
    if (controller != nullptr && m_Country.IsEnemy(controller->GetCountryID())) return true;
  }
  return false;
}

int CFront::GetNrOfDivs(int province) const {
  int divisions = 0;
  for (auto it = ArmyList.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* army = it.Get();
    // Only armies standing still count; those moving or retreating may soon be elsewhere.
    if (army != nullptr && army->GetLocation() == province && !army->IsMoving() &&
        !army->isRetreating)
      divisions += army->GetTotalSize();
  }
  return divisions;
}

int CFront::GetNrOfArmies(int province) const {
  int armies = 0;
  for (auto it = ArmyList.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* army = it.Get();
    if (army != nullptr && army->GetLocation() == province && !army->IsMoving() &&
        !army->isRetreating)
      ++armies;
  }
  return armies;
}

// Counts divisions of the country's force pool that are to be redeployed here. They are in no army
// of the front yet, so GetNrOfDivs doesn't see them.
int CFront::CalcNrOfDivsEnroute(int province) const {
  int divisions = 0;
  for (auto it = m_Country.m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->redep_target == province) ++divisions;
  return divisions;
}

void CFront::FetchDivsEnroute(int province, CList<CDivision*>* list) const {
  for (auto it = m_Country.m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->redep_target == province) list->AddTail(it.Get());
}

int CFront::CalcTotalDivs() const {
  // The armies' divisions plus those in the pool bound for a province of this front. A target of 0
  // means none.
  int divisions = ArmyList.GetTotalSize();
  for (auto it = m_Country.m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->redep_target > 0 &&
        ContainsProvince(it.Get()->redep_target))
      ++divisions;
  return divisions;
}

float CFront::GetCurrentForceRatio() const {
  const int own = CalcTotalDivs();
  // The ratio is enemy over own, so higher is worse: 30 against 20 gives 1.5. Without own
  // divisions the large value stands for hopeless odds and avoids dividing by 0.
  if (own == 0) return 10000.0f;
  return static_cast<float>(nEnemyDivs) / static_cast<float>(own);
}

bool CFront::EnemiesPresent(int province) const {
  if (province == 0) return false;
  CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return false;
  for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    CVXCountry* owner = unit != nullptr ? unit->GetCountry() : nullptr;
    if (unit == nullptr || !unit->isLandUnit() || owner == nullptr ||
        owner->m_pDiplomacy == nullptr)
      continue;
    // War is read from the unit owner's relation to us, and one hostile land unit is enough.
    const CVXDipRelation* relation = owner->m_pDiplomacy->GetRelation(m_Country.GetCountryID());
    if (relation != nullptr && relation->m_bAtWar) return true;
  }
  return false;
}

// Scores each army by how much it is needed and returns the lowest, or null when none can go.
// Retreating armies and those with enemies in their province are left out.
CVXLandUnit* CFront::GetLeastNeededArmy() {
  CVXLandUnit* least = nullptr;
  float lowest = 0.0f;
  for (CVXUnit* unit : Snapshot(ArmyList)) {
    if (!unit->isLandUnit() || unit->isRetreating || EnemiesPresent(unit->GetLocation())) continue;
    // An army outside the front's provinces starts far below the others and so tends to go first.
    float score = -1000.0f;
    if (CFrontProvince* record = GetFrontProvince(unit->GetLocation())) {
      // The last standing army of a front province is never given up.
      if (GetNrOfArmies(unit->GetLocation()) < 2) continue;
      // Threat keeps an army, surplus power frees it: threat 50, power 80 and an army strength of
      // 10 give -40.
      score = record->fThreat - record->fPower -
              CalcStrengthFactor(unit, false, false, unit->GetLocation(), false);
    }
    const CVXCountry* original = unit->GetOriginalOwner();
    // Armies of foreign origin go more readily, while headquarters and fast units are held back.
    // Each point of strength damage lowers the score by 25, so worn armies leave sooner.
    if (original != &m_Country) score -= 500.0f;
    if (unit->IsHQ()) score += 2000.0f;
    score += -25.0f * unit->GetAverageStrengthDamage();
    if (unit->IsFast()) score += 500.0f;
    // The first candidate is taken whatever its score, since lowest means nothing until then.
    if (least == nullptr || score < lowest) {
      least = static_cast<CVXLandUnit*>(unit);
      lowest = score;
    }
  }
  return least;
}

DynamicID CFront::CreateNewArmy(int province, CVXCountry* originalOwner) {
  const DynamicID id = CreateArmyFor(province, originalOwner);
  auto* army = dynamic_cast<CVXLandUnit*>(CVXDynamicObject::GetObjectFromID(id));
  if (army == nullptr) return id;
  // Entered among the defenders at once, so that the province's defending power counts the new
  // army without waiting for a rebuild.
  if (CFrontProvince* record = GetFrontProvince(province)) record->Defenders.AddTail(army);
  return id;
}

bool CFront::IsWeakUnit(CVXUnit* unit) {
  // An average organisation damage of exactly 40 isn't weak yet, and a null unit never is.
  return unit != nullptr && unit->GetAverageOrgDamage() > 40.0f;
}
