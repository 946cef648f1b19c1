// A land battle's modifier computation: the command capacity of each side, then for every division
// the terrain, weather, crossings, landings, leaders, ministers, forts and supply that make its
// attack and defence multipliers for the phase.
#include "combat/LandCombat.h"

#include "combat/Combat.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Diplomacy.h"
#include "session/Difficulty.h"
#include "session/Global.h"

namespace {

// Rows of a country's unit-modifier table (the percentages of one division type).
enum : int {
  // These numbers are offsets inside one division type's block of a flat table: Percent reads
  // entry type × UNIT_MODIFIER_COUNT + row. A changed number still reads without error but fetches
  // another percentage. The terrain and weather rows are not listed because CVXCountry's Find
  // functions supply them.
  ROW_NIGHT_ATTACK = 6,
  ROW_RIVER_ATTACK = 14,
  ROW_SHORE_ATTACK = 15,
  ROW_FORT_ATTACK = 16,
  ROW_NIGHT_DEFENSE = 23,
};

// Compared with a division's extra at river crossings only, where it takes 0.2 off the penalty.
constexpr VLTDivisionExtra kEngineer = static_cast<VLTDivisionExtra>(13);

// Minister personalities that change a land battle.
enum : int {
  // These are compared with the result of Personality, whose -1 for a missing country matches none
  // of them.
  SCHOOL_OF_DEFENCE = 37,
  ELASTIC_DEFENCE_DOCTRINE = 38,
  STATIC_DEFENCE_DOCTRINE = 39,
  DECISIVE_BATTLE_DOCTRINE = 40,
  ARMOURED_SPEARHEAD_DOCTRINE = 41,
  VERTICAL_ENVELOPMENT_DOCTRINE = 52,
};

float CombatValue(int index) { return gGlobal.GetCombatVar(index); }

// A percentage of the country's table for the division type, as a fraction; 0 for a row or type
// outside the table.
float Percent(const CVXCountry* country, VLTDivisionType type, int row) {
  // The bounds are tested before the multiplication below, so a row from a failed terrain or
  // weather lookup cannot read a neighbouring type's block; it just counts as no modifier.
  if (country == nullptr || row < 0 || row >= UNIT_MODIFIER_COUNT || type < 0 ||
      type >= DIVISION_TYPE_COUNT)
    return 0.0f;
  // The table holds whole percentages: an entry of -30 becomes -0.3, which the callers apply as M
  // × 0.7.
  return static_cast<float>(country->m_UnitModifiers[type * UNIT_MODIFIER_COUNT + row]) * 0.01f;
}

float MissionEfficiency(const CVXCountry* country, VLTMissionType mission) {
  // The fallback is 1, not 0, because callers use the result as a factor; an unknown mission or a
  // missing country leaves the value at normal efficiency.
  if (country == nullptr || mission < 0 || mission >= MISSION_TYPE_COUNT) return 1.0f;
  return country->m_MissionEfficiency[mission];
}

// The kind of crossing between the battle province and a neighbour: whether one of its entries
// for that neighbour is of the type.
bool Crossing(const CProvince& battle, int neighbour, int crossing) {
  // The search goes on after an entry of another kind, since the same neighbour may appear in more
  // than one entry.
  for (int i = 0; i < battle.GetNeighborCount(); ++i) {
    const Adjacent& entry = battle.GetNeighborRecord(i);
    if (entry.neighbor == neighbour && entry.crossing == crossing) return true;
  }
  return false;
}

// River provinces count as water here too, which decides both whether an attack is a landing and
// whether the land or the coastal fort opposes it.
bool IsWaterTerrain(int terrain) { return terrain == TERRAIN_OCEAN || terrain == TERRAIN_RIVER; }

int Personality(const CVXCountry* country, VLTGovernmentPosition post) {
  return country ? country->GetMinisterPersonality(post) : -1;
}

bool Carries(const CDivision& d, std::initializer_list<VLTDivisionExtra> kinds) {
  for (VLTDivisionExtra kind : kinds)
    if (d.extra == kind) return true;
  return false;
}

// The ministers' part for one division.
float MinisterModifier(const CDivision& d, bool attacker) {
  // Only the division's own country is asked. Without one, Personality gives -1 for every post and
  // the result is 0.
  const CVXCountry* country = d.GetCountry();
  const int army = Personality(country, ChiefOfArmy);
  const int air = Personality(country, ChiefOfAir);
  float m = 0.0f;
  // Bonuses add up within one division. An attacking paratrooper division with artillery gets 0.05
  // + 0.1 = 0.15 if the army chief has personality 40 and the air chief 52. The two army doctrines
  // exclude each other, as the post yields one personality.
  if (attacker) {
    if ((d.type == DIV_INFANTRY ||
         Carries(d, {EXTRA_ARTILLERY, EXTRA_ROCKET_ARTILLERY, EXTRA_ANTI_TANK})) &&
        army == DECISIVE_BATTLE_DOCTRINE)
      m = 0.05f;
    if (army == ARMOURED_SPEARHEAD_DOCTRINE &&
        (d.type == DIV_ARMOR || d.type == DIV_MECHANIZED ||
         Carries(d, {EXTRA_TANK_DESTROYER, EXTRA_SP_ARTILLERY, EXTRA_SP_RCT_ARTILLERY})))
      m += 0.05f;
    if (d.type == DIV_PARATROOPER && air == VERTICAL_ENVELOPMENT_DOCTRINE) m += 0.1f;
  } else {
    // The chief of staff's 0.1 goes to every defending division whatever its type, and the type
    // bonuses come on top: a mechanized division under personalities 37 and 38 gets 0.1 + 0.05 =
    // 0.15.
    if (Personality(country, ChiefOfStaff) == SCHOOL_OF_DEFENCE) m = 0.1f;
    if ((d.type == DIV_MOTORIZED || d.type == DIV_MECHANIZED ||
         Carries(d, {EXTRA_SP_ARTILLERY, EXTRA_SP_RCT_ARTILLERY})) &&
        army == ELASTIC_DEFENCE_DOCTRINE)
      m += 0.05f;
    if ((d.type == DIV_INFANTRY || d.extra == EXTRA_ANTI_TANK) && army == STATIC_DEFENCE_DOCTRINE)
      m += 0.05f;
    if (d.type == DIV_PARATROOPER && air == VERTICAL_ENVELOPMENT_DOCTRINE) m += 0.05f;
  }
  return m;
}

// The defending division's province is cut off: its owner area is a single province that is no
// island, and no neighbouring area belongs to a country the division may pass or is allied with.
bool Encircled(const CProvince& province, const CDivision& d) {
  const CVXOwnerArea* area = province.GetOwnerArea();
  // An area of two or more provinces leaves room to fall back, and islands are left out here as
  // they are for envelopment.
  if (area == nullptr || area->GetProvinces().GetSize() >= 2 || province.IsIsland()) return false;
  const CVXCountry* country = d.GetCountry();
  // One friendly neighbouring area is enough to end the search with false. Areas without an owner
  // are passed over, so they offer no way out.
  for (auto it = area->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
    const CVXOwnerArea* other = it.Get() ? it.Get()->area : nullptr;
    const CVXCountry* owner = other ? other->GetOwner() : nullptr;
    if (owner == nullptr || country == nullptr) continue;
    if (country->m_pDiplomacy != nullptr &&
        country->m_pDiplomacy->HasAccessWith(owner->GetCountryID()))
      return false;
    // The null test matters: without it two countries that both have no alliance would compare
    // equal and pass for allies.
    if (country->m_pAlliance != nullptr && country->m_pAlliance == owner->m_pAlliance) return false;
  }
  return true;
}

}  // namespace

int CVXLandCombatant::GetOrigin(const CVXUnit& unit) const {
  const int battle = m_pCombat->GetProvinceID();
  if (!m_bAttacker) return battle;
  // An attacker that already stands in the battle province is traced back to where it came from,
  // so its divisions still use the capacity slot of that province.
  const int origin = unit.GetLocation() != battle ? unit.GetLocation() : unit.previousProvince;
  // A location or previous province outside the map counts as unknown.
  return InRange(origin) ? origin : 0;
}

void CVXLandCombatant::ResetSlot(int origin) {
  if (!InRange(origin)) return;
  // Both arrays are cleared together, because the side's pass adds to them and the division pass
  // counts the capacity down.
  m_DivisionsByOrigin[origin] = 0;
  m_CapacityByOrigin[origin] = 0;
}

// Runs in two passes. The first fills the division counts and capacities of all origins; the
// second goes through the units and spends that capacity division by division. The first must be
// complete before the second starts, or early units would be judged against a part of the
// capacity.
void CVXLandCombatant::CalculateModifiers(CVXCombatant& enemy) {
  m_DivisionTotal = 0;
  m_CommandCapacity = 0;
  CProvince& province = m_pCombat->GetProvince();
  const int battle = m_pCombat->GetProvinceID();
  // Only slots this battle can use are cleared, not all 2608: the unknown origin, the battle
  // province, its neighbours and, below, the origins of the units.
  ResetSlot(0);
  ResetSlot(battle);
  for (int i = 0; i < province.GetNeighborCount(); ++i)
    ResetSlot(province.GetNeighborRecord(i).neighbor);
  // An attacker may come from a province that is no neighbour (a drop from the air): its slot
  // starts afresh each phase too, or its capacity would be used up again and again.
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) ResetSlot(GetOrigin(*it.Get()));

  bool hqSupply = false;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    const int origin = GetOrigin(*unit);
    m_DivisionTotal += unit->GetSize();
    m_DivisionsByOrigin[origin] += unit->GetSize();
    // For an attacker the headquarters factor is applied to each commander before the best one is
    // chosen. For a defender it is applied once to the sum after the loop, however many units have
    // it. Example: capacities 9 and 12 from one province give an attacker 12, a defender 21.
    int capacity = unit->GetCommander()->GetCommandMax();
    if (m_bAttacker) {
      if (unit->HasHQSupply())
        capacity = static_cast<int>(static_cast<float>(capacity) * CombatValue(38));
      // Commanders attacking from one province do not add up.
      if (capacity > m_CapacityByOrigin[origin]) m_CapacityByOrigin[origin] = capacity;
    } else {
      // Defenders all have the battle province as their origin, so their commanders' capacities
      // gather in one slot.
      m_CapacityByOrigin[origin] += capacity;
      if (unit->HasHQSupply()) hqSupply = true;
    }
  }
  int capacity = 0;
  if (m_bAttacker) {
    capacity = m_CapacityByOrigin[0];
    for (int i = 0; i < province.GetNeighborCount(); ++i) {
      const int neighbour = province.GetNeighborRecord(i).neighbor;
      // Neighbour 0 is left out because slot 0 was already taken as the starting value.
      if (InRange(neighbour) && neighbour != 0) capacity += m_CapacityByOrigin[neighbour];
    }
  } else if (InRange(battle)) {
    if (hqSupply)
      m_CapacityByOrigin[battle] =
          static_cast<int>(static_cast<float>(m_CapacityByOrigin[battle]) * CombatValue(38));
    capacity = m_CapacityByOrigin[battle];
  }
  m_CommandCapacity = capacity < 0 ? 0 : capacity;

  // A unit killed meanwhile must not end the walk: walk a copy.
  CList<CVXUnit*> walk;
  // The copy is complete before the first unit is handled; filling it during the second loop would
  // bring the problem back.
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) walk.AddTail(it.Get());
  for (auto it = walk.Head(); !it.IsNone(); it = it.Next()) CalculateModifiers(it.Get(), enemy);
}

void CVXLandCombatant::CalculateModifiers(CVXUnit* unit, CVXCombatant& enemy) {
  if (unit == nullptr) return;
  CProvince& province = m_pCombat->GetProvince();
  const int battle = m_pCombat->GetProvinceID();
  // This only marks the battle as over capacity. The multiplier itself is charged in
  // DivisionModifiers, to the divisions that find their origin's slot used up.
  if (m_DivisionTotal > m_CommandCapacity) m_pCombat->SetModifierFlag(BM_DIVISION_PENALTY);
  const int origin = GetOrigin(*unit);

  // Envelopment: the distinct places the enemy attacks from.
  int envelopment = 0;
  // Stays 0 for an attacker, so the envelopment penalty further down can only touch defenders.
  // Several enemy units in one province count as one place.
  if (!m_bAttacker)
    if (CVXUnitList* enemies = enemy.GetUnits()) {
      CList<int> places;
      for (auto it = enemies->Head(); !it.IsNone(); it = it.Next())
        if (!places.Contains(it.Get()->GetLocation())) places.AddTail(it.Get()->GetLocation());
      envelopment = places.GetSize();
    }

  // Landing: the divisions coming ashore here at once from enemy fleets in the same sea zone.
  int landing = 0;
  const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
  if (army != nullptr && army->carryingFleet != nullptr) {
    // The unit's own divisions count first, and the loop leaves the unit out so that they are not
    // counted twice. A unit of 3 divisions with another of 2 heading for the same province gives
    // 5.
    landing = unit->GetSize();
    const CVXCountry* controller = province.GetController();
    const CProvince* sea = army->carryingFleet->GetProvince();
    // Without a known controller there is nobody to measure hostility against, so only the unit's
    // own divisions count.
    if (sea != nullptr && controller != nullptr)
      for (auto it = sea->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
        const auto* fleet = dynamic_cast<const CVXNavalUnit*>(it.Get());
        if (fleet == nullptr || !fleet->HasTroopsOn() || fleet->GetCountry() == nullptr ||
            !fleet->GetCountry()->IsEnemy(controller->GetCountryID()))
          continue;
        for (auto a = fleet->carriedLand.Head(); !a.IsNone(); a = a.Next()) {
          CVXUnit* aboard = a.Get();
          // Troops aboard count only when they are under way to this very province; those staying
          // on ship or bound elsewhere do not crowd the beach.
          if (aboard != unit && aboard->IsMoving() && aboard->GetNextProv() == battle)
            landing += aboard->GetSize();
        }
      }
  }

  // Shore bombardment by enemy fleets off the coast.
  float shore = 0.0f;
  for (int i = 0; i < province.GetUsableNeighborCount(); ++i) {
    const CProvince* sea = province.GetNeighbor(i);
    if (sea == nullptr || sea->GetTerrain() != TERRAIN_OCEAN) continue;
    for (auto it = sea->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      const CVXUnit* ships = it.Get();
      // Fleets that are fighting a battle of their own give no support, nor do those whose
      // bombardment is aimed at another province.
      if (ships->InCombat() || ships->GetMission().type != MISSION_SHORE_BOMBARDMENT ||
          ships->GetMission().target != battle || ships->GetCountry() == nullptr ||
          unit->GetCountry() == nullptr ||
          !ships->GetCountry()->IsEnemy(unit->GetCountry()->GetCountryID()))
        continue;
      for (auto d = ships->Head(); !d.IsNone(); d = d.Next())
        if (const auto* ship = dynamic_cast<const CNavalDivision*>(d.Get()))
          shore += ship->GetShoreBombardment() * CombatValue(7) *
                   MissionEfficiency(unit->GetCountry(), MISSION_SHORE_BOMBARDMENT);
    }
  }

  CList<CDivision*> divisions;
  // The divisions are walked from a copy as well, and the figures worked out above for the whole
  // unit are handed to each of them.
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) divisions.AddTail(it.Get());
  for (auto it = divisions.Head(); !it.IsNone(); it = it.Next())
    DivisionModifiers(*unit, *it.Get(), origin, envelopment, landing, shore);
}

void CVXLandCombatant::DivisionModifiers(CVXUnit& unit, CDivision& d, int origin, int envelopment,
                                         int landing, float shore) {
  CVXCombat& combat = *m_pCombat;
  CProvince& province = combat.GetProvince();
  // The unit must have a commander: capacity, traits and skill are read from it directly
  // throughout this method.
  const CVXLeader* commander = unit.GetCommander();
  // Condition for nearly all leader bonuses below. The engineer trait at a river crossing is the
  // exception and works for an overloaded commander too.
  const bool withinCommand = unit.GetSize() <= commander->GetCommandMax();
  // The percentages come from the division's own country where it has one, while the mission
  // efficiencies use the unit's country.
  const CVXCountry* country = d.GetCountry() ? d.GetCountry() : unit.GetCountry();
  const CVXCountry* owner = unit.GetCountry();
  const bool paratroopers = unit.hasJustDropped;
  const CProvince* from = origin != 0 ? CProvince::GetProvince(origin) : nullptr;
  float M = 1.0f;
  float W = 1.0f;

  // The list holds owned pointers, so the entries of the last phase are deleted before the list is
  // emptied. Without this step the records of every phase would pile up.
  for (auto it = d.m_BattleModifiers.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  d.m_BattleModifiers.RemoveAll();
  auto record = [&](BattleModifier k, float v) { d.AddModifier(k, v); };
  auto flagAndRecord = [&](BattleModifier k, float v) {
    combat.SetModifierFlag(k);
    d.AddModifier(k, v);
  };
  auto percent = [&](int row) { return Percent(country, d.type, row); };

  if (m_bAttacker) {
    // Across a river.
    if (Crossing(province, origin, CROSSING_RIVER)) {
      float p = percent(ROW_RIVER_ATTACK);
      if (commander->HasTrait(TRAIT_ENGINEER)) p += 0.2f;
      if (d.extra == kEngineer) p += 0.2f;
      // Engineers can cancel the river penalty but never turn it into a bonus. From -0.5 both
      // bonuses leave -0.1, so M × 0.9; from -0.3 they would give +0.1, which is cut to 0.
      if (p > 0.0f) p = 0.0f;
      M *= 1.0f + p;
      flagAndRecord(BM_RIVER_PENALTY, p);
    }
    // From the air or from the sea.
    if (paratroopers) {
      const float e = MissionEfficiency(owner, MISSION_AIRBORNE_ASSAULT);
      M *= e;
      // An efficiency of 0.8 multiplies M by 0.8 and is recorded as -0.2, the form the other
      // entries have.
      flagAndRecord(BM_PARATROOP_PENALTY, -(1.0f - e));
    } else {
      // An unknown origin is treated as an attack from the sea, as is one from a water province or
      // over a sea crossing.
      const bool amphibious = origin == 0 ||
                              (from != nullptr && IsWaterTerrain(from->GetTerrain())) ||
                              Crossing(province, origin, CROSSING_SEA);
      if (amphibious) {
        // The sign is turned so that p is the size of the penalty, and efficiency above 1 shrinks
        // it. A row of -50 at efficiency 1.2 gives 0.5 × 0.8 = 0.4, so M × 0.6 with -0.4 recorded.
        // A positive row gives no bonus, and the loss stops at 99 percent.
        const float p = -percent(ROW_SHORE_ATTACK) *
                        (2.0f - MissionEfficiency(owner, MISSION_AMPHIBIOUS_ASSAULT));
        float recorded;
        if (p < 0.0f) {
          recorded = -0.0f;
        } else if (p > 0.99f) {
          M *= 0.01f;
          recorded = -0.99f;
        } else {
          M *= 1.0f - p;
          recorded = -p;
        }
        flagAndRecord(BM_AMPH_PENALTY, recorded);
        // Three divisions land without crowding; each further one adds combat value 8 once. Six
        // landing divisions give three times that value.
        if (landing >= 4) {
          float s = CombatValue(8) * static_cast<float>(landing - 3);
          // The cut keeps the factor above zero, so a very crowded landing cannot make M zero or
          // negative.
          if (s < -0.999f) {
            s = -0.999f;
            M *= 0.0009999871f;
          } else {
            M *= 1.0f + s;
          }
          record(BM_STACKING_PENALTY, s);
        }
      }
    }
  } else if (unit.combats.GetSize() > 1) {
    // Fighting on several fronts at once.
    M *= 1.0f + CombatValue(9);
    record(BM_MULTIPLE, CombatValue(9));
  }

  // Doctrine and combined arms.
  const VLTLeaderTrait doctrine = m_bAttacker ? TRAIT_OFFENSIVE_DOCTRINE : TRAIT_DEFENSIVE_DOCTRINE;
  if (commander->HasTrait(doctrine) && withinCommand) {
    M *= 1.1f;
    record(m_bAttacker ? BM_OFFENSIVE_DOCTRINE : BM_DEFENSIVE_DOCTRINE, 0.1f);
  }
  const float combined = CombatValue(m_bAttacker ? 10 : 11);
  if (combined != 0.0f) {
    // The level is compared exactly with 1 and 2; any other result brings neither bonus nor
    // record.
    const float level = unit.CalcCombinedArmsLevel(DIV_NONE, nullptr);
    if (level == 1.0f) {
      M *= 1.0f + combined;
      record(BM_COMBINED_ARMS, combined);
    } else if (level == 2.0f) {
      M *= 1.0f + 2.0f * combined;
      record(BM_BETTER_COMBINED_ARMS, 2.0f * combined);
    }
  }

  if (m_bSurprised) {
    M *= 1.0f + CombatValue(12);
    record(BM_SURPRISE, CombatValue(12));
  }
  if (shore > 0.0f) {
    M *= 1.0f - shore;
    flagAndRecord(BM_SHORE_BOMBARD, -shore);
  }
  if (d.experience > 0.0f) {
    // Experience counts in hundredths: at 50 the division gets half of combat value 42.
    const float m = CombatValue(42) * d.experience / 100.0f;
    M *= 1.0f + m;
    flagAndRecord(BM_EXPERIENCE, m);
  }
  const float supply = d.GetCurrentSupplyEff(true);
  if (supply != 1.0f) {
    // Only half of the shortfall in supply efficiency reaches the multiplier: 0.6 gives -0.2, so M
    // × 0.8. An efficiency above 1 works as a bonus in the same way.
    const float m = (supply - 1.0f) * 0.5f;
    M *= 1.0f + m;
    flagAndRecord(BM_ESE, m);
  }

  // Terrain.
  const int terrain = province.GetTerrain();
  // Attack and defence have separate rows, chosen by the side. For terrain without a case below,
  // the percentage is read but not applied.
  const float t = percent(CVXCountry::FindTerrainModifier(terrain, m_bAttacker));
  auto terrainModifier = [&](BattleModifier k, float p, bool flag) {
    M *= 1.0f + p;
    if (flag) combat.SetModifierFlag(k);
    record(k, p);
  };
  switch (terrain) {
    case TERRAIN_JUNGLE: terrainModifier(BM_JUNGLE, t, true); break;
    case TERRAIN_FOREST: terrainModifier(BM_FOREST, t, true); break;
    case TERRAIN_MARSH: terrainModifier(BM_MARSH, t, true); break;
    case TERRAIN_MOUNTAIN: terrainModifier(BM_MOUNTAIN, t, true); break;
    case TERRAIN_DESERT: terrainModifier(BM_DESERT, t, false); break;
    case TERRAIN_URBAN:
      // Street fighting favours the defender and costs an attacker's heavy divisions dear.
      terrainModifier(BM_URBAN, t + (!m_bAttacker ? 0.3f : d.IsSoft() ? 0.0f : -0.5f), true);
      break;
    case TERRAIN_HILLS: terrainModifier(BM_HILLS, t, true); break;
    default: break;
  }

  // Weather and night weaken or strengthen only the division's own fire.
  const int weather = province.GetWeather();
  float w = percent(CVXCountry::FindWeatherModifier(weather, m_bAttacker));
  const bool winter = commander->HasTrait(TRAIT_WINTER_SPECIALIST) && withinCommand;
  // Stays -1 for weather without a case, and then neither W nor the record list is touched.
  BattleModifier weatherModifier = -1;
  switch (weather) {
    case WEATHER_FROZEN:
      if (winter) w += 0.2f;
      weatherModifier = BM_FROZEN;
      break;
    case WEATHER_RAINING: weatherModifier = BM_RAIN; break;
    case WEATHER_SNOWING:
      if (winter) w += 0.25f;
      weatherModifier = BM_SNOW;
      break;
    case WEATHER_STORM: weatherModifier = BM_STORM_MODIFIER; break;
    case WEATHER_BLIZZARD:
      if (winter) w += 0.25f;
      weatherModifier = BM_BLIZZARD;
      break;
    case WEATHER_MUDDY: weatherModifier = BM_MUDDY; break;
    default: break;
  }
  if (weatherModifier >= 0) {
    // W is set here and multiplied at night, so this block has to come before the night one; in
    // the other order the night factor would be lost.
    W = 1.0f + w;
    flagAndRecord(weatherModifier, w);
  }
  if (province.IsNight()) {
    const float n = percent(m_bAttacker ? ROW_NIGHT_ATTACK : ROW_NIGHT_DEFENSE);
    W *= 1.0f + n;
    flagAndRecord(BM_NIGHT_MODIFIER, n);
  }

  if (withinCommand) {
    // Five percent for each point of skill: skill 4 gives 0.2.
    const float m = static_cast<float>(commander->skill) * 0.05f;
    M *= 1.0f + m;
    flagAndRecord(BM_LEADER_BONUS, m);
  }
  // The first divisions from an origin use up its commanders' capacity.
  if (InRange(origin) && --m_CapacityByOrigin[origin] < 0) {
    M *= 1.0f + CombatValue(13);
    record(BM_DIVISION_PENALTY, CombatValue(13));
  }

  const float minister = MinisterModifier(d, m_bAttacker);
  if (minister != 0.0f) {
    M *= 1.0f + minister;
    record(BM_MINISTER_MODS, minister);
  }
  if (commander->HasTrait(TRAIT_PANZER_LEADER) && withinCommand &&
      (d.type == DIV_ARMOR || d.type == DIV_LIGHT_ARMOR || d.type == DIV_MECHANIZED)) {
    M *= 1.1f;
    record(BM_PANZER_LEADER, 0.1f);
  }
  if (commander->HasTrait(TRAIT_COMMANDO) && withinCommand) {
    // Outside these three types the commando leader costs 5 percent instead of giving 10.
    if (d.type == DIV_PARATROOPER || d.type == DIV_MARINE || d.type == DIV_BERGSJAEGER) {
      M *= 1.1f;
      record(BM_COMMANDO, 0.1f);
    } else {
      M *= 0.95f;
      record(BM_COMMANDO, -0.05f);
    }
  }
  if (envelopment > 2 && !province.IsIsland()) {
    // Two directions of attack are free; attacks from four places cost twice combat value 16.
    const float s = CombatValue(16) * static_cast<float>(envelopment - 2);
    M *= 1.0f + s;
    flagAndRecord(BM_ENVELOPMENT_PENALTY, s);
  }
  if (!m_bAttacker && Encircled(province, d)) {
    M *= 1.0f + CombatValue(17);
    flagAndRecord(BM_ENCIRCLEMENT_PENALTY, CombatValue(17));
  }
  if (!m_bAttacker && d.IsLand()) {
    const auto* army = dynamic_cast<const CVXLandUnit*>(&unit);
    const float dug = army ? army->digIn : 0.0f;
    // Digging in counts in whole percent: a level of 20 gives M × 1.2.
    M *= 1.0f + dug * 0.01f;
    if (dug > 0.0f) flagAndRecord(BM_DUGIN_MODIFIER, dug * 0.01f);
  }

  // Forts: the land fort against an attack over land, the coastal fort against one from the sea.
  if (m_bAttacker && !paratroopers) {
    const CVXCountry* controller = province.GetController();
    const float fortPercent = percent(ROW_FORT_ATTACK);
    float f;
    if (from != nullptr && !IsWaterTerrain(from->GetTerrain())) {
      // The penalty is level × combat value × the controller's fort efficiency × (1 - the
      // division's own fort percentage). Level 5 at a combat value of -0.05, efficiency 1 and 20
      // percent gives 5 × -0.05 × 0.8 = -0.2. Without a controller it is 0.
      const float level = province.GetLandFortressLevel();
      f = level * CombatValue(18) * (controller ? controller->m_LandFortEff : 0.0f) *
          (1.0f - fortPercent);
      if (level > 0.0f) combat.SetModifierFlag(BM_FORT_MODIFIER);
    } else {
      const float level = province.GetCoastalFortressLevel();
      f = level * CombatValue(19) * (controller ? controller->m_CoastFortEff : 0.0f) *
          (1.0f - fortPercent);
      if (level > 0.0f) combat.SetModifierFlag(BM_FORT_MODIFIER);
    }
    // Leaves three quarters of the penalty, so it has to come before the limits below.
    if (commander->HasTrait(TRAIT_FORTRESS_BUSTER) && withinCommand) f *= 0.75f;
    // A fort never helps the attacker, so a positive result is dropped, and however strong it is
    // it leaves a hundredth of M.
    if (f > 0.0f) {
      f = 0.0f;
    } else if (f < -0.99f) {
      f = -0.99f;
      M *= 0.00999999f;
    } else {
      M *= 1.0f + f;
    }
    if (f != 0.0f) record(BM_FORT_MODIFIER, f);
  }

  const float dissent = CombatValue(20) * (country ? country->m_Dissent : 0.0f);
  if (dissent != 0.0f) {
    M *= 1.0f + dissent;
    flagAndRecord(BM_DISSENT, dissent);
  }
  const float difficulty =
      country ? CDifficulty::GetDiffMod(country->GetCountryID(), DIFF_COMBAT) : 0.0f;
  M *= 1.0f + difficulty;
  if (difficulty != 0.0f) record(BM_DIFFICULTY, difficulty);
  // Troops that have just dropped are spared, although they may be without supply.
  if (d.HasNoSupply() && !paratroopers) {
    M *= 1.0f + CombatValue(21);
    flagAndRecord(BM_LACK_OF_SUPPLIES, CombatValue(21));
  }

  // Weather and night enter the attack only. With M 0.8 and W 0.5 the attack is 0.4 and the
  // defence 0.8. The lower limit keeps both positive whatever the penalties multiply to.
  const float attack = M * W;
  d.m_AttackModifier = attack > 0.01f ? attack : 0.01f;
  d.m_DefenceModifier = M > 0.01f ? M : 0.01f;
}
