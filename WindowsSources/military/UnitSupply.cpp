// A unit's supply, organisation, attrition, home province, access to provinces and strength.
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "core/TextFormat.h"
#include "map/OwnerArea.h"
#include "map/PointDistance.h"
#include "map/SlotOwners.h"
#include "military/AirUnit.h"
#include "military/DivisionTemplate.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitRules.h"
#include "politics/Diplomacy.h"
#include "script/NewText.h"
#include "session/Difficulty.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

using namespace unitrules;

namespace {

constexpr int kManpowerBackVar = 21;
constexpr int kControlComputer = 0;

const CVXDipRelation* RelationOf(const CVXCountry* from, const CVXCountry* to) {
  if (from == nullptr || to == nullptr || from->m_pDiplomacy == nullptr) return nullptr;
  return from->m_pDiplomacy->GetRelation(IdOf(to));
}

bool HasAccessWith(const CVXCountry* owner, const CVXCountry* other) {
  return owner && other && owner->m_pDiplomacy && owner->m_pDiplomacy->HasAccessWith(IdOf(other));
}

bool SameAlliance(const CVXCountry* a, const CVXCountry* b) {
  if (a == nullptr || b == nullptr || a->m_pDiplomacy == nullptr || b->m_pDiplomacy == nullptr)
    return false;
  const CVXID alliance = a->m_pDiplomacy->GetMilitaryAllianceID();
  return alliance != NOID && alliance == b->m_pDiplomacy->GetMilitaryAllianceID();
}

bool AtWar(const CVXCountry* a, const CVXCountry* b) { return Enemy(a, b); }

}  // namespace

SDivisionUnitFacts CVXUnit::GetDivisionPlaceFacts() const {
  SDivisionUnitFacts facts;
  facts.province = GetLocation();
  facts.baseProvince = baseProvince;
  const CVXCountry* original = GetOriginalOwner();
  facts.originalOwner = original ? original->GetCountryID() : 0;
  facts.moving = IsMoving();
  facts.reallyMoving = isReallyMoving();
  facts.retreating = isRetreating;
  facts.inBattle = InCombat() || bombardment != nullptr;
  facts.prioritized = isPrioritized;
  // The placeholder never holds a trait (no leader block or file row reaches it, having no id):
  // only a commander of the unit's own can have one, and the placeholder's line stays unread.
  facts.logisticsWizard = HasLogisticsCommander();
  return facts;
}

SDivisionUnitFacts CVXUnit::GetDivisionFacts() const {
  SDivisionUnitFacts facts = GetDivisionPlaceFacts();
  facts.hasHQSupply = HasHQSupply();
  facts.hasSupply = HasSupply();
  facts.supplyEff = GetCurrentSupplyEff(facts.hasHQSupply);
  return facts;
}

bool CVXUnit::HasSupply() const {
  if (IdOf(owner) == kRebels) return true;
  // An army's fleet, an air unit's carrier.
  if (GetCarrier() != nullptr) return true;
  const int supplying = isLandUnit() ? _Location : baseProvince;
  CProvince* s = CProvince::GetProvince(supplying);
  if (s == nullptr || owner == nullptr) return false;
  if (s->CanSupply(owner)) return true;
  CVXCountry* original = CVXCountry::Get(originalOwner);
  if (original && original != owner && s->CanSupply(original)) return true;
  if (!InCombat()) return false;
  for (int i = 0; i < s->GetUsableNeighborCount(); ++i) {
    CProvince* n = s->GetNeighbor(i);
    if (n == nullptr) continue;
    CVXCountry* controller = n->GetController();
    if (controller == owner) {
      if (n->GetOwnerArea() == owner->GetHomeArea()) return true;
      CProvince* supplier = CProvince::GetProvince(n->GetSupplierProvinceFor(owner));
      if (supplier && supplier->GetPool(CProvince::POOL_SUPPLIES) > 0.0f) return true;
    } else if (controller && owner->m_pDiplomacy &&
               owner->m_pDiplomacy->AreWeAllied(IdOf(controller)) &&
               n->GetOwnerArea() == controller->GetHomeArea()) {
      return true;
    }
  }
  return false;
}

bool CVXUnit::HasHQSupply() const {
  // No headquarters division anywhere: no unit near is a headquarters.
  if (CDivision::GetHQCount() == 0) return false;
  CProvince* here = GetProvince();
  if (here == nullptr) return false;
  if (IsActiveHQ()) return true;
  if (HasActiveHQ(here->GetUnitList(), owner)) return true;
  for (int i = 0; i < here->GetUsableNeighborCount(); ++i) {
    CProvince* n = here->GetNeighbor(i);
    if (n && HasActiveHQ(n->GetUnitList(), owner)) return true;
  }
  return false;
}

namespace {
// Each division's GetCurrentSupplyEff(false): its country's efficiency, asked once for the
// divisions of one country in a row, and the date read once.
float MeanDivisionSupplyEff(const CVXUnit& unit) {
  const CDate& now = CVXGame::GetCurrentDate();
  const CVXCountry* asked = nullptr;
  float countryEff = 0.0f;
  float sum = 0.0f;
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* d = it.Get();
    float e = 0.0f;
    if (const CVXCountry* c = d->GetCountry()) {
      if (c != asked) {
        countryEff = c->GetSupplyEff(0);
        asked = c;
      }
      e = countryEff;
    }
    if (d->offensive > now) e += 0.5f;
    sum += e;
  }
  return sum / static_cast<float>(unit.GetSize());
}
}  // namespace

float CVXUnit::GetCurrentSupplyEff() const {
  return GetCurrentSupplyEff(!IsEmpty() && HasHQSupply());
}

float CVXUnit::GetCurrentSupplyEff(bool hasHQSupply) const {
  if (IsEmpty()) return 0.0f;
  float eff = MeanDivisionSupplyEff(*this);
  CProvince* here = GetProvince();
  if (here && !IsSea(*here)) eff = (eff + here->GetInfrastructure()) / 2.0f;
  if (owner && hasHQSupply) eff += owner->m_HQSupplyEff;
  return eff;
}

char* CVXUnit::GetCurrentSupplyEffInfo() const {
  static char buffer[512];
  buffer[0] = '\0';
  CProvince* p = GetProvince();
  if (p && IsSea(*p)) p = CProvince::GetProvince(baseProvince);
  if (IsEmpty() || p == nullptr || IsSea(*p)) return buffer;
  const double average = MeanDivisionSupplyEff(*this) * 100.0;
  CProvince* here = GetProvince();
  const double infra = here ? here->GetInfrastructure() * 100.0 : 0.0;
  const double hq = owner && HasHQSupply() ? owner->m_HQSupplyEff * 100.0 : 0.0;
  size_t used = 0;
  auto append = [&](const char* key, int count) {
    char part[256];
    const char* format = TextStrings.GetString(key);
    part[0] = '\0';
    if (count == 1)
      FormatText(part, sizeof part, format, average);
    else if (count == 2)
      FormatText(part, sizeof part, format, infra);
    else if (count == 3)
      FormatText(part, sizeof part, format, hq);
    else
      FormatText(part, sizeof part, format, average, infra, hq);
    std::snprintf(buffer + used, sizeof buffer - used, "%s", part);
    used = std::strlen(buffer);
  };
  append("ESE_AVERAGE", 1);
  append("ESE_INFRA", 2);
  append("ESE_HQ", 3);
  append("ESE_TOTAL", 4);
  return buffer;
}

bool CVXUnit::HasSupplyProblems() const {
  if (IdOf(owner) == kRebels) return false;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->HasNoSupply()) return true;
  return false;
}

void CVXUnit::CheckSupply() {
  if (IdOf(owner) == kRebels || owner == nullptr) return;
  const bool supplied = HasSupply();
  bool allLost = false;
  const bool computerRun = gCountryControl[IdOf(owner)] == kControlComputer;
  const bool army = isLandUnit();
  const bool onMap = _Location != 0;
  const bool byAir = army && static_cast<CVXLandUnit*>(this)->carryingAir != nullptr;
  CProvince* here = GetProvince();
  for (auto it = Head(); !it.IsNone();) {
    CDivision* d = it.Get();
    it = it.Next();
    float loss = 0.0f;
    if ((isNavalUnit() && !computerRun && !supplied) || (army && onMap && !supplied)) {
      d->strength = std::min(d->strength - 0.5f, d->max_strength);
      loss = 0.5f;
    }
    if (army && onMap && !byAir && here) {
      const float rate = here->CalcAttrition(d);
      const float lost = rate * d->strength / 100.0f;
      loss += lost;
      d->strength = std::min(d->strength - lost, d->max_strength);
    }
    // Losses of strength and divisions change no supply: asked once above.
    if (supplied) {
      CVXCountry* from = CVXCountry::Get(originalOwner);
      if (from == nullptr) from = owner;
      if (const CDivisionTemplate* model = from->FindTemplate(d->type, d->model))
        from->AddManPower(gGlobal.GetEconomyVar(kManpowerBackVar) * loss * 0.01f * model->manpower);
    }
    if (d->reinforcing > 0) --d->reinforcing;
    if (!InCombat() && bombardment == nullptr && d->strength < 1.0f) {
      Remove(d);
      d->SetUnit(nullptr);
      delete d;
      if (IsEmpty()) allLost = true;
    }
  }
  if (!IsEmpty() || InCombat() || IsMoving() || bombardment != nullptr) return;
  if (isNavalUnit() && here && !IsSea(*here)) return;
  const bool decides = (owner->IsAI() && IsHost()) || (owner->IsPrimaryLocal() && !isSelected);
  if (!decides) return;
  diedOfAttrition = allLost;
  PostDelete();
}

namespace {

// The regain's country terms (policy, ministers, difficulty) through one country's hour. Only
// an event changes a minister, a policy, a country's control or its side, and the units'
// routines change none of them themselves: the terms hold from one unit to the next while no
// event was processed between. So do the sources of the draws.
struct SHourPassAnswers {
  SRegainCountryAnswers answers;
  uint32_t processed = 0;  // the event count when the last unit's regain ended
  bool open = false;
  bool kept = false;
};

SHourPassAnswers gHourPass;

}  // namespace

void CVXUnit::BeginHourPass() {
  gHourPass.open = true;
  gHourPass.kept = false;
}

void CVXUnit::EndHourPass() {
  gHourPass.open = false;
  gHourPass.kept = false;
}

namespace {

// Each division's regain, with the facts of its unit and the answers given so far.
void RegainDivisions(CVXUnit& unit, SDivisionUnitFacts& facts, SRegainCountryAnswers& answers) {
  bool first = true;
  uint32_t askedAt = answers.draws.changes;
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* d = it.Get();
    float regain;
    if (d->GetUnit() == &unit) {
      if (!first && answers.draws.changes != askedAt) {
        facts.hasSupply = unit.HasSupply();
        askedAt = answers.draws.changes;
      }
      first = false;
      regain = d->GetOrgRegain(true, facts, answers);
    } else {
      regain = d->GetOrgRegain(true);
      // Its draws went past the memos.
      answers.draws.Forget();
    }
    float value = d->organisation + regain;
    if (value < 0.0f) value = 0.0f;
    const float most = d->GetDefaultOrganisation(answers);
    if (value > most) value = most;
    d->organisation = value;
  }
}

}  // namespace

void CVXUnit::RegainOrganisation() {
  if (CVXCountry::Get(originalOwner) == nullptr && owner == nullptr) originalOwner = NO_COUNTRY;
  if (IsEmpty()) return;
  // What the divisions ask of their unit is the same for each of them, but for supply: a
  // division's own draw can empty the stockpile the next one would draw on. Only a draw on a
  // stockpile changes a pool or a supplier, so supply is asked again only after one.
  SDivisionUnitFacts facts = GetDivisionFacts();
  if (!gHourPass.open) {
    SRegainCountryAnswers answers;
    RegainDivisions(*this, facts, answers);
    return;
  }
  SRegainCountryAnswers& answers = gHourPass.answers;
  // The sources the draws found hold for the next unit too: only an event moves a controller or
  // a capital (the answers start anew after one), and only a draw that empties a stockpile moves
  // a supplier (the draws forget them then).
  if (!gHourPass.kept || gHourPass.processed != ProcessedEventCount())
    answers = SRegainCountryAnswers{};
  RegainDivisions(*this, facts, answers);
  gHourPass.kept = true;
  gHourPass.processed = ProcessedEventCount();
}

void CVXUnit::UpdateHomeProvince() {
  if (IsHome(GetProvince())) lastHomeProvince = _Location;
  if (lastHomeProvince == 0) lastHomeProvince = FindHomeProvince();
}

bool CVXUnit::IsHome(const CProvince* p) const {
  const CVXCountry* original = GetOriginalOwner();
  const CVXCountry* o = p ? p->GetOwner() : nullptr;
  return o != nullptr && (o == owner || (original && original->IsAllied(o->GetCountryID())));
}

int CVXUnit::FindHomeProvince() const {
  const CVXCountry* original = GetOriginalOwner();
  int best = original ? original->GetActingCapital() : 0;
  // IsHome for every province: the original owner's alliances read once per country.
  bool allied[COUNTRY_COUNT] = {};
  bool anyAllied = false;
  if (original)
    for (int c = 0; c < COUNTRY_COUNT; ++c) anyAllied |= allied[c] = original->IsAllied(c);
  // CVXCountry::GetDistance from here, the unit's point read once.
  const CProvince* from = CProvince::GetProvince(_Location);
  float limit = std::trunc(1000000.0f);
  // Only the slots of the owner and of its allies can be home: their owned slots together, in
  // order. The owners are then asked from the compact table as before, and the provinces
  // themselves only for the home ones.
  uint64_t candidates[SlotOwners::kOwnedWords] = {};
  auto add = [&candidates](int country) {
    if (const uint64_t* owned = SlotOwners::OwnedBy(country))
      for (int w = 0; w < SlotOwners::kOwnedWords; ++w) candidates[w] |= owned[w];
  };
  if (owner != nullptr) add(owner->GetCountryID());
  if (anyAllied)
    for (int c = 0; c < COUNTRY_COUNT; ++c)
      if (allied[c]) add(c);
  for (int w = 0; w < SlotOwners::kOwnedWords; ++w)
    for (uint64_t bits = candidates[w]; bits != 0; bits &= bits - 1) {
      const int id = w * 64 + std::countr_zero(bits);
      if (id >= kProvinceSlots) break;
      const CVXCountry* o = SlotOwner(id);
      if (o != owner) {
        if (!anyAllied || o == nullptr) continue;
        const int c = o->GetCountryID();
        if (c < 0 || c >= COUNTRY_COUNT || !allied[c]) continue;
      } else if (o == nullptr) {
        continue;
      }
      const CProvince* p = CProvince::GetProvince(id);
      if (p == nullptr) continue;
      const float d = id == _Location || from == nullptr
                          ? 0.0f
                          : PointDistance(from->GetUnitPoint(), p->GetUnitPoint());
      if (d < limit) {
        limit = std::trunc(d);
        best = id;
      }
    }
  return best;
}

int CVXUnit::GetLastHomeProvince() const {
  // Asking keeps nothing: a question the host's computer players alone ask must not change the
  // unit there only (the hourly update keeps the home on every machine).
  if (lastHomeProvince != 0) return lastHomeProvince;
  return IsHome(GetProvince()) ? _Location : FindHomeProvince();
}

int CVXUnit::CalcPathAttrition() {
  float total = 0.0f;
  for (auto it = path.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p) total = std::trunc(total + GetAttritionValue(*p));
  }
  return static_cast<int>(total);
}

bool CVXUnit::IsFriendly(CProvince& p) {
  if (IsSea(p)) return false;
  if (!isLandUnit()) {
    for (auto it = p.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      const CVXUnit* other = it.Get();
      if (!other->isRetreating && Enemy(owner, other->GetCountry())) return false;
    }
  }
  const CVXCountry* controller = p.GetController();
  if (controller == owner || controller == GetOriginalOwner()) return true;
  if (p.GetOwner() == nullptr) return true;
  if (HasAccessWith(owner, controller)) return true;
  return SameAlliance(owner, controller);
}

bool CVXUnit::HaveAccess(CProvince& p) {
  if (IsGarrison() && _Location != 0 && p.IsLand()) return false;
  if (IsLockedForMovement()) return false;
  const CVXCountry* controller = p.GetController();
  const CVXCountry* provinceOwner = p.GetOwner();
  if (!isNavalUnit() && !IsFriendly(p)) {
    if (isExiled && controller) {
      const CVXDipRelation* relation = RelationOf(controller, owner);
      if (relation && relation->m_bAllied) return true;
    }
    if (isAirUnit() && (controller == nullptr || AtWar(owner, controller))) return true;
    if (controller == nullptr || provinceOwner == owner) return true;
    if (AtWar(controller, owner)) {
      if (AtWar(provinceOwner, owner) || IdOf(controller) != kRebels) return true;
      return SameAlliance(owner, provinceOwner);
    }
    CProvince* here = GetProvince();
    return _Location != 0 && here && here->GetController() == controller;
  }
  if (isNavalUnit() && p.IsBlockedForUs(owner)) return false;
  if (!isNavalUnit()) return true;
  if (!p.HasPort() || provinceOwner == nullptr) return true;
  if (controller == owner) return true;
  if (controller && owner && controller->HasWarpact(owner->GetCountryID())) return true;
  const CVXDipRelation* relation = RelationOf(controller, owner);
  if (relation && relation->m_bAllied) return true;
  return HasAccessWith(owner, controller);
}

float CVXUnit::GetStrengthFactor(bool a, bool b, int c, bool d) {
  float sum = 0.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    sum += it.Get()->CalcStrengthFactor(!b, a, c, d);
  const CVXLeader* commander = GetCommander();
  if (GetSize() <= commander->GetCommandMax())
    sum *= 1.0f + 0.05f * static_cast<float>(commander->skill);
  return sum * (1.0f + CDifficulty::GetDiffMod(IdOf(owner), static_cast<EDiffModType>(5)));
}
