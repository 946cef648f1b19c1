// Province supply: the supplier province, whether a country can supply the province, the
// supplies stockpile, and the attrition of divisions with its explanation.
#include <cstring>

#include "core/TextFormat.h"
#include "map/CountryView.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "script/NewText.h"
#include "session/Global.h"

namespace {

// c may use the supply of a province controlled by d.
bool MayDrawOn(const CVXCountry& c, const CVXCountry& d) {
  // The checks run from the country itself through alliance and access to the puppet ties, which
  // count in both directions. Access is asked of c alone.
  if (&c == &d) return true;
  const int cid = MapCountry::Id(&c);
  const int did = MapCountry::Id(&d);
  const void* alliance = MapCountry::Alliance(c);
  // The null test keeps two countries that are both without an alliance from matching each other.
  if (alliance != nullptr && alliance == MapCountry::Alliance(d)) return true;
  if (MapCountry::HasAccessWith(c, did)) return true;
  if (MapCountry::PuppetMaster(d) == cid) return true;
  return MapCountry::PuppetMaster(c) == did;
}

// An army aboard an air unit.
bool CarriedByAir(const CVXUnit& unit) {
  const auto* army = dynamic_cast<const CVXLandUnit*>(&unit);
  return army != nullptr && army->carryingAir != nullptr;
}

}  // namespace

// Water and provinces without a controller keep the supplier they already had.
void CProvince::UpdateSupplierProvince() {
  if (!IsLand() || _pController == nullptr) return;
  _Supplier = MapCountry::CalcSupplierProvince(*_pController, *this);
}

// Falls back to the first neighbour, in index order, whose controller lets c draw on it, and
// answers with that neighbour's supplier. Neighbours under this province's own controller are
// passed over because that controller has just been refused. No match gives -1.
int CProvince::GetSupplierProvinceFor(CVXCountry* c) const {
  if (_pController == nullptr || c == nullptr) return -1;
  if (MayDrawOn(*c, *_pController)) return _Supplier;
  for (int i = 0; i < _UsableNeighbors; ++i) {
    const CProvince* n = GetNeighbor(i);
    if (n == nullptr || n->_pController == nullptr || n->_pController == _pController) continue;
    if (MayDrawOn(*c, *n->_pController)) return n->_Supplier;
  }
  return -1;
}

// A supplier in another area is replaced by the port province of this province's area, or by 0
// when it has no area.
int CProvince::GetControllersOwnSupplierProvince() const {
  const CProvince* supplier = GetProvince(_Supplier);
  if (supplier != nullptr && supplier->_pOwnerArea == _pOwnerArea) return _Supplier;
  return _pOwnerArea != nullptr ? _pOwnerArea->GetPortProvince() : 0;
}

bool CProvince::CanSupply(CVXCountry* c) const {
  if (_Number == 0 || c == nullptr) return false;
  if (_Terrain == TERRAIN_OCEAN) return true;
  const int s = GetSupplierProvinceFor(c);
  // Rejects both the -1 for no supplier and province 0.
  if (s < 1) return false;
  CProvince* supplier = GetProvince(s);
  if (supplier == nullptr) return false;
  if (supplier->_Pools[POOL_SUPPLIES] > 0.0f) return true;
  // An empty supplier still serves when it is the acting capital of its owner, or lies in c's home
  // area. Failing both, it must be the acting capital of this province's owner.
  if (supplier->_pOwner != nullptr && MapCountry::ActingCapital(*supplier->_pOwner) == s)
    return true;
  if (MapCountry::HomeArea(*c) != supplier->_pOwnerArea)
    return _pOwner != nullptr && MapCountry::ActingCapital(*_pOwner) == s;
  return true;
}

void CProvince::AddToSuppliesPool(float amount) {
  // The old level must be read before the pool changes, because only a crossing of zero makes
  // other provinces look for a supplier again: 10 falling to 4 skips both walks.
  const float old = _Pools[POOL_SUPPLIES];
  AddToPool(POOL_SUPPLIES, amount);
  const float now = _Pools[POOL_SUPPLIES];
  if (_pController == nullptr || MapCountry::Capital(*_pController) == _Number) return;
  if (old > 0.0f && now == 0.0f) {
    // A depot run dry concerns only the land provinces that drew on it.
    for (int id = 1; id < PROVINCE_ROWS; ++id) {
      CProvince* p = GetProvince(id);
      if (p->IsLand() && p->_Supplier == _Number) p->UpdateSupplierProvince();
    }
  } else if (old == 0.0f && now > 0.0f) {
    // A depot filled from zero may suit provinces that now use another one, so all land provinces
    // of the controller and its allies choose again.
    for (int id = 1; id < PROVINCE_ROWS; ++id) {
      CProvince* p = GetProvince(id);
      if (!p->IsLand() || p->_pController == nullptr) continue;
      if (p->_pController == _pController ||
          MapCountry::IsAllied(*_pController, MapCountry::Id(p->_pController)))
        p->UpdateSupplierProvince();
    }
  }
}

// The parts of a division's attrition here. Returns the rate; applies is false when nothing
// counts (not a land division in an owned land province, carried by air, rebels).
float CProvince::AttritionParts(CDivision* division, float* terrain, float* weather, bool* friendly,
                                bool* applies) const {
  *terrain = *weather = 0.0f;
  *friendly = false;
  *applies = false;
  if (division == nullptr) return 0.0f;
  CVXUnit* unit = division->GetUnit();
  CVXCountry* c = unit ? unit->GetCountry() : nullptr;
  if (unit == nullptr || c == nullptr || !UnitIsLand(unit) || _pOwner == nullptr ||
      CarriedByAir(*unit) || IsWater() || MapCountry::Id(c) == MAP_REBEL_COUNTRY)
    return 0.0f;
  *applies = true;
  const int owner = MapCountry::Id(_pOwner);
  *friendly =
      c == _pOwner || MapCountry::IsAllied(*c, owner) || MapCountry::HasAccessWith(*c, owner);
  // Infrastructure 0.8 with supply efficiency 0.5 gives e = 0.4, so a desert of climate 6 costs
  // 0.6 + 0.25 = 0.85 and snow 0.6 / 5 = 0.12.
  const float e = GetInfrastructure() * MapCountry::SupplyEff(*c);
  float t = 0.0f;
  if (_Terrain == TERRAIN_DESERT) {
    if (_Climate == 5)
      t = (1.0f - e) + 0.12f;
    else if (_Climate == 6)
      t = (1.0f - e) + 0.25f;
    else if (_Climate == 7)
      t = (1.0f - e) + 0.5f;
  } else if (_Terrain == TERRAIN_JUNGLE) {
    t = (1.0f - e) / 5.0f;
    if (_Weather == WEATHER_RAINING) t += 0.02f;
    if (_Weather == WEATHER_STORM) t += 0.1f;
  }
  float w = 0.0f;
  if (_Weather == WEATHER_SNOWING)
    w = (1.0f - e) / 5.0f;
  else if (_Weather == WEATHER_BLIZZARD)
    w = 1.0f - e;
  else if (_Weather == WEATHER_FROZEN)
    w = (1.0f - e) / 10.0f;
  const CVXLeader* commander = unit->GetOwnCommander();
  // This trait quarters the weather part alone, and before it is handed out. The logistics trait
  // halves the sum afterwards, so the parts shown to the player do not include that halving.
  if (commander && commander->HasTrait(TRAIT_WINTER_SPECIALIST)) w = w * 0.25f;
  *terrain = t;
  *weather = w;
  float a = t + w;
  if (commander && commander->HasTrait(TRAIT_LOGISTICS_WIZARD)) a = a * 0.5f;
  if (*friendly) {
    bool enemyNear = false;
    // An enemy counts as near only if c is at war and a crossable land neighbour, which the unit
    // may enter, is held by that enemy.
    if (MapCountry::AmIAtWar(*c)) {
      for (int i = 0; i < _UsableNeighbors && !enemyNear; ++i) {
        if (_pNeighbors[i].crossing == CROSSING_IMPASSABLE) continue;
        CProvince* n = GetNeighbor(i);
        if (n == nullptr || !n->IsLand() || n->_pController == nullptr) continue;
        if (MapCountry::IsEnemy(*c, MapCountry::Id(n->_pController)) && unit->HaveAccess(*n))
          enemyNear = true;
      }
    }
    if (enemyNear) {
      a = a / 10.0f;
    } else {
      // A friendly province with no enemy in reach wears nobody down.
      *applies = false;
      return 0.0f;
    }
  }
  if (division->GetFuelConsumption() == 0.0f) a = a * 0.5f;
  // A larger country modifier lowers the rate: 0.4 with a modifier of 2 and a combat variable of 1
  // gives 0.2. The final floor is needed because e above 1 makes the terms built on 1 - e
  // negative.
  a = a / MapCountry::AttritionMod(*c) * gGlobal.m_CombatVars[5];
  return a < 0.0f ? 0.0f : a;
}

// The locals need no starting values, since AttritionParts sets all four before its first return.
float CProvince::CalcAttrition(CDivision* division) const {
  float t, w;
  bool friendly, applies;
  return AttritionParts(division, &t, &w, &friendly, &applies);
}

// The mean is over every division, including those that add 0, so two divisions at 0.4 and 0 give
// 0.2. An empty unit returns before the division by count.
float CProvince::CalcAttrition(CVXUnit* unit) const {
  if (!UnitIsLand(unit)) return 0.0f;
  const int count = unit->GetSize();
  if (count <= 0) return 0.0f;
  float sum = 0.0f;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) sum += CalcAttrition(*it);
  return sum / static_cast<float>(count);
}

// Null means attrition does not concern this division here, an empty string means a friendly
// province with no enemy near, and otherwise the text lists the factors. The static buffer lasts
// until the next call.
const char* CProvince::GetAttritionInfo(CDivision* division) const {
  static char text[1024];
  float t, w;
  bool friendly, applies;
  AttritionParts(division, &t, &w, &friendly, &applies);
  CVXUnit* unit = division ? division->GetUnit() : nullptr;
  CVXCountry* c = unit ? unit->GetCountry() : nullptr;
  if (!applies && !friendly) return nullptr;
  text[0] = '\0';
  if (!applies) return text;
  // The values shown are the ones applied: one computation serves both.
  char piece[256];
  // Each piece is cut to the room left, less one byte for the terminator, so a long list is
  // shortened and does not overrun the buffer.
  auto append = [&](const char* key, auto value) {
    FormatText(piece, sizeof(piece), TextStrings.GetString(key), value);
    std::strncat(text, piece, sizeof(text) - std::strlen(text) - 1);
  };
  if (_Terrain == TERRAIN_DESERT && _Climate >= 5 && _Climate <= 7) append("ATTR_CLIMATE", t);
  if (_Terrain == TERRAIN_JUNGLE) append("ATTR_JUNGLE", t);
  // The unit and its country cannot be null here, since applies is set only after both were found.
  const CVXLeader* commander = unit->GetOwnCommander();
  const bool winter = commander && commander->HasTrait(TRAIT_WINTER_SPECIALIST);
  if (w != 0.0f) append(winter ? "ATTR_WINTER_L" : "ATTR_WINTER", w);
  if (commander && commander->HasTrait(TRAIT_LOGISTICS_WIZARD)) append("ATTR_LOGIST", 2);
  // The 10 here and the 2 in the lines for logistics and fuel repeat the factors written out in
  // AttritionParts, so a change there must be made here too.
  if (friendly) append("ATTR_FRIEND", 10);
  if (division->GetFuelConsumption() == 0.0f) append("ATTR_FUEL", 2);
  if (MapCountry::AttritionMod(*c) != 1.0f) append("ATTR_TECH", MapCountry::AttritionMod(*c));
  if (gGlobal.m_CombatVars[5] != 0.0f) append("ATTR_MOD", gGlobal.m_CombatVars[5]);
  return text;
}
