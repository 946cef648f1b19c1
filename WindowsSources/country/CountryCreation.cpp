// Countries that appear, split and change identity during play: the creation records of
// "db\revolt.txt", a new country built from its provinces, civil war and its split, a country
// broken up, and a country taking another tag with everything that refers to it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "core/Identity.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "country/CountryNews.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Convoy.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyScript.h"
#include "politics/DiplomacySprites.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/PeaceOffer.h"
#include "politics/Technology.h"
#include "politics/TechnologyTeam.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "script/Keywords.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/event.h"

namespace {

using CountryNews::Capital;
using CountryNews::Name;
using CountryNews::Show;

// Countries are created, split, broken up and renamed here by event handlers that work on the
// country table and the world's lists. ReadCreationInfo fills the records that creation, civil war
// and a tag change consult later. handleCivilWar runs on the host alone and sends the creation,
// the defections, the war, the split and the force pool transfers as events in that order, because
// the later ones need the new country to exist. A table slot must be empty before a country is
// built in it or moved to it, and SlotOwners is told after national provinces or an id have
// changed.
bool IsCountryID(int id) { return id > 0 && id < COUNTRY_COUNT; }
bool IsProvinceID(int id) { return id > 0 && id < PROVINCE_SLOTS; }

// The countries that may arise from each province, in the order the revolt file names them.
std::vector<int>& ArisingList(int province) {
  // One set of lists serves the whole program. A bad id is clamped rather than refused; slot 0
  // stays empty because AddArisingCountry takes no province 0, so asking for 0 or less finds
  // nothing.
  static std::vector<int> lists[PROVINCE_SLOTS];
  return lists[std::clamp(province, 0, PROVINCE_SLOTS - 1)];
}

// A province list of the record: the ids in range, each once.
void ReadProvinces(CVXParser& parser, CList<int>& list) {
  DiplomacyScript::NeedBlock(parser, "Province list expected");
  // The block is parsed into a local list and then filtered: 5, 5, 0, 7 adds 5 and 7. The caller's
  // list is not cleared, so a second block of the same kind in one record extends the first.
  CList<int> read;
  parser.ParseListValues(read);
  for (auto it = read.Head(); !it.IsNone(); it = it.Next())
    if (IsProvinceID(it.Get()) && !list.Contains(it.Get())) list.AddTail(it.Get());
}

// The country's technology teams and leaders from the world's tables; when none come, the
// tables are read from the files first.
void HandOutTeamsAndLeaders(CVXCountry& country, int id) {
  // Teams and leaders are tested apart, so a country that got teams but no leaders loads only the
  // leaders. Each load is followed by a second hand-out, as the first one had nothing to give.
  gGlobal.GiveOutTechTeamsFor(id);
  if (country.m_Teams.IsEmpty()) {
    gGlobal.LoadTechTeamsFor(id);
    gGlobal.GiveOutTechTeamsFor(id);
  }
  gGlobal.GiveOutLeadersFor(id);
  if (country.m_Leaders.IsEmpty()) {
    gGlobal.LoadLeadersFor(id);
    gGlobal.GiveOutLeadersFor(id);
  }
}

// The rebels' units in a province go: demobilised, or taken out of both sides of their battles.
void DisbandRebels(CProvince& province) {
  CVXCountry* rebels = CVXCountry::Get(REBEL_COUNTRY);
  if (rebels == nullptr) return;
  // The units are gathered before any is removed, because demobilising or killing one can change
  // the list being walked.
  std::vector<CVXUnit*> units;
  for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->GetCountry() == rebels) units.push_back(it.Get());
  for (CVXUnit* unit : units) {
    if (!unit->InCombat()) {
      rebels->DemobilizeUnit(unit);
      continue;
    }
    // The battles are copied for the same reason: KillUnit may alter the unit's own combat list.
    // Both sides are tried because the side the unit fights on is not looked up here.
    std::vector<CVXCombat*> battles;
    for (auto it = unit->combats.Head(); !it.IsNone(); it = it.Next()) battles.push_back(it.Get());
    for (CVXCombat* battle : battles)
      for (bool attacker : {true, false})
        if (CVXCombatant* side = battle ? battle->GetSide(attacker) : nullptr) side->KillUnit(unit);
  }
}

// The first participant keeps its place at the head, any other moves to the tail: in 3, 5, 8,
// changing 3 to 9 gives 9, 5, 8, but changing 5 to 9 gives 3, 8, 9. If the new id is already
// listed the old one is just removed, so no id is added twice.
void Replace(CVXCountryList& list, int from, int to) {
  if (!list.Contains(from)) return;
  const bool leads = !list.IsEmpty() && list.Head().Get() == from;
  list.Remove(from);
  if (list.Contains(to)) return;
  if (leads)
    list.AddHead(to);
  else
    list.AddTail(to);
}

// Values outside 0 to 9 are cut to that range. The sliders are set directly, without the
// CanChangePolicy test that ChooseFirstPolicy makes when it builds a policy of its own.
void CopyPolicyClamped(CVXCountry& to, const CVXCountry& from) {
  if (to.m_pDomesticPolicy == nullptr) return;
  for (int slider = 0; slider < POLICY_SLIDER_COUNT; ++slider)
    to.m_pDomesticPolicy->SetSlider(slider, std::clamp(from.GetPolicy(slider), 0, 9));
}

}  // namespace

const std::vector<int>& CVXCountry::GetArisingCountries(int province) {
  return ArisingList(province);
}

// A country named again for the same province keeps its first place, and a bad id is dropped
// without notice.
void CVXCountry::AddArisingCountry(int province, int country) {
  if (!IsProvinceID(province) || !IsCountryID(country)) return;
  std::vector<int>& list = ArisingList(province);
  if (std::find(list.begin(), list.end(), country) == list.end()) list.push_back(country);
}

void CVXCountry::ReadCreationInfo(int country, CVXParser& parser) {
  using namespace DiplomacyScript;
  CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[std::clamp(country, 0, 185)];
  // These fields are reset before reading, so a second record for the same country replaces the
  // first instead of adding to its province lists. Statements that are left out keep the defaults
  // set here: revolt and liberation allowed, government type 4.
  record.m_Date1 = record.m_Date2 = CDate{};
  record.m_Provinces1.RemoveAll();
  record.m_Provinces2.RemoveAll();
  record.m_Capital = record.m_No = record.m_RegularID = 0;
  record.m_bRevolt = true;
  record.m_bLiberate = true;
  record.m_IntrinsicGovType = 4;
  while (NextStatement(parser, "Country creation")) {
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_DATE: ReadDate(parser, record.m_Date1, "No left curly"); break;
      case KW_EXPIRYDATE: ReadDate(parser, record.m_Date2, "No left curly"); break;
      case KW_MINIMUM: ReadProvinces(parser, record.m_Provinces1); break;
      case KW_EXTRA: ReadProvinces(parser, record.m_Provinces2); break;
      case KW_CAPITAL:
        // A value that is not a number becomes 0, which handleCreateCountryEvent takes to mean
        // that no capital is named.
        record.m_Capital = IsNumber(value) ? parser.ValueInt(0, PROVINCE_ROWS - 1) : 0;
        break;
      case KW_REVOLT: record.m_bRevolt = IsYes(value); break;
      case KW_LIBERATE: record.m_bLiberate = IsYes(value); break;
      case KW_NO: record.m_No = TagToID(value.text); break;
      case KW_REGULAR_ID: record.m_RegularID = TagToID(value.text); break;
      case KW_INTRINSIC_GOV_TYPE:
        record.m_IntrinsicGovType = CMinister::FindCategoryType(value.text);
        break;
      default: parser.ParseError("Unknown statement.");
    }
  }
}

// ---- A new country ----

namespace {

// Research kinds that no new country inherits: rockets and the atom.
bool NeedsRocketsOrTheAtom(const CTechnologyApp& technology) {
  // One component of research type 6, 9 or 10 bars the whole technology, whatever its other
  // components are.
  for (int n = 0; n < technology.GetComponentCount(); ++n)
    if (const CTechnologyComponent* component = technology.GetComponent(n)) {
      const int type = component->m_ResearchType;
      if (type == 6 || type == 9 || type == 10) return true;
    }
  return false;
}

// The creator's researched technologies, but for the secret weapons, what the new country has no
// base for and what needs rockets or the atom; on the host each runs its effects for it. Its list
// of switched-off technologies starts empty, so whatever the creator has switched on is on.
void TakeOverTechnologies(const CVXCountry& creator, CVXCountry& created, bool airBase,
                          bool navalBase) {
  for (auto it = creator.m_KnownTechs.Head(); !it.IsNone(); it = it.Next()) {
    CTechnologyApp* technology = CTechnology::FindApp(it.Get());
    if (technology == nullptr || technology->m_Group == TECH_SECRET_WEAPONS) continue;
    // The two flags are true when at least one of the provinces handed to the new country had such
    // a base.
    if (technology->m_Group == TECH_AIRCRAFT && !airBase) continue;
    if (technology->m_Group == TECH_NAVAL && !navalBase) continue;
    if (NeedsRocketsOrTheAtom(*technology)) continue;
    // A technology the new country already knows is passed over, so it is not listed twice and its
    // effects are not run again.
    if (created.m_KnownTechs.Contains(it.Get())) continue;
    created.m_KnownTechs.AddTail(it.Get());
    if (CVXGame::IsHost()) technology->ExecuteEffects(created);
  }
}

}  // namespace

// The country that handles the event is the creator, whose technologies and stocks are shared out.
// The field country2 names the old country, whose dissent rises and whose policy serves as the
// model; it may be absent, and then both steps are skipped. flag2 marks a liberation, and flag3
// keeps the old policy from simply being copied.
int CVXCountry::handleCreateCountryEvent(CVXCreateCountryEvent* event) {
  const CVXCreateCountryEventData* block = event->GetBlock();
  const int n = static_cast<int>(block->country);
  const int f = static_cast<int>(block->country2);
  // An id already in play is refused, since constructing over it would displace a living country
  // from the table.
  if (!IsCountryID(n) || n == REBEL_COUNTRY || Get(n) != nullptr) return 3;
  // The province ids run on past the structure: no more than the block holds.
  constexpr size_t listAt = offsetof(CVXCreateCountryEventData, provinces);
  const size_t size = static_cast<size_t>(std::max(0, event->GetDataSize()));
  // The count in the block is trusted only as far as its size allows: if the list began at byte 24
  // of a 36-byte block, (36 - 24) / 4 would give room for 3 ids. A block shorter than the fixed
  // part gives none.
  const size_t fit = size > listAt ? (size - listAt) / 4 : 0;
  const size_t count = std::min<size_t>(block->count, fit);
  std::vector<int> provinces;
  for (size_t i = 0; i < count; ++i) {
    const int id = static_cast<int>(block->provinces[i]);
    if (IsProvinceID(id)) provinces.push_back(id);
  }
  const bool liberation = block->flag2 != 0;
  const bool second = block->flag3 != 0;

  ConstructCountry(n);
  CVXCountry* created = Get(n);
  if (created == nullptr) return 3;
  CVXCountry* from = Get(f);
  // Dissent grows by half of what slider 0 lacks to 10: a value of 2 adds 4 points, a value of 9
  // adds half a point. The result stays within 0 to 100.
  if (from)
    from->m_Dissent =
        std::clamp(from->m_Dissent + (10.0f - from->GetPolicy(0)) * 0.5f, 0.0f, 100.0f);
  const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[n];
  created->m_RegularID = record.m_RegularID;
  created->m_IntrinsicGovernment = record.m_IntrinsicGovType;
  bool airBase = false, navalBase = false;
  for (int id : provinces) {
    CProvince* province = CProvince::GetProvince(id);
    if (province == nullptr) continue;
    province->Conquer(created, liberation);
    // The first province conquered stands in as capital for the rest of the loop; below, the
    // record's capital replaces it if the country now owns that province, and otherwise SetCapital
    // chooses.
    if (created->m_Capital == 0) {
      created->m_Capital = id;
      created->m_ActingCapital = id;
    }
    airBase = airBase || !province->GetBuilding(PROJECT_AIR_BASE)->IsEmpty();
    navalBase = navalBase || !province->GetBuilding(PROJECT_NAVAL_BASE)->IsEmpty();
  }
  if (record.m_Capital != 0 && created->IsOwning(record.m_Capital)) {
    created->m_Capital = record.m_Capital;
    created->m_ActingCapital = record.m_Capital;
  } else {
    created->SetCapital();
  }
  // The creator loses one point of belligerence for each province listed, down to zero: 5 points
  // and 7 provinces leave 0.
  if (liberation)
    m_Belligerence = std::max(0.0f, m_Belligerence - static_cast<float>(provinces.size()));
  if (CVXScenarioInformation* header = gGlobal.m_pScenarioInformation)
    if (!header->m_Selectable.Contains(n)) header->m_Selectable.AddTail(n);
  // Both province lists of the record become national provinces, whether or not the country owns
  // them now.
  for (const CList<int>* list : {&record.m_Provinces1, &record.m_Provinces2})
    for (auto it = list->Head(); !it.IsNone(); it = it.Next())
      created->m_NationalProvinces.AddTail(it.Get());
  SlotOwners::MarkChanged();
  created->SetAIPrefs();
  if (from) created->ChooseFirstPolicy(*from, liberation, second);
  created->SetCapital();
  created->Init();
  created->m_pDiplomacy->Init();
  // The other countries' relations to this id start afresh, so nothing is carried over from an
  // earlier holder of the same id. SetFlags runs only after the last of them is ready.
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* other = Get(id);
    if (other == nullptr || other == created || other->m_pDiplomacy == nullptr) continue;
    CVXDipRelation* relation = other->m_pDiplomacy->GetRelation(n);
    relation->Init(n);
    relation->m_pOwner = other;
  }
  CVXDipRelation::SetFlags();
  Show(47, n, created->m_Capital, {"", Name(n), Name(GetCountryID())});
  created->InstallMinisters(true);
  created->UpdateGovernment(0.0f);
  created->InitRelations();
  HandOutTeamsAndLeaders(*created, n);
  TakeOverTechnologies(*this, *created, airBase, navalBase);
  // The starting manpower is one for each province owned, so 12 provinces give 12.
  const float manpower = static_cast<float>(created->GetOwnedProvinces().GetSize());
  created->AddManPower(manpower);
  // A tenth of the creator's stocks go with the new country.
  for (int resource : {RESOURCE_SUPPLIES, RESOURCE_OIL, RESOURCE_METAL, RESOURCE_ENERGY,
                       RESOURCE_RARE_MATERIALS}) {
    // The share is worked out once, before either stock changes, so what is added equals what is
    // taken: of 500 oil, 50 goes over.
    const float share = GetResource(resource) * 0.1f;
    created->AddResource(resource, share);
    AddResource(resource, -share);
  }
  return 3;
}

// The first policy of a new country: its old country's, or drawn far from it, or the first that
// gives its government type.
void CVXCountry::ChooseFirstPolicy(const CVXCountry& from, bool liberation, bool second) {
  // The two sliders that decide the government are set first and the rest afterwards, because
  // CanChangePolicy is asked about the country as it then stands.
  if (m_pDomesticPolicy == nullptr) return;
  if (liberation && !second) {
    CopyPolicyClamped(*this, from);
    return;
  }
  const int oldLeft = std::clamp(from.GetPolicy(1), 0, 9);
  if (m_IntrinsicGovernment == 4 && !second) {
    const int oldDemocratic = from.GetPolicy(0);
    // The draw repeats until it is at least 3 away from the old value: from 5 only 0, 1, 2, 8 and
    // 9 pass. The loop can end for any old value, since 0 or 9 is always far enough away.
    int democratic = 0;
    // Drawn on every machine alike: the event that creates the country arrives everywhere.
    do democratic = vxrand() % 10;
    while (std::abs(democratic - oldDemocratic) < 3);
    m_pDomesticPolicy->SetSlider(POLICY_DEMOCRATIC, democratic);
    // The old value is mirrored, then pushed further off while it is closer than 3: an old value
    // of 2 gives 7 at once, while 4 gives 5, which moves on to 7. The range ends at 0 and 9 stop
    // the walk.
    int left = 9 - oldLeft;
    while (std::abs(left - oldLeft) < 3 && left > 0 && left < 9) left += left > oldLeft ? 1 : -1;
    m_pDomesticPolicy->SetSlider(POLICY_POLITICAL_LEFT, left);
  } else {
    const int government = second ? 4 : m_IntrinsicGovernment;
    // The pair 9, 9 remains if no combination gives the wanted government. Otherwise the match
    // with the lowest first slider wins, and among those the one with the lowest second slider.
    int pick[2] = {9, 9};
    bool found = false;
    for (int i = 0; i < 10 && !found; ++i)
      for (int j = 0; j < 10 && !found; ++j)
        if (CVXDomesticPolicy::GetIdeology(i, j) == government) {
          pick[0] = i;
          pick[1] = j;
          found = true;
        }
    m_pDomesticPolicy->SetSlider(POLICY_DEMOCRATIC, pick[0]);
    m_pDomesticPolicy->SetSlider(POLICY_POLITICAL_LEFT, pick[1]);
  }
  for (int slider = POLICY_FREEDOM; slider <= POLICY_INTERVENTIONISM; ++slider) {
    // Each remaining slider starts at the old country's value and climbs, wrapping from 9 to 0,
    // until it is allowed: from 8 the order is 8, 9, 0, 1. Ten tries cover each value once; if all
    // are refused, the value is back where it began and is set anyway.
    int value = std::clamp(from.GetPolicy(slider), 0, 9);
    for (int tries = 0; tries < 10 && !CanChangePolicy(slider, value); ++tries)
      value = value == 9 ? 0 : value + 1;
    m_pDomesticPolicy->SetSlider(slider, value);
  }
}

// ---- Civil war ----

int CVXCountry::handleCivilWar(CVXCivilWarEvent* event) {
  // The random draws and new ids below are made by the host alone and travel inside events, so the
  // other machines do not draw their own.
  if (!CVXGame::IsHost()) return 3;
  const int self = GetCountryID();
  int c = static_cast<int>(event->GetBlock()->country);
  // A named country must be out of play and fit for a civil war with this one. Zero leaves the
  // choice to the handler, which takes the lowest id that meets the same two conditions.
  if (c != 0) {
    if (!IsCountryID(c) || Get(c) != nullptr || !HasCivilWar(c)) return 3;
  } else {
    for (int k = 1; k < COUNTRY_COUNT && c == 0; ++k)
      if (Get(k) == nullptr && HasCivilWar(k)) c = k;
    if (c == 0) return 3;
  }
  std::vector<int> provinces;
  const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[c];
  for (auto it = record.m_Provinces1.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* province = CProvince::GetProvince(it.Get());
    if (province == nullptr || province->GetOwner() != this) continue;
    const CVXCountry* controller = province->GetController();
    // Only provinces this country both owns and controls, or has lost to rebels, go to the new
    // side; those under any other controller stay behind. If none is left, there is no civil war.
    if (controller == this || (controller && controller->GetCountryID() == REBEL_COUNTRY))
      provinces.push_back(it.Get());
  }
  if (provinces.empty()) return 3;
  auto* create = new CVXCreateCountryEvent(_CVXEVT_CREATE_COUNTRY_,
                                           CVXID(ID_COUNTRY, static_cast<uint32_t>(self)),
                                           static_cast<int>(provinces.size()));
  CVXCreateCountryEventData* data = create->GetBlock();
  data->country = static_cast<uint32_t>(c);
  data->country2 = static_cast<uint32_t>(self);
  data->flag1 = 1;
  // With both flags at zero ChooseFirstPolicy does not copy the old policy, and the creator's
  // belligerence is not lowered.
  data->flag2 = data->flag3 = 0;
  for (size_t i = 0; i < provinces.size(); ++i)
    data->provinces[i] = static_cast<uint32_t>(provinces[i]);
  ProcessGlobalEvent(create);
  if (IsAI()) m_bCivilWar = true;
  // The loop walks a copy because a unit that defects can leave m_Units while its event is
  // handled.
  std::vector<CVXUnit*> units;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) units.push_back(it.Get());
  for (CVXUnit* unit : units) {
    if (unit == nullptr || unit->GetOriginalOwner() != this) continue;
    bool joins = false;
    // An air unit joins exactly when this country does not control the province it is in. Other
    // units join on a draw of 0 to 4 out of 0 to 9, an even chance.
    if (unit->isAirUnit())
      joins = !IsControlling(unit->GetLocation());
    else
      joins = vxrand() % 10 < 5;
    if (!joins) continue;
    if (gCountryControl[self] != CONTROL_COMPUTER) DeselectUnit(unit);
    auto* defect =
        new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_, CVXID(ID_COUNTRY, static_cast<uint32_t>(c)));
    defect->GetBlock()->unit = unit->GetID();
    defect->GetBlock()->flag1 = 0;
    defect->GetBlock()->flag2 = 1;
    ProcessGlobalEvent(defect);
  }
  auto* war =
      new CVXWarEvent(_CVXEVT_EXEC_SETUP_WAR_, CVXID(ID_COUNTRY, static_cast<uint32_t>(self)));
  // The ids of the war and of its two sides are made here and sent along, so that each machine can
  // use the same ones.
  war->GetBlock()->war = CVXDynamicObject::GetUniqueDynamicID();
  war->GetBlock()->attackers = CVXDynamicObject::GetUniqueDynamicID();
  war->GetBlock()->defenders = CVXDynamicObject::GetUniqueDynamicID();
  war->GetBlock()->fromCountry = static_cast<uint32_t>(self);
  war->GetBlock()->toCountry = static_cast<uint32_t>(c);
  // The host's words for the attacked player travel with the declaration.
  war->GetBlock()->zero = static_cast<uint32_t>(1 + vxrand() % 4);
  ProcessGlobalEvent(war);
  // This must follow the creation event: handleCivilWarSplit does nothing when it finds no country
  // under the id.
  auto* split = new CVXCivilWarSplitEvent(_CVXEVT_CIVIL_WAR_SPLIT_,
                                          CVXID(ID_COUNTRY, static_cast<uint32_t>(self)));
  split->GetBlock()->country = static_cast<uint32_t>(c);
  ProcessGlobalEvent(split);
  std::vector<CDivision*> pool;
  for (auto it = m_ForcePool.Head(); !it.IsNone(); it = it.Next()) pool.push_back(it.Get());
  for (CDivision* division : pool) {
    // Each division waiting in the force pool has an even chance of going over. The pool was
    // copied first because a transfer can take the division out of it.
    if ((vxrand() & 1) == 0) continue;
    auto* transfer = new CVXTransferDivisionEvent(_CVXEVT_TRANSFER_DIVISION_,
                                                  CVXID(ID_COUNTRY, static_cast<uint32_t>(self)));
    transfer->GetBlock()->division = division->GetID();
    transfer->GetBlock()->country = static_cast<uint32_t>(c);
    ProcessGlobalEvent(transfer);
  }
  return 3;
}

int CVXCountry::handleCivilWarSplit(CVXCivilWarSplitEvent* event) {
  const int c = static_cast<int>(event->GetBlock()->country);
  CVXCountry* other = IsCountryID(c) ? Get(c) : nullptr;
  if (other == nullptr || other == this) return 3;
  // Nothing is taken away from this country's claims: both sides end up with the old national
  // provinces, and those the new side already has are not added again.
  for (auto it = m_NationalProvinces.Head(); !it.IsNone(); it = it.Next())
    if (!other->m_NationalProvinces.Contains(it.Get()))
      other->m_NationalProvinces.AddTail(it.Get());
  SlotOwners::MarkChanged();
  for (int resource : {RESOURCE_ENERGY, RESOURCE_RARE_MATERIALS, RESOURCE_OIL, RESOURCE_METAL,
                       RESOURCE_SUPPLIES}) {
    const float half = GetResource(resource) * 0.5f;
    other->AddResource(resource, half);
    AddResource(resource, -half);
  }
  const float manpower = m_ManPower * 0.5f;
  other->AddManPower(manpower);
  AddManPower(-manpower);
  // The pools are halved first and then each side gets a flat 20 transports and 5 escorts, so 100
  // transports and 10 escorts become 70 and 10 on each side.
  const float transports = m_Transports * 0.5f, escorts = m_Escorts * 0.5f;
  other->m_Transports += transports;
  other->m_Escorts += escorts;
  m_Transports -= transports;
  m_Escorts -= escorts;
  for (CVXCountry* side : {this, other}) {
    side->m_Transports += 20.0f;
    side->m_Escorts += 5.0f;
  }
  m_Dissent = 0.0f;
  // A convoy between two of the new side's provinces becomes its own; one with a single end there
  // is broken up and its ships join the new side's pools.
  std::vector<CConvoy*> convoys;
  // A copy is walked because the loop below takes convoys out of m_Convoys.
  for (auto it = m_Convoys.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) convoys.push_back(it.Get());
  for (CConvoy* convoy : convoys) {
    const CProvince* start = convoy->GetStartProvince();
    const CProvince* end = convoy->GetEndProvince();
    // Province ownership decides, so this relies on the creation event having already handed the
    // provinces over.
    const bool startThere = start != nullptr && start->GetOwner() == other;
    const bool endThere = end != nullptr && end->GetOwner() == other;
    if (!startThere && !endThere) continue;
    // The convoy leaves this list before it joins the other one or is deleted, so it is never in
    // both and no list keeps a pointer to a deleted convoy.
    m_Convoys.Remove(convoy);
    if (startThere && endThere) {
      convoy->m_pOwner = other;
      other->m_Convoys.AddTail(convoy);
      continue;
    }
    other->m_Escorts += static_cast<float>(convoy->m_Escorts);
    other->m_Transports += static_cast<float>(convoy->m_Transports);
    delete convoy;
  }
  return 3;
}

// ---- A country broken up ----

int CVXCountry::handleCountryBroken(CVXGenericEvent*) {
  const int self = GetCountryID();
  if (IsLocal())
    Show(48, self, m_Capital, {"", Name(self)});
  else
    Show(49, self, m_Capital, {"", Name(self)});
  // The enemies are noted before any war is left, because peace would make AmIAtWarWith forget the
  // very countries that need AfterWarPeace at the end. This country is on the list too.
  std::vector<int> touched{self};
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (id != self && AmIAtWarWith(id)) touched.push_back(id);
  for (int id : touched)
    if (id != self && m_pDiplomacy) m_pDiplomacy->GetRelation(id)->m_bDeclaringWar = false;
  // The wars are copied out first, since a war that ends is deleted from m_Wars inside the loop.
  std::vector<CVXWar*> wars;
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next())
    if (auto* war = dynamic_cast<CVXWar*>(it.Get())) wars.push_back(war);
  for (CVXWar* war : wars) {
    const bool attacking = war->IsAttacker(self);
    if (!attacking && !war->IsDefender(self)) continue;
    CVXAlliance* other = attacking ? war->m_pDefenders : war->m_pAttackers;
    war->Leave(self);
    if (other)
      for (auto it = other->Participants().Head(); !it.IsNone(); it = it.Next()) {
        // Peace is made in both directions, as each country keeps its own record of the other.
        SetAtPeace(it.Get());
        if (CVXCountry* enemy = Get(it.Get())) enemy->SetAtPeace(self);
      }
    // A war is deleted once either side is missing or has no participants; where this country's
    // allies fight on, it continues without it.
    const bool empty =
        (war->m_pAttackers == nullptr || war->m_pAttackers->Participants().IsEmpty()) ||
        (war->m_pDefenders == nullptr || war->m_pDefenders->Participants().IsEmpty());
    if (empty) gGlobal.m_Wars.Delete(war);
  }
  // The owned provinces are copied because Conquer can change the list while it is being walked.
  std::vector<int> owned;
  for (auto it = m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) owned.push_back(it.Get());
  for (int id : owned) {
    CProvince* province = CProvince::GetProvince(id);
    if (province == nullptr) continue;
    CVXCountry* controller = province->GetController();
    // The capital comes back to this country whoever holds it, and so does land held by rebels.
    // Other land occupied by a real country becomes that country's own.
    if (id == m_Capital || (controller && controller->GetCountryID() == REBEL_COUNTRY))
      province->SetController(this, true);
    else if (controller && controller != this && IsRealCountry(controller->GetCountryID()))
      province->Conquer(controller, false);
    if (CVXGame::IsHost() && province->AreUnitsInProvince()) DisbandRebels(*province);
  }
  // This pass runs the other way: foreign land this country still controls returns to its owner.
  // The list is taken only now, so it includes the changes of control made above.
  std::vector<int> held;
  for (auto it = m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next())
    held.push_back(it.Get());
  for (int id : held) {
    CProvince* province = CProvince::GetProvince(id);
    if (province && province->GetOwner() && province->GetOwner() != this)
      province->SetController(province->GetOwner(), true);
  }
  m_VictoryPoints -= 100.0f;
  for (int id : touched)
    if (CVXCountry* country = Get(id)) country->AfterWarPeace();
  CVXCombatServer::DiplomaticRelationChanged(this);
  return 3;
}

// ---- A change of tag ----

int CVXCountry::handleChangeTag(CVXCountryEvent* event) {
  const int o = GetCountryID();
  const int n = static_cast<int>(event->GetBlock()->country);
  // An id that is taken, or no country's, would leave two objects under one id.
  if (!IsCountryID(n) || n == o || n == REBEL_COUNTRY || n == ALIENS_COUNTRY || Get(n) != nullptr)
    return 3;
  // From here on Get(n) finds this object and Get(o) finds nothing, and Create then changes the
  // object's own id. The steps below must therefore use the saved o and n, not GetCountryID.
  _pCountry[n] = this;
  _pCountry[o] = nullptr;
  ListsGrew();
  Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(n)));
  // Whoever played the old tag plays the new one.
  gCountryControl[n] = gCountryControl[o];
  gCountryControl[o] = CONTROL_COMPUTER;
  SetTag(CCountryDB::IDToTag(n));
  SetName(CCountryDB::IDToName(n));
  if (m_pDiplomacySprites) m_pDiplomacySprites->Init(n);
  BuildModelSprites();

  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next())
    if (auto* treaty = dynamic_cast<CVXTreaty*>(it.Get())) {
      if (treaty->m_First == o) treaty->m_First = n;
      if (treaty->m_Second == o) treaty->m_Second = n;
    }
  // Replace keeps this country at the head of an alliance it was leading, and the same holds for
  // the sides of a war below.
  for (auto it = gGlobal.m_Alliances.Head(); !it.IsNone(); it = it.Next())
    if (auto* alliance = dynamic_cast<CVXAlliance*>(it.Get()))
      if (!alliance->Participants().IsEmpty()) Replace(alliance->Participants(), o, n);
  for (auto it = gGlobal.m_PeaceOffers.Head(); !it.IsNone(); it = it.Next())
    if (auto* offer = dynamic_cast<CVXPeaceOffer*>(it.Get())) {
      if (offer->m_From == o) offer->m_From = n;
      if (offer->m_To == o) offer->m_To = n;
    }
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next())
    if (auto* war = dynamic_cast<CVXWar*>(it.Get())) {
      for (CVXAlliance* side : {war->m_pAttackers, war->m_pDefenders})
        if (side) Replace(side->Participants(), o, n);
      // The list of countries involved in the war is changed without regard to order: the new id
      // goes to the tail.
      if (war->m_Involved.Contains(o)) {
        war->m_Involved.Remove(o);
        if (!war->m_Involved.Contains(n)) war->m_Involved.AddTail(n);
      }
      war->m_AttackerScores.SetFrom(n, o);
      war->m_DefenderScores.SetFrom(n, o);
    }
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* other = Get(id);
    if (other == nullptr || other == this || other->m_pDiplomacy == nullptr) continue;
    // The whole relation is copied to the new id's record, and m_Country is then set because the
    // copy brought the old id with it. The old record is initialised last, after its contents have
    // been saved, so that a later country under that id does not inherit them.
    CVXDipRelation& to = *other->m_pDiplomacy->GetRelation(n);
    to = *other->m_pDiplomacy->GetRelation(o);
    to.m_Country = n;
    other->m_pDiplomacy->GetRelation(o)->Init(o);
    if (other->m_pDiplomacy->m_Master == o) other->m_pDiplomacy->m_Master = n;
  }
  // Battles are reached through the provinces they are fought in, so each one is told of the new
  // id, including those this country has no part in.
  for (int id = 1; id < PROVINCE_SLOTS; ++id)
    if (const CProvince* province = CProvince::GetProvince(id); province && province->GetCombats())
      for (auto it = province->GetCombats()->Head(); !it.IsNone(); it = it.Next())
        if (it.Get() != nullptr) it.Get()->ChangeTag(o, n);
  if (CVXScenarioInformation* header = gGlobal.m_pScenarioInformation) {
    header->m_Selectable.Remove(o);
    if (!header->m_Selectable.Contains(n)) header->m_Selectable.AddTail(n);
    header->ChangeCountry(n, o);
  }
  // Queued events for the old id, dated or not, reach the object under its new id.
  CountryRedirect::_FromCountry = CVXID(ID_COUNTRY, static_cast<uint32_t>(o));
  CountryRedirect::_ToCountry = CVXID(ID_COUNTRY, static_cast<uint32_t>(n));
  // ForEach is given only the function, so both redirect ids have to be set before this call.
  gEventScheduler.ForEach(&ReDirectEvents2);
  m_Dissent = 0.0f;
  // Commanders are taken out of their units and battles before the leaders are deleted below;
  // otherwise both would keep pointers to deleted objects.
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
    if (CVXUnit* unit = it.Get(); unit && unit->GetOwnCommander()) {
      CVXLeader* commander = unit->GetOwnCommander();
      for (auto battle = unit->combats.Head(); !battle.IsNone(); battle = battle.Next())
        for (bool attacker : {true, false})
          if (CVXCombatant* side = battle.Get() ? battle.Get()->GetSide(attacker) : nullptr)
            side->RemoveOldLeader(commander);
      unit->SetCommander(nullptr);
    }
  // The old country's leaders go with its id: out of the world's list, then deleted.
  if (m_pLeaderTable) m_pLeaderTable->RemoveAll();
  for (auto it = m_Leaders.Head(); !it.IsNone(); it = it.Next())
    if (auto* leader = dynamic_cast<CVXLeader*>(it.Get())) gGlobal.m_Leaders.Remove(leader);
  while (!m_Leaders.IsEmpty()) m_Leaders.Delete(m_Leaders.Head().Get());
  // The posts and slots are emptied before InstallMinisters and the new hand-out, so nothing
  // chosen under the old id stays in place.
  for (DynamicID& minister : m_Ministers) minister = NOID;
  for (int slot = 0; slot < TECH_SLOT_COUNT; ++slot) SetTechSlot(slot, NOID);
  // Each team leaves without its project; one the world's pool no longer holds goes.
  for (auto it = m_Teams.Head(); !it.IsNone(); it = it.Next()) {
    CTechnologyTeam* team = it.Get();
    if (team == nullptr) continue;
    team->m_pProject = nullptr;
    // A team that the world's pool still lists is left alive for the pool, and only the country's
    // own list forgets it.
    if (!gGlobal.m_TechnologyTeams.Contains(team)) delete team;
  }
  m_Teams.RemoveAll();
  // Both lists must be empty by now: a leftover team or leader would make the hand-out believe it
  // had succeeded and skip loading the tables for the new id.
  HandOutTeamsAndLeaders(*this, n);
  InstallMinisters(true);
  UpdateGovernment(0.0f);
  SetAIPrefs();
  const CList<int>& minimum = gGlobal.m_CountryCreation[n].m_Provinces1;
  // The claims are replaced only on request and only when the record names a minimum, so a country
  // is not left without national provinces. Unlike at creation, the record's second list is not
  // added.
  if (event->GetBlock()->flag && !minimum.IsEmpty()) {
    m_NationalProvinces.RemoveAll();
    for (auto it = minimum.Head(); !it.IsNone(); it = it.Next())
      m_NationalProvinces.AddTail(it.Get());
  }
  // The country's provinces now count under its new id in every survey.
  SlotOwners::MarkChanged();
  CVXDipRelation::SetFlags();
  return 3;
}
