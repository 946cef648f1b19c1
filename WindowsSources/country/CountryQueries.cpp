// The country's predicates and simple queries: relations, control, identity, pictures, research
// slots, stocks, units and technologies.
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "core/File.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "country/CountryEnemies.h"
#include "military/Unit.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

namespace {

// Guards the tables of COUNTRY_COUNT entries before an id is used as an index. Id 0 passes here
// although IsRealCountry rejects it, so a true answer means only that the index is in range.
bool IsCountryID(int id) { return id >= 0 && id < COUNTRY_COUNT; }

constexpr int kGreatPowers[] = {1, 2, 3, 6, 7, 11, 49};

struct Rgb {
  uint8_t red, green, blue;
};
constexpr Rgb kColors[] = {
    {0, 0, 0},       {64, 255, 64}, {192, 160, 0},  {96, 192, 255},  {212, 212, 212},
    {255, 192, 128}, {96, 96, 0},   {255, 255, 0},  {160, 160, 160}, {255, 255, 0},
    {192, 192, 192}, {0, 140, 0},   {0, 0, 255},    {255, 128, 128}, {255, 255, 255},
    {128, 64, 32},   {255, 0, 0},   {128, 255, 96}, {255, 192, 0},   {160, 128, 64},
    {0, 0, 128},     {128, 0, 0},   {255, 160, 0},
};
constexpr Rgb kOtherColor = {255, 192, 96};

// Lays the pattern into the buffer and puts the first three letters of the tag over the "xxx"
// seven characters before its end; a shorter tag leaves its terminating zero inside the name.
const char* PatternName(char* buffer, size_t size, const char* pattern, const char* tag) {
  // The pattern must fit the buffer whole and be at least seven characters long, because the
  // letters are placed by counting back from the end. Both patterns used in this file end in
  // "xxx.bmp", which is exactly those seven characters.
  std::snprintf(buffer, size, "%s", pattern);
  const size_t length = std::strlen(buffer);
  char* letters = buffer + length - 7;
  for (int i = 0; i < 3; ++i) {
    letters[i] = tag[i];
    if (tag[i] == 0) break;
  }
  return buffer;
}

// The returned names live in these static buffers, so the next call of the same kind overwrites
// the last one. Flags and shields have a buffer each, which lets a caller hold one of both at
// once.
char gFlagNameBuffer[64];
char gShieldNameBuffer[64];

}  // namespace

// ---- Relations and alignment ----

bool CVXCountry::IsAllied(CVXCountryID other) const {
  return m_pDiplomacy && m_pDiplomacy->AreWeAllied(other);
}

bool CVXCountry::IsMilitaryAllied(CVXCountryID other) const {
  return m_pDiplomacy != nullptr && m_pDiplomacy->AreWeAllied(other);
}

bool CVXCountry::AmIAtWar() const { return m_pDiplomacy && m_pDiplomacy->m_bAtWar; }

// Friendship holds in three cases: the same side in the relation record, the other country being
// this one's master, or this one being the other's master. A master of 0 means none, so id 0 never
// counts as a master in either direction.
bool CVXCountry::IsFriend(CVXCountryID other) const {
  const int self = GetCountryID();
  if (other == self) return true;
  if (m_pDiplomacy) {
    const CVXDipRelation* relation = m_pDiplomacy->GetRelation(other);
    if (relation && relation->m_bSameSide) return true;
    if (m_pDiplomacy->m_Master != 0 && m_pDiplomacy->m_Master == other) return true;
  }
  const CVXCountry* country = Get(other);
  return country && country->m_pDiplomacy && country->m_pDiplomacy->m_Master == self && self != 0;
}

// The order of the tests matters: a country is never its own enemy, not even the rebels, and the
// rebels are everyone else's enemy even where no diplomacy exists. The range check must come
// before the set is read, since bitset::test throws on an index outside it.
bool CVXCountry::IsEnemy(CVXCountryID other) const {
  const int self = GetCountryID();
  if (other == self) return false;
  if (other == REBEL_COUNTRY || self == REBEL_COUNTRY) return true;
  if (m_pDiplomacy == nullptr || other < 0 || other >= COUNTRY_COUNT) return false;
  // At war and under no pact: read from the set the records' flags are kept in until one of
  // them changes, one line for every id instead of a record each.
  return m_pDiplomacy->EnemyRecords(self).test(static_cast<size_t>(other));
}

// Gives in one set what IsEnemy answers for each id in range, so a change to the rule in one has
// to be made in the other. The country's own bit is cleared last because the rebel branch sets
// every bit, its own included.
std::bitset<COUNTRY_COUNT> EnemiesOf(const CVXCountry& country) {
  const int self = country.GetCountryID();
  std::bitset<COUNTRY_COUNT> enemies;
  if (self == REBEL_COUNTRY) {
    enemies.set();
  } else {
    if (country.m_pDiplomacy != nullptr) enemies = country.m_pDiplomacy->EnemyRecords(self);
    enemies.set(static_cast<size_t>(REBEL_COUNTRY));
  }
  if (self >= 0 && self < COUNTRY_COUNT) enemies.reset(static_cast<size_t>(self));
  return enemies;
}

// Two countries are in civil war when one is the other's regular country or both name the same
// one. With a regular id of 5 on both sides the last test holds; with 0, meaning none, on both
// sides it must not, hence the checks against 0.
bool CVXCountry::HasCivilWar(CVXCountryID other) const {
  const int self = GetCountryID();
  if (other == self) return false;
  if (m_RegularID == other && other != 0) return true;
  // A country not made yet is known by its creation record.
  const CVXCountry* country = Get(other);
  int regular = 0;
  if (country != nullptr)
    regular = country->m_RegularID;
  else if (other > 0 && other < COUNTRY_COUNT)
    regular = gGlobal.m_CountryCreation[other].m_RegularID;
  if (regular == self && self != 0) return true;
  return m_RegularID != 0 && regular == m_RegularID;
}

// Without a domestic policy the answer is -1, which lies outside the ranges 0 to 2, 3 to 6 and 7
// to 9 tested below, so such a country is none of the three.
int CVXCountry::GetGovernmentType() const {
  return m_pDomesticPolicy ? m_pDomesticPolicy->GetCurrentIdeology() : -1;
}

const char* CVXCountry::GetGovernmentTypeName() const {
  return CMinister::GetCategoryName(GetGovernmentType());
}

bool CVXCountry::IsFascist() const {
  const int ideology = GetGovernmentType();
  return ideology >= 0 && ideology <= 2;
}

bool CVXCountry::IsDemocratic() const {
  const int ideology = GetGovernmentType();
  return ideology >= 3 && ideology <= 6;
}

bool CVXCountry::IsCommunist() const {
  const int ideology = GetGovernmentType();
  return ideology >= 7 && ideology <= 9;
}

int CVXCountry::GetAlignmentType() const {
  return CMinister::GetAlignmentType(GetGovernmentType());
}

int CVXCountry::GetPolicy(int slider) const {
  return m_pDomesticPolicy ? m_pDomesticPolicy->GetSlider(slider) : 0;
}

CMinister* CVXCountry::LookUpMinister(int position) const {
  if (position < 0 || position >= GOVERNMENT_POSITION_COUNT) return nullptr;
  const CVXID& id = m_Ministers[position];
  if (id == NOID) return nullptr;
  // Each position keeps its last answer, and while the id and its epoch are unchanged that answer
  // is returned without a lookup or cast. It may be a kept null, for an id that leads to no
  // minister.
  SMinisterLookup& kept = m_MinisterLookups[position];
  const uint32_t epoch = CVXDynamicObject::GetIdEpoch(id);
  if (kept.epoch == epoch && kept.id == id) return kept.minister;
  CVXDynamicObject* object = CVXDynamicObject::GetObjectFromID(id);
  // The cast is made again only for another object or one of another type.
  const std::type_info* type = object != nullptr ? &typeid(*object) : nullptr;
  // Reached when the epoch or the id has changed. If the same object of the same type is still
  // found, the old cast result stands and only the epoch is renewed. The type is compared as well
  // as the address, because a new object can be placed where an old one stood. An epoch of 0
  // always forces the cast.
  if (kept.epoch == 0 || kept.id != id || kept.object != object || kept.type != type) {
    kept.minister = dynamic_cast<CMinister*>(object);
    kept.object = object;
    kept.type = type;
  }
  kept.id = id;
  kept.epoch = epoch;
  return kept.minister;
}

void CVXCountry::InternalModifyRelation(CVXCountryID other, float delta) {
  if (!IsCountryID(other) || m_pDiplomacy == nullptr) return;
  CVXDipRelation* relation = m_pDiplomacy->GetRelation(other);
  relation->SetValue(relation->GetValue() + delta);
  // The other side is given the value read back from this side's record instead of having the
  // delta added to its own, so both records are set from one figure even if they differed before.
  CVXCountry* country = Get(other);
  if (country && country->m_pDiplomacy)
    country->m_pDiplomacy->GetRelation(GetCountryID())->SetValue(relation->GetValue());
}

bool CVXCountry::IsGreatPower(CVXCountryID id) {
  for (int power : kGreatPowers)
    if (power == id) return true;
  return false;
}

bool CVXCountry::IsRealCountry(CVXCountryID id) {
  return id != 0 && id != ALIENS_COUNTRY && id != REBEL_COUNTRY;
}

// ---- Control and locality ----

bool CVXCountry::IsLocal() const {
  const int id = GetCountryID();
  return IsCountryID(id) && gCountryControl[id] == CONTROL_LOCAL;
}

// Returns the lowest local id. The 0 at the end means that no country is local, and callers cannot
// tell it from a local country 0.
int CVXCountry::GetLocalCountryID() {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (const CVXCountry* country = Get(id); country != nullptr && country->IsLocal()) return id;
  return 0;
}

bool CVXCountry::IsControlledByLocal() const {
  const int local = GetLocalCountryID();
  return IsCountryID(local) && m_MilitaryControl[local];
}

// Picks one machine when several players share a country: the lowest slot holding the country
// decides, so if slots 2 and 5 both hold it, only the machine in slot 2 gets true. Outside a
// session, or when no slot holds the country, the local machine counts as primary.
bool CVXCountry::IsPrimaryLocal() const {
  if (!IsLocal()) return false;
  if (gWorldLinks.SessionActive == nullptr || !gWorldLinks.SessionActive()) return true;
  if (gWorldLinks.LocalSlot == nullptr || gWorldLinks.SlotCountry == nullptr) {
    ReportNotBuilt("the session's player slots");
    return true;
  }
  const int self = GetCountryID();
  for (int slot = 0; slot < 32; ++slot)
    if (gWorldLinks.SlotCountry(slot) == self) return slot == gWorldLinks.LocalSlot();
  return true;
}

// ---- Identity, pictures and slots ----

void CVXCountry::SetTag(const char* tag) {
  std::snprintf(m_Tag, sizeof(m_Tag), "%s", tag ? tag : "");
  if (gWorldLinks.FindPalette == nullptr) {
    return;
  }
  // The common palette is set first and stays in place unless a file for this tag can be opened.
  // The file is opened only for that test; the palette itself comes from FindPalette by its bare
  // name.
  m_pCounterPalette = gWorldLinks.FindPalette("counter.bmp");
  char name[300];
  std::snprintf(name, sizeof(name), "counter_%s.bmp", m_Tag);
  char path[320];
  std::snprintf(path, sizeof(path), "gfx\\palette\\%s", name);
  CFile file(path);
  if (!file.ErrorFlag()) m_pCounterPalette = gWorldLinks.FindPalette(name);
}

int CVXCountry::GetUnitNationality() const {
  return CCountryDB::GetUnitNationality(GetCountryID());
}

// Packs the colour with red in the lowest byte, then green, then blue: index 3, {96, 192, 255},
// becomes 0xFFC060. An index outside the table gives kOtherColor.
uint32_t CVXCountry::GetCountryColor(int id) {
  const int index = CCountryDB::GetColorIndex(id);
  const Rgb rgb =
      index >= 0 && index < static_cast<int>(std::size(kColors)) ? kColors[index] : kOtherColor;
  return static_cast<uint32_t>(rgb.red) | static_cast<uint32_t>(rgb.green) << 8 |
         static_cast<uint32_t>(rgb.blue) << 16;
}

const char* CVXCountry::GetFlagName(int id) {
  return PatternName(gFlagNameBuffer, sizeof(gFlagNameBuffer), "gfx\\map\\flags\\flag_xxx.bmp",
                     CCountryDB::IDToTag(id));
}

const char* CVXCountry::GetShieldName(int id) {
  const CVXCountry* country = Get(id);
  // God mode changes only the tag used for the picture; the country's id and own tag stay as they
  // are.
  const char* tag = country && country->m_bGodMode ? "BAF" : CCountryDB::IDToTag(id);
  return PatternName(gShieldNameBuffer, sizeof(gShieldNameBuffer),
                     "gfx\\map\\shields\\shield_xxx.bmp", tag);
}

// A slot out of range is moved to the nearest valid one, not refused, so a negative slot
// overwrites the first. GetTechSlot clamps alike, so the same number reads back what was set.
void CVXCountry::SetTechSlot(int slot, const DynamicID& id) {
  if (slot < 0) slot = 0;
  if (slot > TECH_SLOT_COUNT - 1) slot = TECH_SLOT_COUNT - 1;
  m_TechSlots[slot] = id;
}

const DynamicID& CVXCountry::GetTechSlot(int slot) const {
  if (slot < 0) slot = 0;
  if (slot > TECH_SLOT_COUNT - 1) slot = TECH_SLOT_COUNT - 1;
  return m_TechSlots[slot];
}

int CVXCountry::GetMaxTechSlots() const {
  // One slot to start with and one more for each full 20 of base IC: 59 gives 3 and 60 gives 4,
  // within 1 and TECH_SLOT_COUNT.
  int slots = m_BaseIC / 20 + 1;
  if (slots < 1) slots = 1;
  if (slots > TECH_SLOT_COUNT) slots = TECH_SLOT_COUNT;
  return slots;
}

void CVXCountry::CalculatePower() {
  for (float& power : m_Power) power = 1.0f;
}

void CVXCountry::CalcMaxManPower() { m_MaxManPower = 0.0f; }

// ---- Stocks ----

namespace {
// A shortfall is dropped without notice: a stock of 3 with -5 added ends at 0 and the missing 2
// are not reported. Callers that must not overspend have to check the stock beforehand.
void AddNotBelowZero(float& stock, float amount) {
  stock += amount;
  if (stock < 0.0f) stock = 0.0f;
}
}  // namespace

void CVXCountry::AddOil(float amount) { AddNotBelowZero(m_Oil, amount); }
void CVXCountry::AddEnergy(float amount) { AddNotBelowZero(m_Energy, amount); }
void CVXCountry::AddMetal(float amount) { AddNotBelowZero(m_Metal, amount); }
void CVXCountry::AddRareMaterials(float amount) { AddNotBelowZero(m_RareMaterials, amount); }
void CVXCountry::AddSupplies(float amount) { AddNotBelowZero(m_Supplies, amount); }
// Money, unlike the other stocks, has no floor here and can go negative.
void CVXCountry::AddMoney(float amount) { m_Money += amount; }

float CVXCountry::GetResource(int resource) const {
  switch (resource) {
    case RESOURCE_OIL: return m_Oil;
    case RESOURCE_ENERGY: return m_Energy;
    case RESOURCE_METAL: return m_Metal;
    case RESOURCE_RARE_MATERIALS: return m_RareMaterials;
    case RESOURCE_MONEY: return m_Money;
    case RESOURCE_SUPPLIES: return m_Supplies;
    default: return 0.0f;
  }
}

// ---- Units and provinces ----

bool CVXCountry::HasTroopsIn(int province) const {
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetLocation() == province) return true;
  return false;
}

int CVXCountry::GetTotalArmies() const {
  int count = 0;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
    count += it.Get()->isLandUnit() ? 1 : 0;
  return count;
}

int CVXCountry::GetTotalFleets() const {
  int count = 0;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
    count += it.Get()->isNavalUnit() ? 1 : 0;
  return count;
}

// ---- Technologies and historical events ----

CList<CVXID>* CVXCountry::GetGivableTechs(CVXCountryID other) const {
  // The list is allocated for the caller, who has to delete it. It is returned empty, never null,
  // when the receiver does not exist.
  auto* givable = new CList<CVXID>;
  const CVXCountry* receiver = Get(other);
  if (receiver == nullptr) return givable;
  // Prerequisites are judged by the receiver's technologies, not the giver's, and one the receiver
  // has deactivated does not count.
  auto usable = [&](uint32_t tech) {
    const CVXID id(ID_TECHNOLOGY, tech);
    return receiver->m_KnownTechs.Contains(id) && !receiver->m_DeactivatedTechs.Contains(id);
  };
  for (auto it = m_KnownTechs.Head(); !it.IsNone(); it = it.Next()) {
    const CVXID tech = it.Get();
    CTechnologyApp* app = CTechnology::FindApp(tech.number);
    if (app == nullptr) continue;
    if (m_DeactivatedTechs.Contains(tech) || m_Blueprints.Contains(tech) ||
        receiver->m_KnownTechs.Contains(tech))
      continue;
    bool ok = true;
    const CList<uint32_t>& required = app->GetNumbers(false);
    for (auto r = required.Head(); ok && !r.IsNone(); r = r.Next()) ok = usable(r.Get());
    if (!ok) continue;
    const CList<uint32_t>& alternatives = app->GetNumbers(true);
    // All the required numbers must be usable, but only one of the alternatives. An empty list of
    // alternatives sets no condition, so it must be skipped or any would stay false and bar the
    // technology.
    if (!alternatives.IsEmpty()) {
      bool any = false;
      for (auto a = alternatives.Head(); !any && !a.IsNone(); a = a.Next()) any = usable(a.Get());
      if (!any) continue;
    }
    givable->AddTail(tech);
  }
  return givable;
}

void CVXCountry::ArchiveGameEvent(const CDate& date, const CVXID& id) {
  if (m_pEventArchive == nullptr) return;
  CVXTimeID entry;
  entry.date = date;
  entry.id = id;
  m_pEventArchive->AddTail(entry);
}

void CVXCountry::ExecuteGameEvent(const CVXID& id) {
  // Every machine runs the historical event with the seed drawn here.
  if (CIdentity::GetObjectFromID(id) == nullptr) return;
  // Nothing is executed here; the event is only posted. The seed is drawn after the id has been
  // checked, so an unknown id uses up no random number.
  auto* event = new CVXGameEventEvent(_CVXEVT_EXECUTE_EVENT_, EVENT_SERVER);
  event->GetBlock()->event = id;
  event->GetBlock()->country = GetID();
  event->GetBlock()->seed = vxrand();
  PostGlobalEvent(event);
}
