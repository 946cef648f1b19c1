// Revolts: the host's rolls for rebel armies, the countries of the revolt file created from the
// provinces the rebels hold, a country broken into them, and provinces defecting with the rebels.
#include <vector>

#include "core/Identity.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/Cheats.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

// A province without a controller does not count as the rebels', so callers need no null check of
// their own.
bool RebelsControl(const CProvince& province) {
  const CVXCountry* controller = province.GetController();
  return controller && controller->GetCountryID() == REBEL_COUNTRY;
}

bool RebelsControl(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province && RebelsControl(*province);
}

// Days since the province last changed controller, hours left out.
int DaysSince(const CDate& then, const CDate& now) {
  // Each month counts as 30 days and each year as 360, so from day 28 of one month to day 3 of the
  // next is 5 days.
  const int a = now.year * 360 + now.month * 30 + now.day;
  const int b = then.year * 360 + then.month * 30 + then.day;
  return a - b;
}

// A creation record that can give its country now: every held province of its minimum list the
// rebels' own.
bool Qualifies(int c) {
  if (c <= 0 || c >= COUNTRY_COUNT || CVXCountry::Get(c) != nullptr) return false;
  const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[c];
  if (!record.m_bRevolt) return false;
  // A nonzero m_No names another country that must not exist, or this record is refused.
  if (record.m_No != 0 && CVXCountry::Get(record.m_No) != nullptr) return false;
  const CDate today = CVXGame::GetCurrentDate();
  // Both ends are exclusive: on the day of m_Date1 or of m_Date2 itself the record gives nothing.
  if (!(today > record.m_Date1) || !(record.m_Date2 > today)) return false;
  for (auto it = record.m_Provinces1.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* province = CProvince::GetProvince(it.Get());
    // A province that is missing or has no controller does not block the record; one held by
    // anybody but the rebels does.
    if (province && province->GetController() && !RebelsControl(*province)) return false;
  }
  return true;
}

// Hands back a separate vector, so callers can switch the units' allegiance without walking the
// rebels' own list while it may change. It is empty when the rebel country does not exist.
std::vector<CVXUnit*> RebelUnitsIn(const CProvince& province) {
  std::vector<CVXUnit*> units;
  CVXCountry* rebels = CVXCountry::Get(REBEL_COUNTRY);
  if (rebels == nullptr) return units;
  for (auto it = rebels->GetUnits().Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && it.Get()->GetLocation() == province.GetNumber()) units.push_back(it.Get());
  return units;
}

void SwitchAllegiance(const CVXUnit& unit, int receiver, bool globalPost) {
  auto* event = new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_,
                                 CVXID(ID_COUNTRY, static_cast<uint32_t>(receiver)));
  event->GetBlock()->unit = unit.GetID();
  event->GetBlock()->flag1 = 1;
  event->GetBlock()->flag2 = 0;
  if (globalPost) PostGlobalEvent(event);
}

void ProvinceEvent(unsigned type, int receiver, int province) {
  auto* event = new CVXProvEvent(type, CVXID(ID_COUNTRY, static_cast<uint32_t>(receiver)));
  event->GetBlock()->province = static_cast<uint32_t>(province);
  event->GetBlock()->flag = 0;
  ProcessGlobalEvent(event);
}

}  // namespace

// The uprisings are rolled with the plain risk, then at most one new country is created from this
// country's provinces, as the second call stops at its first success.
void CVXCountry::RevoltServer() {
  DoRevoltCheck(0);
  CreateCountriesFromRevolts(false);
}

void CVXCountry::DoRevoltCheck(int modifier) {
  if (CVXGame::IsTutorial() || !IsRealCountry(GetCountryID())) return;
  // A country holding a single province is left out, so this check cannot cost it the last one.
  if (m_ControlledProvinces.GetSize() < 2) return;
  const CDate today = CVXGame::GetCurrentDate();
  std::vector<int> provinces;
  // The ids are copied first, because CreateRevolt processes events at once and the walk must not
  // depend on what they do to the list.
  for (auto it = m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next())
    provinces.push_back(it.Get());
  for (int id : provinces) {
    const CProvince* province = CProvince::GetProvince(id);
    // A province is rolled for only from the 15th day after its last change of controller.
    if (province == nullptr || DaysSince(province->GetControlDate(), today) <= 14) continue;
    const int risk = province->GetRevoltRisk() + modifier;
    bool revolt = true;
    // All three draws must fall below the risk, so the chance is about the cube of risk / 200: a
    // risk of 100 gives 0.5 * 0.5 * 0.5, or 12.5%, and a risk of 20 only 0.1%. From 200 up the
    // revolt is certain.
    for (int draw = 0; draw < 3 && revolt; ++draw) revolt = vxrand() % 200 < risk;
    if (revolt) CreateRevolt(id);
  }
}

void CVXCountry::CreateRevolt(int province) {
  if (CVXCheats::_isNoRevolts || province == 0) return;
  // Both ids are drawn before any event is made, so that the last event can name the division and
  // the army that the first two are to create.
  const DynamicID division = CVXDynamicObject::GetUniqueDynamicID();
  const DynamicID army = CVXDynamicObject::GetUniqueDynamicID();
  const CVXID rebels(ID_COUNTRY, REBEL_COUNTRY);
  auto* create = new CVXDivisionEvent(_CVXEVT_CREATE_DIVISION_, rebels);
  create->GetBlock()->division = division;
  create->GetBlock()->divisionType = 11;  // militia
  create->GetBlock()->extra = 0;
  create->GetBlock()->model = 0;
  ProcessGlobalEvent(create);
  auto* build = new CVXBuildArmyEvent(_CVXEVT_CREATE_ARMY_, rebels);
  build->GetBlock()->province = static_cast<uint32_t>(province);
  build->GetBlock()->agent = NOID;
  build->GetBlock()->unit = army;
  build->GetBlock()->leader = NOID;
  ProcessGlobalEvent(build);
  // The division joins the army only if its creation event really produced an object under that
  // id.
  if (CVXDynamicObject::GetObjectFromID(division) != nullptr) {
    auto* add = new CVXAddDivisionEvent(_CVXEVT_ADD_DIVISION_, rebels);
    add->GetBlock()->unit = army;
    add->GetBlock()->division = division;
    ProcessGlobalEvent(add);
  }
}

// Creates at most one country per call and returns whether it did. With force, the waiting time,
// the roll and the declaration of war are skipped, but Qualifies still applies.
bool CVXCountry::CreateCountriesFromRevolts(bool force) {
  const CDate today = CVXGame::GetCurrentDate();
  std::vector<int> owned;
  for (auto it = m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) owned.push_back(it.Get());
  for (int id : owned) {
    const CProvince* province = CProvince::GetProvince(id);
    if (province == nullptr || !RebelsControl(*province)) continue;
    for (int c : GetArisingCountries(id)) {
      if (!Qualifies(c)) continue;
      CDate due = province->GetControlDate();
      due.AddMonths(3);
      // The roll is made only once three months have passed since the province last changed
      // controller, and then succeeds for 34 of 100 remainders. Each fitting pair of province and
      // country rolls on its own, so several rebel-held provinces raise the chance.
      if (!force && !(today > due && vxrand() % 100 < 34)) continue;
      const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[c];
      std::vector<int> provinces;
      // Takes what the rebels hold from both lists, whoever owns it, so the new country can also
      // receive provinces of other owners than this country.
      for (const CList<int>* list : {&record.m_Provinces1, &record.m_Provinces2})
        for (auto it = list->Head(); !it.IsNone(); it = it.Next())
          if (RebelsControl(it.Get())) provinces.push_back(it.Get());
      // The owner is read before the creation event is processed, since that event may change it;
      // 0 stands for none.
      const CVXCountry* owner = province->GetOwner();
      const int ownerID = owner ? owner->GetCountryID() : 0;
      auto* create = new CVXCreateCountryEvent(
          _CVXEVT_CREATE_COUNTRY_, CVXID(ID_COUNTRY, static_cast<uint32_t>(GetCountryID())),
          static_cast<int>(provinces.size()));
      CVXCreateCountryEventData* data = create->GetBlock();
      data->country = static_cast<uint32_t>(c);
      data->country2 = static_cast<uint32_t>(ownerID);
      data->flag1 = data->flag2 = data->flag3 = 0;
      // The event was constructed with this same count, so the number passed there and the entries
      // written here must stay equal.
      for (size_t i = 0; i < provinces.size(); ++i)
        data->provinces[i] = static_cast<uint32_t>(provinces[i]);
      ProcessGlobalEvent(create);
      for (int p : provinces) {
        const CProvince* taken = CProvince::GetProvince(p);
        // Control is tested again because the creation event, or an earlier pass for the same id,
        // may already have taken the province from the rebels.
        if (taken == nullptr || !RebelsControl(*taken)) continue;
        ProvinceEvent(_CVXEVT_PROVCHANGECONTROL_, c, p);
        for (CVXUnit* unit : RebelUnitsIn(*taken)) SwitchAllegiance(*unit, c, true);
      }
      if (!force) {
        // This needs the creation event to have taken effect by now; if the country is not there,
        // no war is declared.
        if (CVXCountry* created = Get(c)) created->DeclareWarOnRevolt(ownerID);
      }
      return true;
    }
  }
  return false;
}

void CVXCountry::DeclareWarOnRevolt(int target) { DeclareWar(target); }

void CVXCountry::BreakCountry() {
  // Each pass creates one country, and Qualifies refuses a country that exists, so the loop runs
  // out of candidates. It relies on the creation event being carried out before the call returns.
  while (CreateCountriesFromRevolts(true)) {
  }
  ProcessGlobalEvent(new CVXGenericEvent(_CVXEVT_COUNTRY_BROKEN_,
                                         CVXID(ID_COUNTRY, static_cast<uint32_t>(GetCountryID()))));
}

void CVXCountry::PerformDefectionOfProvince(CVXCountry* receiver, CProvince& province) {
  if (receiver == nullptr) return;
  // Ownership passes first, then control, and the rebel units in the province follow; units of
  // other countries there are not touched.
  ProvinceEvent(_CVXEVT_PROVCHANGEOWNER_, receiver->GetCountryID(), province.GetNumber());
  ProvinceEvent(_CVXEVT_PROVCHANGECONTROL_, receiver->GetCountryID(), province.GetNumber());
  for (CVXUnit* unit : RebelUnitsIn(province))
    SwitchAllegiance(*unit, receiver->GetCountryID(), true);
}

int CVXCountry::GetRevoltRiskModifier() {
  // The modifier expires when it is asked for: from its end date on, the stored value is cleared,
  // so this getter writes to the country.
  if (!(m_RevoltRiskDate > CVXGame::GetCurrentDate())) m_RevoltRisk = 0;
  return m_RevoltRisk;
}

// ---- The rebels' monthly stack merge ----

namespace {

// Where a lone rebel army heads: the best province of the first country that could arise here
// and does not exist yet, else a neighbour of the owner's the rebels do not hold, else the
// owner's capital.
int RebelTarget(const CVXCountry& rebels, CProvince& here) {
  const CVXCountry* owner = here.GetOwner();
  // A province is open when it has the same owner as this one and the rebels do not control it.
  // Without an owner nothing is open, and the result is 0.
  auto open = [&](int id) {
    const CProvince* p = id > 0 && id < PROVINCE_SLOTS ? CProvince::GetProvince(id) : nullptr;
    return p && owner && p->GetOwner() == owner && p->GetController() != &rebels;
  };
  int target = 0;
  int best = 0;
  for (int c : CVXCountry::GetArisingCountries(here.GetNumber())) {
    if (c <= 0 || c >= COUNTRY_COUNT || CVXCountry::Get(c) != nullptr) continue;
    const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[c];
    for (int pass = 0; pass < 2; ++pass) {
      const CList<int>& list = pass == 0 ? record.m_Provinces1 : record.m_Provinces2;
      // An adjacent province of the second list (1500) beats a distant one of the first (1000),
      // but not an adjacent one of the first (2000).
      const int near = pass == 0 ? 2000 : 1500;
      const int far = pass == 0 ? 1000 : 500;
      for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
        if (!open(it.Get())) continue;
        const int score = here.IsAdjacent(it.Get()) ? near : far;
        // On equal scores the province found first stays.
        if (score > best) {
          best = score;
          target = it.Get();
        }
      }
    }
    // Only the first country not yet in being is considered, even when none of its provinces is
    // open.
    break;
  }
  for (int i = 0; target == 0 && i < here.GetUsableNeighborCount(); ++i)
    if (open(here.GetNeighborRecord(i).neighbor)) target = here.GetNeighborRecord(i).neighbor;
  // The capital is taken without the open test, so it may be a province the rebels already
  // control.
  if (target == 0 && owner) target = owner->GetCapital();
  return target;
}

}  // namespace

void CVXRebels::MergeAllRebels() {
  if (!CVXGame::IsHost()) return;
  // A merge or a move changes the lists walked here: the provinces are taken first.
  std::vector<int> provinces;
  for (auto it = m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next())
    provinces.push_back(it.Get());
  for (int id : provinces) {
    CProvince* here = id > 0 && id < PROVINCE_SLOTS ? CProvince::GetProvince(id) : nullptr;
    if (here == nullptr) continue;
    CVXUnitList units;
    for (auto it = here->GetUnitList().Head(); !it.IsNone(); it = it.Next())
      if (it.Get() && it.Get()->GetCountry() == this) units.AddTail(it.Get());
    if (units.GetSize() >= 2) {
      // A stack that cannot merge now stays where it is, as only a lone army is given a target.
      if (CanMerge(&units)) Merge(&units);
    } else if (units.GetSize() == 1) {
      // Control is checked again here because merges and moves earlier in the loop may have
      // changed it since the ids were copied.
      if (here->GetController() != this || !units.Head().Get()->CanMove()) continue;
      const int target = RebelTarget(*this, *here);
      if (target > 0) units.MoveUnitsTo(target, CVXGame::GetCurrentDate());
    }
  }
}
