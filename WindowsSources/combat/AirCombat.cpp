// Air battles: the modifiers of every wing of an air unit.
#include "combat/AirCombat.h"

#include "combat/KindModifiers.h"
#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"

namespace {

// The chief of the air force's modifier of a wing type, by personality p.
float MinisterModifier(int type, bool attacker, int p) {
  // Only certain personality numbers matter for a wing type. A result of 0 makes the caller skip
  // the minister step, so nothing is scaled or recorded.
  switch (type) {
    // Personality 51 mirrors its two bonuses: an escort gets 0.05 in attack and 0.1 in defence, a
    // strategic bomber 0.1 in attack and 0.05 in defence.
    case DIV_ESCORT: return p == 51 ? (attacker ? 0.05f : 0.1f) : 0.0f;
    case DIV_MULTI_ROLE: return p == 48 ? 0.05f : 0.0f;
    // The side picks the personality here, not the amount: 48 when attacking, 50 when defending,
    // 0.05 both times.
    case DIV_INTERCEPTOR: return p == (attacker ? 48 : 50) ? 0.05f : 0.0f;
    case DIV_STRATEGIC_BOMBER: return p == 51 ? (attacker ? 0.1f : 0.05f) : 0.0f;
    case DIV_TACTICAL_BOMBER:
    case DIV_CAS: return p == 50 ? 0.05f : 0.0f;
    case DIV_NAVAL_BOMBER: return p == 49 ? 0.05f : 0.0f;
    default: return 0.0f;
  }
}

}  // namespace

// Facts shared by the whole unit are worked out first; then each wing gets its own SModifierRun,
// which the steps adjust in order and Finish closes. Rockets take the weather step and then go
// straight to the steps after the wing-only block, from command capacity onwards.
void CVXAirCombatant::CalculateModifiers(CVXUnit* unit, CVXCombatant& enemy) {
  CVXCombat& battle = *m_pCombat;
  CProvince& province = battle.GetProvince();
  bool bombers = false;
  if (CVXUnitList* enemies = enemy.GetUnits())
    for (auto u = enemies->Head(); !u.IsNone() && !bombers; u = u.Next())
      bombers = u.Get()->HasBombers();
  const int weather = ProvinceWeather(province);
  const bool night = province.IsNight();
  CVXLeader* commander = unit->GetCommander();
  // The commander is dereferenced below only where this flag is true, so it must be false for a
  // unit without one.
  const bool within = WithinCommand(*unit);
  const int base = unit->GetBase();
  // A base number of 0 counts as having no base.
  const bool nearBase = base != 0 && (base == province.GetNumber() || province.IsAdjacent(base));
  const CVXCountry* controller = province.GetController();
  const float radar = province.GetBuilding(PROJECT_RADAR)->GetCurrentSize();
  // Stacking is judged by the size of the whole side, not of this unit.
  const int z = m_AirUnits.GetTotalSize();

  for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
    CDivision* wing = d.Get();
    const CVXCountry* country = wing->GetCountry() ? wing->GetCountry() : unit->GetCountry();
    const int type = wing->type;
    SModifierRun run(battle, *wing);
    ApplyWeather(run, country, type, weather, m_bAttacker);
    if (!wing->IsRocket()) {
      if (night) {
        const float w = UnitPercent(country, type, UM_NIGHT_ATTACK);
        run.W = 1.0f + w;
        run.Note(BM_NIGHT_MODIFIER, w);
        if (within && commander->HasTrait(TRAIT_NIGHT_FLYER)) {
          run.M *= 1.2f;
          run.Record(BM_NIGHT_FLYER, 0.2f);
        }
      }
      if (nearBase) {
        run.Scale(CombatValue(6));
        run.Note(BM_BASE_PROXIMITY, CombatValue(6));
      }
      if (within) {
        // Skill is added to M while the traits multiply it, so the order of steps changes the
        // result: with M at 1.0 and skill 5, adding 0.1 and then multiplying by 1.1 gives 1.21,
        // the other way round 1.2.
        const float m = static_cast<float>(commander->skill) * 0.02f;
        run.M += m;
        run.Note(BM_LEADER_BONUS, m);
      }
      if (controller != nullptr && country != nullptr &&
          country->IsEnemy(controller->GetCountryID()) && radar > 0.0f) {
        const float m = CombatValue(22) * radar * controller->m_RadarEff;
        run.Scale(m);
        run.Note(BM_RADAR_STATION, m);
      }
      const float minister = MinisterModifier(type, m_bAttacker, Personality(country, ChiefOfAir));
      if (minister != 0.0f) {
        run.Scale(minister);
        run.Record(BM_MINISTER_MODS, minister);
      }
      if (within &&
          commander->HasTrait(m_bAttacker ? TRAIT_OFFENSIVE_DOCTRINE : TRAIT_DEFENSIVE_DOCTRINE)) {
        run.M *= 1.1f;
        run.Record(m_bAttacker ? BM_OFFENSIVE_DOCTRINE : BM_DEFENSIVE_DOCTRINE, 0.1f);
      }
      if (type == DIV_INTERCEPTOR && bombers) {
        run.M += CombatValue(23);
        run.Record(BM_INTERCEPT, CombatValue(23));
      }
      if (within && commander->HasTrait(TRAIT_SUPERIOR_TACTICIAN)) {
        run.M *= 1.1f;
        run.Record(BM_SUPERIOR_TACTITIAN, 0.1f);
      }
      if (wing->experience > 0.0f) {
        const float m = CombatValue(42) * wing->experience / 100.0f;
        run.Scale(m);
        run.Note(BM_EXPERIENCE, m);
      }
      const float dissent = DissentModifier(country);
      if (dissent != 0.0f) {
        run.Scale(dissent);
        run.Note(BM_DISSENT, dissent);
      }
    }
    // The counter is a member and runs on from one unit to the next. Counted from 0 with a
    // capacity of 12, the thirteenth wing is the first to pay. Rockets are counted too.
    if (++m_DivisionTotal > m_CommandCapacity) {
      run.Scale(CombatValue(14));
      run.Note(BM_DIVISION_PENALTY, CombatValue(14));
    }
    const float efficiency = unit->GetMissionEfficiencyModInCombat(&battle);
    if (efficiency != 0.0f) {
      run.Scale(efficiency);
      run.Record(BM_MISSION_EFFICIENCY, efficiency);
    }
    ApplyStacking(run, z, 24, -0.74f, 0.26f);
    if (wing->HasNoSupply()) {
      run.Scale(CombatValue(21));
      run.Note(BM_LACK_OF_SUPPLIES, CombatValue(21));
    }
    const float difficulty = CombatDifficulty(country);
    run.Scale(difficulty);
    if (difficulty != 0.0f) run.Record(BM_DIFFICULTY, difficulty);
    run.Finish();
  }
}

// Both sides are created on the heap because the battle owns them: ~CVXCombat deletes them.
CVXAirCombat::CVXAirCombat(CProvince& province, const DynamicID& id)
    : CVXSoundCombat(province, id, new CVXAirCombatant(true), new CVXAirCombatant(false),
                     COMBAT_AIR) {}
