// Where a division's hourly supplies and fuel come from: the national stocks for provinces that
// reach the capital by land, an ally's stocks when its capital supplies the province, or the
// stockpile of the supplier province of a cut-off area.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "country/Country.h"
#include "country/CountrySupplyDraws.h"
#include "map/AreaPath.h"
#include "map/ControlStamp.h"
#include "map/Generations.h"
#include "map/MapTypes.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "session/Game.h"

namespace {

// What area->GetLandArea() gives, without the call: only a land area is of the land kind.
CVXLandArea* AsLandArea(CVXOwnerArea* area) {
  return area != nullptr && area->GetKind() == CVXOwnerArea::LAND ? static_cast<CVXLandArea*>(area)
                                                                  : nullptr;
}

const CVXLandArea* LandAreaOf(const CProvince* province) {
  return province == nullptr ? nullptr : AsLandArea(province->GetOwnerArea());
}

// The full daily amount is entered in a province's record at the first hour of the day only.
bool Recording() { return CVXGame::GetCurrentDate().hour == 0; }

void RecordSupplies(CProvince* province, float daily) {
  if (province)
    province->SetDrawnToday(province->GetOilDrawnToday(),
                            province->GetSuppliesDrawnToday() + daily);
}

void RecordOil(CProvince* province, float amount) {
  if (province)
    province->SetDrawnToday(province->GetOilDrawnToday() + amount,
                            province->GetSuppliesDrawnToday());
}

// Where the draw for a province comes from.
using Source = ESupplySource;
using SupplySource = SSupplySource;

SupplySource FindSource(const CVXCountry& country, CProvince& province) {
  SupplySource source;
  if (province.GetNumber() == 0) {
    source.kind = Source::Free;
    return source;
  }
  const int terrain = province.GetTerrain();
  const CVXLandArea* area = LandAreaOf(&province);
  if (terrain == TERRAIN_OCEAN || terrain == TERRAIN_RIVER || area == nullptr) return source;
  const int supplier = province.GetSupplierProvinceFor(const_cast<CVXCountry*>(&country));
  CProvince* s = supplier >= 1 ? CProvince::GetProvince(supplier) : nullptr;
  if (s == nullptr || s->GetController() == nullptr) {
    source.kind = Source::Fails;
    return source;
  }
  const CVXLandArea* capitalArea = LandAreaOf(CProvince::GetProvince(country.GetActingCapital()));
  const CVXLandArea* supplierArea = LandAreaOf(s);
  if (supplierArea != nullptr && supplierArea == capitalArea) return source;
  source.supplier = s;
  if (province.GetController() == &country && province.GetControllersOwnSupplierProvince() > 0)
    source.controllersOwn = CProvince::GetProvince(province.GetControllersOwnSupplierProvince());
  const CVXCountry* c = s->GetController();
  source.kind =
      c != &country && c->GetActingCapital() == supplier ? Source::AllyCapital : Source::Stockpile;
  return source;
}

}  // namespace

namespace {

// The two stocks a division draws from each hour.
enum class Stock { Supplies, Oil };

void Record(Stock stock, CProvince* province, float amount) {
  if (stock == Stock::Supplies)
    RecordSupplies(province, amount);
  else
    RecordOil(province, amount);
}

void AddTo(CVXCountry& country, Stock stock, float amount) {
  if (stock == Stock::Supplies)
    country.AddSupplies(amount);
  else
    country.AddOil(amount);
}

// The hour's share of a stock from the province's source; recorded is what the day's record
// takes in. The two stocks differ only where marked: a cut-off area's draw of supplies is also
// recorded on the controller's own supplier, and the national supplies stock gives what it holds
// even when short, counting the share as drawn.
bool DrawFrom(const SupplySource& source, CVXCountry& country, Stock stock, float daily,
              float recorded, bool take) {
  const float share = daily > 0.0f ? daily / 24.0f : 0.0f;
  const bool record = take && Recording();
  switch (source.kind) {
    case Source::Free: return true;
    case Source::Fails: return false;
    case Source::AllyCapital:
      if (!take) return true;
      if (record) {
        Record(stock, source.supplier, recorded);
        Record(stock, source.controllersOwn, recorded);
      }
      AddTo(*source.supplier->GetController(), stock, -share);
      return true;
    case Source::Stockpile: {
      if (record) {
        if (stock == Stock::Supplies) Record(stock, source.controllersOwn, recorded);
        Record(stock, source.supplier, recorded);
      }
      // A stockpile that holds no more than the share is spent out, even by a check.
      const int kind = stock == Stock::Supplies ? CProvince::POOL_SUPPLIES : CProvince::POOL_OIL;
      const float pool = source.supplier->GetPool(kind);
      if (!(pool > share)) {
        source.supplier->SetPool(kind, 0.0f);
        return false;
      }
      if (!take) return true;
      if (stock == Stock::Supplies)
        source.supplier->AddToSuppliesPool(-share);
      else
        source.supplier->SetPool(kind, pool - share);
      return true;
    }
    case Source::National: break;
  }
  if (record) Record(stock, CProvince::GetProvince(country.m_Capital), recorded);
  const bool enough = (stock == Stock::Supplies ? country.m_Supplies : country.m_Oil) >= share;
  if (take && stock == Stock::Supplies) {
    // A shortage of supplies is reported, but what there is still goes.
    country.m_SuppliesDrawn += share;
    AddTo(country, stock, -share);
  } else if (take && enough) {
    AddTo(country, stock, -share);
  }
  return enough;
}

bool Draw(CVXCountry& country, Stock stock, float daily, float recorded, CProvince& province,
          bool take) {
  return DrawFrom(FindSource(country, province), country, stock, daily, recorded, take);
}

}  // namespace

bool CVXCountry::DrawSupplies(float daily, CProvince& province, bool take) {
  return Draw(*this, Stock::Supplies, daily, daily, province, take);
}

void DrawSuppliesEach(CVXCountry& country, const float* daily, size_t count, CProvince& province) {
  if (count == 0) return;
  // Only a stockpile's draw can move a supplier (an emptied pool sends the provinces it
  // supplied to others): any other source serves every draw.
  SupplySource source = FindSource(country, province);
  if (source.kind == Source::National) {
    // The national stock serves them all: each takes its share in turn, even when short, and
    // the first hour records each daily amount at the capital.
    CProvince* capital = Recording() ? CProvince::GetProvince(country.m_Capital) : nullptr;
    for (size_t i = 0; i < count; ++i) {
      const float share = daily[i] > 0.0f ? daily[i] / 24.0f : 0.0f;
      if (capital != nullptr) RecordSupplies(capital, daily[i]);
      country.m_SuppliesDrawn += share;
      country.AddSupplies(-share);
    }
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    if (i > 0 && source.kind == Source::Stockpile) source = FindSource(country, province);
    DrawFrom(source, country, Stock::Supplies, daily[i], daily[i], true);
  }
}

bool CVXCountry::DrawOil(float daily, float recorded, CProvince& province, bool take) {
  return Draw(*this, Stock::Oil, daily, std::max(daily > 0.0f ? daily : 0.0f, recorded), province,
              take);
}

namespace {

const SupplySource& RememberedSource(SSupplyDrawMemos& memos, const CVXCountry& country,
                                     CProvince& province) {
  for (int i = 0; i < memos.count; ++i) {
    const SSupplyDrawMemos::SEntry& entry = memos.entries[i];
    if (entry.province == &province && entry.country == &country) return entry.source;
  }
  // Full: the oldest entry gives way.
  const int slot = memos.next;
  memos.next = (slot + 1) % SSupplyDrawMemos::kEntries;
  memos.count = std::max(memos.count, slot + 1);
  memos.entries[slot] = {&country, &province, FindSource(country, province)};
  return memos.entries[slot].source;
}

bool DrawRemembered(CVXCountry& country, Stock stock, float daily, float recorded,
                    CProvince& province, bool take, SSupplyDrawMemos& memos) {
  const SupplySource& source = RememberedSource(memos, country, province);
  if (source.kind != Source::Stockpile)
    return DrawFrom(source, country, stock, daily, recorded, take);
  // Only a stockpile of supplies that held some and is left empty sends the provinces it
  // supplied to others: a draw that leaves some, or one on oil, moves no supplier.
  const auto held = [&] {
    return stock == Stock::Supplies && source.supplier->GetPool(CProvince::POOL_SUPPLIES) > 0.0f;
  };
  const bool heldBefore = held();
  const bool result = DrawFrom(source, country, stock, daily, recorded, take);
  // Forgetting keeps the entries' contents: the source is read before, and not after.
  if (heldBefore && !held())
    memos.Forget();
  else
    memos.Drawn();
  return result;
}

}  // namespace

bool DrawSuppliesRemembered(CVXCountry& country, float daily, CProvince& province, bool take,
                            SSupplyDrawMemos& memos) {
  return DrawRemembered(country, Stock::Supplies, daily, daily, province, take, memos);
}

bool DrawOilRemembered(CVXCountry& country, float daily, float recorded, CProvince& province,
                       bool take, SSupplyDrawMemos& memos) {
  return DrawRemembered(country, Stock::Oil, daily, std::max(daily > 0.0f ? daily : 0.0f, recorded),
                        province, take, memos);
}

// ---- Reaching other countries by sea ----

namespace {

// Over land, an area counts only when its first province's holder is on our side (two countries
// outside any alliance count as one side).
class CTAEffectivityCallback : public CAreaCostCallback {
 public:
  explicit CTAEffectivityCallback(const CVXCountry& country) : country_(country) {}
  float Cost(CVXOwnerArea& area) override {
    if (area.GetProvinces().IsEmpty()) return -1.0f;
    const CProvince* first = area.GetProvinces().Head().Get();
    if (first->GetOwner() == nullptr) return -1.0f;
    const CVXCountry* holder = first->GetController();
    if (holder == nullptr || holder->m_pAlliance != country_.m_pAlliance) return -1.0f;
    return 1.0f;
  }

 private:
  const CVXCountry& country_;
};

CVXLandArea* CapitalArea(const CVXCountry& country) {
  CProvince* capital = CProvince::GetProvince(country.GetActingCapital());
  return capital == nullptr ? nullptr : AsLandArea(capital->GetOwnerArea());
}

// CapitalArea of every country id, kept while what it reads stays: the country and its two
// capitals (held in the entry), the controllers, the provinces' owner areas, the slots and the
// areas. Every country's day asks it of all the others; held here it spares reading each
// other's capital province and area.
struct SCapitalAreas {
  struct SEntry {
    const CVXCountry* country = nullptr;
    int32_t capital = 0;
    int32_t acting = 0;
    CVXLandArea* area = nullptr;
  };
  uint64_t control = 0;
  uint64_t survey = 0;
  uint64_t slots = 0;
  uint64_t areas = 0;
  uint64_t forgotten = 0;  // how many times every entry was forgotten
  SEntry entries[COUNTRY_COUNT];
};
SCapitalAreas gCapitalAreas;

// Forgets every entry when a controller, an owner area, the slots or the areas changed.
void CheckCapitalAreas() {
  SCapitalAreas& kept = gCapitalAreas;
  const uint64_t slots = ProvinceSlotsGeneration();
  const uint64_t areas = OwnerAreasGeneration();
  if (kept.control == ControlStamp::gStamp && kept.survey == SlotOwners::gSurveyStamp &&
      kept.slots == slots && kept.areas == areas)
    return;
  for (SCapitalAreas::SEntry& entry : kept.entries) entry.country = nullptr;
  ++kept.forgotten;
  kept.control = ControlStamp::gStamp;
  kept.survey = SlotOwners::gSurveyStamp;
  kept.slots = slots;
  kept.areas = areas;
}

[[gnu::noinline]] CVXLandArea* KeepCapitalArea(SCapitalAreas::SEntry& entry,
                                               const CVXCountry& country) {
  entry = {&country, country.m_Capital, country.m_ActingCapital, CapitalArea(country)};
  return entry.area;
}

// CapitalArea(country) for the country of the id, after CheckCapitalAreas.
inline CVXLandArea* KeptCapitalArea(const CVXCountry& country, int id) {
  const SCapitalAreas::SEntry& entry = gCapitalAreas.entries[id];
  if (entry.country == &country && entry.capital == country.m_Capital &&
      entry.acting == country.m_ActingCapital) [[likely]]
    return entry.area;
  return KeepCapitalArea(gCapitalAreas.entries[id], country);
}

// The real countries in being (IsRealCountry, made), in order of id, kept while the country
// table stays as it was copied.
struct SRealCountries {
  CVXCountry* table[COUNTRY_COUNT] = {};
  int ids[COUNTRY_COUNT] = {};
  int count = 0;
  bool made = false;
  uint64_t makings = 0;
};
SRealCountries gRealCountries;

const SRealCountries& RealCountries() {
  SRealCountries& kept = gRealCountries;
  if (kept.made && std::memcmp(kept.table, CVXCountry::_pCountry, sizeof(kept.table)) == 0)
    return kept;
  std::memcpy(kept.table, CVXCountry::_pCountry, sizeof(kept.table));
  kept.count = 0;
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (kept.table[id] != nullptr && CVXCountry::IsRealCountry(id)) kept.ids[kept.count++] = id;
  kept.made = true;
  ++kept.makings;
  return kept;
}

// One bit for each country id.
struct SIdBits {
  uint64_t words[(COUNTRY_COUNT + 63) / 64] = {};
  bool Test(unsigned id) const { return (words[id / 64] >> id % 64 & 1u) != 0; }
  void Set(unsigned id) { words[id / 64] |= uint64_t{1} << id % 64; }
  void Reset(unsigned id) { words[id / 64] &= ~(uint64_t{1} << id % 64); }
  void Clear() { std::fill(std::begin(words), std::end(words), uint64_t{0}); }
};

// What a country's day keeps for itself: its land flood's answers (below) and whether the record
// of each id in its diplomacy may be at war. Each is checked on its own; held in one place, a day
// reads two lines of it.
struct alignas(64) SKeptOwn {
  // The answers of the land flood: kept while the country, its home area and the stamps stay.
  const CVXCountry* country = nullptr;
  const CVXLandArea* home = nullptr;
  uint64_t forgotten = 0;
  uint64_t standing = 0;
  uint64_t others = 0;
  SIdBits found;  // the ids answered since the answers were last started anew
  SIdBits reaches;
  // The records found at war: kept while the diplomacy and the count of flag changes stay.
  const CVXDiplomacy* diplomacy = nullptr;  // none: not found yet
  uint64_t changes = 0;
  SIdBits atWar;
};
static_assert(sizeof(SKeptOwn) == 128);
SKeptOwn gKeptOwn[COUNTRY_COUNT];

// Whether the record of each id in a diplomacy may be at war, by the asker's id. A flag comes on
// only through a counted change, so while no at-war or pact flag changed an id found off is off
// still; an id found on is read again, as the diplomacy may be a new one at the address of a
// deleted one.
const SIdBits& AtWarRecords(int self, const CVXDiplomacy& diplomacy) {
  SKeptOwn& kept = gKeptOwn[self];
  const uint64_t changes = CEnemyFlag::Changes();
  if (kept.diplomacy == &diplomacy && kept.changes == changes) [[likely]]
    return kept.atWar;
  kept.atWar.Clear();
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (diplomacy.m_Relations[id].m_bAtWar) kept.atWar.Set(id);
  kept.diplomacy = &diplomacy;
  kept.changes = changes;
  return kept.atWar;
}

// What a country at peace reads of the other real countries: their capital areas and whether
// they are at war, with the fields they were found from. Every asker's day reads them all, so
// they are checked in one pass and the answers taken from what was found: a row by id that reaches
// the real countries with a capital area at peace, and the list of those at war.
struct SOthers {
  struct SEntry {
    const CVXCountry* country = nullptr;
    uint64_t capitals = 0;   // Capitals of the country
    uintptr_t standing = 0;  // Standing of its diplomacy
  };
  bool made = false;
  uint64_t makings = 0;    // how many times it was found anew: there[] moves only then
  uint64_t real = 0;       // the real list's making it was found from
  uint64_t forgotten = 0;  // and the capital areas'
  uint64_t standing = 0;   // and the standing stamp
  int count = 0;
  SEntry entries[COUNTRY_COUNT];  // by place in the real list
  int warCount = 0;
  int war[COUNTRY_COUNT] = {};
  CVXLandArea* there[COUNTRY_COUNT] = {};  // by id
  float reached[COUNTRY_COUNT] = {};       // by id: 1 for those at peace, else 0
  // The ports of the capital areas there, by id, each found when first asked in a making.
  SIdBits portFound;
  CProvince* port[COUNTRY_COUNT] = {};
};
SOthers gOthers;

bool AtWar(const CVXDiplomacy* diplomacy) { return diplomacy != nullptr && diplomacy->m_bAtWar; }

// The capital and the acting capital in one word.
uint64_t Capitals(const CVXCountry& country) {
  return static_cast<uint64_t>(static_cast<uint32_t>(country.m_Capital)) << 32 |
         static_cast<uint32_t>(country.m_ActingCapital);
}

// The diplomacy's address with its war flag in the lowest bit, which an address leaves free.
static_assert(alignof(CVXDiplomacy) >= 2);
uintptr_t Standing(const CVXDiplomacy* diplomacy) {
  return reinterpret_cast<uintptr_t>(diplomacy) | static_cast<uintptr_t>(AtWar(diplomacy));
}

// The others as they are now, after CheckCapitalAreas.
SOthers& Others(const SRealCountries& real) {
  SOthers& kept = gOthers;
  if (kept.made && kept.real == real.makings && kept.forgotten == gCapitalAreas.forgotten) {
    // No capital, diplomacy or war flag was written since: nothing of the others to read.
    if (kept.standing == StandingStamp::gStamp) [[likely]]
      return kept;
    // Without a branch per country: most days find every one the same.
    uint64_t differ = 0;
    for (int k = 0; k < kept.count; ++k) {
      const SOthers::SEntry& entry = kept.entries[k];
      const CVXCountry& other = *entry.country;
      differ |=
          (Capitals(other) ^ entry.capitals) | (Standing(other.m_pDiplomacy) ^ entry.standing);
    }
    if (differ == 0) {
      kept.standing = StandingStamp::gStamp;
      return kept;
    }
  }
  kept.count = real.count;
  kept.warCount = 0;
  std::fill(std::begin(kept.reached), std::end(kept.reached), 0.0f);
  kept.portFound.Clear();
  for (int k = 0; k < real.count; ++k) {
    const int id = real.ids[k];
    const CVXCountry& other = *real.table[id];
    kept.entries[k] = {&other, Capitals(other), Standing(other.m_pDiplomacy)};
    CVXLandArea* there = KeptCapitalArea(other, id);
    kept.there[id] = there;
    if (there == nullptr) continue;
    if (AtWar(other.m_pDiplomacy))
      kept.war[kept.warCount++] = id;
    else
      kept.reached[id] = 1.0f;
  }
  kept.real = real.makings;
  kept.forgotten = gCapitalAreas.forgotten;
  kept.standing = StandingStamp::gStamp;
  kept.made = true;
  ++kept.makings;
  return kept;
}

// A country's answers of its land flood for the others' capital areas, by id, kept while its
// home area and all the flood reads stay: the controllers, owners, areas and slots (what makes
// the capital areas forgotten) and every country's side (the standing stamp); and while the
// others' capital areas stay as they were found (their making). Starting anew forgets which ids
// were answered.
SKeptOwn& KeptReach(int id, const CVXCountry& country, const CVXLandArea& home,
                    const SOthers& others) {
  SKeptOwn& kept = gKeptOwn[id];
  if (kept.country == &country && kept.home == &home && kept.forgotten == gCapitalAreas.forgotten &&
      kept.standing == StandingStamp::gStamp && kept.others == others.makings) [[likely]]
    return kept;
  kept.country = &country;
  kept.home = &home;
  kept.forgotten = gCapitalAreas.forgotten;
  kept.standing = StandingStamp::gStamp;
  kept.others = others.makings;
  kept.found.Clear();
  return kept;
}

// Whether there is reached over land from home: a neighbour, or found by the flood.
bool LandReaches(const CVXLandArea& home, CAreaReach& reach, CVXLandArea& there) {
  return !home.GetNeighbors().Find(there).IsNone() || reach.Reaches(there);
}

// LandReaches for the other of the id, whose capital area is there, kept when there are kept
// answers.
bool KeptLandReaches(SKeptOwn* kept, const CVXLandArea& home, CAreaReach& reach, CVXLandArea& there,
                     int id) {
  if (kept == nullptr) return LandReaches(home, reach, there);
  if (!kept->found.Test(id)) {
    kept->found.Set(id);
    if (LandReaches(home, reach, there))
      kept->reaches.Set(id);
    else
      kept->reaches.Reset(id);
  }
  return kept->reaches.Test(id);
}

// A country's kept route to another serves as long as it runs between the same two ports.
bool RunsBetween(const CVXQuickConvoyPath& path, const CProvince& from, const CProvince& to) {
  return !path.IsEmpty() && &path.Tail().Get() == &to && &path.Head().Get() == &from;
}

CProvince* PortOf(const CVXLandArea& area) {
  CProvince* port =
      area.GetPortProvince() > 0 ? CProvince::GetProvince(area.GetPortProvince()) : nullptr;
  return port && port->GetPort() ? port : nullptr;
}

// PortOf the capital area of the other of the id, kept while the others stay as they were found:
// an area's port moves only in the upkeep after a change of controller, and a province's port
// object comes and goes with the slots or a survey change, all of which make the capital areas
// forgotten. Every asker's day asks it of the same others.
CProvince* OthersPort(SOthers& others, int id) {
  if (!others.portFound.Test(id)) {
    others.portFound.Set(id);
    others.port[id] = PortOf(*others.there[id]);
  }
  return others.port[id];
}

}  // namespace

void CVXCountry::DetermineTAEffectivity() {
  CheckCapitalAreas();
  const int self = GetCountryID();
  CVXLandArea* home = self >= 0 && self < COUNTRY_COUNT && Get(self) == this
                          ? KeptCapitalArea(*this, self)
                          : CapitalArea(*this);
  if (home == nullptr) {
    std::fill(std::begin(m_TAEffectivity), std::end(m_TAEffectivity), 0.0f);
    return;
  }
  const int lift =
      std::max(2, static_cast<int>(m_Transports) / 10 + static_cast<int>(m_PortCount) / 6);
  // The land route's answer for every target from one flood: the prices of the areas do not
  // change in this loop (the alliance and the areas' holders stay as they are).
  CTAEffectivityCallback cost(*this);
  CAreaReach reach(*home, cost);
  const SRealCountries& real = RealCountries();
  SOthers& others = Others(real);
  const bool listed = self >= 0 && self < COUNTRY_COUNT && Get(self) == this;
  SKeptOwn* kept = listed ? &KeptReach(self, *this, *home, others) : nullptr;
  // The own port as the others hold it while the home area is the one found there.
  CProvince* homePort = listed && IsRealCountry(self) && others.there[self] == home
                            ? OthersPort(others, self)
                            : PortOf(*home);
  // Nothing in the loop changes a relation, so the own records and war are read once.
  // Without a diplomacy no record is at war; outside the ids every record is read.
  static const SIdBits kNone;
  static const SIdBits kEvery = [] {
    SIdBits every;
    for (int id = 0; id < COUNTRY_COUNT; ++id) every.Set(id);
    return every;
  }();
  const CVXDipRelation* relations = m_pDiplomacy ? m_pDiplomacy->m_Relations : nullptr;
  const SIdBits* records = relations != nullptr && self >= 0 && self < COUNTRY_COUNT
                               ? &AtWarRecords(self, *m_pDiplomacy)
                               : nullptr;
  const SIdBits& mayBeAtWar = relations == nullptr ? kNone : records != nullptr ? *records : kEvery;
  const bool atWar = AmIAtWar();
  if (!atWar) {
    // At peace, every other at peace with a capital area is reached unless its record is at
    // war (a record is at war only where it was found so); the others at war are asked as
    // below, in order of id as there.
    std::memcpy(m_TAEffectivity, others.reached, sizeof(m_TAEffectivity));
    if (records != nullptr) {
      for (int word = 0; word < static_cast<int>(std::size(records->words)); ++word)
        for (uint64_t bits = records->words[word]; bits != 0; bits &= bits - 1) {
          const int id = word * 64 + __builtin_ctzll(bits);
          if (relations[id].m_bAtWar) m_TAEffectivity[id] = 0.0f;
        }
    } else if (relations != nullptr) {
      for (int id = 0; id < COUNTRY_COUNT; ++id)
        if (relations[id].m_bAtWar) m_TAEffectivity[id] = 0.0f;
    }
    for (int k = 0; k < others.warCount; ++k) {
      const int id = others.war[k];
      if (mayBeAtWar.Test(id) && relations[id].m_bAtWar) continue;
      CVXLandArea* there = others.there[id];
      if (KeptLandReaches(kept, *home, reach, *there, id)) {
        m_TAEffectivity[id] = 1.0f;
        continue;
      }
      if (homePort == nullptr) continue;
      CProvince* port = OthersPort(others, id);
      if (port == nullptr) continue;
      m_TAEffectivity[id] = SeaRouteEffectivity(id, *homePort, *port, lift);
    }
    return;
  }
  std::fill(std::begin(m_TAEffectivity), std::end(m_TAEffectivity), 0.0f);
  // At war, every other with a capital area is asked: their areas as the others hold them, so
  // that their objects are not read.
  for (int k = 0; k < real.count; ++k) {
    const int id = real.ids[k];
    if (mayBeAtWar.Test(id) && relations[id].m_bAtWar) continue;
    CVXLandArea* there = others.there[id];
    if (there == nullptr) continue;
    if (KeptLandReaches(kept, *home, reach, *there, id)) {
      m_TAEffectivity[id] = 1.0f;
      continue;
    }
    if (homePort == nullptr) continue;
    CProvince* port = OthersPort(others, id);
    if (port == nullptr) continue;
    m_TAEffectivity[id] = SeaRouteEffectivity(id, *homePort, *port, lift);
  }
}

namespace {

// Searches an hour may spend on the routes of the countries just gone to war (their day's
// reckoning asks about 370 pairs each, the first war day over a thousand, in the hours left),
// and searches and pairs looked at for all the others. The hour of the day's reckoning and the
// step a war begins in carry enough: they are left alone. A war dated on the hour begins before
// the clock moves on, so the next hour is that step's too.
constexpr int kSoonSearches = 64;
constexpr int kAheadSearches = 4;
constexpr int kAheadPairs = 96;

// The countries whose routes come first, the first one under way, with the hour each came in.
struct SoonCountry {
  int id;
  int since;
};
std::vector<SoonCountry> gSoon;
int gSoonNext = 0;   // its next pair: with every other as asker, then as the one asked
int gAheadNext = 0;  // the next pair (asker, asked) of all

// Whether DetermineTAEffectivity may search the sea route from asker to other, and its ends:
// both capital areas with ports, apart and not neighbours, the two not at war, the asker's route
// kept for the other not the one of these ends. The answer is then found and kept.
bool PrepareSeaRoute(int asker, int other) {
  if (asker == other || !CVXCountry::IsRealCountry(other)) return false;
  CVXCountry* country = CVXCountry::Get(asker);
  const CVXCountry* target = CVXCountry::Get(other);
  if (country == nullptr || target == nullptr || country->AmIAtWarWith(other)) return false;
  CheckCapitalAreas();
  CVXLandArea* home = KeptCapitalArea(*country, asker);
  CVXLandArea* there = KeptCapitalArea(*target, other);
  if (home == nullptr || there == nullptr || home == there) return false;
  if (!home->GetNeighbors().Find(*there).IsNone()) return false;
  CProvince* from = PortOf(*home);
  CProvince* to = PortOf(*there);
  if (from == nullptr || to == nullptr) return false;
  const CVXQuickConvoyPath* kept = country->m_ConvoyPaths[other];
  if (kept != nullptr && RunsBetween(*kept, *from, *to)) return false;
  return CVXQuickConvoyPath::Prepare(*from, *to);
}

}  // namespace

void CVXCountry::PrepareSeaRoutesSoon(int id) {
  if (id < 0 || id >= COUNTRY_COUNT) return;
  const int now = CVXGame::GetCurrentDate().GetHours();
  for (SoonCountry& soon : gSoon)
    if (soon.id == id) {
      soon.since = now;
      return;
    }
  gSoon.push_back(SoonCountry{id, now});
}

void CVXCountry::PrepareSeaRoutes() {
  const CDate date = CVXGame::GetCurrentDate();
  if (date.hour == 0) return;
  const int now = date.GetHours();
  for (const SoonCountry& soon : gSoon)
    if (soon.since == now || soon.since + 1 == now) return;
  int searches = 0;
  while (!gSoon.empty() && searches < kSoonSearches) {
    const int id = gSoon.front().id;
    while (gSoonNext < 2 * COUNTRY_COUNT && searches < kSoonSearches) {
      const int other = gSoonNext % COUNTRY_COUNT;
      const bool asks = gSoonNext < COUNTRY_COUNT;
      ++gSoonNext;
      if (asks ? PrepareSeaRoute(id, other) : PrepareSeaRoute(other, id)) ++searches;
    }
    if (gSoonNext < 2 * COUNTRY_COUNT) return;
    gSoon.erase(gSoon.begin());
    gSoonNext = 0;
  }
  searches = 0;
  for (int pairs = 0; pairs < kAheadPairs && searches < kAheadSearches; ++pairs) {
    const int asker = gAheadNext / COUNTRY_COUNT;
    const int other = gAheadNext % COUNTRY_COUNT;
    gAheadNext = (gAheadNext + 1) % (COUNTRY_COUNT * COUNTRY_COUNT);
    if (PrepareSeaRoute(asker, other)) ++searches;
  }
}

namespace {

// What SeaRouteEffectivity reads of a kept route, in one place instead of the route's object,
// its end nodes and its provinces: its ends and size, and the unit lists of its sea provinces in
// order. A route's nodes change only where SeaRouteEffectivity finds it again, which makes its
// entry anew, and a route is made only there, which starts its entry from the new route (it may
// lie at the address of a deleted one). Which provinces are sea and their unit lists stay while
// the route data and the slots do.
struct alignas(64) SKeptRoute {
  const CVXQuickConvoyPath* path = nullptr;  // none: a free place
  const CProvince* head = nullptr;
  const CProvince* tail = nullptr;
  int size = 0;
  bool made = false;  // whether the unit lists below were taken
  uint64_t routeData = 0;
  uint64_t slots = 0;
  std::vector<CList<CVXUnit*>*> units;
};

// The kept routes by the route's address, found in place: a hashed map would read its bucket and
// a node apart from the entry. Entries are never removed; a deleted route's entry serves the
// next route made at its address.
class CKeptRoutes {
 public:
  // The entry of the route, taken from the route itself when it is new or has none yet.
  SKeptRoute& Of(const CVXQuickConvoyPath& path, bool isNew) {
    if (2 * (m_Count + 1) > m_Entries.size()) Grow();
    SKeptRoute& entry = m_Entries[Place(m_Entries, &path)];
    if (entry.path == &path && !isNew) [[likely]]
      return entry;
    if (entry.path == nullptr) ++m_Count;
    entry.path = &path;
    Take(entry, path);
    entry.made = false;
    return entry;
  }

  // After the route was found again.
  static void Take(SKeptRoute& entry, const CVXQuickConvoyPath& path) {
    entry.head = path.IsEmpty() ? nullptr : &path.Head().Get();
    entry.tail = path.IsEmpty() ? nullptr : &path.Tail().Get();
    entry.size = path.GetSize();
  }

 private:
  // The entry of the route, or the free place where it goes.
  static size_t Place(const std::vector<SKeptRoute>& entries, const CVXQuickConvoyPath* path) {
    const size_t mask = entries.size() - 1;
    size_t at = static_cast<size_t>(
                    (reinterpret_cast<uintptr_t>(path) >> 4) * 0x9E3779B97F4A7C15ull >> 32) &
                mask;
    while (entries[at].path != nullptr && entries[at].path != path) at = (at + 1) & mask;
    return at;
  }

  void Grow() {
    std::vector<SKeptRoute> grown(m_Entries.empty() ? 1024 : 2 * m_Entries.size());
    for (SKeptRoute& entry : m_Entries)
      if (entry.path != nullptr) grown[Place(grown, entry.path)] = std::move(entry);
    m_Entries = std::move(grown);
  }

  std::vector<SKeptRoute> m_Entries;
  size_t m_Count = 0;
};
CKeptRoutes gKeptRoutes;

const std::vector<CList<CVXUnit*>*>& WatersOf(SKeptRoute& kept, const CVXQuickConvoyPath& path,
                                              bool found) {
  const uint64_t routeData = ProvinceRouteDataGeneration();
  const uint64_t slots = ProvinceSlotsGeneration();
  if (!found && kept.made && kept.routeData == routeData && kept.slots == slots) [[likely]]
    return kept.units;
  kept.made = true;
  kept.routeData = routeData;
  kept.slots = slots;
  kept.units.clear();
  for (auto it = path.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince& province = it.Get();
    if (province.GetTerrain() == TERRAIN_OCEAN) kept.units.push_back(&province.GetUnitList());
  }
  return kept.units;
}

}  // namespace

float CVXCountry::SeaRouteEffectivity(int id, CProvince& from, CProvince& to, int lift) {
  CVXQuickConvoyPath*& path = m_ConvoyPaths[id];
  const bool isNew = path == nullptr;
  if (isNew) path = new CVXQuickConvoyPath;
  SKeptRoute& kept = gKeptRoutes.Of(*path, isNew);
  // RunsBetween, from the kept ends.
  const bool found = !(kept.size > 0 && kept.tail == &to && kept.head == &from);
  if (found) {
    path->RemoveAll();
    path->FindWithoutUnit(from, to);
    path->AddHead(from);
    CKeptRoutes::Take(kept, *path);
  }
  const int n = kept.size;
  if (n == 0) return 0.0f;
  int watched = 0;
  int ships = 0;
  for (CList<CVXUnit*>* units : WatersOf(kept, *path, found)) {
    bool enemy = false;
    for (auto u = units->Head(); !u.IsNone(); u = u.Next()) {
      const CVXUnit* unit = u.Get();
      if (!unit->isNavalUnit() || unit->GetCountry() == nullptr ||
          !IsEnemy(unit->GetCountry()->GetCountryID()))
        continue;
      enemy = true;
      ships += unit->GetSize();
    }
    if (enemy) ++watched;
  }
  const float escorts = static_cast<float>(std::max(1, ships));
  const float safe = 1.0f - static_cast<float>(watched) / static_cast<float>(n);
  const float reach = std::max(1.0f, static_cast<float>(lift) / static_cast<float>(n));
  return std::clamp(std::min(1.0f, reach / escorts) * safe, 0.0f, 1.0f);
}
